// The connect thread and the receive loop.
#include <algorithm>

#include "platform/bluetooth/Clock.h"
#include "reader/bt/BTDevice.h"

namespace reader {

namespace {

const ns::Data kCloseFrame = *BTDevice::buildFrame(ReaderCommand::Close, {});

std::shared_ptr<cb::Characteristic> findVendor(const std::shared_ptr<cb::Peripheral>& p) {
    for (auto& s : p->services())
        for (auto& c : s->characteristics())
            if (c->uuid() == ReaderGatt::vendorCharacteristic()) return c;
    return nullptr;
}

}  // namespace

bool BTDevice::BTconnect(const std::string& identifier) {
    int tries = 0;
    while (!BTTrackavailable.try_lock()) {
        cb::sleepFor(0.01);
        if (++tries >= 50) {
            insertData("Can't get BTTrackavailable");
            return false;
        }
    }
    insertData("BTTrackavailable acquire");
    if (!bluetoothOn()) {
        insertData("BlueTooth is not Enable");
        BTTrackavailable.unlock();
        return false;
    }
    TrackRunFlag = true;
    bool result = cThreadRun(identifier);
    while (TrackRunFlag) {
        cb::sleepFor(5.0);
        if (!TrackRunFlag) break;
        result = cThreadRun(identifier);
    }
    insertData("startTrack is Out");
    BTTrackavailable.unlock();
    insertData("BTTrackavailable release");
    return result;
}

bool BTDevice::cThreadRun(const std::string& identifier) {
    std::lock_guard<Strand> g(strand_);
    if (!mManager || identifier.empty() || !bluetoothOn()) {
        insertData("BlueTooth is not Ready");
        return false;
    }
    auto known = mManager->retrievePeripherals({identifier});
    std::shared_ptr<cb::Peripheral> t = known.empty() ? nullptr : known.back();
    if (!t || t == mClient->mPeripheral()) {
        insertData("tPheripheral is not Ready");
        mClient->clear();
        return false;
    }
    insertData("Connect to ");
    mClient->clear();
    mManager->connectPeripheral(t, cb::ConnectOptions{true});
    ns::Dictionary info;
    info.set("Name", t->name().value_or(""));
    info.set("Identify", t->identifier());

    auto notifying = [&] { return mClient->mCharacter() && mClient->mCharacter()->isNotifying(); };
    int checks = 0;
    while (!notifying()) {
        ++checks;
        if (checks >= 301 || !TrackRunFlag) break;
        pause(0.01);
    }
    auto close = [&](const char* why, bool notifyOff) {
        if (t->state() != cb::PeripheralState::Connected) return;
        // The session record may have been cleared by BTstop: fall back to the link's own.
        auto c = mClient->mCharacter() ? mClient->mCharacter() : findVendor(t);
        if (c) {
            insertData(why);
            sendMessageHandle(t, c, kCloseFrame.data(),
                              static_cast<std::int32_t>(kCloseFrame.size()));
            if (notifyOff) t->setNotifyValue(false, c);
        }
        mManager->cancelPeripheralConnection(t);
    };
    if (!notifying()) {
        close("time out UNCONNECTED", false);
        post(Message::make(BTReceiveConnectFail, 2, 0, info));
        insertData("connect is timeout");
        mClient->clear();
        return false;
    }
    if (!TrackRunFlag) {
        close("TrackRunFlag == false UNCONNECTED", false);
        mClient->clear();
        return true;
    }
    insertData("Connect Success");
    isConnect_ = true;
    if (mClient->mMac() && !mClient->mMac()->empty()) {
        ns::Data rev(mClient->mMac()->rbegin(), mClient->mMac()->rend());
        info.set("Mac", bytesToHexStr(rev.data(), static_cast<std::int32_t>(rev.size())));
    }
    post(Message::make(BTReceiveConnectFail, 1, 0, info));
    mClient->setRunFlag(true);
    mClient->setTradeStatus(TradeStatus::Start);
    setGetVersion(mClient.get());
    ResolveThread();

    close("ResolveThread is Out UNCONNCETED", true);
    mClient->clear();
    for (int i = 0; i < 30 && isConnect_; ++i) pause(0.1);
    pause(0.2);
    post(Message::make(BTReceiveConnectFail, 0, 0, info));
    insertData("connect is close");
    return true;
}

void BTDevice::ResolveThread() {
    std::lock_guard<Strand> g(strand_);
    int idle = 0, age = 0, wait = 0, resend = 0;
    DEVICEINFO* r = mClient.get();
    for (;;) {
        if (!r->runFlag()) break;
        std::optional<ns::Data> answer;
        bool askAgain = false;
        if (BTResolveavailable.try_lock()) {
            if (mData.size() >= 4) {
                std::size_t drop = 0;
                auto searchFrom1 = [&] {
                    std::size_t i = 1;
                    while (i + 1 < mData.size() && !(mData[i] == 0x5A && mData[i + 1] == 0x5A)) ++i;
                    if (i + 1 >= mData.size()) i = mData.size() - 1;
                    return i;
                };
                if (!(mData[0] == 0x5A && mData[1] == 0x5A)) {
                    drop = searchFrom1();
                } else {
                    const std::size_t whole = static_cast<std::size_t>(mData[2]) + 5;
                    if (mData.size() < whole) {
                        if (age < 49) {
                            ++age;
                        } else {
                            drop = 1;
                            askAgain = r->step() >= Step::CardRead && r->step() <= Step::Pin;
                            insertData("Recv timeOut resend");
                            age = 0;
                        }
                    } else {
                        const std::int32_t crc =
                            CRC16(mData.data(), 0, static_cast<std::int32_t>(whole - 2));
                        if (mData[whole - 2] == ((crc >> 8) & 0xFF) &&
                            mData[whole - 1] == (crc & 0xFF)) {
                            answer = ns::Data(mData.begin(),
                                              mData.begin() + static_cast<std::ptrdiff_t>(whole));
                            drop = whole;
                            age = 0;
                        } else {
                            drop = searchFrom1();
                            ++age;
                        }
                    }
                }
                if (drop > 0) {
                    // Consumed bytes may hold a PIN block: wipe them, do not just move them.
                    ns::Data kept(mData.begin() + static_cast<std::ptrdiff_t>(drop), mData.end());
                    wipe(mData);
                    mData.swap(kept);
                }
            }
            BTResolveavailable.unlock();
        }
        if (askAgain) setReSend(r);
        if (answer) {
            const bool rejected = ResolveData(r, *answer);
            wipe(*answer);
            if (!rejected) wait = resend = 0;
            idle = 0;
        } else {
            if (idle >= 32999) {
                r->setRunFlag(false);
                insertData("Global TimeOut 4min");
                break;
            }
            ++idle;
        }
        // Supervision of the awaited answer.
        bool endReceiving = false;
        if (gReSendFlag) {
            if (wait < 200) {
                ++wait;
            } else if (resend >= 3) {
                endReceiving = true;
            } else {
                ++resend;
                setReSend(r);
                wait = 0;
            }
        } else if (r->waitFlag() == 1) {
            if (wait < 299) {
                ++wait;
            } else {
                bool awaited = true;
                if (resend >= 3) {
                    giveUp(r->step());
                    resend = 0;
                    awaited = r->waitFlag() == 1;
                }
                ++resend;
                if (awaited) reSendStep(r->step());
                wait = 0;
            }
        }
        if (endReceiving) {
            gReSendFlag = false;
            insertData("setDisPlay: Receive data Error");
            r->setMDisplayData("  接收数据失败");
            r->setDisplayType(5);
            setDisPlay(r);
            r->setRunFlag(false);
            break;
        }
        pause(0.01);
    }
    post(Message::make(BTReceiveSessionEnd));
    insertData("ResolveThread is Out");
}

void BTDevice::giveUp(Step step) {
    DEVICEINFO* r = mClient.get();
    switch (step) {
        case Step::Display:
            insertData("disPlay timeOut");
            r->setRunFlag(false);
            post(Message::make(BTReceiveTimeOut));
            break;
        case Step::CardRead:
            insertData("trackType timeOut");
            r->setRunFlag(false);
            break;
        case Step::IssuerAnswer:
            // As when the card refuses the data: the platform's result is still to be shown,
            // so no cancel text, and the command is not sent again.
            post(Message::make(BTReceiveWriteResultFail, 0, 0, "写入发卡方验证结果失败!"));
            r->setWaitFlag(0);
            insertData("test results is nil");
            break;
        case Step::Signature:
            gPackageNo = 0;
            if (SignReTryNum_ >= 3) {
                insertData("setDisPlay: Sign Error");
                SignReTryNum_ = 0;
                r->setMDisplayData("   签名处理中        请稍等");
                r->setTradeStatus(TradeStatus::SignatureSent);
                r->setDisplayType(60);
                setDisPlay(r);
                post(Message::make(BTReceiveSign, 1, 0));
            }
            ++SignReTryNum_;
            insertData("setDisPlay: Sign Error please ReTry");
            r->setTradeStatus(TradeStatus::SignAgainText);
            r->setMDisplayData("  界面加载失败       请重试");
            r->setDisplayType(5);
            setDisPlay(r);
            break;
        case Step::Phone:
            insertData("setDisPlay: upData TelNum Error,please ReTry");
            r->setTradeStatus(TradeStatus::PhoneAgainText);
            r->setMDisplayData("  界面加载失败       请重试");
            r->setDisplayType(5);
            setDisPlay(r);
            break;
        case Step::Pin:
            insertData("setGetPin timeOut Error");
            r->setRunFlag(false);
            break;
        case Step::Update:
            freeUpdateLock();
            gRunForever_ = false;
            gRunTimes_ = 0;
            setTrackType(r);
            break;
        case Step::ClearG2:
            post(Message::make(BTReceiveProtocolError, 3));
            r->setStep(Step::Version);
            gRunTimes_ = 0;
            gRunForever_ = false;
            setTrackType(r);
            break;
        default:
            break;
    }
}

void BTDevice::reSendStep(Step step) {
    DEVICEINFO* r = mClient.get();
    switch (step) {
        case Step::Version:
            insertData("timeOut disConnected");
            r->setRunFlag(false);
            break;
        case Step::Display:
            insertData("disPlay timeOut reSend");
            setDisPlay(r);
            break;
        case Step::CardRead:
            setTrackType(r);
            break;
        case Step::IssuerAnswer:
            sendResponse(r->mResponse());
            break;
        case Step::Signature:
            setSign(r);
            break;
        case Step::Phone:
            setTelNum(r);
            break;
        case Step::Pin:
            setGetPin(r);
            break;
        case Step::Update:
            if (reSendBuf) setUpdate(r, *reSendBuf);
            break;
        case Step::ClearG2:
            setClearG2(r);
            break;
        default:
            break;
    }
}

}  // namespace reader
