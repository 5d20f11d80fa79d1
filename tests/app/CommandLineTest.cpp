/*
 * Checks how command-line arguments become settings, and that help requests, mistakes and foreign
 * options are told apart. Parsing returns a result with settings, an error text and a help flag;
 * nothing reaches the shared settings until apply is called.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/foundation/Settings.h"

namespace {

TEST(CommandLineTest, OptionsBecomeSettings) {
    // Covers the accepted forms: a value as the next argument, a value after an equals sign, and
    // --set with its own key. Option names turn into camel case, so --screen-height=480 gives
    // screenHeight with 480.
    const auto parsed = app::parse({"--oem-host", "http://127.0.0.1:8080", "--screen-height=480",
                                    "--set", "serviceHotline=95500", "--bluetooth-backend", "sim"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_FALSE(parsed.help);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"oemHost", "http://127.0.0.1:8080"},
        {"screenHeight", "480"},
        {"serviceHotline", "95500"},
        {"bluetoothBackend", "sim"}};
    // Compares vectors, so the settings must also keep the order of the arguments.
    EXPECT_EQ(parsed.settings, expected);

    app::apply(parsed);
    auto& s = ns::Settings::shared();
    EXPECT_EQ(s.string("oemHost"), "http://127.0.0.1:8080");
    EXPECT_EQ(s.string("serviceHotline"), "95500");
    // The settings are shared by the whole process, so they are taken out again for the tests that
    // follow.
    for (const auto& [key, value] : expected) s.remove(key);
}

TEST(CommandLineTest, HelpAndMistakes) {
    EXPECT_TRUE(app::parse({"--help"}).help);
    EXPECT_TRUE(app::parse({"-h"}).help);
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--oem-host"}, "--oem-host needs a value"},
        {{"--set", "novalue"}, "--set needs KEY=VALUE"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::parse(c.args).error, c.error);
    // Qt's own single-dash options pass through.
    EXPECT_TRUE(app::parse({"-platform", "offscreen"}).error.empty());
    const std::string usage = app::usage("tolvane-pos");
    for (const char* word :
         {"--oem-host", "POS_OEMHOST", "--settings", "--set KEY=VALUE", "--help"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
