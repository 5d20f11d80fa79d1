#include "reader/sim/SimReader.h"

#include <unicode/ucnv.h>

#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/SerialQueue.h"
#include "platform/crypto/Cipher.h"

namespace reader {

using cb::SerialQueue;
using cb::UUID;

namespace {

std::string fromGb18030(const ns::Data& bytes) {
    if (bytes.empty()) return {};
    UErrorCode err = U_ZERO_ERROR;
    std::string out(bytes.size() * 4 + 4, '\0');
    int32_t n = ucnv_convert("UTF-8", "GB18030", out.data(), static_cast<int32_t>(out.size()),
                             reinterpret_cast<const char*>(bytes.data()),
                             static_cast<int32_t>(bytes.size()), &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// One queue for every simulated reader, kept to the end of the process.
const std::shared_ptr<SerialQueue>& readerQueue() {
    static auto* q = new std::shared_ptr<SerialQueue>(SerialQueue::create("cb.sim.reader"));
    return *q;
}

}  // namespace

const UUID& SimReader::serviceUUID() {
    static const UUID u = UUID::fromString("E7810A71-73AE-499D-8C15-FAA9AEF0C3F2");
    return u;
}
const UUID& SimReader::characteristicUUID() {
    static const UUID u = UUID::fromString("BEF8D6C9-9C21-4C9E-B632-BD58C1009F9F");
    return u;
}

void SimReader::offerAsDefault() {
    // Named after the serial number it reports, as a real reader is, so that a reader bound by
    // its reported number is found again by name.
    cb::sim::World::shared().setDefaultDevices([] {
        return std::vector<std::shared_ptr<cb::sim::Device>>{
            std::make_shared<SimReader>("VUDAZ_12345")};
    });
}

SimReader::SimReader(std::string name, std::string identifier)
    : Device(std::move(name), std::move(identifier)) {
    // Device Information with its System ID, and one vendor characteristic that takes the
    // command frames and notifies the answers.
    addService(UUID::fromString("180A"),
               {{UUID::fromString("2A23"), true, false, false,
                 ns::Data{0x11, 0x22, 0x33, 0xFE, 0xFF, 0x44, 0x55, 0x66}}});
    addService(serviceUUID(), {{characteristicUUID(), false, true, true, {}}});
}

void SimReader::editScript(const std::function<void(Script&)>& change) {
    std::lock_guard<std::mutex> g(m_);
    change(script_);
}

SimReader::~SimReader() = default;

std::uint16_t SimReader::crc(const std::uint8_t* p, std::size_t n) {
    // Bit by bit on purpose: the driver's table is checked against an independent form.
    std::uint16_t c = 0;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= static_cast<std::uint16_t>(p[i] << 8);
        for (int b = 0; b < 8; ++b)
            c = (c & 0x8000) ? static_cast<std::uint16_t>((c << 1) ^ 0x1021)
                             : static_cast<std::uint16_t>(c << 1);
    }
    return c;
}

ns::Data SimReader::answer(std::uint8_t cmd,
                           const std::vector<std::pair<std::uint8_t, ns::Data>>& tlvs) {
    ns::Data payload = {0x03, 0x01, cmd};
    for (auto& [tag, value] : tlvs) {
        payload.push_back(tag);
        payload.push_back(static_cast<std::uint8_t>(value.size()));
        payload.insert(payload.end(), value.begin(), value.end());
    }
    for (std::uint8_t b : {0x08, 0x01, 0x00}) payload.push_back(b);
    ns::Data f;
    f.reserve(payload.size() + 5);
    f.push_back(0x5A);
    f.push_back(0x5A);
    f.push_back(static_cast<std::uint8_t>(payload.size()));
    f.insert(f.end(), payload.begin(), payload.end());
    std::uint16_t c = crc(f.data(), f.size());
    f.push_back(static_cast<std::uint8_t>(c >> 8));
    f.push_back(static_cast<std::uint8_t>(c & 0xFF));
    return f;
}

void SimReader::setFault(std::uint8_t cmd, Fault f) {
    std::lock_guard<std::mutex> g(m_);
    faults_[cmd] = f;
}

std::vector<ns::Data> SimReader::frames() const {
    std::lock_guard<std::mutex> g(m_);
    return frames_;
}
std::vector<std::size_t> SimReader::writeSizes() const {
    std::lock_guard<std::mutex> g(m_);
    return writes_;
}
std::vector<std::pair<std::string, int>> SimReader::displays() const {
    std::lock_guard<std::mutex> g(m_);
    return displays_;
}
ns::Data SimReader::updateMemory() const {
    std::lock_guard<std::mutex> g(m_);
    return memory_;
}
int SimReader::filePackages() const {
    std::lock_guard<std::mutex> g(m_);
    return packages_;
}

void SimReader::onDetached() {
    std::lock_guard<std::mutex> g(m_);
    ++epoch_;
    in_.clear();
}

void SimReader::written(const UUID& characteristic, const ns::Data& piece) {
    if (characteristic != characteristicUUID()) return;
    std::vector<ns::Data> whole;
    {
        std::lock_guard<std::mutex> g(m_);
        writes_.push_back(piece.size());
        in_.insert(in_.end(), piece.begin(), piece.end());
        for (;;) {
            std::size_t i = 0;
            while (i + 1 < in_.size() && !(in_[i] == 0xA4 && in_[i + 1] == 0xA4)) ++i;
            in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(i));
            if (in_.size() < 3) break;
            std::size_t total = static_cast<std::size_t>(in_[2]) + 5;
            if (in_.size() < total) break;
            ns::Data f(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(total));
            in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(total));
            std::uint16_t c = crc(f.data(), total - 2);
            if (f[total - 2] != (c >> 8) || f[total - 1] != (c & 0xFF)) continue;
            frames_.push_back(f);
            whole.push_back(std::move(f));
        }
    }
    for (auto& f : whole) handle(f);
}

std::uint8_t SimReader::nextKey() {
    std::lock_guard<std::mutex> g(m_);
    if (script_.keys.empty()) return 1;
    std::uint8_t k = script_.keys.front();
    script_.keys.pop_front();
    return k;
}

void SimReader::reply(std::uint8_t cmd, ns::Data frame, double delay) {
    Fault* f = nullptr;
    std::uint64_t epoch;
    {
        std::lock_guard<std::mutex> g(m_);
        epoch = epoch_;
        auto it = faults_.find(cmd);
        if (it != faults_.end()) f = &it->second;
        if (f && f->errorTag) {
            f->errorTag = false;
            // Add tag 11 before the CRC and rebuild.
            ns::Data payload(frame.begin() + 3, frame.end() - 2);
            payload.insert(payload.end(), {0x0B, 0x02, 0xE1, 0x02});
            frame = {0x5A, 0x5A, static_cast<std::uint8_t>(payload.size())};
            frame.insert(frame.end(), payload.begin(), payload.end());
            std::uint16_t c = crc(frame.data(), frame.size());
            frame.push_back(static_cast<std::uint8_t>(c >> 8));
            frame.push_back(static_cast<std::uint8_t>(c & 0xFF));
        }
        last_ = frame;
        if (f && f->crcOnce) {
            f->crcOnce = false;
            frame.back() ^= 0x5A;
        }
        if (f && f->shortOnce) {
            f->shortOnce = false;
            frame.resize(frame.size() / 2);
        }
        if (f && f->garble) {
            f->garble = false;
            frame.insert(frame.begin(), {0x00, 0x13, 0x5A, 0x07});
        }
    }
    auto self = std::static_pointer_cast<SimReader>(shared_from_this());
    readerQueue()->after(delay, [self, frame, epoch] {
        {
            std::lock_guard<std::mutex> g(self->m_);
            if (self->epoch_ != epoch) return;
        }
        for (std::size_t i = 0; i < frame.size(); i += 20)
            self->notify(characteristicUUID(),
                         ns::Data(frame.begin() + static_cast<std::ptrdiff_t>(i),
                                  frame.begin() +
                                      static_cast<std::ptrdiff_t>(std::min(frame.size(), i + 20))));
    });
}

void SimReader::handle(const ns::Data& frame) {
    const std::uint8_t cmd = frame[5];
    std::map<std::uint8_t, ns::Data> tlv;
    std::size_t end = static_cast<std::size_t>(frame[2]) + 3;
    for (std::size_t i = 6; i + 2 <= end;) {
        std::size_t len = frame[i + 1];
        if (i + 2 + len > end) break;
        tlv[frame[i]] = ns::Data(frame.begin() + static_cast<std::ptrdiff_t>(i + 2),
                                 frame.begin() + static_cast<std::ptrdiff_t>(i + 2 + len));
        i += 2 + len;
    }
    Script sc;
    {
        std::lock_guard<std::mutex> g(m_);
        sc = script_;
        auto it = faults_.find(cmd);
        if (it != faults_.end()) {
            if (it->second.disconnect) {
                it->second.disconnect = false;
                auto self = shared_from_this();
                readerQueue()->async(
                    [self] { std::static_pointer_cast<SimReader>(self)->dropLink(); });
                return;
            }
            if (it->second.silent > 0) {
                --it->second.silent;
                return;
            }
        }
    }
    const double d = sc.answerDelay;
    if (tlv.count(0x07)) {  // repeat the last answer
        ns::Data last;
        {
            std::lock_guard<std::mutex> g(m_);
            last = last_;
        }
        if (!last.empty()) reply(cmd, last, d);
        return;
    }
    auto status = [&](std::uint8_t s) { return answer(cmd, {{0x05, {s}}}); };
    auto data = [&](const ns::Data& v) { return answer(cmd, {{0x02, v}}); };
    switch (cmd) {
        case 9: {
            if (tlv.count(0x0A)) return;  // time value: taken silently
            ns::Data v;
            auto add = [&](const std::string& s) { v.insert(v.end(), s.begin(), s.end()); };
            add(sc.hv + "," + sc.sv + "," + sc.gv + ",");
            v.insert(v.end(), sc.serial.begin(), sc.serial.end());
            add("," + sc.bt);
            reply(cmd, data(v), d);
            break;
        }
        case 6: {
            int secs = tlv.count(0x04) && !tlv[0x04].empty() ? tlv[0x04][0] : 0;
            std::uint64_t gen;
            {
                std::lock_guard<std::mutex> g(m_);
                displays_.emplace_back(fromGb18030(tlv[0x01]), secs);
                gen = ++keyGen_;
            }
            reply(cmd, answer(cmd, {}), d);
            if (secs > 0) {
                std::uint8_t key = nextKey();
                double when = key == 0 ? secs : sc.keyDelay;
                if (key == 0) key = 3;
                auto self = std::static_pointer_cast<SimReader>(shared_from_this());
                readerQueue()->after(when, [self, gen, key, cmd] {
                    {
                        std::lock_guard<std::mutex> g(self->m_);
                        if (self->keyGen_ != gen) return;  // a newer text replaced it
                    }
                    self->reply(cmd, answer(cmd, {{0x05, {key}}}), 0);
                });
            }
            break;
        }
        case 3:
        case 4:
        case 5: {
            if (sc.cardStatus) {
                reply(cmd, status(*sc.cardStatus), d);
                break;
            }
            ns::Data block = sc.cardBlock;
            if (block.empty()) {
                ns::Data track = {0x62, 0x22, 0x02, 0x12, 0x34, 0x56, 0x78, 0x90,
                                  0x12, 0x3D, 0x25, 0x12, 0x10, 0x10, 0x00, 0x00};
                // The reader builds the chip part itself, with the amount of the sale: the one
                // the command carries (5) or the one keyed on the reader (3), for a chip card
                // and a stripe card alike. A balance read has no amount of its own.
                ns::Data amount = sc.keyedAmount;
                if (cmd == 5) {
                    const ns::Data& rd = tlv[0x02];
                    for (std::size_t i = 0; i + 9 <= rd.size(); ++i)
                        if (rd[i] == 0x9F && rd[i + 1] == 0x02 && rd[i + 2] == 0x06) {
                            amount.assign(rd.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                          rd.begin() + static_cast<std::ptrdiff_t>(i + 9));
                            break;
                        }
                }
                ns::Data chip = {0x9F, 0x02, 0x06};
                chip.insert(chip.end(), amount.begin(), amount.end());
                if (sc.card == Card::Chip)
                    chip.insert(chip.end(), {0x9F, 0x26, 0x02, 0xAB, 0xCD});
                else if (cmd == 4)
                    chip.clear();
                if (sc.card == Card::Chip)
                    block = {0xFF, 0xFF};
                else
                    block = {0x00, 0x02};
                block.push_back(0);
                block.push_back(static_cast<std::uint8_t>(track.size()));
                block.insert(block.end(), track.begin(), track.end());
                block.push_back(static_cast<std::uint8_t>(chip.size()));
                block.insert(block.end(), chip.begin(), chip.end());
            }
            reply(cmd, data(block), d);
            break;
        }
        case 10:
            reply(cmd, sc.pinStatus ? status(*sc.pinStatus) : data(sc.pinBlock), d);
            break;
        case 7:
            reply(cmd, sc.responseStatus ? status(*sc.responseStatus) : data(sc.secondCipher), d);
            break;
        case 1: {
            auto pkgs = sc.signature;
            if (pkgs.empty()) pkgs.push_back({});
            std::uint8_t n = 0;
            if (tlv.count(0x06)) {
                n = tlv[0x06].size() >= 2 ? tlv[0x06][1] : 0;
            } else {
                reply(cmd, answer(cmd, {}), d);  // collecting the signature
            }
            if (n >= pkgs.size()) n = static_cast<std::uint8_t>(pkgs.size() - 1);
            std::uint8_t last = n + 1u == pkgs.size() ? 1 : 0;
            reply(cmd, answer(cmd, {{0x02, pkgs[n]}, {0x06, {last, n}}}),
                  tlv.count(0x06) ? d : sc.keyDelay);
            break;
        }
        case 2:
            reply(cmd, sc.phoneStatus ? status(*sc.phoneStatus) : data(sc.phone), d);
            break;
        case 12:
            reply(cmd, data({0x01}), d);
            break;
        case 11: {
            std::uint8_t mask = tlv.count(0x0D) && !tlv[0x0D].empty() ? tlv[0x0D][0] : 0;
            handleUpdate(sc, tlv, mask);
            break;
        }
        default:
            break;
    }
}

void SimReader::handleUpdate(const Script& sc, const std::map<std::uint8_t, ns::Data>& tlv,
                             std::uint8_t mask) {
    auto it = tlv.find(0x02);
    if (it == tlv.end()) return;
    ns::Data req = it->second;
    for (auto& b : req) b ^= mask;
    const double d = sc.answerDelay;
    auto ok = [&](ns::Data v) {
        v.push_back(0x90);
        v.push_back(0x00);
        reply(11, answer(11, {{0x02, v}}), d);
    };
    auto fail = [&] { reply(11, answer(11, {{0x02, {0x63, 0x00}}}), d); };
    if (req.size() >= 5 && req[0] == 0x00) {
        const std::uint8_t ins = req[1];
        const std::size_t pos = static_cast<std::size_t>(req[2]) << 8 | req[3];
        const std::size_t lc = req[4];
        ns::Data body(req.begin() + 5, req.end());
        if (ins == 0x84) {
            ns::Data ch;
            {
                std::lock_guard<std::mutex> g(m_);
                for (int i = 0; i < 8; ++i)
                    challenge_.push_back(static_cast<std::uint8_t>(0x31 + i + packages_));
                ch.assign(challenge_.end() - 8, challenge_.end());
                challenge_ = ch;
            }
            ok(ch);
            return;
        }
        if (ins == 0xC1 || ins == 0xA2) {
            const ns::Data& key = ins == 0xC1 ? sc.desKey : sc.tripleDesKey;
            ns::Data ch;
            {
                std::lock_guard<std::mutex> g(m_);
                ch = challenge_;
            }
            std::optional<ns::Data> expect =
                ins == 0xC1 ? cc::desEncrypt(key, ch, cc::CipherMode::Ecb, cc::Padding::None)
                            : cc::tripleDesEncrypt(key, ch, cc::CipherMode::Ecb, cc::Padding::None);
            if (expect && *expect == body)
                ok({});
            else
                fail();
            return;
        }
        if (ins == 0xC2) {
            {
                std::lock_guard<std::mutex> g(m_);
                for (std::size_t i = 0; i < body.size() && pos + i < memory_.size(); ++i)
                    memory_[pos + i] = body[i];
            }
            ok({});
            return;
        }
        if (ins == 0xC3) {
            ok({});
            return;
        }
        if (ins == 0xA0) {
            std::size_t k = pos >= 2648 ? pos - 2648 : (pos >= 600 ? pos - 600 : pos);
            ns::Data out;
            {
                std::lock_guard<std::mutex> g(m_);
                for (std::size_t i = 0; i < lc && k + i < memory_.size(); ++i)
                    out.push_back(memory_[k + i]);
            }
            if (sc.corruptReadBack && !out.empty()) out[0] ^= 0xFF;
            ok(out);
            return;
        }
    }
    // A package of an update file.
    std::uint8_t n;
    {
        std::lock_guard<std::mutex> g(m_);
        n = static_cast<std::uint8_t>(++packages_);
    }
    ns::Data v = {0xEF, 0x01, n, 0x00};
    unsigned sum = 0;
    for (auto b : v) sum += b;
    v.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    v.push_back(static_cast<std::uint8_t>((sum >> 8) & 0xFF));
    reply(11, answer(11, {{0x02, v}}), d);
}

}  // namespace reader
