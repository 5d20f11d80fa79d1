#include "reader/sim/SimReader.h"

#include <unicode/ucnv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/bluetooth/Clock.h"
#include "platform/bluetooth/SerialQueue.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/LazyLibrary.h"
#include "platform/foundation/Settings.h"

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

// One code point of UTF-8 text at i; its length in bytes.
std::size_t nextCodePoint(const std::string& s, std::size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = s.size() - i;
    cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return n;
}

// Chinese characters and full-width forms take two columns of the display.
int columnsOf(char32_t cp) { return cp >= 0x2E80 ? 2 : 1; }

int widthOf(const std::string& s) {
    int w = 0;
    char32_t cp;
    for (std::size_t i = 0; i < s.size(); i += nextCodePoint(s, i, cp)) {
        nextCodePoint(s, i, cp);
        w += columnsOf(cp);
    }
    return w;
}

std::string rightAligned(const std::string& s) {
    const int pad = ReaderFace::kColumns - widthOf(s);
    return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + s : s;
}

// Digits (and the separator D, padding F) two to a byte.
ns::Data packed(std::string digits) {
    if (digits.size() % 2) digits += 'F';
    ns::Data out;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// An amount in fen as the reader's 12 BCD digits.
ns::Data amountField(const std::string& fen) {
    return packed(std::string(12 - std::min<std::size_t>(12, fen.size()), '0') + fen);
}

// Yuan text of an amount keyed in fen.
std::string yuan(const std::string& fen) {
    const long long v = fen.empty() ? 0 : std::stoll(fen);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", v / 100, v % 100);
    return buf;
}

std::string fenOf(const ns::Data& bcd) {
    std::string digits;
    for (auto b : bcd) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02x", b);
        digits += buf;
    }
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

std::string programDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// The face window plug-in, looked for where the program's other plug-ins are.
ns::LazyLibrary& faceLibrary() {
    static auto* lib = [] {
        const std::string here = programDirectory();
        std::vector<std::string> names;
        for (const std::string& dir :
             {here, here + "/../lib/tolvane-pos", std::string(POS_PLUGIN_BUILD_DIR)}) {
            const std::string path = dir + "/libtolvane-readerface.so";
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) names.push_back(path);
        }
        return new ns::LazyLibrary(names);
    }();
    return *lib;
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
    const bool face = ns::Settings::shared().string("simReaderFace") == "window";
    cb::sim::World::shared().setDefaultDevices([face] {
        auto reader = std::make_shared<SimReader>("VUDAZ_12345");
        if (face) {
            // Without its window nobody could work it: then it answers by itself.
            OpenReaderFaceWindow open = nullptr;
            if (faceLibrary().resolve("tolvane_reader_face_open", open)) {
                reader->setInteractive(true);
                ns::mainQueue().async(
                    [reader, open] { open(std::static_pointer_cast<ReaderFace>(reader)); });
            } else {
                std::fprintf(stderr, "reader: no face window (%s); the reader answers by itself\n",
                             faceLibrary().error().c_str());
            }
        }
        return std::vector<std::shared_ptr<cb::sim::Device>>{reader};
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

void SimReader::onAttached() {
    {
        std::lock_guard<std::mutex> g(m_);
        face_.connected = true;
        face_.lines.clear();
        ++face_.serial;
    }
    faceChanged();
}

void SimReader::onDetached() {
    {
        std::lock_guard<std::mutex> g(m_);
        ++epoch_;
        in_.clear();
        face_.connected = false;
        face_.waiting = FaceView::Waiting::Nothing;
        face_.entry.clear();
        face_.lines.clear();
        ++face_.gen;
        ++face_.serial;
    }
    faceChanged();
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
    if (interactive_ && faceHandles(cmd, tlv, sc)) return;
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

// ---- the face: a person works the reader ------------------------------------------------

void SimReader::setInteractive(bool on) { interactive_ = on; }
bool SimReader::interactive() const { return interactive_; }

void SimReader::setFaceListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> g(listenerM_);
    listener_ = std::move(listener);
}

void SimReader::faceChanged() {
    std::function<void()> f;
    {
        std::lock_guard<std::mutex> g(listenerM_);
        f = listener_;
    }
    if (f) f();
}

FaceView SimReader::faceView() const {
    FaceView v;
    v.name = name().value_or("");
    std::lock_guard<std::mutex> g(m_);
    v.connected = face_.connected;
    v.lines = face_.lines;
    v.waiting = face_.waiting;
    v.cardInserted = face_.inserted;
    v.beeps = face_.beeps;
    v.serial = face_.serial;
    return v;
}

std::vector<std::string> SimReader::layOut(const std::string& text) {
    std::vector<std::string> lines(1);
    int used = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = nextCodePoint(text, i, cp);
        if (cp == '\n') {
            lines.emplace_back();
            used = 0;
        } else {
            const int w = columnsOf(cp);
            if (used + w > kColumns) {
                lines.emplace_back();
                used = 0;
            }
            lines.back() += text.substr(i, n);
            used += w;
        }
        i += n;
    }
    // Spaces at the end of a line only push the text on to the next one.
    for (auto& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string SimReader::amountText() const { return yuan(fenOf(face_.amount)); }

std::uint64_t SimReader::waitFor(FaceView::Waiting w, std::uint8_t cmd) {
    face_.waiting = w;
    face_.cmd = cmd;
    ++face_.serial;
    return ++face_.gen;
}

void SimReader::timeOut(std::uint64_t gen, std::uint8_t cmd, std::uint8_t status, double seconds) {
    auto self = std::static_pointer_cast<SimReader>(shared_from_this());
    readerQueue()->after(seconds, [self, gen, cmd, status] {
        {
            std::lock_guard<std::mutex> g(self->m_);
            Face& f = self->face_;
            if (f.gen != gen || f.waiting == FaceView::Waiting::Nothing) return;
            f.waiting = FaceView::Waiting::Nothing;
            f.entry.assign(f.entry.size(), '0');
            f.entry.clear();
            ++f.gen;
            ++f.serial;
        }
        self->reply(cmd, answer(cmd, {{0x05, {status}}}), 0);
        self->faceChanged();
    });
}

namespace {

// The prompt of a card read: what is paid (or asked), then the card.
std::vector<std::string> cardPrompt(std::uint8_t cmd, const std::string& title,
                                    const std::string& amount) {
    if (cmd == 4) return {"查询余额", "", "请刷卡或插卡"};
    return {title.empty() ? "消费金额：" : title, rightAligned(amount), "", "请刷卡或插卡"};
}

void addElement(ns::Data& to, std::initializer_list<std::uint8_t> tag, const ns::Data& value) {
    to.insert(to.end(), tag);
    to.push_back(static_cast<std::uint8_t>(value.size()));
    to.insert(to.end(), value.begin(), value.end());
}

}  // namespace

ns::Data SimReader::cardData(FaceCard card, const Script& sc) {
    const bool chip = card == FaceCard::Chip;
    Face& f = face_;
    f.cardNumber = chip ? sc.chipCardNumber : sc.stripeCardNumber;
    // Track 2: card number, separator, expiry, service code (2: chip), discretionary data.
    const ns::Data track = packed(f.cardNumber + "D3112" + (chip ? "220" : "101") + "0000000000");
    ns::Data part;
    // The amounts come first: the payment screen reads the amount from the leading 9F02.
    if (chip || f.hasAmount) {
        addElement(part, {0x9F, 0x02}, f.amount);
        addElement(part, {0x9F, 0x03}, f.otherAmount);
    }
    if (chip) {
        ++f.counter;
        const auto hi = static_cast<std::uint8_t>(f.counter >> 8);
        const auto lo = static_cast<std::uint8_t>(f.counter & 0xFF);
        ns::Data cryptogram(8);
        for (std::size_t i = 0; i < 8; ++i)
            cryptogram[i] = static_cast<std::uint8_t>(f.amount[i % 6] ^ (0x5A + 37 * i) ^ lo);
        addElement(part, {0x9F, 0x26}, cryptogram);
        addElement(part, {0x9F, 0x27}, {0x80});
        addElement(part, {0x9F, 0x10}, {0x07, 0x01, 0x01, 0x03, 0xA0, 0x00, 0x00});
        addElement(part, {0x9F, 0x37}, {0x3C, lo, 0x9E, hi});
        addElement(part, {0x9F, 0x36}, {hi, lo});
        addElement(part, {0x95}, {0x00, 0x00, 0x00, 0x00, 0x00});
        addElement(part, {0x9A}, f.date);
        addElement(part, {0x9C}, {f.txnType});
        addElement(part, {0x5F, 0x2A}, {0x01, 0x56});
        addElement(part, {0x82}, {0x7C, 0x00});
        addElement(part, {0x9F, 0x1A}, {0x01, 0x56});
        addElement(part, {0x9F, 0x33}, {0xE0, 0xE1, 0xC8});
        addElement(part, {0x84}, {0xA0, 0x00, 0x00, 0x03, 0x33, 0x01, 0x01, 0x01});
        addElement(part, {0x5F, 0x34}, {0x01});
    }
    ns::Data block = chip ? ns::Data{0xFF, 0xFF} : ns::Data{0x00, 0x02};
    block.push_back(0);
    block.push_back(static_cast<std::uint8_t>(track.size()));
    block.insert(block.end(), track.begin(), track.end());
    block.push_back(static_cast<std::uint8_t>(part.size()));
    block.insert(block.end(), part.begin(), part.end());
    return block;
}

ns::Data SimReader::pinBlock(const Script& sc) const {
    // ISO format 0: the PIN field XOR the card number's twelve digits before the check digit,
    // enciphered under the reader's PIN key.
    const std::string& pin = face_.entry;
    std::string field = "0" + std::string(1, "0123456789ABC"[pin.size()]) + pin;
    field.resize(16, 'F');
    const std::string& number = face_.cardNumber;
    std::string account =
        number.size() >= 13 ? number.substr(number.size() - 13, 12) : std::string(12, '0');
    const ns::Data a = packed(field), b = packed("0000" + account);
    ns::Data clear(8);
    for (std::size_t i = 0; i < 8; ++i) clear[i] = a[i] ^ b[i];
    auto enciphered =
        cc::tripleDesEncrypt(sc.pinKey, clear, cc::CipherMode::Ecb, cc::Padding::None);
    return enciphered ? ns::Data(enciphered->begin(), enciphered->end()) : sc.pinBlock;
}

bool SimReader::faceHandles(std::uint8_t cmd, std::map<std::uint8_t, ns::Data>& tlv,
                            const Script& sc) {
    using W = FaceView::Waiting;
    const double d = sc.answerDelay;
    std::uint64_t gen = 0;
    double wait = kOperationSeconds;
    std::uint8_t timeoutStatus = 4;  // operation time-out
    switch (cmd) {
        case 3:
        case 4:
        case 5: {
            std::lock_guard<std::mutex> g(m_);
            Face& f = face_;
            // A new card read: the last card was taken.
            f.inserted = false;
            f.cardGone = false;
            f.entry.clear();
            f.beeps = 0;
            f.title = cmd == 5 ? fromGb18030(tlv[0x01]) : "";
            f.hasAmount = cmd == 5;
            f.amount = ns::Data(6, 0);
            f.otherAmount = ns::Data(6, 0);
            f.date = ns::Data(3, 0);
            f.txnType = cmd == 4 ? 0x31 : 0x00;
            // The card-read block: a command header (5 bytes), then EMV elements.
            const ns::Data& b = tlv[0x02];
            for (std::size_t i = 5; i + 2 <= b.size();) {
                unsigned tag = b[i++];
                if ((tag & 0x1F) == 0x1F) tag = tag << 8 | b[i++];
                if (i >= b.size()) break;
                const std::size_t len = b[i++];
                if (i + len > b.size()) break;
                ns::Data v(b.begin() + static_cast<std::ptrdiff_t>(i),
                           b.begin() + static_cast<std::ptrdiff_t>(i + len));
                if (tag == 0x9F02 && len == 6) f.amount = v;
                if (tag == 0x9F03 && len == 6) f.otherAmount = v;
                if (tag == 0x9A && len == 3) f.date = v;
                if (tag == 0x9C && len == 1) f.txnType = v[0];
                i += len;
            }
            if (cmd == 3) {
                // Without an amount the cardholder keys it in first.
                f.lines = {"请输入金额：", rightAligned(yuan(""))};
                gen = waitFor(W::Amount, cmd);
            } else {
                f.lines = cardPrompt(cmd, f.title, amountText());
                gen = waitFor(W::Card, cmd);
            }
            break;
        }
        case 6: {
            const int secs = tlv.count(0x04) && !tlv[0x04].empty() ? tlv[0x04][0] : 0;
            const std::string text = fromGb18030(tlv[0x01]);
            std::lock_guard<std::mutex> g(m_);
            displays_.emplace_back(text, secs);
            face_.lines = layOut(text);
            face_.beeps = tlv.count(0x09) && !tlv[0x09].empty() ? tlv[0x09][0] : 0;
            // A text with a time waits for a key; a text without one just stays.
            gen = waitFor(secs > 0 ? W::Key : W::Nothing, cmd);
            wait = secs;
            timeoutStatus = 3;  // display time-out
            if (secs <= 0) gen = 0;
            break;
        }
        case 10: {
            std::lock_guard<std::mutex> g(m_);
            face_.lines.clear();
            if (face_.hasAmount) face_.lines.push_back("金额：" + amountText());
            face_.lines.push_back("请输入密码：");
            face_.lines.push_back("");
            face_.entry.clear();
            face_.beeps = 0;
            gen = waitFor(W::Pin, cmd);
            break;
        }
        case 1: {
            const std::string text = fromGb18030(tlv[0x01]);
            if (tlv.count(0x06)) {
                // The driver asks for a package of the signature taken.
                const std::uint8_t n = tlv[0x06].size() >= 2 ? tlv[0x06][1] : 0;
                std::vector<ns::Data> pkgs;
                {
                    std::lock_guard<std::mutex> g(m_);
                    face_.lines = layOut(text);
                    ++face_.serial;
                    pkgs = face_.signature;
                }
                if (pkgs.empty()) pkgs.push_back({});
                const std::size_t k = std::min<std::size_t>(n, pkgs.size() - 1);
                const std::uint8_t last = k + 1 == pkgs.size() ? 1 : 0;
                reply(cmd, answer(cmd, {{0x02, pkgs[k]}, {0x06, {last, n}}}), d);
                faceChanged();
                return true;
            }
            std::lock_guard<std::mutex> g(m_);
            face_.lines = layOut(text);
            face_.signature.clear();
            face_.beeps = 0;
            gen = waitFor(W::Signature, cmd);
            break;
        }
        case 2: {
            const std::string text = fromGb18030(tlv[0x01]);
            std::lock_guard<std::mutex> g(m_);
            face_.lines = layOut(text);
            face_.lines.push_back("");
            face_.entry.clear();
            face_.beeps = 0;
            gen = waitFor(W::Phone, cmd);
            break;
        }
        case 7: {
            bool gone;
            {
                std::lock_guard<std::mutex> g(m_);
                gone = face_.cardGone;
            }
            if (!gone) return false;  // the card in the slot answers the issuer
            reply(cmd, answer(cmd, {{0x05, {5}}}), d);
            return true;
        }
        default:
            return false;
    }
    reply(cmd, answer(cmd, {}), d);  // taken; the answer comes when the person is done
    if (gen) timeOut(gen, cmd, timeoutStatus, wait);
    faceChanged();
    return true;
}

void SimReader::presentCard(FaceCard card) {
    std::uint8_t cmd;
    ns::Data block;
    double d;
    {
        std::lock_guard<std::mutex> g(m_);
        if (face_.waiting != FaceView::Waiting::Card) return;
        cmd = face_.cmd;
        d = script_.answerDelay;
        block = cardData(card, script_);
        face_.inserted = card == FaceCard::Chip;
        face_.waiting = FaceView::Waiting::Nothing;
        face_.lines = {"正在读卡..."};
        ++face_.gen;
        ++face_.serial;
    }
    reply(cmd, answer(cmd, {{0x02, block}}), d);
    faceChanged();
}

void SimReader::removeCard() {
    std::optional<std::uint8_t> tell;
    {
        std::lock_guard<std::mutex> g(m_);
        if (!face_.inserted) return;
        face_.inserted = false;
        face_.cardGone = true;
        ++face_.serial;
        // The command outstanding hears that the card is gone.
        if (face_.waiting == FaceView::Waiting::Pin) {
            face_.waiting = FaceView::Waiting::Nothing;
            face_.entry.clear();
            ++face_.gen;
            tell = 10;
        } else if (face_.cmd == 6) {
            tell = 6;
        }
    }
    if (tell) reply(*tell, answer(*tell, {{0x05, {5}}}), 0);
    faceChanged();
}

void SimReader::pressKey(FaceKey key) {
    using W = FaceView::Waiting;
    const bool digit = key <= FaceKey::D9;
    const char ch = static_cast<char>('0' + static_cast<int>(key));
    std::optional<ns::Data> out;
    std::uint8_t cmd;
    std::uint64_t gen = 0;
    {
        std::lock_guard<std::mutex> g(m_);
        Face& f = face_;
        cmd = f.cmd;
        auto status = [&](std::uint8_t s) { out = answer(cmd, {{0x05, {s}}}); };
        switch (f.waiting) {
            case W::Key:
                if (key == FaceKey::Ok) status(1);
                if (key == FaceKey::Cancel) status(2);
                break;
            case W::Card:
                if (key == FaceKey::Cancel) status(2);
                break;
            case W::Amount:
                if (digit && f.entry.size() < 9 && !(f.entry.empty() && ch == '0')) f.entry += ch;
                if (key == FaceKey::Clear && !f.entry.empty()) f.entry.pop_back();
                if (key == FaceKey::Cancel) status(2);
                if (key == FaceKey::Ok && !f.entry.empty()) {
                    f.amount = amountField(f.entry);
                    f.hasAmount = true;
                    f.entry.clear();
                    f.lines = cardPrompt(cmd, "消费金额：", amountText());
                    gen = waitFor(W::Card, cmd);
                } else if (!out) {
                    f.lines.back() = rightAligned(yuan(f.entry));
                }
                break;
            case W::Pin:
                if (digit && f.entry.size() < 12) f.entry += ch;
                if (key == FaceKey::Clear && !f.entry.empty()) f.entry.pop_back();
                if (key == FaceKey::Cancel) status(2);
                if (key == FaceKey::Ok && f.entry.size() >= 4)
                    out = answer(cmd, {{0x02, pinBlock(script_)}});
                f.lines.back() = std::string(f.entry.size(), '*');
                break;
            case W::Phone:
                if (digit && f.entry.size() < 11) f.entry += ch;
                if (key == FaceKey::Clear && !f.entry.empty()) f.entry.pop_back();
                if (key == FaceKey::Cancel) status(2);
                if (key == FaceKey::Ok && !f.entry.empty()) {
                    // BCD from the first digit on, as the reader sends a number.
                    std::string digits = f.entry.size() % 2 ? "0" + f.entry : f.entry;
                    ns::Data v = {0x00};
                    const ns::Data p = packed(digits);
                    v.insert(v.end(), p.begin(), p.end());
                    out = answer(cmd, {{0x02, v}});
                }
                f.lines.back() = f.entry;
                break;
            case W::Signature:
            case W::Nothing:
                break;
        }
        if (out) {
            // Answered: the wait is over, and a PIN leaves nothing behind.
            f.waiting = W::Nothing;
            f.entry.assign(f.entry.size(), '0');
            f.entry.clear();
            ++f.gen;
        }
        ++f.serial;
    }
    if (out) reply(cmd, *out, 0);
    if (gen) timeOut(gen, cmd, 4, kOperationSeconds);
    faceChanged();
}

void SimReader::signWith(const std::vector<Stroke>& strokes) {
    ns::Data all;
    for (const auto& stroke : strokes) {
        if (stroke.empty()) continue;
        // Points on a 0-254 grid, x then y; FF FF ends a stroke.
        for (auto [x, y] : stroke) {
            all.push_back(static_cast<std::uint8_t>(std::clamp(x, 0.0f, 1.0f) * 254.0f + 0.5f));
            all.push_back(static_cast<std::uint8_t>(std::clamp(y, 0.0f, 1.0f) * 254.0f + 0.5f));
        }
        all.push_back(0xFF);
        all.push_back(0xFF);
    }
    std::vector<ns::Data> pkgs;
    for (std::size_t i = 0; i < all.size(); i += 200)
        pkgs.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(i),
                          all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), i + 200)));
    if (pkgs.empty()) pkgs.push_back({});
    double d;
    {
        std::lock_guard<std::mutex> g(m_);
        if (face_.waiting != FaceView::Waiting::Signature) return;
        face_.signature = pkgs;
        face_.waiting = FaceView::Waiting::Nothing;
        ++face_.gen;
        ++face_.serial;
        d = script_.answerDelay;
    }
    const std::uint8_t last = pkgs.size() == 1 ? 1 : 0;
    reply(1, answer(1, {{0x02, pkgs[0]}, {0x06, {last, 0}}}), d);
    faceChanged();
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
