/*
 * Checks how a setting is looked up through layers: set() values come first, then the environment,
 * then the user file, then the defaults in the bundle. Temporary files and scoped environment
 * variables supply the layers, and they are put in place before the Settings object is made. The
 * last test covers the mapping of keys to variable names and the reading of text as booleans.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/home/TempHome.h"

namespace {

TEST(SettingsTest, LayersOverrideInOrder) {
    testsupport::TempDir tmp{"ns-test"};
    ns::createDirectories(tmp / "bundle");
    ASSERT_TRUE(ns::Plist::write(tmp / "bundle/settings.plist",
                                 ns::Dictionary{{"oemHost", "default.example"},
                                                {"port", 80},
                                                {"onlyDefault", "d"},
                                                {"fromUser", "d"},
                                                {"fromEnv", "d"}}));
    ASSERT_TRUE(ns::Plist::write(
        tmp / "user.plist", ns::Dictionary{{"fromUser", "u"}, {"fromEnv", "u"}, {"port", 8443}}));
    const nstest::ScopedEnv bundle("POS_BUNDLE_DIR", tmp / "bundle");
    const nstest::ScopedEnv user("POS_SETTINGS_FILE", tmp / "user.plist");
    const nstest::ScopedEnv fromEnv("POS_FROMENV", "e");

    ns::Settings s;
    struct Case {
        const char *key, *expected;
    } cases[] = {
        {"onlyDefault", "d"},           {"fromUser", "u"}, {"fromEnv", "e"},
        {"oemHost", "default.example"}, {"port", "8443"},  {"missing", ""},
    };
    // Numbers can be read as text: port is 80 in the defaults and 8443 in the user file, so "8443"
    // comes back.
    for (const auto& c : cases) EXPECT_EQ(s.string(c.key), c.expected) << c.key;
    EXPECT_EQ(s.integer("port"), 8443);
    EXPECT_FALSE(s.contains("missing"));
    EXPECT_EQ(s.string("missing", "fallback"), "fallback");

    s.set("fromEnv", "set");
    EXPECT_EQ(s.string("fromEnv"), "set");
    // Removing takes away only the set() value, so the environment's "e" shows again.
    s.remove("fromEnv");
    EXPECT_EQ(s.string("fromEnv"), "e");

    // A changed user file is seen after reload; set() values stay.
    s.set("pinned", true);
    // The new user file has no port, so after the reload the default 80 shows through again.
    ASSERT_TRUE(ns::Plist::write(tmp / "user.plist", ns::Dictionary{{"fromUser", "u2"}}));
    s.reload();
    EXPECT_EQ(s.string("fromUser"), "u2");
    EXPECT_EQ(s.integer("port"), 80);
    EXPECT_TRUE(s.boolean("pinned"));
}

TEST(SettingsTest, UserFileDefaultsToTheAppHome) {
    testsupport::TempDir tmp{"ns-test"};
    // With no settings file named by this test, settings.plist in the app home serves as the user
    // file.
    const nstest::ScopedEnv home("POS_APP_HOME", tmp.path());
    ASSERT_TRUE(ns::Plist::write(tmp / "settings.plist", ns::Dictionary{{"partnerNo", "1"}}));
    ns::Settings s;
    EXPECT_EQ(s.string("partnerNo"), "1");
}

TEST(SettingsTest, ShippedDefaultsLoad) {
    // The repository's own defaults file parses (comments and all).
    ns::Settings s;
    EXPECT_TRUE(s.contains("partnerNo"));
}

TEST(SettingsTest, EnvironmentNamesAndBooleans) {
    struct Case {
        const char *key, *env;
    } names[] = {
        {"oemHost", "POS_OEMHOST"}, {"bundle.dir-x", "POS_BUNDLE_DIR_X"}, {"a1", "POS_A1"}};
    // Letters are raised, dots and dashes become underscores, and POS_ goes in front. Nothing
    // marks the capital inside oemHost, so it becomes POS_OEMHOST.
    for (const auto& c : names) EXPECT_EQ(ns::Settings::environmentName(c.key), c.env);

    ns::Settings s;
    struct Bool {
        const char* text;
        bool expected;
    } bools[] = {{"true", true},   {"YES", true}, {"1", true},
                 {"false", false}, {"no", false}, {"0", false}};
    for (const auto& b : bools) {
        s.set("flag", b.text);
        // The fallback is the opposite of the expected answer, so a text that is not recognised
        // fails the check instead of passing by luck.
        EXPECT_EQ(s.boolean("flag", !b.expected), b.expected) << b.text;
    }
    EXPECT_TRUE(s.boolean("absent", true));
}

}  // namespace
