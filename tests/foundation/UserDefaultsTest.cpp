#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/home/TempHome.h"

namespace {

struct UserDefaultsTest : ::testing::Test {
    void SetUp() override {
        ns::setAppHome(tmp.path());
        ns::UserDefaults::resetStandardForTests();
    }
    void TearDown() override {
        ns::UserDefaults::resetStandardForTests();
        ns::setAppHome("");
    }
    testsupport::TempDir tmp{"ns-test"};
};

TEST_F(UserDefaultsTest, ValuesSurviveAReload) {
    auto& d = ns::UserDefaults::standard();
    EXPECT_EQ(d.path(), tmp / "Library/Preferences/com.tolvane.pos.plist");
    EXPECT_TRUE(d.objectForKey("everLaunched").isNil());
    d.setBool(true, "everLaunched");
    d.setInteger(3, "USERDEFAULTS_KEY_DB_VERSION");
    d.setObject("张三", "saveUserName");
    d.setObject(ns::Dictionary{{"slot", 1}}, "SharedUDID");
    d.setObject("gone", "temporary");
    d.removeObjectForKey("temporary");
    // Written on every change: no synchronize() before the "crash".
    ns::UserDefaults::resetStandardForTests();

    auto& again = ns::UserDefaults::standard();
    EXPECT_TRUE(again.boolForKey("everLaunched"));
    EXPECT_EQ(again.integerForKey("USERDEFAULTS_KEY_DB_VERSION"), 3);
    EXPECT_EQ(again.stringForKey("saveUserName"), "张三");
    EXPECT_EQ(again.objectForKey("SharedUDID")["slot"].intValue(), 1);
    EXPECT_TRUE(again.objectForKey("temporary").isNil());
    EXPECT_EQ(again.dictionaryRepresentation().keys(),
              (std::vector<std::string>{"everLaunched", "USERDEFAULTS_KEY_DB_VERSION",
                                        "saveUserName", "SharedUDID"}));
    EXPECT_TRUE(again.synchronize());

    struct stat st {};
    ASSERT_EQ(::stat(again.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, NonPlistValuesAreIgnoredAndNilRemoves) {
    auto& d = ns::UserDefaults::standard();
    d.setObject("kept", "a");
    d.setObject(ns::Value::null(), "a");
    EXPECT_EQ(d.stringForKey("a"), "kept");
    d.setObject(ns::Value(), "a");
    EXPECT_TRUE(d.objectForKey("a").isNil());
    // The file on disk stays readable after the refused value.
    d.setObject("x", "b");
    EXPECT_EQ(ns::Plist::read(d.path())["b"].str(), "x");
}

TEST_F(UserDefaultsTest, WhileLaunchHoldsTheMainLoopChangesAreWrittenOnceItResumes) {
    ns::RunLoop& main = ns::RunLoop::main();
    auto& d = ns::UserDefaults::standard();
    d.setObject("before", "a");
    main.hold();
    d.setObject("held", "a");
    d.setInteger(7, "b");
    EXPECT_TRUE(d.synchronize());
    // Read from memory meanwhile; the file still holds what was there before.
    EXPECT_EQ(d.stringForKey("a"), "held");
    EXPECT_EQ(ns::Plist::read(d.path())["a"].str(), "before");
    main.resume();
    EXPECT_TRUE(main.runUntil([&] { return ns::Plist::read(d.path())["a"].str() == "held"; }, 5));
    EXPECT_EQ(ns::Plist::read(d.path())["b"].intValue(), 7);
    // Changes after the resume are written at once again.
    d.setObject("after", "a");
    EXPECT_EQ(ns::Plist::read(d.path())["a"].str(), "after");
    // An instance that goes while its write waits writes on its way out.
    main.hold();
    d.setObject("last", "a");
    ns::UserDefaults::resetStandardForTests();
    EXPECT_EQ(ns::Plist::read(tmp / "Library/Preferences/com.tolvane.pos.plist")["a"].str(),
              "last");
    main.resume();
    main.runFor(0.05);
}

TEST_F(UserDefaultsTest, CorruptFileStartsEmpty) {
    const std::string path = tmp / "prefs.plist";
    ASSERT_TRUE(ns::writeFileAtomically(path, std::string_view("garbage")));
    ns::UserDefaults d(path);
    EXPECT_TRUE(d.dictionaryRepresentation().empty());
    d.setObject(1, "k");
    EXPECT_EQ(ns::UserDefaults(path).integerForKey("k"), 1);
}

}  // namespace
