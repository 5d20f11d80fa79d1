// Command frames and their builders.
#include <ctime>
#include <random>

#include "platform/bluetooth/Clock.h"
#include "platform/foundation/Strings.h"
#include "reader/bt/BTDevice.h"

namespace reader {

namespace {

void tlv(ns::Data& out, std::uint8_t tag, const ns::Data& value) {
    out.push_back(tag);
    out.push_back(static_cast<std::uint8_t>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

// Largest DATA a one-byte LEN allows.
constexpr std::size_t kMaxData = 252;

}  // namespace

std::optional<ns::Data> BTDevice::buildFrame(std::uint8_t cmd, const ns::Data& data) {
    if (data.size() > kMaxData) return std::nullopt;
    ns::Data f;
    f.reserve(data.size() + 8);
    f.insert(f.end(), {0xA4, 0xA4, static_cast<std::uint8_t>(3 + data.size()), 0x03, 0x01, cmd});
    f.insert(f.end(), data.begin(), data.end());
    const std::int32_t crc = CRC16(f.data(), 0, static_cast<std::int32_t>(f.size()));
    f.push_back(static_cast<std::uint8_t>((crc >> 8) & 0xFF));
    f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return f;
}

bool BTDevice::linkReady(const DEVICEINFO* r) const {
    return bluetoothOn() && r && r->mPeripheral() && r->mCharacter();
}

void BTDevice::send(DEVICEINFO* r, const ns::Data& frame) {
    sendMessageHandle(r->mPeripheral(), r->mCharacter(), frame.data(),
                      static_cast<std::int32_t>(frame.size()));
}

void BTDevice::setGetVersion(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    r->setStep(Step::Version);
    r->setWaitFlag(1);
    insertData("setGetVersion");
    send(r, *buildFrame(ReaderCommand::Version, {}));
}

void BTDevice::setGetPin(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    r->setStep(Step::Pin);
    r->setWaitFlag(1);
    insertData("setGetPin");
    send(r, *buildFrame(ReaderCommand::Pin, {}));
}

bool BTDevice::setClearG2(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return false;
    r->setStep(Step::ClearG2);
    r->setWaitFlag(1);
    insertData("setClearG2");
    send(r, *buildFrame(ReaderCommand::ClearG2, {}));
    return true;
}

void BTDevice::setDisPlay(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r) || !r->mDisplayData()) return;
    // The text header (2), the seconds (3) and, when it goes out, the alert (3) leave the rest
    // for the text.
    const std::size_t room = kMaxData - 2 - 3 - (tplAlertTime_ != 0 ? 3 : 0);
    auto text = gb18030(*r->mDisplayData(), room);
    if (!text) return;
    ns::Data data;
    if (tplAlertTime_ != 0) {
        tlv(data, 0x09, {tplAlertTime_});
        tplAlertTime_ = 0;
    }
    tlv(data, 0x01, *text);
    // A caller asking for a minute or more means the longest the reader shows (59 s).
    const std::int32_t seconds = r->displayType();
    const std::uint8_t s = static_cast<std::uint8_t>(seconds >= 60 ? 59
                                                     : seconds < 0 ? 0
                                                                   : seconds);
    tlv(data, 0x04, {s});
    r->setStep(Step::Display);
    r->setWaitFlag(1);
    insertData("setDisplay");
    send(r, *buildFrame(ReaderCommand::Display, data));
}

void BTDevice::setSign(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    ns::Data data;
    std::optional<ns::Data> text;
    if (r->mDisplayData()) {
        text = gb18030(*r->mDisplayData(), kMaxData - 2);
    } else {
        tlv(data, 0x06, {0x00, static_cast<std::uint8_t>(gPackageNo & 0xFF)});
        text = gb18030("   签名处理中        请稍等", kMaxData - 6);
    }
    if (!text) return;
    tlv(data, 0x01, *text);
    r->setStep(Step::Signature);
    r->setWaitFlag(1);
    r->setTradeStatus(TradeStatus::Succeeded);
    insertData(ns::stringWithFormat("setSign packageNum: %d", gPackageNo));
    send(r, *buildFrame(ReaderCommand::Sign, data));
}

void BTDevice::setTelNum(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    auto text = gb18030(r->mDisplayData().value_or(" 输手机号获小票:"), kMaxData - 2);
    if (!text) return;
    ns::Data data;
    tlv(data, 0x01, *text);
    r->setStep(Step::Phone);
    r->setWaitFlag(1);
    insertData("setTelNum");
    send(r, *buildFrame(ReaderCommand::Phone, data));
}

ns::Data BTDevice::issuerBlock(const ns::Data& d) {
    const std::size_t n = d.size();
    std::optional<ns::Data> e91, e71, e72;
    // Every element is bounded by the bytes given; one that runs past the end is not taken.
    auto take = [&](std::size_t i, std::size_t headLen) -> std::optional<ns::Data> {
        if (i + headLen > n) return std::nullopt;
        const std::size_t len = d[i + headLen - 1];
        if (i + headLen + len > n) return std::nullopt;
        return ns::Data(d.begin() + static_cast<std::ptrdiff_t>(i),
                        d.begin() + static_cast<std::ptrdiff_t>(i + headLen + len));
    };
    for (std::size_t i = 0; n >= 2 && i < n - 2;) {
        const std::uint8_t b = d[i];
        if (b == 0x91 || b == 0x71 || b == 0x72) {
            auto e = take(i, 2);
            if (!e) break;
            if (b == 0x91)
                e91 = e;
            else if (b == 0x71)
                e71 = e;
            else
                e72 = e;
            i += e->size();
        } else if (b == 0x9F && d[i + 1] == 0x36) {
            auto e = take(i, 3);
            if (!e) break;
            i += e->size();
        } else {
            ++i;
        }
    }
    ns::Data block;
    block.reserve(n + 4);
    if (e91) {
        block = *e91;
    } else {
        block.push_back(0x8A);
        block.push_back(0x02);
        block.push_back(n >= 2 ? d[n - 2] : 0x00);
        block.push_back(n >= 2 ? d[n - 1] : 0x00);
    }
    if (e71) block.insert(block.end(), e71->begin(), e71->end());
    if (e72) block.insert(block.end(), e72->begin(), e72->end());
    return block;
}

void BTDevice::sendResponse(const std::optional<std::string>& hex) {
    if (!hex) return;
    std::lock_guard<Strand> g(strand_);
    DEVICEINFO* r = mClient.get();
    if (!linkReady(r)) return;
    ns::Data bytes(hex->size() / 2, 0);
    strToHexByte(hex, bytes.data());
    ns::Data block = issuerBlock(bytes);
    if (block.size() + 7 > kMaxData) {
        insertData("sendResponse data too long");
        return;
    }
    ns::Data inner = {0x00, 0xBD, 0x00, 0x00, static_cast<std::uint8_t>(block.size())};
    inner.insert(inner.end(), block.begin(), block.end());
    ns::Data data;
    tlv(data, 0x02, inner);
    r->setStep(Step::IssuerAnswer);
    r->setWaitFlag(1);
    insertData("sendResponse");
    send(r, *buildFrame(ReaderCommand::IssuerAnswer, data));
}

void BTDevice::setReSend(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    std::uint8_t cmd = 0;
    switch (r->step()) {
        case Step::Display:
            cmd = ReaderCommand::Display;
            break;
        case Step::IssuerAnswer:
            cmd = ReaderCommand::IssuerAnswer;
            break;
        case Step::Signature:
            cmd = ReaderCommand::Sign;
            break;
        case Step::Phone:
            cmd = ReaderCommand::Phone;
            break;
        case Step::Pin:
            cmd = ReaderCommand::Pin;
            break;
        case Step::CardRead:
            r->setTrackType(gTrackType);
            switch (r->TrackType()) {
                case TrackKind::Balance:
                    cmd = ReaderCommand::ReadBalance;
                    break;
                case TrackKind::CardOnly:
                    cmd = ReaderCommand::ReadCard;
                    break;
                case TrackKind::Amount:
                case TrackKind::AmountNoSign:
                    cmd = ReaderCommand::ReadWithAmount;
                    break;
                default:
                    cmd = 0;
                    break;
            }
            break;
        default:
            cmd = 0;
            break;
    }
    gReSendFlag = true;
    insertData("setResend");
    send(r, *buildFrame(cmd, {0x07, 0x01, 0x01}));
}

void BTDevice::setChangeTime(DEVICEINFO* r, int times) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    const std::uint16_t v = static_cast<std::uint16_t>(times);
    r->setStep(Step::Version);
    r->setWaitFlag(0);
    insertData(ns::stringWithFormat("changeTime: %d", times));
    send(r, *buildFrame(ReaderCommand::Version, {0x0A, 0x02, static_cast<std::uint8_t>(v >> 8),
                                                 static_cast<std::uint8_t>(v & 0xFF)}));
}

void BTDevice::setTrackType(DEVICEINFO* r) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r)) return;
    if (gIsChange) {
        gIsChange = false;
        gRunForever_ = gRunTimesBack < 1;
        gRunTimes_ = gRunTimesBack;
        r->setMTransAmount(gTransAmount);
        r->setMTransAmountBackup(gTransAmountBack);
        r->setMTitle(gDisplay);
        r->setTrackType(gTrackType);
        post(Message::make(BTReceiveTrackTypeChanged, r->TrackType()));
    }
    if (gRunTimes_ <= 0 && !gRunForever_) {
        setGetVersion(mClient.get());
        r->setTrackType(0);
        insertData("cancelTrack");
        post(Message::make(BTReceiveSessionEnd));
        return;
    }
    const int tt = r->TrackType();
    if (tt == TrackKind::Bind) {
        r->setMDisplayData(r->mTitle()
                               ? r->mTitle()
                               : std::optional<std::string>("该设备将被绑定请    确认/取消"));
        insertData("setDisPlay: Bond Device or not");
        r->setDisplayType(60);
        setDisPlay(r);
        return;
    }
    std::tm tm{};
    const std::time_t now = static_cast<std::time_t>(cb::wallTime());
    localtime_r(&now, &tm);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%y%m%d", &tm);
    std::strftime(time, sizeof time, "%H%M%S", &tm);
    gDate_ = date;
    std::uint8_t cmd;
    if (tt == TrackKind::Balance)
        cmd = ReaderCommand::ReadBalance;
    else if (tt == TrackKind::CardOnly)
        cmd = ReaderCommand::ReadCard;
    else if (tt == TrackKind::Amount || tt == TrackKind::AmountNoSign)
        cmd = ReaderCommand::ReadWithAmount;
    else {
        insertData("TrackType is Error");
        return;
    }
    const bool withAmount = tt == TrackKind::Amount || tt == TrackKind::AmountNoSign;
    ns::Data data;
    if (withAmount) {
        // The card-read element (39 bytes) and the title header leave the rest for the title.
        auto title = gb18030(r->mTitle().value_or("消费金额："), kMaxData - 39 - 2);
        if (!title) return;
        tlv(data, 0x01, *title);
    }
    ns::Data block = {0x00, 0xBB, 0x00, 0x00, static_cast<std::uint8_t>(withAmount ? 32 : 14)};
    std::uint8_t bcd[3];
    strToHexByte(std::string(date), bcd);
    block.insert(block.end(), {0x9A, 0x03, bcd[0], bcd[1], bcd[2]});
    strToHexByte(std::string(time), bcd);
    block.insert(block.end(), {0x9F, 0x21, 0x03, bcd[0], bcd[1], bcd[2]});
    if (withAmount) {
        std::uint8_t amount[6] = {};
        if (r->mTransAmount() && r->mTransAmount()->size() == 12)
            strToHexByte(r->mTransAmount(), amount);
        block.insert(block.end(), {0x9F, 0x02, 0x06});
        block.insert(block.end(), amount, amount + 6);
        if (r->mTransAmountBackup() && r->mTransAmountBackup()->size() == 12)
            strToHexByte(r->mTransAmountBackup(), tplOtherAmount_.data());
        block.insert(block.end(), {0x9F, 0x03, 0x06});
        block.insert(block.end(), tplOtherAmount_.begin(), tplOtherAmount_.end());
    }
    block.insert(block.end(),
                 {0x9C, 0x01, static_cast<std::uint8_t>(tt == TrackKind::Balance ? 0x31 : 0x00)});
    tlv(data, 0x02, block);
    r->setStep(Step::CardRead);
    r->setWaitFlag(1);
    insertData("SetTrackType");
    send(r, *buildFrame(cmd, data));
}

bool BTDevice::setUpdate(DEVICEINFO* r, const ns::Data& request) {
    std::lock_guard<Strand> g(strand_);
    if (!linkReady(r) || (r->step() != Step::Version && r->step() != Step::Update)) return false;
    std::string text = "   系统更新中   ";
    if (updateType == 3) {
        const int stars = MaxDataNum > 0 ? std::min(14, 14 * UpdataIndex / MaxDataNum) : 0;
        text.push_back('[');
        text.append(static_cast<std::size_t>(stars), '*');
        text.append(static_cast<std::size_t>(14 - stars), '-');
        text.push_back(']');
    }
    auto bytes = gb18030(text, 32);
    if (!bytes) return false;
    ns::Data data;
    tlv(data, 0x01, *bytes);
    std::uint8_t mask = 0;
    if (updateType == 3) {
        static thread_local std::mt19937 rng{std::random_device{}()};
        mask = static_cast<std::uint8_t>(rng() & 0xFF);
        tlv(data, 0x0D, {mask});
    }
    if (request.size() > 255) return false;
    ns::Data masked = request;
    for (auto& b : masked) b ^= mask;
    tlv(data, 0x02, masked);
    auto frame = buildFrame(ReaderCommand::Update, data);
    if (!frame) return false;
    r->setStep(Step::Update);
    r->setWaitFlag(1);
    insertData("setUpdate");
    send(r, *frame);
    return true;
}

}  // namespace reader
