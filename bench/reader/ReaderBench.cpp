// Frame building, CRC and answer parsing of one card transaction; our CRC next to a plain bitwise
// CRC-16 loop and next to the usual byte-at-a-time table, interleaved, by ratio of medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "reader/bt/BTDevice.h"

using namespace reader;

namespace {

// Wraps data as a complete reader answer: two 0x5A bytes, a length byte, the body, then the CRC.
// With empty data and cmd 6 the body is 03 01 06 02 00 08 01 00, so the length byte is 8 and the
// frame is 13 bytes long. The body adds 8 bytes to data and its size must fit one byte, so data
// may hold at most 247 bytes.
ns::Data answer(std::uint8_t cmd, const ns::Data& data) {
    ns::Data p = {0x03, 0x01, cmd, 0x02, static_cast<std::uint8_t>(data.size())};
    p.insert(p.end(), data.begin(), data.end());
    p.insert(p.end(), {0x08, 0x01, 0x00});
    ns::Data f = {0x5A, 0x5A, static_cast<std::uint8_t>(p.size())};
    f.insert(f.end(), p.begin(), p.end());
    // The CRC covers the 0x5A bytes and the length as well as the body, so it is taken before its
    // own two bytes are appended, high byte first.
    auto c = BTDevice::CRC16(f.data(), 0, static_cast<std::int32_t>(f.size()));
    f.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    f.push_back(static_cast<std::uint8_t>(c & 0xFF));
    return f;
}

// Starts from 0, works from the top bit down and applies no final XOR. The single byte 0x01
// becomes 0x0100, seven shifts bring it to 0x8000, and the eighth pushes that bit out and leaves
// 0x1021.
std::uint16_t bitwiseCrc(const std::uint8_t* p, std::size_t n) {
    std::uint16_t c = 0;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= static_cast<std::uint16_t>(p[i] << 8);
        for (int b = 0; b < 8; ++b)
            c = (c & 0x8000) ? static_cast<std::uint16_t>((c << 1) ^ 0x1021)
                             : static_cast<std::uint16_t>(c << 1);
    }
    return c;
}

// The frames of one chip-card payment: version, card read, texts, PIN, issuer answer, result,
// signature in two packages, receipt phone number.
struct Transaction {
    // The command bytes run in the same order as those in answers, eleven of each, though the
    // benchmark builds all frames first and then parses all answers.
    std::vector<std::pair<std::uint8_t, ns::Data>> commands;
    std::vector<ns::Data> answers;
    // Used twice: framed as the data of answer 5, and passed bare to rebuildCardData.
    ns::Data cardValue;
    Transaction() {
        ns::Data read = {0x01, 0x0A, 0xB8, 0xB6, 0xBF, 0xEE, 0xBD, 0xF0, 0xB6, 0xEE, 0xA3,
                         0xBA, 0x02, 0x25, 0x00, 0xBB, 0x00, 0x00, 0x20, 0x9A, 0x03, 0x26,
                         0x12, 0x08, 0x9F, 0x21, 0x03, 0x12, 0x00, 0x00, 0x9F, 0x02, 0x06,
                         0,    0,    0,    1,    0x23, 0x45, 0x9F, 0x03, 0x06, 0,    0,
                         0,    0,    0,    0,    0x9C, 0x01, 0x00};
        ns::Data text = {0x01, 0x10};
        text.insert(text.end(), 16, 0xA1);
        text.insert(text.end(), {0x04, 0x01, 0x05});
        ns::Data response = {0x02, 0x12, 0x00, 0xBD, 0x00, 0x00, 0x0D, 0x91, 0x0A};
        response.insert(response.end(), 11, 0x30);
        commands = {{9, {}},   {5, read}, {6, text},
                    {10, {}},  {6, text}, {7, response},
                    {6, text}, {1, text}, {1, {0x06, 0x02, 0x00, 0x01}},
                    {2, text}, {6, text}};
        cardValue = {0xFF, 0xFF, 0x00, 0x13};
        // The counts match the bytes before them: 0x13 is 19, and the 40 pushed next precedes 40
        // more bytes. Change a loop and its count together.
        for (int i = 0; i < 19; ++i) cardValue.push_back(static_cast<std::uint8_t>(0x60 + i));
        cardValue.push_back(40);
        for (int i = 0; i < 40; ++i) cardValue.push_back(static_cast<std::uint8_t>(i));
        answers = {answer(9, {'H', '1', ',', 'S', '2', ',', 'G', '1', ',', 0x12, 0x34, ',', 'B'}),
                   answer(5, cardValue),
                   answer(6, {}),
                   answer(10, ns::Data(8, 0x5C)),
                   answer(6, {}),
                   answer(7, ns::Data(12, 0x91)),
                   answer(6, {}),
                   answer(1, ns::Data(200, 0x11)),
                   answer(1, ns::Data(120, 0x22)),
                   answer(2, {0x00, 0x01, 0x38, 0x00, 0x13, 0x80, 0x00}),
                   answer(6, {})};
    }
};

// The Transaction is built once outside the timed loop, so an iteration covers only framing the
// commands, parsing the answers and one card rebuild.
void BM_TransactionFrames(benchmark::State& state) {
    Transaction t;
    for (auto _ : state) {
        // Summing the frame sizes and handing over the total below keeps the compiler from
        // discarding the built frames.
        std::size_t n = 0;
        for (auto& [cmd, data] : t.commands) n += BTDevice::buildFrame(cmd, data)->size();
        for (auto& a : t.answers) {
            auto parsed = BTDevice::parseAnswer(a);
            benchmark::DoNotOptimize(parsed);
        }
        auto card = BTDevice::rebuildCardData(t.cardValue, 3, "261208");
        benchmark::DoNotOptimize(card);
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel("per transaction");
}
BENCHMARK(BM_TransactionFrames);

// The values wrap at a byte, so 0 to 255 repeats 16 times. Cut to 64 bytes, it holds 0 to 63.
ns::Data buffer() {
    ns::Data d(4096);
    std::iota(d.begin(), d.end(), 0);
    return d;
}

// The usual table CRC: one table look-up per byte.
std::uint16_t byteTableCrc(const std::uint8_t* p, std::size_t n) {
    // Built on the first call only. compareCrc makes that call in its equality check, so filling
    // the table never falls into a timing.
    static const auto table = [] {
        std::array<std::uint16_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t byte = static_cast<std::uint8_t>(i);
            t[byte] = bitwiseCrc(&byte, 1);
        }
        return t;
    }();
    std::uint16_t c = 0;
    // The register's high byte XORed with the input picks the entry, and the low byte moves up.
    // For 01 00, the first step gives table[0x01] = 0x1021, and the second looks up 0x10 and XORs
    // the entry with 0x2100.
    for (std::size_t i = 0; i < n; ++i)
        c = static_cast<std::uint16_t>((c << 8) ^ table[((c >> 8) ^ p[i]) & 0xFF]);
    return c;
}

// Ours against both peers on a 4 KB buffer and on a typical 64-byte frame.
void compareCrc() {
    std::printf("CRC-16 of the reader's frames, medians of %d interleaved repetitions\n",
                bench::options().repetitions);
    for (std::size_t size : {std::size_t{64}, std::size_t{4096}}) {
        ns::Data d = buffer();
        d.resize(size);
        const auto n = static_cast<std::int32_t>(d.size());
        // Ours answers the 16 bits sign-extended.
        if ((BTDevice::CRC16(d.data(), 0, n) & 0xFFFF) != bitwiseCrc(d.data(), d.size()) ||
            byteTableCrc(d.data(), d.size()) != bitwiseCrc(d.data(), d.size())) {
            std::printf("  the three CRCs differ at %zu bytes\n", size);
            continue;
        }
        // Shared by both comparisons below, and timed afresh in each so that it alternates with
        // that peer.
        auto ours = [&] { bench::keep(BTDevice::CRC16(d.data(), 0, n)); };
        const std::string at = " (" + std::to_string(size) + " bytes)";
        bench::printTimeRatio(
            "vs a bitwise loop" + at,
            bench::compare(ours, [&] { bench::keep(bitwiseCrc(d.data(), d.size())); }), 1.0);
        bench::printTimeRatio(
            "vs a byte-at-a-time table" + at,
            bench::compare(ours, [&] { bench::keep(byteTableCrc(d.data(), d.size())); }), 1.0);
    }
}

}  // namespace

// Options are read first because compareCrc prints and uses the repetition count.
int main(int argc, char** argv) {
    bench::readOptions(argc, argv);
    compareCrc();
    // Google Benchmark sees every argument but --quick.
    std::vector<char*> rest;
    // The program name stays at index 0, where Initialize expects it. Only the exact text --quick
    // is dropped.
    for (int i = 0; i < argc; ++i)
        if (std::string(argv[i]) != "--quick") rest.push_back(argv[i]);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    // Initialize removes the flags it knows and lowers restCount, so whatever remains after the
    // program name is an error. By then the CRC comparison has already been printed.
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
