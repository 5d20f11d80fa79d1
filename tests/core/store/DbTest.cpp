#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/store/Db.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/home/TempHome.h"

using namespace core;

namespace {

class DbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(appHome_.ok());
        ns::UserDefaults::resetStandardForTests();
    }
    void TearDown() override { ns::UserDefaults::resetStandardForTests(); }
    static long long version() {
        return ns::UserDefaults::standard().integerForKey(Db::kVersionKey);
    }
    // Reads the schema as SQLite keeps it, through a connection of the test's own.
    static std::vector<std::string> schema(const std::string& path) {
        sqlite3* h = nullptr;
        std::vector<std::string> out;
        sqlite3_open(path.c_str(), &h);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master ORDER BY rowid", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(st, 0))
                out.emplace_back(reinterpret_cast<const char*>(t));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    }
    static Device device(const std::string& number, int flag = 0) {
        Device d;
        d.setNumber(number);
        d.setDriverType("T26");
        d.setDriverVersion("1.0");
        d.setDriverName("drv");
        d.setCurrFlag(flag);
        return d;
    }
    static Driver driver(const std::string& type, const std::string& version) {
        Driver d;
        d.setType(type);
        d.setName("n" + type);
        d.setOs("iphone");
        d.setDriverType("T");
        d.setDriverVersion(version);
        d.setDriverName("d");
        d.setEqStyle("s");
        return d;
    }
    static Transfer payee(const std::string& account, const std::string& name = "张三") {
        Transfer t;
        t.setPayeeName(name);
        t.setPayeeAccount(account);
        t.setPayeeOpenBank("工商银行");
        return t;
    }
    testsupport::TempHome appHome_{"db-test"};
    std::string home_ = appHome_.path();
};

TEST_F(DbTest, FirstOpenCreatesTheExactSchemaPrivatelyAndKeepsItAfterwards) {
    {
        Db db;
        ASSERT_TRUE(db.open());
        EXPECT_EQ(db.filePath(),
                  ns::appendPathComponent(ns::documentsDirectory(), "tolvaneOEM.db"));
        EXPECT_EQ(version(), 2);
        EXPECT_TRUE(db.addDevice(device("1234567890")));
    }
    Db db;
    const std::vector<std::string> expected = {
        "CREATE TABLE Device (num TEXT PRIMARY KEY, driverType TEXT NOT NULL,    driverVersion "
        "TEXT NOT NULL, driverName TEXT NOT NULL, keyN TEXT, keyC TEXT, currFlag INTEGER NOT "
        "NULL, eqStyle TEXT)",
        "CREATE TABLE Driver (type TEXT, name TEXT,    os TEXT, driverType TEXT, driverVersion "
        "TEXT, driverName TEXT, eqStyle TEXT)",
        "CREATE TABLE BankCard(agentNo TEXT, payeeName TEXT NOT NULL,    payeeAccount TEXT NOT "
        "NULL, payeeBankName TEXT NOT NULL, type INTEGER NOT NULL)"};
    std::vector<std::string> tables;
    for (auto& s : schema(db.filePath()))
        if (s.rfind("CREATE TABLE", 0) == 0) tables.push_back(s);
    EXPECT_EQ(tables, expected);
    struct stat st {};
    ASSERT_EQ(::stat(db.filePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(db.open());
    EXPECT_EQ(db.getDeviceList()->size(), 1u);
}

TEST_F(DbTest, FileFromAnOlderVersionIsWipedOnOpen) {
    for (long long old : {-1LL, 1LL}) {  // -1: no default at all
        {
            Db db;
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(db.addDevice(device("1234567890")));
        }
        if (old < 0)
            ns::UserDefaults::standard().removeObject(Db::kVersionKey);
        else
            ns::UserDefaults::standard().setInteger(old, Db::kVersionKey);
        Db db;
        ASSERT_TRUE(db.open());
        EXPECT_EQ(db.getDeviceList()->size(), 0u) << old;
        EXPECT_EQ(version(), 2);
    }
}

TEST_F(DbTest, DevicesRoundTripWithUnsetTextsAndCurrentFlag) {
    Db db;
    ASSERT_TRUE(db.open());
    Device full = device("1111111111");
    full.setKeyN("KN");
    full.setKeyC("KC");
    full.setEqStyle("bt");
    ASSERT_TRUE(db.addDevice(full));
    ASSERT_TRUE(db.addDevice(device("2222222222", 1)));
    ASSERT_TRUE(db.resetDeviceCurrentFlag());
    ASSERT_TRUE(db.updateDeviceCurrentByNumber("1111111111"));
    auto list = db.getDeviceList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    full.setCurrFlag(1);
    EXPECT_EQ((*list)[0], full);
    EXPECT_EQ((*list)[1].keyN(), std::nullopt);
    EXPECT_EQ((*list)[1].eqStyle(), std::nullopt);
    EXPECT_EQ((*list)[1].currFlag(), 0);
    EXPECT_FALSE((*list)[1].isDb());  // the callers set it
    ASSERT_TRUE(db.removeAllDevice());
    EXPECT_TRUE(db.getDeviceList()->empty());
}

TEST_F(DbTest, RefusedRowsAreFailuresWithAConstraintStatus) {
    Db db;
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.addDevice(device("1234567890")));
    Device duplicate = device("1234567890");
    duplicate.setDriverName("other");
    EXPECT_FALSE(db.addDevice(duplicate));
    EXPECT_EQ(db.lastStatus(), Db::Status::Constraint);
    EXPECT_EQ(db.getDeviceList()->at(0).driverName(), "drv");
    Transfer noName = payee("6222");
    noName.setPayeeName(std::nullopt);
    EXPECT_FALSE(db.addBankCardWithTransfer(noName, 3));
    EXPECT_EQ(db.lastStatus(), Db::Status::Constraint);
    EXPECT_TRUE(db.addBankCardWithTransfer(payee("6222"), 3));
    EXPECT_EQ(db.lastStatus(), Db::Status::Ok);
}

TEST_F(DbTest, DriverListsByPrefixNewestFirstAndDistinctTypes) {
    Db db;
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(db.getDriverDistinctTypeList()->empty());  // empty, not nil
    for (auto [type, version] :
         {std::pair{"1201", "1.2"}, {"1202", "2.0"}, {"1301", "9.0"}, {"1201", "10.0"}})
        ASSERT_TRUE(db.addDriver(driver(type, version)));
    auto twelve = db.getDriverListByNumberPrefix("12");
    ASSERT_TRUE(twelve);
    std::vector<std::string> versions;
    for (auto& d : *twelve) versions.push_back(*d.driverVersion());
    EXPECT_EQ(versions, (std::vector<std::string>{"2.0", "10.0", "1.2"}));  // as text
    EXPECT_EQ(db.getDriverListByNumberPrefix("")->size(), 4u);
    EXPECT_EQ(db.getDriverListByNumberPrefix("9")->size(), 0u);
    EXPECT_EQ(db.getDriverList()->at(0), driver("1201", "1.2"));
    EXPECT_EQ(*db.getDriverDistinctTypeList(), (std::vector<std::string>{"1301", "1202", "1201"}));
    ASSERT_TRUE(db.removeAllDriver());
    EXPECT_TRUE(db.getDriverList()->empty());
}

TEST_F(DbTest, PayeeBookPerTypeAndAgent) {
    Db db;
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.addBankCardWithTransfer(payee("6222", "甲"), 3));
    ASSERT_TRUE(db.addBankCardWithTransfer(payee("6333", "乙"), "A1", 3));
    ASSERT_TRUE(db.addBankCardWithTransfer(payee("6444"), 4));
    // A card number that looks like SQL is only ever a value.
    ASSERT_TRUE(db.addBankCardWithTransfer(payee("' OR 1=1 --"), 4));

    EXPECT_EQ(db.getBankCardListWithAgentNo2("", 3)->size(), 2u);
    EXPECT_EQ(db.getBankCardListWithAgentNo2("whatever", 3)->size(), 2u);
    auto agent = db.getBankCardListWithAgentNo("A1", 3);
    ASSERT_EQ(agent->size(), 1u);
    EXPECT_EQ((*agent)[0], payee("6333", "乙"));
    EXPECT_TRUE(db.isExistBankCardWithCardNo("6222", 3));
    EXPECT_FALSE(db.isExistBankCardWithCardNo("6222", 4));
    EXPECT_FALSE(db.isExistBankCardWithCardNo("' OR 1=1 --", 3));
    EXPECT_TRUE(db.isExistBankCardWithAgentNo("A1", "6333", 3));
    EXPECT_FALSE(db.isExistBankCardWithAgentNo("A2", "6333", 3));

    EXPECT_TRUE(db.removeBankCardWith("9999", 3));  // nothing there: still done
    EXPECT_EQ(db.getBankCardListWithAgentNo2("", 3)->size(), 2u);
    EXPECT_TRUE(db.removeBankCardWith("6222", 3));
    EXPECT_FALSE(db.isExistBankCardWithCardNo("6222", 3));
}

TEST_F(DbTest, UnopenedOrUnopenableStoreFailsEveryOperation) {
    Db closed;
    EXPECT_FALSE(closed.addDevice(device("1")));
    EXPECT_EQ(closed.lastStatus(), Db::Status::NotOpen);
    EXPECT_EQ(closed.getDeviceList(), std::nullopt);
    EXPECT_FALSE(closed.isExistBankCardWithCardNo("1", 3));

    // A folder where the file should be: the database cannot be opened.
    Db db;
    ASSERT_TRUE(ns::createDirectories(db.filePath()));
    ns::UserDefaults::standard().setInteger(2, Db::kVersionKey);  // so it is not wiped first
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.removeAllDriver());
}

TEST_F(DbTest, WriteWaitsForAnotherConnectionsLockInsteadOfFailing) {
    Db db;
    ASSERT_TRUE(db.open());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.filePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection lets go a little later, well within the busy timeout.
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(db.addDevice(device("1234567890")));
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(db.getDeviceList()->size(), 1u);
}

}  // namespace
