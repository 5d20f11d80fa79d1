// Answer frames, the transaction state machine and the card data block.
#include "platform/foundation/Strings.h"
#include "reader/bt/BTDevice.h"

namespace reader {

namespace {

std::string hex(const ns::Data& d) {
    return BTDevice::bytesToHexStr(d.data(), static_cast<std::int32_t>(d.size()));
}

// Reader texts are single-byte characters; anything above ASCII is taken as Latin-1.
std::string latin1(const ns::Data& d) {
    std::string s;
    for (std::uint8_t b : d) s += ns::toUtf8(static_cast<char32_t>(b));
    return s;
}

}  // namespace

std::optional<BTDevice::Answer> BTDevice::parseAnswer(const ns::Data& f, const char** why) {
    auto fail = [&](const char* w) -> std::optional<Answer> {
        if (why) *why = w;
        return std::nullopt;
    };
    if (f.empty()) return fail("Data buf is nil");
    if (f.size() < 4 || f.size() != static_cast<std::size_t>(f[2]) + 5)
        return fail("Data shortage of length");
    if (f[0] != 0x5A || f[1] != 0x5A) return fail("Incorrect data head");
    const std::int32_t crc = CRC16(f.data(), 0, static_cast<std::int32_t>(f.size() - 2));
    if (f[f.size() - 2] != ((crc >> 8) & 0xFF) || f[f.size() - 1] != (crc & 0xFF))
        return fail("CRC is ERROR");
    Answer a;
    const std::size_t end = static_cast<std::size_t>(f[2]) + 3;
    for (std::size_t off = 3; off < end;) {
        // An element must fit the payload: a length that runs past it spoils the frame.
        if (off + 2 > end) return fail("Data element overflow");
        const std::uint8_t tag = f[off];
        const std::size_t len = f[off + 1];
        if (off + 2 + len > end) return fail("Data element overflow");
        ns::Data v(f.begin() + static_cast<std::ptrdiff_t>(off + 2),
                   f.begin() + static_cast<std::ptrdiff_t>(off + 2 + len));
        switch (tag) {
            case 2:
                a.data = std::move(v);
                break;
            case 3:
                a.echo = std::move(v);
                break;
            case 5:
                a.status = std::move(v);
                break;
            case 6:
                a.package = std::move(v);
                break;
            case 8:
                a.tag8 = std::move(v);
                break;
            case 11:
                a.error = std::move(v);
                break;
            default:
                break;
        }
        if (tag < 12) a.seen[tag] = true;
        off += 2 + len;
    }
    return a;
}

std::optional<ns::Data> BTDevice::rebuildCardData(const ns::Data& v, int trackType,
                                                  const std::string& date) {
    // Every length is checked against the bytes received.
    if (v.size() < 5) return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(v[2]) << 8 | v[3];
    if (4 + n + 1 > v.size()) return std::nullopt;
    const std::size_t m = v[4 + n];
    if (5 + n + m > v.size()) return std::nullopt;
    std::string h = hex(ns::Data(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n + 4)));
    const std::string c = hex(ns::Data(v.begin() + static_cast<std::ptrdiff_t>(5 + n),
                                       v.begin() + static_cast<std::ptrdiff_t>(5 + n + m)));
    if (h.compare(0, 4, "ffff") == 0) {
        if (trackType == 1) {
            h += "5F2A0201569F1A020156";
            h += "9F0206000000000000";
            h += "9F03060000000000009A03" + date;
            h += "9C0131";
            h += "9F34030203009F3501229F09020000";
        } else {
            h += "5F2A0201569F1A020156";
            h += c;
            h += "9A03" + date;
            h += "9C0100";
            h += "9F34030203009F3501229F09020000";
        }
    }
    ns::Data b(h.size() / 2, 0);
    strToHexByte(h, b.data());
    const std::size_t L = b.size() - 4;
    if (L > 0xFFFF) return std::nullopt;
    ns::Data out = {b[0], b[1], static_cast<std::uint8_t>(L >> 8),
                    static_cast<std::uint8_t>(L & 0xFF)};
    out.insert(out.end(), b.begin() + 4, b.end());
    if (v.size() > n + 4)
        out.insert(out.end(), v.begin() + static_cast<std::ptrdiff_t>(n + 4), v.end());
    const std::int32_t crc = CRC16(out.data(), 0, static_cast<std::int32_t>(out.size()));
    out.push_back(static_cast<std::uint8_t>((crc >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    wipe(b);
    return out;
}

void BTDevice::showText(DEVICEINFO* r, const char* text, int seconds) {
    r->setMDisplayData(std::string(text));
    r->setDisplayType(seconds);
    setDisPlay(r);
}

void BTDevice::nextRun(DEVICEINFO* r) {
    if (gRunTimes_ > 0) --gRunTimes_;
    setTrackType(r);
}

void BTDevice::askSignature(DEVICEINFO* r) {
    r->setMDisplayData(std::string("    请持卡人      在此手写签名"));
    setSign(r);
}

void BTDevice::askPhone(DEVICEINFO* r) {
    r->setMDisplayData(std::string(" 输手机号获小票:"));
    setTelNum(r);
}

bool BTDevice::ResolveData(DEVICEINFO* r, const ns::Data& frame) {
    if (!r) return true;
    std::lock_guard<Strand> g(strand_);
    const char* why = nullptr;
    auto parsed = parseAnswer(frame, &why);
    if (!parsed) {
        insertData(why);
        if (r->step() >= Step::CardRead && r->step() <= Step::Pin) setReSend(r);
        return true;
    }
    Answer& a = *parsed;
    std::string tags = "ReceTag: ";
    for (int t = 1; t <= 8; ++t)
        if (a.seen[t]) tags += ns::stringWithFormat("TAG_0%d", t);
    insertData(tags);
    if (!a.echo || a.echo->empty()) {
        insertData("There is no TAG_03");
        return true;
    }
    if (a.error) post(Message::make(BTReceiveProtocolError, 0, 0, hex(*a.error)));
    gReSendFlag = false;

    const bool has2 = a.seen[ReaderTag::Data], has3 = a.seen[ReaderTag::Echo],
               has5 = a.seen[ReaderTag::Status], has6 = a.seen[ReaderTag::Package],
               has8 = a.seen[ReaderTag::End];
    Reply in{a};
    in.isData = has2 && has3 && has8 && !has5 && !has6;
    in.isStatus = has3 && has5 && has8 && !has2 && !has6;
    in.isAck = has3 && has8 && !has2 && !has5 && !has6;
    in.isPackage = has2 && has3 && has6 && has8 && !has5;
    in.status = a.status && !a.status->empty() ? (*a.status)[0] : 0;
    in.echo = (*a.echo)[0];

    if (in.status == ReaderStatus::OperationTimeOut && gTrackType != TrackKind::Bind) {
        insertData("setDisPlay: TimeOut 3s after restart");
        post(Message::make(BTReceiveTradeEnd));
        r->setTradeStatus(TradeStatus::Closing);
        showText(r,
                 r->TrackType() == TrackKind::Balance ? "    操作超时      请重新刷/插卡"
                                                      : "    操作超时     请重新输入金额",
                 5);
    }

    switch (r->step()) {
        case Step::Version:
            return versionAnswered(r, in);
        case Step::Display:
            return displayAnswered(r, in);
        case Step::CardRead:
            return cardReadAnswered(r, in);
        case Step::IssuerAnswer:
            return issuerAnswered(r, in);
        case Step::Signature:
            return signatureAnswered(r, in);
        case Step::Phone:
            return phoneAnswered(r, in);
        case Step::Pin:
            return pinAnswered(r, in);
        case Step::Update: {
            if (in.echo != ReaderCommand::Update || !a.data) return false;
            bool reject = false;
            resolveUpdate(r, a, &reject);
            return reject;
        }
        case Step::ClearG2:
            return clearG2Answered(r, in);
    }
    return true;
}

bool BTDevice::versionAnswered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::Version) return false;
    if (!in.isData) return true;
    if (r->waitFlag() == 0) return false;
    r->setWaitFlag(0);
    std::vector<ns::Data> fields(1);
    for (std::uint8_t b : *in.a.data) {
        if (b == 0x2C) {
            if (fields.size() == 5) break;
            fields.emplace_back();
            continue;
        }
        fields.back().push_back(b);
    }
    fields.resize(5);
    std::string sn;
    static const char* digits = "0123456789abcdef";
    for (std::uint8_t b : fields[3]) {
        if (b == 0xFF) {
            isHaveG2_ = false;
            insertData("there is no G2");
        } else {
            isHaveG2_ = true;
        }
        sn.push_back(digits[b >> 4]);
        if ((b & 0x0F) != 0x0F) sn.push_back(digits[b & 0x0F]);
    }
    ns::Dictionary d;
    d.set("HV", latin1(fields[0]));
    d.set("SV", latin1(fields[1]));
    d.set("GV", latin1(fields[2]));
    d.set("SN", sn);
    d.set("BT", latin1(fields[4]));
    d.set("DV", "V2.6");
    post(Message::make(BTReceiveVersion, 0, 0, d));
    insertData("Get Version Ok");
    return false;
}

bool BTDevice::displayAnswered(DEVICEINFO* r, Reply& in) {
    const TradeStatus ts = r->tradeStatus();
    if (in.status == ReaderStatus::CardRemoved &&
        (ts == TradeStatus::Verifying || ts == TradeStatus::VerifiedText ||
         ts == TradeStatus::Online)) {
        post(Message::make(BTReceiveTradeEnd));
        r->setTradeStatus(TradeStatus::Closing);
        pause(0.1);
        showText(r, " 银行卡已经拔出    交易已取消", 5);
    }
    if (in.echo != ReaderCommand::Display) return false;
    r->setWaitFlag(0);
    if (!in.isStatus) return false;
    insertData(
        ns::stringWithFormat("step = 1,statusFlag = %d,Tag_05 = %d", r->statusFlag(), in.status));
    if (r->TrackType() == TrackKind::Bind) {
        post(Message::make(BTReceiveBindConfirm, in.status == ReaderStatus::Ok ? 1 : 0));
        nextRun(r);
        return false;
    }
    keyOnText(r, in.status);
    return false;
}

void BTDevice::keyOnText(DEVICEINFO* r, int status) {
    const bool ok = status == ReaderStatus::Ok, cancel = status == ReaderStatus::Cancelled,
               timeout = status == ReaderStatus::KeyTimeOut;
    switch (r->tradeStatus()) {
        case TradeStatus::VerifiedText:
            if (ok) {
                r->setMDisplayData(std::nullopt);
                setGetPin(r);
            } else if (cancel || timeout) {
                post(Message::make(BTReceiveTradeEnd));
                r->setTradeStatus(TradeStatus::Closing);
                showText(r, "   交易已取消", 5);
            }
            break;
        case TradeStatus::Closing:
            if (ok || cancel || timeout) nextRun(r);
            break;
        case TradeStatus::Succeeded:
            if (ok || timeout) {
                if (r->TrackType() == TrackKind::Balance ||
                    r->TrackType() == TrackKind::AmountNoSign)
                    nextRun(r);
                else
                    askSignature(r);
            }
            break;
        case TradeStatus::Failed:
            if (ok || timeout) nextRun(r);
            break;
        case TradeStatus::SignatureSent:
            if (timeout) {
                insertData("setDisPlay: Sign Updata timeOut");
                post(Message::make(BTReceiveTradeEnd));
                r->setTradeStatus(TradeStatus::Closing);
                showText(r, "  签名处理超时    取消当前交易", 5);
            }
            break;
        case TradeStatus::SignAgainText:
            if (ok || cancel || timeout) askSignature(r);
            break;
        case TradeStatus::SignedText:
        case TradeStatus::PhoneAgainText:
            if (ok || cancel || timeout) askPhone(r);
            break;
        case TradeStatus::PhoneSent:
            if (timeout) {
                insertData("setDisPlay: Tel Updata timeOut");
                r->setTradeStatus(TradeStatus::PhoneAgainText);
                showText(r, "  小票发送超时       请重试", 5);
            }
            break;
        default:
            break;
    }
}

bool BTDevice::cardReadAnswered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::ReadCard && in.echo != ReaderCommand::ReadBalance &&
        in.echo != ReaderCommand::ReadWithAmount)
        return false;
    r->setWaitFlag(0);
    if (in.isData) {
        auto block = rebuildCardData(*in.a.data, r->TrackType(), gDate_);
        wipe(*in.a.data);
        if (!block) {
            // Lengths that do not fit what was received: drop it and ask again.
            insertData("Track data is malformed");
            post(Message::make(BTReceiveProtocolError, 0));
            setReSend(r);
            return true;
        }
        insertData("Get Track Data Ok");
        insertData("setDisPlay: Online verification");
        r->setTradeStatus(TradeStatus::Verifying);
        showText(r, "  联网中,请稍等", 0);
        post(Message::make(BTReceiveTrackData, 0, 0, hex(*block)));
        wipe(*block);
    } else if (in.status == ReaderStatus::Failed) {
        showText(r, "获取磁卡数据失败     请重试", 5);
        r->setTradeStatus(TradeStatus::Closing);
    } else if (in.status == ReaderStatus::Cancelled) {
        insertData("setDisplay: Track Exit the transcation");
        showText(r, "   交易已取消", 5);
        r->setTradeStatus(TradeStatus::Closing);
    }
    return false;
}

bool BTDevice::issuerAnswered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::IssuerAnswer) return false;
    r->setWaitFlag(0);
    if (in.isData) {
        insertData("Gets the second ciphertext");
        post(Message::make(BTReceiveSecondCipher, 0, 0, hex(*in.a.data)));
    } else if (in.status == ReaderStatus::CardRemoved) {
        // The issuer's data goes to the card only after the platform has taken the payment:
        // the reader is not told the sale was cancelled; the screen still shows the result.
        post(Message::make(BTReceiveTradeEnd));
    } else if (in.status == ReaderStatus::Failed) {
        insertData("setDisPlay: SetPesponse Error,Cancel Track");
        post(Message::make(BTReceiveWriteResultFail, 0, 0, "写入发卡方验证结果失败"));
    }
    return false;
}

bool BTDevice::signatureAnswered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::Sign) return false;
    if (in.isAck) {
        r->setWaitFlag(0);
        return false;
    }
    if (!in.isPackage) {
        r->setMDisplayData(std::nullopt);
        return false;
    }
    const ns::Data& package = *in.a.package;
    if (package.size() < 2) return true;
    const int last = package[0], number = package[1];
    if (number != (gPackageNo & 0xFF)) {
        insertData("packageNum is Error");
        return true;
    }
    gSignBuf.insert(gSignBuf.end(), in.a.data->begin(), in.a.data->end());
    if (last != 1) {
        ++gPackageNo;
        r->setMDisplayData(std::nullopt);
        setSign(r);
        return false;
    }
    r->setWaitFlag(0);
    gPackageNo = 0;
    if (!gSignBuf.empty()) {
        insertData("setDisPlay: Sign Data updata Ok");
        SignReTryNum_ = 0;
        r->setTradeStatus(TradeStatus::SignatureSent);
        showText(r, "   签名处理中        请稍等", 60);
        post(Message::make(BTReceiveSign, 1, 1, gSignBuf));
        gSignBuf.clear();
    } else if (SignReTryNum_ < 3) {
        ++SignReTryNum_;
        insertData("setDisPlay: Sign Data ResolveData is Error");
        r->setMDisplayData(std::string("    识别失败     请重新在此签名"));
        setSign(r);
        gSignBuf.clear();
    } else {
        SignReTryNum_ = 0;
        insertData("setDisPlay: Sign Error");
        r->setTradeStatus(TradeStatus::SignatureSent);
        showText(r, "   签名处理中        请稍等", 60);
        post(Message::make(BTReceiveSign, 1, 0));
        gSignBuf.clear();
    }
    return false;
}

bool BTDevice::phoneAnswered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::Phone) return false;
    r->setWaitFlag(0);
    if (in.isData) {
        const ns::Data& d = *in.a.data;
        std::string number;
        std::size_t i = 0;
        while (i < d.size() && d[i] == 0) ++i;
        if (i < d.size()) {
            number = std::to_string(d[i]);
            number += hex(ns::Data(d.begin() + static_cast<std::ptrdiff_t>(i + 1), d.end()));
        }
        if (!isMobileNO(number)) {
            insertData("setDisPlay: upData TelNum is Error");
            r->setTradeStatus(TradeStatus::PhoneAgainText);
            showText(r, "手机号格式不正确 确认后重新输入", 5);
        } else {
            r->setTradeStatus(TradeStatus::PhoneSent);
            showText(r, "   小票发送中        请稍等", 60);
            insertData("setDisPlay: upData TelNum is Ok");
            post(Message::make(BTReceiveSign, 2, 1, number));
        }
    } else if (in.status == ReaderStatus::Cancelled) {
        insertData("setDisPlay: Cancel TelNum");
        r->setTradeStatus(TradeStatus::Closing);
        showText(r, " 电子凭条被取消", 5);
    }
    return false;
}

bool BTDevice::pinAnswered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::Pin) return false;
    r->setWaitFlag(0);
    if (in.isData) {
        insertData("Get Pin Ok");
        insertData("setDisPlay: Online trading");
        r->setTradeStatus(TradeStatus::Online);
        showText(r, "  联网中,请稍等", 0);
        std::string pin = hex(*in.a.data);
        wipe(*in.a.data);
        post(Message::make(BTReceivePin, 0, 0, pin));
        std::fill(pin.begin(), pin.end(), '\0');
    } else if (in.a.status) {
        if (in.status == ReaderStatus::Failed) {
            showText(r, "获取PIN数据失败     交易取消", 5);
            r->setTradeStatus(TradeStatus::Closing);
        } else if (in.status == ReaderStatus::CardRemoved) {
            r->setTradeStatus(TradeStatus::Closing);
            showText(r, " 银行卡已经拔出    交易已取消", 5);
        } else if (in.status == ReaderStatus::Cancelled) {
            insertData("setDisPlay: Pin Exit the current transaction");
            r->setTradeStatus(TradeStatus::Closing);
            showText(r, "   交易已取消", 5);
        }
        post(Message::make(BTReceiveTradeEnd));
    }
    return false;
}

bool BTDevice::clearG2Answered(DEVICEINFO* r, Reply& in) {
    if (in.echo != ReaderCommand::ClearG2) return false;
    int result = 1;
    if (in.isData) {
        r->setWaitFlag(0);
        result = !in.a.data->empty() && (*in.a.data)[0] == 1 ? 2 : 4;
        r->setStep(Step::Version);
    }
    post(Message::make(BTReceiveProtocolError, result));
    return false;
}

}  // namespace reader
