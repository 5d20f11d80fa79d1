// Driver set-up, the API that screens call, and the Bluetooth link.
#include "reader/bt/BTDevice.h"

#include <sys/utsname.h>

#include <algorithm>
#include <map>

#include "platform/bluetooth/Clock.h"
#include "platform/foundation/Strings.h"
#include "reader/sim/SimReader.h"

namespace reader {

namespace {

std::atomic<int> gBluetoothOn{0};
std::mutex gFoundMutex;
// Found readers by identifier text, shared by every driver.
std::map<std::string, std::shared_ptr<cb::Peripheral>>* gFoundPeripherals = nullptr;

std::optional<std::string> textOf(const ns::Value& v) {
    if (v.isString()) return v.str();
    return std::nullopt;
}

}  // namespace

// ---- strand -------------------------------------------------------------------------------

void BTDevice::Strand::lock() {
    const auto me = std::this_thread::get_id();
    std::unique_lock<std::mutex> lk(m_);
    if (depth_ > 0 && owner_ == me) {
        ++depth_;
        return;
    }
    cv_.wait(lk, [&] { return depth_ == 0; });
    owner_ = me;
    depth_ = 1;
}

void BTDevice::Strand::unlock() {
    std::unique_lock<std::mutex> lk(m_);
    if (--depth_ == 0) {
        owner_ = {};
        cv_.notify_one();
    }
}

int BTDevice::Strand::releaseAll() {
    std::unique_lock<std::mutex> lk(m_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return 0;
    int d = depth_;
    depth_ = 0;
    owner_ = {};
    cv_.notify_one();
    return d;
}

void BTDevice::Strand::reacquire(int depth) {
    if (depth == 0) return;
    std::unique_lock<std::mutex> lk(m_);
    cv_.wait(lk, [&] { return depth_ == 0; });
    owner_ = std::this_thread::get_id();
    depth_ = depth;
}

void BTDevice::pause(double seconds) {
    int d = strand_.releaseAll();
    cb::sleepFor(seconds);
    strand_.reacquire(d);
}

void BTDevice::post(const std::shared_ptr<Message>& m) {
    BTReceiveDelegate* d;
    {
        std::lock_guard<Strand> g(strand_);
        d = delegate_;
        if (!d) return;
        // Counted before the strand is let go, so setDelegate cannot miss this delivery.
        std::lock_guard<std::mutex> dl(deliveryMutex_);
        delivering_.push_back(std::this_thread::get_id());
    }
    int depth = strand_.releaseAll();
    d->BTReceiveMessage(m);
    {
        std::lock_guard<std::mutex> dl(deliveryMutex_);
        auto it = std::find(delivering_.begin(), delivering_.end(), std::this_thread::get_id());
        if (it != delivering_.end()) delivering_.erase(it);
    }
    deliveryDone_.notify_all();
    strand_.reacquire(depth);
}

// ---- life cycle ---------------------------------------------------------------------------

BTDevice::BTDevice(const std::string& backend) : backend_(backend) {
    {
        std::lock_guard<std::mutex> g(gFoundMutex);
        if (!gFoundPeripherals)
            gFoundPeripherals = new std::map<std::string, std::shared_ptr<cb::Peripheral>>();
    }
    mClient = std::make_shared<DEVICEINFO>();
    mClient->clear();
    deleteLog();
    struct utsname u {};
    uname(&u);
    insertData(ns::stringWithFormat("currentDeviceVer : %s", u.release));
}

std::unique_ptr<BTDevice> BTDevice::make(const std::string& backend) {
    auto d = std::make_unique<BTDevice>(backend);
    d->start();
    return d;
}

void BTDevice::start() {
    if (mManager) return;
    const std::string name = backend_.empty() ? cb::backendSetting() : cb::resolveBackend(backend_);
    // Without hardware the simulated world offers the reader's own stand-in.
    if (name == "sim") SimReader::offerAsDefault();
    queue_ = cb::SerialQueue::create("com.tolvane.MyBluetooth");
    mManager = cb::CentralManager::create(this, queue_, name);
}

BTDevice::~BTDevice() {
    BTstop();
    // The connect loop gives the lock back once it has seen BTstop.
    BTTrackavailable.lock();
    BTTrackavailable.unlock();
    if (mManager) mManager->setDelegate(nullptr);
    if (queue_) queue_->close();
    {
        std::lock_guard<std::mutex> g(gFoundMutex);
        if (gFoundPeripherals)
            for (auto& [id, p] : *gFoundPeripherals)
                if (p->delegate() == this) p->setDelegate(nullptr);
    }
    if (auto p = mClient->mPeripheral())
        if (p->delegate() == this) p->setDelegate(nullptr);
    mManager.reset();
    if (Updatafp) std::fclose(Updatafp);
}

void BTDevice::setDelegate(BTReceiveDelegate* d) {
    {
        std::lock_guard<Strand> g(strand_);
        delegate_ = d;
    }
    // Wait for deliveries on other threads; one on this thread is the caller's own event.
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> dl(deliveryMutex_);
    deliveryDone_.wait(dl, [&] {
        return std::all_of(delivering_.begin(), delivering_.end(),
                           [&](const std::thread::id& t) { return t == self; });
    });
}

BTReceiveDelegate* BTDevice::delegate() const {
    std::lock_guard<Strand> g(strand_);
    return delegate_;
}

bool BTDevice::bluetoothOn() { return gBluetoothOn.load() == 1; }

// ---- scanning -----------------------------------------------------------------------------

bool BTDevice::BTscan(int seconds, ns::Array& list) {
    {
        std::lock_guard<std::mutex> g(gFoundMutex);
        gFoundPeripherals->clear();
    }
    if (gBluetoothOn != 1 || !delegate() || !mManager) {
        insertData("Bluetooth is not available");
        return false;
    }
    if (!scanFlag) {
        mManager->scanForPeripherals({}, cb::ScanOptions{true});
        scanFlag = true;
    }
    insertData("start Scan Device...");
    // Each event gets its own record, so a screen that keeps the first one sees it unchanged.
    post(Message::make(BTReceiveScanState, 1));
    const int periods = std::max(seconds, 5);
    for (int i = 0; i < periods; ++i) {
        if (!scanFlag) break;
        cb::sleepFor(1.0);
    }
    mManager->stopScan();
    scanFlag = false;
    post(Message::make(BTReceiveScanState, 0));
    std::vector<std::pair<std::string, std::shared_ptr<cb::Peripheral>>> found;
    {
        std::lock_guard<std::mutex> g(gFoundMutex);
        found.assign(gFoundPeripherals->begin(), gFoundPeripherals->end());
    }
    insertData(
        ns::stringWithFormat("stop Scan Device,Device number %d", static_cast<int>(found.size())));
    for (auto& [id, p] : found) {
        ns::Dictionary d;
        d.set("Name", p->name().value_or(""));
        if (!id.empty()) d.set("Identify", id);
        list.push_back(ns::Value(std::move(d)));
    }
    return true;
}

// ---- card reads and commands --------------------------------------------------------------

bool BTDevice::BTstartTrackThread(int runTimes, int trackType, std::optional<std::string> amount,
                                  std::optional<std::string> amountBackUp,
                                  std::optional<std::string> display) {
    std::lock_guard<Strand> g(strand_);
    if (gBluetoothOn != 1) {
        insertData("BlueTooth is not Enable");
        return false;
    }
    if (!mClient->mPeripheral()) {
        insertData("is not Connected state");
        return false;
    }
    if (mClient->step() != Step::Version) {
        insertData("curStep can't startTrack");
        return false;
    }
    gTrackType = trackType;
    gTransAmount = amount;
    gTransAmountBack = amountBackUp;
    gDisplay = display;
    gRunTimesBack = runTimes;
    gRunTimes_ = runTimes;
    insertData(ns::stringWithFormat("startTrack times: %d TrackType: %d", runTimes, trackType));
    if (gRunTimes_ < 1) gRunForever_ = true;
    mClient->setTrackType(trackType);
    mClient->setMTransAmount(amount);
    mClient->setMTransAmountBackup(amountBackUp);
    mClient->setMTitle(display);
    setTrackType(mClient.get());
    return true;
}

void BTDevice::readOptions(const ns::Value& dict, std::optional<std::string>* title) {
    if (!dict.isDictionary()) return;
    if (title) *title = textOf(dict["Title"]);
    const ns::Value& a = dict["AlerTimes"];
    if (!a.isNil()) {
        long long v = a.longLongValue();
        tplAlertTime_ = v < 1 ? 0 : static_cast<std::uint8_t>(v & 0xFF);
    }
}

void BTDevice::finishRun() {
    if (gRunTimes_ >= 1) --gRunTimes_;
    pause(0.15);
    setTrackType(mClient.get());
}

void BTDevice::BTsendMessage(const std::shared_ptr<Message>& message) {
    if (!message) return;
    std::lock_guard<Strand> g(strand_);
    DEVICEINFO* r = mClient.get();
    if (gBluetoothOn != 1 || !r->mPeripheral()) return;
    const int what = message->what(), arg1 = message->arg1(), arg2 = message->arg2();
    const ns::Value& obj = message->obj();
    std::optional<std::string> title;
    auto show = [&](const std::string& text) {
        r->setDisplayType(arg2);
        r->setMDisplayData(text);
        pause(0.15);
        setDisPlay(r);
    };
    switch (what) {
        case BTSendTradeResult:
            if (r->tradeStatus() != TradeStatus::Online) return;
            r->setTradeStatus(arg1 == 1 ? TradeStatus::Succeeded : TradeStatus::Failed);
            readOptions(obj, &title);
            insertData(ns::stringWithFormat("setDisPlay: Track result %d", arg1));
            show(title.value_or("  交易结果未知"));
            break;
        case BTSendIssuerData:
            if (r->tradeStatus() != TradeStatus::Online) return;
            if (obj.isString() && !obj.str().empty()) {
                r->setMResponse(obj.str());
                pause(0.15);
                sendResponse(r->mResponse());
            } else {
                post(Message::make(BTReceiveWriteResultFail, 0, 0, "写入发卡方验证结果为空!"));
                r->setMDisplayData("写入验证结果失败    交易取消");
                r->setDisplayType(5);
                r->setTradeStatus(TradeStatus::Closing);
                insertData("Write test results timeOut");
                setDisPlay(r);
            }
            break;
        case BTSendVerifyResult:
            if (r->tradeStatus() != TradeStatus::Verifying) return;
            readOptions(obj, &title);
            if (arg1 == 1 && title) {
                r->setTradeStatus(TradeStatus::VerifiedText);
                insertData(ns::stringWithFormat("setDisPlay: Validation results %d", arg1));
                show(*title);
            } else if (arg1 == 1) {
                r->setMDisplayData(std::nullopt);
                pause(0.15);
                setGetPin(r);
            } else {
                r->setTradeStatus(TradeStatus::Closing);
                insertData(ns::stringWithFormat("setDisPlay: Validation results %d", arg1));
                show(title.value_or(gTrackType == TrackKind::Balance
                                        ? "    验证失败     稍后请重新查询"
                                        : "    验证失败     稍后请重新交易"));
            }
            break;
        case BTSendSignResult:
            if (r->tradeStatus() != TradeStatus::SignatureSent) return;
            readOptions(obj, &title);
            insertData(ns::stringWithFormat("send Sign Updata result: %d", arg1));
            if (arg1 == 1) {
                if (title) {
                    r->setTradeStatus(TradeStatus::SignedText);
                    show(*title);
                } else {
                    r->setMDisplayData(" 输手机号获小票:");
                    pause(0.15);
                    setTelNum(r);
                }
            } else if (arg1 == 0) {
                if (title) {
                    r->setTradeStatus(TradeStatus::Closing);
                    show(*title);
                } else {
                    finishRun();
                }
            } else if (title) {
                r->setTradeStatus(TradeStatus::SignAgainText);
                show(*title);
            } else {
                r->setMDisplayData("    请持卡人      在此手写签名");
                pause(0.15);
                setSign(r);
            }
            break;
        case BTSendTelResult:
            if (r->tradeStatus() != TradeStatus::PhoneSent) return;
            readOptions(obj, &title);
            insertData(ns::stringWithFormat("send Tel Updata result: %d", arg1));
            if (arg1 == 1) {
                if (title) {
                    r->setTradeStatus(TradeStatus::Closing);
                    show(*title);
                } else {
                    finishRun();
                }
            } else if (title) {
                r->setTradeStatus(TradeStatus::PhoneAgainText);
                show(*title);
            } else {
                r->setMDisplayData(" 输手机号获小票:");
                pause(0.15);
                setTelNum(r);
            }
            break;
        case BTSendChangeTrack: {
            if (arg1 == 4 || !obj.isDictionary()) return;
            gTransAmount = textOf(obj["TransAmount"]);
            gTransAmountBack = textOf(obj["TransAmountBack"]);
            gDisplay = textOf(obj["Display"]);
            readOptions(obj, &title);
            if (!obj["RunTimes"].isNil()) {
                gRunTimesBack = obj["RunTimes"].intValue();
                gRunTimes_ = gRunTimes_ + 1;
            }
            gTrackType = arg1;
            if (r->step() == Step::CardRead) {
                r->setMDisplayData(title.value_or(" 交易类型切换中     请稍等..."));
                r->setTradeStatus(TradeStatus::Closing);
                r->setDisplayType(arg2);
                setDisPlay(r);
            }
            gIsChange = true;
            insertData(ns::stringWithFormat("change TrackType: %d", arg1));
            break;
        }
        case BTSendChangeTimes:
            if (r->TrackType() != TrackKind::None) return;
            setChangeTime(r, std::min(arg1, 299));
            insertData(ns::stringWithFormat("change Times: %d", std::min(arg1, 299)));
            break;
        case BTSendClearG2:
            setClearG2(r);
            break;
        default:
            break;
    }
}

void BTDevice::BTstop() {
    {
        std::lock_guard<Strand> g(strand_);
        mClient->clear();
    }
    clear();
    insertData("BTstop");
}

void BTDevice::BTCancelTrack() {
    std::lock_guard<Strand> g(strand_);
    if (gBluetoothOn != 1 || !mClient->mPeripheral() || !mClient->mCharacter()) return;
    insertData("Tel Cancel Track");
    gRunTimes_ = 0;
    gRunForever_ = false;
    setTrackType(mClient.get());
}

void BTDevice::BTDestory() {
    // A lock held by a running thread cannot be taken from it safely; free ones stay free.
    freeUpdateLock();
    if (BTResolveavailable.try_lock()) BTResolveavailable.unlock();
    if (BTWriteLogailable.try_lock()) BTWriteLogailable.unlock();
    if (BTTrackavailable.try_lock()) BTTrackavailable.unlock();
}

void BTDevice::freeUpdateLock() {
    (void)BTUpdateavailable.try_acquire();
    BTUpdateavailable.release();
}

void BTDevice::clear() {
    {
        std::lock_guard<std::mutex> g(gFoundMutex);
        if (gFoundPeripherals) gFoundPeripherals->clear();
    }
    std::lock_guard<Strand> g(strand_);
    gRunTimes_ = 0;
    gRunForever_ = false;
    TrackRunFlag = false;
    isConnect_ = false;
    SignReTryNum_ = 0;
    gSignBuf.clear();
    gUpdateBuf.clear();
    greadUpdateBuf.clear();
    reSendBuf.reset();
    updateType = 0;
    updateBufWritePos = 0;
    gPackageNo = 0;
    gReSendFlag = false;
    gTrackType = 0;
    gRunTimesBack = 0;
    gIsChange = false;
    scanFlag = false;
    UpdataIndex = 0;
    MaxDataNum = 0;
    gDate_.clear();
    gTransAmount.reset();
    gTransAmountBack.reset();
    gDisplay.reset();
    if (Updatafp) std::fclose(Updatafp);
    Updatafp = nullptr;
    isHaveG2_ = true;
    freeUpdateLock();
}

// ---- link ---------------------------------------------------------------------------------

void BTDevice::sendMessageHandle(const std::shared_ptr<cb::Peripheral>& p,
                                 const std::shared_ptr<cb::Characteristic>& c,
                                 const std::uint8_t* data, std::int32_t len) {
    if (gBluetoothOn != 1 || !p || !c || !data || len < 0) return;
    ns::Data copy(data, data + len);
    for (std::size_t i = 0; i < copy.size(); i += 20) {
        ns::Data piece(copy.begin() + static_cast<std::ptrdiff_t>(i),
                       copy.begin() + static_cast<std::ptrdiff_t>(std::min(copy.size(), i + 20)));
        p->writeValue(piece, c, cb::WriteType::WithResponse);
    }
    wipe(copy);
}

void BTDevice::cleanup() {
    std::shared_ptr<cb::Peripheral> p;
    {
        std::lock_guard<Strand> g(strand_);
        p = mClient->mPeripheral();
    }
    if (!mManager || !p || p->state() != cb::PeripheralState::Connected) return;
    for (auto& s : p->services())
        for (auto& c : s->characteristics())
            if (c->uuid() == ReaderGatt::vendorCharacteristic() && c->isNotifying()) {
                p->setNotifyValue(false, c);
                return;
            }
    mManager->cancelPeripheralConnection(p);
}

void BTDevice::centralManagerDidUpdateState(cb::CentralManager& m) {
    int code = 0;
    switch (m.state()) {
        case cb::ManagerState::PoweredOn:
            code = 1;
            gBluetoothOn = 1;
            break;
        case cb::ManagerState::PoweredOff:
            code = 2;
            gBluetoothOn = 0;
            break;
        case cb::ManagerState::Unsupported:
            code = 3;
            break;
        case cb::ManagerState::Resetting:
            code = 4;
            break;
        case cb::ManagerState::Unauthorized:
            code = 5;
            break;
        case cb::ManagerState::Unknown:
            code = 6;
            break;
    }
    post(Message::make(BTReceiveBTState, code));
}

void BTDevice::didDiscoverPeripheral(cb::CentralManager&, const std::shared_ptr<cb::Peripheral>& p,
                                     const ns::Dictionary&, int) {
    if (!p) return;
    auto name = p->name();
    if (!name || name->size() < 6 || name->compare(0, 6, "VUDAZ_") != 0) return;
    std::lock_guard<std::mutex> g(gFoundMutex);
    (*gFoundPeripherals)[p->identifier()] = p;
}

void BTDevice::didConnectPeripheral(cb::CentralManager&, const std::shared_ptr<cb::Peripheral>& p) {
    if (!p) return;
    insertData(ns::stringWithFormat("%s connect Ok", p->name().value_or("").c_str()));
    {
        std::lock_guard<Strand> g(strand_);
        mClient->setMPeripheral(p);
        gSignBuf.clear();
    }
    {
        std::lock_guard<std::mutex> g(BTResolveavailable);
        wipe(mData);
    }
    p->setDelegate(this);
    p->discoverServices({ReaderGatt::deviceInformation(), ReaderGatt::vendorService()});
}

void BTDevice::didFailToConnectPeripheral(cb::CentralManager&,
                                          const std::shared_ptr<cb::Peripheral>&,
                                          const std::optional<cb::Error>&) {
    insertData("connecting failed");
    cleanup();
}

void BTDevice::didDisconnectPeripheral(cb::CentralManager&,
                                       const std::shared_ptr<cb::Peripheral>& p,
                                       const std::optional<cb::Error>&) {
    insertData("device is offline");
    isConnect_ = false;
    std::lock_guard<Strand> g(strand_);
    auto mine = mClient->mPeripheral();
    if (p && mine && p->name() && p->name() == mine->name()) mClient->setRunFlag(false);
}

void BTDevice::didDiscoverServices(const std::shared_ptr<cb::Peripheral>& p,
                                   const std::optional<cb::Error>& e) {
    if (!p) return;
    if (e) {
        cleanup();
        return;
    }
    for (auto& s : p->services()) {
        if (s->uuid() == ReaderGatt::vendorService())
            p->discoverCharacteristics({ReaderGatt::vendorCharacteristic()}, s);
        else if (s->uuid() == ReaderGatt::deviceInformation())
            p->discoverCharacteristics({ReaderGatt::systemId()}, s);
    }
}

void BTDevice::didDiscoverCharacteristicsForService(const std::shared_ptr<cb::Peripheral>& p,
                                                    const std::shared_ptr<cb::Service>& s,
                                                    const std::optional<cb::Error>& e) {
    if (!p || !s) return;
    if (e) {
        cleanup();
        return;
    }
    for (auto& c : s->characteristics()) {
        if (s->uuid() == ReaderGatt::vendorService() &&
            c->uuid() == ReaderGatt::vendorCharacteristic()) {
            {
                std::lock_guard<Strand> g(strand_);
                mClient->setMCharacter(c);
            }
            p->setNotifyValue(true, c);
        } else if (s->uuid() == ReaderGatt::deviceInformation() &&
                   c->uuid() == ReaderGatt::systemId()) {
            p->readValue(c);
        }
    }
}

void BTDevice::didUpdateValueForCharacteristic(const std::shared_ptr<cb::Peripheral>&,
                                               const std::shared_ptr<cb::Characteristic>& c,
                                               const std::optional<cb::Error>&) {
    if (!c) return;
    if (c->uuid() == ReaderGatt::systemId()) {
        std::lock_guard<Strand> g(strand_);
        mClient->setMMac(c->value());
    } else if (c->uuid() == ReaderGatt::vendorCharacteristic() && c->isNotifying()) {
        ns::Data v = c->value();
        std::lock_guard<std::mutex> g(BTResolveavailable);
        mData.insert(mData.end(), v.begin(), v.end());
    }
}

// ---- accessors for tests ------------------------------------------------------------------

DEVICEINFO BTDevice::client() const {
    std::lock_guard<Strand> g(strand_);
    return *mClient;
}
bool BTDevice::isConnect() const { return isConnect_; }
int BTDevice::gRunTimes() const {
    std::lock_guard<Strand> g(strand_);
    return gRunTimes_;
}
bool BTDevice::gRunForever() const {
    std::lock_guard<Strand> g(strand_);
    return gRunForever_;
}
bool BTDevice::isHaveG2() const {
    std::lock_guard<Strand> g(strand_);
    return isHaveG2_;
}
int BTDevice::statusFlag() const {
    std::lock_guard<Strand> g(strand_);
    return mClient->statusFlag();
}
Step BTDevice::step() const {
    std::lock_guard<Strand> g(strand_);
    return mClient->step();
}
int BTDevice::SignReTryNum() const {
    std::lock_guard<Strand> g(strand_);
    return SignReTryNum_;
}
std::string BTDevice::gDate() const {
    std::lock_guard<Strand> g(strand_);
    return gDate_;
}

}  // namespace reader
