/*
 * Checks where the app's folders, bundle and resources are found, and how the file helpers treat
 * modes, replacement and missing items. The lookups have layers, and the tests add stronger ones
 * step by step to show which wins. The explicit home, the shared settings and the environment
 * belong to the whole process, so each test undoes its changes or later ones would see them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/home/TempHome.h"

namespace {

// Keeps only the permission bits. The structure starts zeroed, so a failed stat gives 0, which
// matches none of the expected modes.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(PathsTest, FoldersLiveUnderTheAppHomeWithPrivateModes) {
    testsupport::TempDir tmp{"ns-test"};
    const std::string home = tmp / "home";
    ns::setAppHome(home);
    EXPECT_EQ(ns::appHome(), home);
    // The directory functions run while this table is built, so the home has to be set before it.
    struct Case {
        std::string path, expected;
    } cases[] = {
        {ns::documentsDirectory(), home + "/Documents"},
        {ns::libraryDirectory(), home + "/Library"},
        {ns::cachesDirectory(), home + "/Library/Caches"},
        {ns::temporaryDirectory(), home + "/tmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.path, c.expected);
        bool dir = false;
        EXPECT_TRUE(ns::fileExists(c.path, &dir) && dir) << c.path;
        EXPECT_EQ(modeOf(c.path), 0700u) << c.path;
    }
    // An empty path clears the explicit home and brings the fallbacks back.
    ns::setAppHome("");
}

TEST(PathsTest, AppHomeFallsBackToEnvironmentThenXdg) {
    testsupport::TempDir tmp{"ns-test"};
    {
        const nstest::ScopedEnv home("POS_APP_HOME", tmp / "env-home");
        EXPECT_EQ(ns::appHome(), tmp / "env-home");
    }
    // This value stays in force to the end of the test, so each later check shows a stronger layer
    // beating it: first the setting, then the explicit home. A folder of the app's own is added
    // below the XDG one, but not below the others.
    const nstest::ScopedEnv xdg("XDG_DATA_HOME", tmp / "xdg");
    EXPECT_EQ(ns::appHome(), tmp / "xdg/tolvane-pos");
    ns::Settings::shared().set("appHome", tmp / "set");
    EXPECT_EQ(ns::appHome(), tmp / "set");
    ns::setAppHome(tmp / "explicit");
    EXPECT_EQ(ns::appHome(), tmp / "explicit");
    ns::setAppHome("");
    ns::Settings::shared().remove("appHome");
}

TEST(PathsTest, BundleIsTheResourcesFolder) {
    // Without any hint the bundle is the repository's resources folder.
    const nstest::ScopedEnv noSource("POS_SOURCE_DIR", std::nullopt);
    EXPECT_TRUE(ns::fileExists(ns::bundleDirectory() + "/settings.plist")) << ns::bundleDirectory();
    EXPECT_EQ(ns::lastPathComponent(ns::bundleDirectory()), "resources");

    testsupport::TempDir tmp{"ns-test"};
    ns::createDirectories(tmp / "src/resources");
    ASSERT_TRUE(ns::writeFileAtomically(tmp / "src/resources/area.plist", std::string_view("x")));
    const nstest::ScopedEnv source("POS_SOURCE_DIR", tmp / "src");
    EXPECT_EQ(ns::bundleDirectory(), tmp / "src/resources");
    EXPECT_EQ(ns::pathForResource("area", "plist"), tmp / "src/resources/area.plist");
    EXPECT_EQ(ns::pathForResource("no-such-file", "plist"), "");
    // Refused although the path would lead to the area.plist just written: a resource name may not
    // climb out of the bundle.
    EXPECT_EQ(ns::pathForResource("../resources/area", "plist"), "");

    const nstest::ScopedEnv bundle("POS_BUNDLE_DIR", tmp / "other");
    // The folder "other" is never created, so an override is answered as given, without a check
    // that it exists. The setting below beats this variable in turn.
    EXPECT_EQ(ns::bundleDirectory(), tmp / "other");
    ns::Settings::shared().set("bundleDir", "/somewhere/else");
    EXPECT_EQ(ns::bundleDirectory(), "/somewhere/else");
    ns::Settings::shared().remove("bundleDir");
}

TEST(PathsTest, PathComponents) {
    struct Case {
        const char *base, *component, *joined;
    } cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a", "/b", "/a/b"},
        {"", "b", "b"},      {"/a", "", "/a"},
    };
    // Exactly one slash ends up between the two parts, and an empty part adds none.
    for (const auto& c : cases) EXPECT_EQ(ns::appendPathComponent(c.base, c.component), c.joined);
    EXPECT_EQ(ns::lastPathComponent("/a/b.txt"), "b.txt");
    EXPECT_EQ(ns::lastPathComponent("/a/dir/"), "dir");
    EXPECT_EQ(ns::lastPathComponent("/"), "/");
}

TEST(PathsTest, FileHelpers) {
    testsupport::TempDir tmp{"ns-test"};
    const std::string deep = tmp / "x/y/z";
    ASSERT_TRUE(ns::createDirectories(deep));
    // The private mode applies to the folders made on the way as well as to the last one.
    EXPECT_EQ(modeOf(tmp / "x"), 0700u);

    const std::string file = deep + "/f.bin";
    EXPECT_FALSE(ns::readFile(file));
    ASSERT_TRUE(ns::writeFileAtomically(file, std::string_view("first")));
    EXPECT_EQ(modeOf(file), 0600u);
    ASSERT_TRUE(ns::writeFileAtomically(file, ns::Data{'a', 0, 'b'}));
    EXPECT_EQ(*ns::readFile(file), (ns::Data{'a', 0, 'b'}));
    EXPECT_EQ(*ns::fileSize(file), 3u);
    ASSERT_TRUE(ns::appendToFile(file, "cd", 2));
    // The length is given because the text holds a zero byte, where a plain literal would end:
    // three bytes written plus two appended make 5.
    EXPECT_EQ(*ns::readTextFile(file), std::string("a\0bcd", 5));
    // No temporary file is left beside it.
    EXPECT_EQ(ns::contentsOfDirectory(deep), (std::vector<std::string>{"f.bin"}));

    // Writing does not create missing parent folders.
    EXPECT_FALSE(ns::writeFileAtomically(tmp / "missing-dir/f", std::string_view("x")));
    EXPECT_TRUE(ns::moveItem(file, tmp / "moved"));
    EXPECT_FALSE(ns::fileExists(file));
    // The first move took the file away. Writing it again gives the second move a source, so its
    // failure can only come from the taken destination.
    ASSERT_TRUE(ns::writeFileAtomically(file, std::string_view("again")));
    EXPECT_FALSE(ns::moveItem(file, tmp / "moved"));  // never replaces
    EXPECT_EQ(*ns::readTextFile(tmp / "moved"), std::string("a\0bcd", 5));

    // The folder still holds y/z/f.bin, so removal takes everything below it too.
    EXPECT_TRUE(ns::removeItem(tmp / "x"));
    EXPECT_FALSE(ns::fileExists(deep));
    // Listing a missing folder gives an empty list.
    EXPECT_TRUE(ns::contentsOfDirectory(tmp / "x").empty());
}

}  // namespace
