/*
 * Keeps card readers, reader drivers and payee bank cards in three tables of one SQLite file in
 * the documents directory. open() must succeed before the other calls; it replaces an outdated
 * file, creates the tables in a new one and leaves the connection in db_. Each operation sets
 * lastStatus_ to Ok, prepares a Statement, binds its values in the order of the question marks and
 * hands it to runWrite, runList or firstStepIsRow. Those report trouble through fail(), which
 * records the status and prints the message. The Statement is finalized when the operation
 * returns, so none is left to block closing the connection.
 */
#include "core/store/Db.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"

namespace core {

namespace {

using Text = std::optional<std::string>;

constexpr const char* kFileName = "tolvaneOEM.db";

void printError(const char* message) { std::fprintf(stderr, "sqlite error:%s\n", message); }

// The mask reduces an extended result code to its primary one: SQLITE_CONSTRAINT_PRIMARYKEY is
// 1555 (0x613), and its low byte 0x13 is 19, SQLITE_CONSTRAINT.
Db::Status statusOf(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return Db::Status::Ok;
        case SQLITE_CONSTRAINT:
            return Db::Status::Constraint;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Db::Status::Busy;
        default:
            return Db::Status::Error;
    }
}

// Makes a new database file that only the user can read: the reader key texts live in it.
void createPrivateFile(const std::string& path) {
    // Without O_TRUNC an existing database keeps its content, and SQLite accepts the empty new
    // file as an empty database. The mode given here counts only on creation, so the chmod below
    // is what narrows a file that already existed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    ::chmod(path.c_str(), 0600);
}

}  // namespace

// One prepared statement with its bindings; finalized on destruction.
struct Db::Statement {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int index = 0;

    // With no connection, or when the SQL does not prepare, stmt stays null; ok() must be checked
    // before binding or stepping.
    Statement(sqlite3* handle, const char* sql) : db(handle) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt != nullptr; }

    // SQLite numbers parameters from 1, hence the increment before use, while result columns count
    // from 0. An unset text becomes NULL, not "", so a NOT NULL column rejects it.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the std::string
    // overload binds from a temporary.
    Statement& bind(const Text& text) {
        ++index;
        if (text)
            sqlite3_bind_text(stmt, index, text->c_str(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, index);
        return *this;
    }
    Statement& bind(const std::string& text) { return bind(Text(text)); }
    Statement& bind(int value) {
        sqlite3_bind_int(stmt, ++index, value);
        return *this;
    }

    int step() { return sqlite3_step(stmt); }

    Text text(int column) const {
        // The pointer is valid only until the next step or finalize, so the text is copied out.
        // NULL gives nullopt, whereas an empty text gives "".
        const unsigned char* t = sqlite3_column_text(stmt, column);
        if (!t) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    int integer(int column) const { return sqlite3_column_int(stmt, column); }
};

namespace {

// Writes: true only when the statement ran to completion.
bool runWrite(Db::Statement& s, const std::function<void(int)>& fail) {
    // The prepare's own code is not kept; fail() turns this into Error, or into NotOpen when there
    // is no connection.
    if (!s.ok()) {
        fail(SQLITE_ERROR);
        return false;
    }
    const int rc = s.step();
    // An UPDATE or DELETE that matches no row also ends in SQLITE_DONE and counts as success.
    if (rc != SQLITE_DONE) {
        fail(rc);
        return false;
    }
    return true;
}

// Collects rows through a reader function. An empty vector means the query ran and found nothing;
// nullopt means it failed. Row has to be named at the call because it cannot be deduced from a
// plain function or lambda.
template <class Row>
std::optional<std::vector<Row>> runList(Db::Statement& s, const std::function<void(int)>& fail,
                                        const std::function<Row(const Db::Statement&)>& read) {
    if (!s.ok()) {
        fail(SQLITE_ERROR);
        return std::nullopt;
    }
    std::vector<Row> rows;
    rows.reserve(10);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) rows.push_back(read(s));
    // A list cut short by an error is not the table's content.
    if (rc != SQLITE_DONE) {
        fail(rc);
        return std::nullopt;
    }
    return rows;
}

// The indexes follow the column order of the SELECT in getDeviceList(); change both together.
Device readDevice(const Db::Statement& s) {
    Device d;
    d.setNumber(s.text(0));
    d.setDriverType(s.text(1));
    d.setDriverVersion(s.text(2));
    d.setDriverName(s.text(3));
    d.setKeyN(s.text(4));
    d.setKeyC(s.text(5));
    d.setCurrFlag(s.integer(6));
    d.setEqStyle(s.text(7));
    return d;
}

// Shared by both driver queries, which must therefore list the same seven columns in the same
// order.
Driver readDriver(const Db::Statement& s) {
    Driver d;
    d.setType(s.text(0));
    d.setName(s.text(1));
    d.setOs(s.text(2));
    d.setDriverType(s.text(3));
    d.setDriverVersion(s.text(4));
    d.setDriverName(s.text(5));
    d.setEqStyle(s.text(6));
    return d;
}

Transfer readPayee(const Db::Statement& s) {
    Transfer t;
    t.setPayeeName(s.text(0));
    t.setPayeeAccount(s.text(1));
    t.setPayeeOpenBank(s.text(2));
    return t;
}

}  // namespace

Db::~Db() {
    if (db_) sqlite3_close(db_);
}

// Must run while the failed statement still exists, since sqlite3_errmsg() describes the latest
// call on the connection and finalizing could change it.
void Db::fail(int code) {
    lastStatus_ = db_ ? statusOf(code) : Status::NotOpen;
    printError(db_ ? sqlite3_errmsg(db_) : "database not open");
}

std::string Db::filePath() const {
    return ns::appendPathComponent(ns::documentsDirectory(), kFileName);
}

// Leaves db_ alone; the tables come back with the next open() that finds no file.
bool Db::resetDb() {
    ns::removeItem(filePath());
    return true;
}

bool Db::open() {
    const std::string path = filePath();
    // Has to be asked before createPrivateFile(), after which a file is there in either case.
    bool exists = ns::fileExists(path);
    auto& defaults = ns::UserDefaults::standard();
    // The version lives in the user defaults, not in the file. An outdated file is deleted, not
    // migrated, so its rows are lost.
    if (exists && defaults.integerForKey(kVersionKey) < kVersion) {
        ns::removeItem(path);
        defaults.setInteger(kVersion, kVersionKey);
        exists = false;
    }
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    ns::createDirectories(ns::documentsDirectory());
    createPrivateFile(path);

    sqlite3* handle = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite opens lazily: read the header now so that an unusable file fails here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "PRAGMA schema_version;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 usually returns a handle even when it fails, and it must be closed. The
        // handle is null only when memory ran out, so the message then comes from the code.
        printError(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close(handle);
        lastStatus_ = Status::NotOpen;
        return false;
    }
    db_ = handle;
    // Several screens hold connections to the file at once.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    lastStatus_ = Status::Ok;
    // The CREATE statements have no IF NOT EXISTS and would fail on a file that already has the
    // tables.
    if (!exists) {
        const bool created = createDeviceTable() && createDriverTable() && createBankCardTable();
        if (!created) {
            sqlite3_close(db_);
            db_ = nullptr;
            lastStatus_ = Status::NotOpen;
            return false;
        }
        // A first install skips the deletion branch above, so its version is stored here.
        defaults.setInteger(kVersion, kVersionKey);
        defaults.synchronize();
    }
    return true;
}

bool Db::runCreate(const char* sql) {
    Statement s(db_, sql);
    lastStatus_ = Status::Ok;
    return runWrite(s, [this](int rc) { fail(rc); });
}

bool Db::createDeviceTable() {
    return runCreate(
        "CREATE TABLE Device (num TEXT PRIMARY KEY, driverType TEXT NOT NULL,    driverVersion "
        "TEXT NOT NULL, driverName TEXT NOT NULL, keyN TEXT, keyC TEXT, currFlag INTEGER NOT "
        "NULL, eqStyle TEXT);");
}

bool Db::createDriverTable() {
    return runCreate(
        "CREATE TABLE Driver (type TEXT, name TEXT,    os TEXT, driverType TEXT, driverVersion "
        "TEXT, driverName TEXT, eqStyle TEXT);");
}

bool Db::createBankCardTable() {
    return runCreate(
        "CREATE TABLE BankCard(agentNo TEXT, payeeName TEXT NOT NULL,    payeeAccount TEXT NOT "
        "NULL, payeeBankName TEXT NOT NULL, type INTEGER NOT NULL);");
}

#define DB_FAIL [this](int rc) { fail(rc); }

bool Db::addDevice(const Device& d) {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "INSERT INTO Device (num, driverType, driverVersion, driverName, keyN, keyC, "
                "currFlag, eqStyle) VALUES(?,?,?,?,?,?,?,?);");
    if (s.ok())
        s.bind(d.number())
            .bind(d.driverType())
            .bind(d.driverVersion())
            .bind(d.driverName())
            .bind(d.keyN())
            .bind(d.keyC())
            .bind(d.currFlag())
            .bind(d.eqStyle());
    return runWrite(s, DB_FAIL);
}

std::optional<std::vector<Device>> Db::getDeviceList() {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "SELECT num, driverType, driverVersion, driverName, keyN, keyC, currFlag, eqStyle "
                "FROM Device");
    return runList<Device>(s, DB_FAIL, readDevice);
}

// updateDeviceCurrentByNumber() sets one flag and clears no other, so call this first to have a
// single current device.
bool Db::resetDeviceCurrentFlag() {
    lastStatus_ = Status::Ok;
    Statement s(db_, "UPDATE Device SET currFlag=0;");
    return runWrite(s, DB_FAIL);
}

bool Db::updateDeviceCurrentByNumber(const std::string& number) {
    lastStatus_ = Status::Ok;
    Statement s(db_, "UPDATE Device SET currFlag=1 WHERE num=?");
    if (s.ok()) s.bind(number);
    return runWrite(s, DB_FAIL);
}

bool Db::removeAllDevice() {
    lastStatus_ = Status::Ok;
    Statement s(db_, "DELETE FROM Device");
    return runWrite(s, DB_FAIL);
}

// The Driver table has no key: adding the same driver twice stores two rows. Device differs, as a
// repeated num ends in Constraint.
bool Db::addDriver(const Driver& d) {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "INSERT INTO Driver (type, name, os, driverType, driverVersion, driverName, "
                "eqStyle) VALUES(?,?,?,?,?,?,?);");
    if (s.ok())
        s.bind(d.type())
            .bind(d.name())
            .bind(d.os())
            .bind(d.driverType())
            .bind(d.driverVersion())
            .bind(d.driverName())
            .bind(d.eqStyle());
    return runWrite(s, DB_FAIL);
}

std::optional<std::vector<Driver>> Db::getDriverListByNumberPrefix(const std::string& prefix) {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "SELECT type, name, os, driverType, driverVersion, driverName, eqStyle FROM Driver "
                "WHERE type LIKE ? ORDER BY driverVersion DESC");
    // "M3" becomes the pattern "M3%". LIKE ignores ASCII case, treats % and _ in the prefix as
    // wildcards, and with an empty prefix matches each type that is not NULL. Versions sort as
    // text, so "1.9" comes before "1.10" here.
    if (s.ok()) s.bind(prefix + "%");
    return runList<Driver>(s, DB_FAIL, readDriver);
}

std::optional<std::vector<Driver>> Db::getDriverList() {
    lastStatus_ = Status::Ok;
    Statement s(
        db_, "SELECT type, name, os ,driverType, driverVersion, driverName, eqStyle FROM Driver");
    return runList<Driver>(s, DB_FAIL, readDriver);
}

std::optional<std::vector<std::string>> Db::getDriverDistinctTypeList() {
    lastStatus_ = Status::Ok;
    Statement s(db_, "SELECT DISTINCT type FROM Driver ORDER BY type DESC");
    auto rows = runList<Text>(s, DB_FAIL, [](const Statement& st) { return st.text(0); });
    if (!rows) return std::nullopt;
    std::vector<std::string> types;
    types.reserve(rows->size());
    // A NULL type has no text to offer.
    for (auto& t : *rows)
        if (t) types.push_back(std::move(*t));
    return types;
}

bool Db::removeAllDriver() {
    lastStatus_ = Status::Ok;
    Statement s(db_, "DELETE FROM Driver");
    return runWrite(s, DB_FAIL);
}

// Leaves agentNo NULL, which agentNo=? never matches; such a card is found only by the queries
// without an agent number.
bool Db::addBankCardWithTransfer(const Transfer& t, int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "INSERT INTO BankCard ( payeeName, payeeAccount, payeeBankName, type) "
                "VALUES(?,?,?,?);");
    if (s.ok()) s.bind(t.payeeName()).bind(t.payeeAccount()).bind(t.payeeOpenBank()).bind(type);
    return runWrite(s, DB_FAIL);
}

bool Db::addBankCardWithTransfer(const Transfer& t, const std::string& agentNo, int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "INSERT INTO BankCard (agentNo, payeeName, payeeAccount, payeeBankName, type) "
                "VALUES(?,?,?,?,?);");
    if (s.ok())
        s.bind(agentNo)
            .bind(t.payeeName())
            .bind(t.payeeAccount())
            .bind(t.payeeOpenBank())
            .bind(type);
    return runWrite(s, DB_FAIL);
}

std::optional<std::vector<Transfer>> Db::getBankCardListWithAgentNo(const std::string& agentNo,
                                                                    int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_,
                "SELECT payeeName, payeeAccount, payeeBankName FROM BankCard WHERE agentNo=? AND "
                "type=?");
    if (s.ok()) s.bind(agentNo).bind(type);
    return runList<Transfer>(s, DB_FAIL, readPayee);
}

// Ignores the agent number and returns the cards of this type for all agents.
std::optional<std::vector<Transfer>> Db::getBankCardListWithAgentNo2(const std::string&, int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_, "SELECT  payeeName, payeeAccount, payeeBankName FROM BankCard WHERE type=?");
    if (s.ok()) s.bind(type);
    return runList<Transfer>(s, DB_FAIL, readPayee);
}

namespace {

// One row answers the question, so the rest are not read. False means either no match or a
// failure; lastStatus_ is still Ok in the first case.
bool firstStepIsRow(Db::Statement& s, const std::function<void(int)>& fail) {
    if (!s.ok()) {
        fail(SQLITE_ERROR);
        return false;
    }
    const int rc = s.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc);
    return rc == SQLITE_ROW;
}

}  // namespace

bool Db::isExistBankCardWithCardNo(const std::string& cardNo, int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_, "SELECT * FROM BankCard WHERE payeeAccount=? AND type=?");
    if (s.ok()) s.bind(cardNo).bind(type);
    return firstStepIsRow(s, DB_FAIL);
}

bool Db::isExistBankCardWithAgentNo(const std::string& agentNo, const std::string& cardNo,
                                    int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_, "SELECT * FROM BankCard WHERE agentNo=? AND payeeAccount=? AND type=?");
    if (s.ok()) s.bind(agentNo).bind(cardNo).bind(type);
    return firstStepIsRow(s, DB_FAIL);
}

// Deletes the card for every agent that has it under this type.
bool Db::removeBankCardWith(const std::string& cardNo, int type) {
    lastStatus_ = Status::Ok;
    Statement s(db_, "DELETE FROM BankCard WHERE payeeAccount=? AND type=?;");
    if (s.ok()) s.bind(cardNo).bind(type);
    return runWrite(s, DB_FAIL);
}

}  // namespace core
