#pragma once
// The Bluetooth LE card-reader driver: finds a reader, connects, speaks its framed command
// protocol, runs the transaction state machine, keeps a daily log and can update the reader.
//
// Threads: the Bluetooth callbacks arrive on the serial queue "com.tolvane.MyBluetooth";
// BTconnect turns the calling thread into the connect thread, which runs the receive loop;
// the screen calls the API from its own threads. All driver state is guarded by one strand
// lock, released around every sleep and every event delivery.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/bluetooth/CentralManager.h"
#include "reader/bt/DEVICEINFO.h"
#include "reader/bt/Message.h"

namespace reader {

class BTDevice : public cb::CentralManagerDelegate, public cb::PeripheralDelegate {
  public:
    // backend: "sim", "qt", or empty for the "bluetoothBackend" setting. A driver made with
    // its constructor has no Bluetooth yet: start() connects it to the central manager, once
    // the object is whole, so that no callback reaches a half-built driver. make() does both.
    explicit BTDevice(const std::string& backend = "");
    static std::unique_ptr<BTDevice> make(const std::string& backend = "");
    void start();
    ~BTDevice() override;
    BTDevice(const BTDevice&) = delete;
    BTDevice& operator=(const BTDevice&) = delete;

    // ---- what screens call, in order ---------------------------------------------------
    // Once this returns, no event is being delivered to the previous delegate on another
    // thread, so a screen may clear it and go. (A delegate must not wait, inside an event, for
    // the thread that clears it.)
    void setDelegate(BTReceiveDelegate* d);
    BTReceiveDelegate* delegate() const;
    // Blocks for max(seconds, 5) seconds; appends {"Name", "Identify"} per reader found.
    bool BTscan(int seconds, ns::Array& list);
    // Connect loop: blocks the calling thread until BTstop.
    bool BTconnect(const std::string& identifier);
    bool BTstartTrackThread(int runTimes, int trackType, std::optional<std::string> amount,
                            std::optional<std::string> amountBackUp,
                            std::optional<std::string> display);
    void BTsendMessage(const std::shared_ptr<Message>& message);
    void BTstop();
    // Offered, not used by any screen.
    void BTCancelTrack();
    void BTDestory();
    bool BTUpdate(int kind, std::optional<std::string> data);
    void clear();

    // ---- link --------------------------------------------------------------------------
    void sendMessageHandle(const std::shared_ptr<cb::Peripheral>& p,
                           const std::shared_ptr<cb::Characteristic>& c, const std::uint8_t* data,
                           std::int32_t len);
    void cleanup();

    // ---- connect thread and receive loop ----------------------------------------------
    bool cThreadRun(const std::string& identifier);
    void ResolveThread();

    // ---- log, CRC, hex, ciphers -------------------------------------------------------
    void insertData(const std::optional<std::string>& text);
    void deleteLog();
    static std::int32_t CRC16(const std::uint8_t* data, std::int32_t startPos, std::int32_t endPos);
    static std::int32_t G2Cal(const std::uint8_t* data, std::int32_t start, std::int32_t end);
    static bool isMobileNO(const std::optional<std::string>& text);
    static std::uint8_t charToByte(char c);
    static void strToHexByte(const std::optional<std::string>& text, std::uint8_t* outData);
    static std::string bytesToHexStr(const std::uint8_t* data, std::int32_t dataLen);
    static std::optional<ns::Data> des(const std::uint8_t* data, std::int32_t dataLen,
                                       const std::uint8_t* key, int mode);
    std::optional<ns::Data> encryptDES(const std::uint8_t* data, std::int32_t dataLen);
    std::optional<ns::Data> encrypt3DES(const std::uint8_t* data, std::int32_t dataLen);
    // Log text with card numbers and long hex runs masked (first 6 and last 4 digits kept).
    static std::string maskSensitive(const std::string& text);

    // ---- command builders ---------------------------------------------------------------
    void setGetVersion(DEVICEINFO* r);
    void setGetPin(DEVICEINFO* r);
    bool setClearG2(DEVICEINFO* r);
    void setDisPlay(DEVICEINFO* r);
    void setSign(DEVICEINFO* r);
    void setTelNum(DEVICEINFO* r);
    void sendResponse(const std::optional<std::string>& hex);
    void setReSend(DEVICEINFO* r);
    void setChangeTime(DEVICEINFO* r, int times);
    void setTrackType(DEVICEINFO* r);
    bool setUpdate(DEVICEINFO* r, const ns::Data& data);

    // ---- answers --------------------------------------------------------------------------
    // NO (false) when the answer was taken up.
    bool ResolveData(DEVICEINFO* r, const ns::Data& frame);

    // Pure helpers, also used by the fuzz target and benchmark.
    struct Answer {
        std::optional<ns::Data> data, echo, status, package, tag8, error;
        bool seen[12] = {};
    };
    // Checks length, head and CRC and walks the elements; nullopt for a bad frame or an
    // element running past the payload.
    static std::optional<Answer> parseAnswer(const ns::Data& frame, const char** why = nullptr);
    // Rebuilds a card data block with the terminal's EMV data; nullopt when its lengths do not
    // fit the bytes received.
    static std::optional<ns::Data> rebuildCardData(const ns::Data& value, int trackType,
                                                   const std::string& date);
    // A command frame: A4 A4 LEN 03 01 CMD DATA CRC; nullopt when DATA exceeds 252 bytes.
    static std::optional<ns::Data> buildFrame(std::uint8_t cmd, const ns::Data& data);
    // The issuer-data block of an issuer answer (bounded by the bytes given).
    static ns::Data issuerBlock(const ns::Data& field55);
    // GB18030 (2000 edition) bytes of a text, cut on a character boundary to at most maxBytes;
    // nullopt when the text is not well-formed UTF-8.
    static std::optional<ns::Data> gb18030(const std::string& utf8, std::size_t maxBytes);

    // ---- for tests and diagnostics --------------------------------------------------------
    DEVICEINFO client() const;
    bool isConnect() const;
    int gRunTimes() const;
    bool gRunForever() const;
    bool isHaveG2() const;
    int statusFlag() const;
    Step step() const;
    int SignReTryNum() const;
    std::string gDate() const;
    static bool bluetoothOn();
    static std::string logPath(double wallTime);
    static std::string logDirectory();

    // ---- platform callbacks -----------------------------------------------------------
    void centralManagerDidUpdateState(cb::CentralManager& m) override;
    void didDiscoverPeripheral(cb::CentralManager& m, const std::shared_ptr<cb::Peripheral>& p,
                               const ns::Dictionary& advertisementData, int rssi) override;
    void didConnectPeripheral(cb::CentralManager& m,
                              const std::shared_ptr<cb::Peripheral>& p) override;
    void didFailToConnectPeripheral(cb::CentralManager& m, const std::shared_ptr<cb::Peripheral>& p,
                                    const std::optional<cb::Error>& e) override;
    void didDisconnectPeripheral(cb::CentralManager& m, const std::shared_ptr<cb::Peripheral>& p,
                                 const std::optional<cb::Error>& e) override;
    void didDiscoverServices(const std::shared_ptr<cb::Peripheral>& p,
                             const std::optional<cb::Error>& e) override;
    void didDiscoverCharacteristicsForService(const std::shared_ptr<cb::Peripheral>& p,
                                              const std::shared_ptr<cb::Service>& s,
                                              const std::optional<cb::Error>& e) override;
    void didUpdateValueForCharacteristic(const std::shared_ptr<cb::Peripheral>& p,
                                         const std::shared_ptr<cb::Characteristic>& c,
                                         const std::optional<cb::Error>& e) override;

    // The strand lock; its holder may sleep or deliver an event only through pause()/post().
    class Strand {
      public:
        void lock();
        void unlock();
        int releaseAll();
        void reacquire(int depth);

      private:
        std::mutex m_;
        std::condition_variable cv_;
        std::thread::id owner_;
        int depth_ = 0;
    };

  private:
    void pause(double seconds);
    void post(const std::shared_ptr<Message>& m);
    bool linkReady(const DEVICEINFO* r) const;
    void send(DEVICEINFO* r, const ns::Data& frame);
    void showText(DEVICEINFO* r, const char* text, int seconds);
    void nextRun(DEVICEINFO* r);
    void askSignature(DEVICEINFO* r);
    void askPhone(DEVICEINFO* r);
    void finishRun();
    void giveUp(Step step);
    void reSendStep(Step step);
    // An answer as the steps read it: its elements and what kind of answer they make.
    struct Reply {
        Answer& a;
        bool isData = false, isStatus = false, isAck = false, isPackage = false;
        int status = 0;  // the status element's value, 0 without one
        int echo = 0;    // the command answered
    };
    // One per step: false when the answer was taken up (ResolveData's result).
    bool versionAnswered(DEVICEINFO* r, Reply& in);
    bool displayAnswered(DEVICEINFO* r, Reply& in);
    bool cardReadAnswered(DEVICEINFO* r, Reply& in);
    bool issuerAnswered(DEVICEINFO* r, Reply& in);
    bool signatureAnswered(DEVICEINFO* r, Reply& in);
    bool phoneAnswered(DEVICEINFO* r, Reply& in);
    bool pinAnswered(DEVICEINFO* r, Reply& in);
    bool clearG2Answered(DEVICEINFO* r, Reply& in);
    // A key pressed on a text the reader shows, by the transaction's status.
    void keyOnText(DEVICEINFO* r, int status);
    void readOptions(const ns::Value& dict, std::optional<std::string>* title);
    void resolveUpdate(DEVICEINFO* r, const Answer& a, bool* reject);
    void freeUpdateLock();
    bool sendFileLine();
    static void wipe(ns::Data& d);
    std::optional<ns::Data> updateKey(const char* textKey, const char* offsetKey, std::size_t n);

    mutable Strand strand_;
    std::string backend_;
    std::shared_ptr<cb::SerialQueue> queue_;
    std::unique_ptr<cb::CentralManager> mManager;
    ns::Data mData;
    std::mutex BTResolveavailable;
    std::shared_ptr<DEVICEINFO> mClient;
    std::string gDate_;
    ns::Data gSignBuf;
    std::mutex BTTrackavailable;
    std::mutex BTWriteLogailable;
    std::binary_semaphore BTUpdateavailable{1};
    std::optional<std::string> gTransAmount, gTransAmountBack, gDisplay;
    ns::Data gUpdateBuf;
    std::int32_t updateBufWritePos = 0;
    std::optional<ns::Data> reSendBuf;
    ns::Data greadUpdateBuf;
    std::uint8_t updateType = 0;
    std::int32_t gRunTimesBack = 0;
    std::int32_t gPackageNo = 0;
    bool gIsChange = false;
    std::atomic<bool> TrackRunFlag{false};
    std::atomic<bool> isConnect_{false};
    std::int32_t gRunTimes_ = 0;
    std::int32_t SignReTryNum_ = 0;
    bool gRunForever_ = false;
    bool gReSendFlag = false;
    std::int32_t gTrackType = 0;
    std::atomic<bool> scanFlag{false};
    std::FILE* Updatafp = nullptr;
    std::int32_t MaxDataNum = 0;
    std::int32_t UpdataIndex = 0;
    bool isHaveG2_ = true;
    BTReceiveDelegate* delegate_ = nullptr;
    // Deliveries in progress, by thread, so that setDelegate can wait for them.
    std::mutex deliveryMutex_;
    std::condition_variable deliveryDone_;
    std::vector<std::thread::id> delivering_;
    // Template pieces that keep their value from one frame to the next.
    std::uint8_t tplAlertTime_ = 0;
    ns::Data tplOtherAmount_ = ns::Data(6, 0);
    std::uint8_t tplUpdateMask_ = 0;
};

}  // namespace reader
