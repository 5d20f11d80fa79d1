#pragma once
// The application's database: "tolvaneOEM.db" in Documents with the saved readers (Device), the
// reader-driver list (Driver) and the payee book (BankCard). No shared instance: each owner
// creates a Db, opens it, runs single statements and destroys it, which closes the connection.
// Every value is bound, never spliced into SQL. Used only by its owner's thread.
//
// Writes answer true only when the statement ran to completion; lastStatus() then tells a
// constraint violation (a reader number already stored) from a busy file or another error.
// Failures print "sqlite error:<message>" on standard error.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Device.h"
#include "core/model/Driver.h"
#include "core/model/Transfer.h"

struct sqlite3;

namespace core {

class Db {
  public:
    enum class Status {
        Ok,
        NotOpen,     // open() was not called or failed
        Constraint,  // a key or NOT NULL rule refused the row; the table is unchanged
        Busy,        // another connection held the file past the busy timeout
        Error,       // any other failure
    };

    // The user default holding the schema version of the file, and the current version.
    static constexpr const char* kVersionKey = "USERDEFAULTS_KEY_DB_VERSION";
    static constexpr int kVersion = 2;
    // How long a statement waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 5000;

    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Opens the file; a file from before the current version is deleted and made anew with
    // empty tables. The file is only readable by the user. False when it cannot be opened.
    bool open();
    bool isOpen() const { return db_ != nullptr; }
    std::string filePath() const;
    // Removes the file (errors ignored); always true.
    bool resetDb();

    bool createDeviceTable();
    bool createDriverTable();
    bool createBankCardTable();

    bool addDevice(const Device& device);
    std::optional<std::vector<Device>> getDeviceList();
    bool resetDeviceCurrentFlag();
    bool updateDeviceCurrentByNumber(const std::string& number);
    bool removeAllDevice();

    bool addDriver(const Driver& driver);
    // Drivers whose type begins with the prefix ("" matches all), newest driverVersion first.
    std::optional<std::vector<Driver>> getDriverListByNumberPrefix(const std::string& prefix);
    std::optional<std::vector<Driver>> getDriverList();
    std::optional<std::vector<std::string>> getDriverDistinctTypeList();
    bool removeAllDriver();

    bool addBankCardWithTransfer(const Transfer& transfer, int type);
    bool addBankCardWithTransfer(const Transfer& transfer, const std::string& agentNo, int type);
    std::optional<std::vector<Transfer>> getBankCardListWithAgentNo(const std::string& agentNo,
                                                                    int type);
    // Every row of the type; the agent number is not used.
    std::optional<std::vector<Transfer>> getBankCardListWithAgentNo2(const std::string& agentNo,
                                                                     int type);
    bool isExistBankCardWithCardNo(const std::string& cardNo, int type);
    bool isExistBankCardWithAgentNo(const std::string& agentNo, const std::string& cardNo,
                                    int type);
    bool removeBankCardWith(const std::string& cardNo, int type);

    // The outcome of the last operation.
    Status lastStatus() const { return lastStatus_; }

    struct Statement;

  private:
    bool runCreate(const char* sql);
    void fail(int code);

    sqlite3* db_ = nullptr;
    Status lastStatus_ = Status::Ok;
};

}  // namespace core
