/*
 * Runs HTTPRequest against small servers whose handlers return bytes chosen by the test, then
 * checks what the request reports about body, head, cookies, files and connection reuse; the codec
 * tests call DataCompressor and DataDecompressor directly. An exchange attaches a Recorder or
 * completion blocks, starts the request, waits for its end and reads the results only after that
 * wait. Delegates are handed over by plain pointer and many handlers capture locals by reference,
 * so those objects have to outlive the exchange. The cookie storage and the in-memory inflate
 * bound belong to the whole process, so a test that changes one clears it or puts it back.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "http/DataCompressor.h"
#include "http/DataDecompressor.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {
// Produces a zlib stream, which has a different header and checksum from gzip. The buffer starts
// at the worst-case size from compressBound; compress then writes the real length into size, and
// the resize cuts off the unused tail.
std::string zlibWrapped(const std::string& plain) {
    uLongf size = compressBound(plain.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(plain.data()), plain.size());
    out.resize(size);
    return out;
}
// Data goes in and out by iterator range because compressed bytes may contain zeros. When the
// compressor returns nothing, as it does for empty input, the result is an empty string.
std::string gzipped(const std::string& plain) {
    auto d = DataCompressor::compressData(ns::Data(plain.begin(), plain.end()), nullptr);
    return d ? std::string(d->begin(), d->end()) : "";
}
}  // namespace

TEST(HTTPRequestResponse, CompressedAnswersInflateWhenTheBodyIsAskedFor) {
    // The encoding label and the body need not agree: a zlib stream labelled gzip still inflates,
    // and bytes after the end of the gzip stream are ignored. A body that cannot be inflated at
    // all reads as "<nil>", yet its request still counts as finished.
    struct Case {
        std::string encoding;
        std::string body;
        std::string expected;
    } cases[] = {
        {"gzip", gzipped("hello gzip"), "hello gzip"},
        {"x-gzip", gzipped("hello x-gzip"), "hello x-gzip"},
        {"gzip", zlibWrapped("zlib inside"), "zlib inside"},
        {"gzip", gzipped("trailing") + "garbage after the stream", "trailing"},
        {"gzip", "definitely not gzip", "<nil>"},
        {"", "plain", "plain"},
    };
    for (auto& c : cases) {
        RawHTTPServer server([&](const ReceivedRequest&) {
            std::vector<std::string> extra;
            // The uncompressed case sends no Content-Encoding field at all, rather than an empty
            // one.
            if (!c.encoding.empty()) extra.push_back("Content-Encoding: " + c.encoding);
            return Reply::ok(c.body, "text/plain", extra);
        });
        Recorder rec;
        auto req = startGet(server.url(), rec);
        ASSERT_TRUE(waitEnded(rec));
        EXPECT_EQ(rec.finished, 1) << c.expected;
        EXPECT_EQ(text(req->responseData()), c.expected);
        // The raw data stays exactly as it arrived, still compressed and with any trailing garbage
        // included; inflating for responseData leaves it alone.
        EXPECT_EQ(req->rawResponseData().size(), c.body.size());
    }
}

TEST(HTTPRequestResponse, InflatingWhileReadingAndLengths) {
    std::string big(300000, 'q');
    RawHTTPServer server([&](const ReceivedRequest& r) {
        if (r.target == "/gz")
            return Reply::ok(gzipped(big), "text/plain", {"Content-Encoding: gzip"});
        // Nine body bytes are sent under a declared length of 4, so the request has to stop at
        // "abcd" and drop "EXTRA".
        if (r.target == "/short")
            return Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabcdEXTRA",
                              Reply::After::Close);
        // With no Content-Length, only the closing of the connection marks the end of the body.
        return Reply::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nno length here",
                          Reply::After::Close);
    });
    Recorder a;
    auto gz = HTTPRequest::requestWithURL(server.url("/gz"));
    // Turning the wait off makes the request inflate as it reads, so even rawResponseData holds
    // the 300000 plain bytes and not the gzip stream.
    gz->setShouldWaitToInflateCompressedResponses(false);
    gz->setDelegate(&a);
    gz->startAsynchronous();
    ASSERT_TRUE(waitEnded(a));
    EXPECT_EQ(gz->rawResponseData().size(), big.size());

    Recorder b;
    auto shortBody = startGet(server.url("/short"), b);
    ASSERT_TRUE(waitEnded(b));
    EXPECT_EQ(text(shortBody->responseData()), "abcd");

    Recorder c;
    auto noLength = startGet(server.url("/none"), c);
    ASSERT_TRUE(waitEnded(c));
    EXPECT_EQ(c.finished, 1);
    // The head gave no length, so 14 is the number of bytes read: "no length here" has 14
    // characters.
    EXPECT_EQ(noLength->contentLength(), 14u);
}

TEST(HTTPRequestResponse, CharsetComesFromTheContentType) {
    struct Case {
        std::string contentType;
        std::uint64_t encoding;
    } cases[] = {
        {"application/json; charset=utf-8", UTF8StringEncoding},
        {"text/html", ISOLatin1StringEncoding},
        {"text/html; charset=klingon", ISOLatin1StringEncoding},
        {"text/plain; charset=GB18030; format=x", GB18030StringEncoding},
        {"text/plain;charset=\"utf-8\"", UTF8StringEncoding},
    };
    for (auto& c : cases) {
        std::string mime;
        std::uint64_t enc = 0;
        HTTPRequest::parseMimeType(&mime, &enc, c.contentType);
        // Zero means the parser settled on no encoding, and it is counted as Latin-1 here. The
        // rows with no charset or an unknown one therefore pass whether the parser leaves enc at
        // zero or sets Latin-1 itself.
        EXPECT_EQ(enc ? enc : static_cast<std::uint64_t>(ISOLatin1StringEncoding), c.encoding)
            << c.contentType;
    }
    std::string mime;
    // A null encoding pointer is accepted when only the type is wanted, and the blanks around the
    // type are trimmed.
    HTTPRequest::parseMimeType(&mime, nullptr, " text/html ");
    EXPECT_EQ(mime, "text/html");
    // A Latin-1 answer reads as the same characters in UTF-8.
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("caf\xe9", "text/plain"); });
    Recorder rec;
    auto req = startGet(server.url(), rec);
    ASSERT_TRUE(waitEnded(rec));
    // No charset was sent, so the byte e9 is read as Latin-1 and becomes the two UTF-8 bytes c3
    // a9.
    EXPECT_EQ(req->responseString().value_or(""), "caf\xc3\xa9");

    RawHTTPServer chinese([](const ReceivedRequest&) {
        return Reply::ok("\xca\xd5\xbf\xee", "text/plain; charset=GB18030");
    });
    Recorder zh;
    auto gb = startGet(chinese.url(), zh);
    ASSERT_TRUE(waitEnded(zh));
    // Four GB18030 bytes make two characters, which come back as six bytes of UTF-8; the source
    // file must therefore stay in UTF-8 for this literal to match.
    EXPECT_EQ(gb->responseString().value_or(""), "收款");
}

TEST(HTTPRequestResponse, KeepAliveRulesDecideConnectionReuse) {
    // HTTP/1.1 connections are reusable unless the head says otherwise, while HTTP/1.0 needs an
    // explicit keep-alive. A low max such as 5 rules out reuse, and its timeout of 15 is then not
    // taken over: the value stays at 60, as it does when no timeout is sent.
    struct Case {
        std::string extra;
        bool http10;
        bool reusable;
        double timeout;
    } cases[] = {
        {"", false, true, 60},
        {"Keep-Alive: timeout=15, max=5", false, false, 60},
        {"Keep-Alive: timeout=15, max=100", false, true, 15},
        {"Connection: close", false, false, 60},
        {"", true, false, 60},
        {"Connection: keep-alive", true, true, 60},
    };
    for (auto& c : cases) {
        RawHTTPServer server([&](const ReceivedRequest&) {
            std::string head = std::string(c.http10 ? "HTTP/1.0" : "HTTP/1.1") +
                               " 200 OK\r\nContent-Length: 2\r\n";
            if (!c.extra.empty()) head += c.extra + "\r\n";
            // The leading CRLF is the blank line that ends the head; "ok" is the two-byte body
            // that Content-Length announces. With a stated length, the end of the body does not
            // depend on the connection closing.
            return Reply::raw(head + "\r\nok");
        });
        Recorder rec;
        auto req = startGet(server.url(), rec);
        ASSERT_TRUE(waitEnded(rec));
        EXPECT_EQ(req->connectionCanBeReused(), c.reusable) << c.extra << c.http10;
        EXPECT_DOUBLE_EQ(req->persistentConnectionTimeoutSeconds(), c.timeout) << c.extra;
    }
}

// The requests run strictly one after another, because a connection can only be taken up again
// once the exchange before it has ended. The second server listens elsewhere, so its request must
// get a different connection record.
TEST(HTTPRequestResponse, SequentialGetsShareOneConnectionRecordAndSocket) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("k"); });
    RawHTTPServer other([](const ReceivedRequest&) { return Reply::ok("o"); });
    Recorder one, two, three;
    auto a = startGet(server.url("/1"), one);
    ASSERT_TRUE(waitEnded(one));
    auto b = startGet(server.url("/2"), two);
    ASSERT_TRUE(waitEnded(two));
    auto c = startGet(other.url("/3"), three);
    ASSERT_TRUE(waitEnded(three));
    EXPECT_EQ(a->connectionID(), b->connectionID());
    EXPECT_NE(a->connectionID(), c->connectionID());
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_NE(a->requestID(), b->requestID());
}

TEST(HTTPRequestResponse, CookiesAreStoredSentAndKeptOncePerIdentity) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        // The cookie b names no path, so it takes the default for /set, which is "/". That is why
        // it is also sent to /echo.
        if (r.target == "/set")
            return Reply::ok("", "", {"Set-Cookie: a=1; Path=/", "Set-Cookie: b=2"});
        if (r.target == "/again") return Reply::ok("", "", {"Set-Cookie: a=3; Path=/"});
        return Reply::ok(r.headers.count("Cookie") ? r.headers.at("Cookie") : "none");
    });
    Recorder s1, s2, s3;
    auto set = startGet(server.url("/set"), s1);
    ASSERT_TRUE(waitEnded(s1));
    EXPECT_EQ(set->responseCookies().size(), 2u);
    auto echo = startGet(server.url("/echo"), s2);
    ASSERT_TRUE(waitEnded(s2));
    EXPECT_EQ(text(echo->responseData()), "a=1; b=2");
    startGet(server.url("/again"), s3);
    ASSERT_TRUE(waitEnded(s3));
    auto session = HTTPRequest::sessionCookies();
    // A cookie is identified by name, domain and path. The a=3 from /again matches the stored a=1
    // in all three, so it replaces that entry and does not add a second one.
    EXPECT_EQ(std::count_if(session.begin(), session.end(), [](auto& c) { return c.name == "a"; }),
              1);
    // Empties the shared cookie storage as well, so no cookie from this test is sent by a later
    // one.
    HTTPRequest::clearSession();
    EXPECT_TRUE(cf::HTTPCookieStorage::shared().cookies().empty());
}

TEST(HTTPRequestResponse, BodyChunksGoToADataDelegateInsteadOfTheRequest) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok(std::string(50000, 'd')); });
    // Declaring one request overload here would hide the others inherited from Recorder; the using
    // declaration keeps them visible.
    struct Chunks : Recorder {
        std::size_t bytes = 0;
        using Recorder::request;
        bool respondsToDidReceiveData() const override { return true; }
        // Only the sum is kept, since how the 50000 bytes are split into chunks depends on how
        // they arrive.
        void request(HTTPRequest&, const ns::Data& d) override { bytes += d.size(); }
    } rec;
    auto req = HTTPRequest::requestWithURL(server.url());
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.bytes, 50000u);
    // Chunks handed to the delegate are not also collected in the request, so a caller that takes
    // them must keep what it needs.
    EXPECT_TRUE(req->rawResponseData().empty());
}

TEST(HTTPRequestResponse, DownloadsGoToTheDestinationFile) {
    const testsupport::TempDir dir("pos-dl");
    ASSERT_TRUE(dir.ok());
    std::string dest = dir.path() + "/out.bin";
    RawHTTPServer server([](const ReceivedRequest& r) {
        if (r.target == "/gz")
            return Reply::ok(gzipped("inflated to disk"), "text/plain", {"Content-Encoding: gzip"});
        return Reply::ok(std::string(400000, 'f'));
    });
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url("/plain"));
    req->setDownloadDestinationPath(dest);
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(std::filesystem::file_size(dest), 400000u);
    EXPECT_TRUE(req->rawResponseData().empty());

    Recorder gz;
    auto req2 = HTTPRequest::requestWithURL(server.url("/gz"));
    // Reuses the path that already holds the 400000-byte file. The comparison below is with the
    // entire content, so the 16 new bytes must replace the old file and not just overwrite its
    // beginning.
    req2->setDownloadDestinationPath(dest);
    req2->setDelegate(&gz);
    req2->startAsynchronous();
    ASSERT_TRUE(waitEnded(gz));
    std::ifstream in(dest);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "inflated to disk");
}

TEST(DataCodecs, CompressAndInflateRoundTripsInMemoryAndOnDisk) {
    // Empty input in memory yields no data, whereas the empty file in the loop below compresses
    // and inflates successfully.
    EXPECT_FALSE(DataCompressor::compressData({}, nullptr));
    http::ErrorPtr err;
    EXPECT_FALSE(DataDecompressor::uncompressData(ns::Data{'x', 'y', 'z'}, &err));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, CompressionError);
    // The -3 is zlib's Z_DATA_ERROR: "xyz" does not start with a valid header.
    EXPECT_EQ(err->localizedDescription, "Decompression of data failed with code -3");

    const testsupport::TempDir dir("pos-codec");
    ASSERT_TRUE(dir.ok());
    std::string src = dir.path() + "/src", gz = dir.path() + "/src.gz", back = dir.path() + "/back";
    // Sizes go from large to small while the same three paths are reused. An output file that was
    // not truncated would keep its earlier length, for example 524288 where 1000 is expected, and
    // fail the size check.
    for (std::size_t size : {std::size_t(262144 * 2), std::size_t(1000), std::size_t(0)}) {
        {
            // The inner block closes the stream before compression begins, so that all buffered
            // bytes are on disk by then.
            std::ofstream out(src, std::ios::binary);
            for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7 % 251));
        }
        ASSERT_TRUE(DataCompressor::compressDataFromFile(src, gz, nullptr)) << size;
        ASSERT_TRUE(DataDecompressor::uncompressDataFromFile(gz, back, nullptr)) << size;
        EXPECT_EQ(std::filesystem::file_size(back), size);
    }
    http::ErrorPtr missing;
    EXPECT_FALSE(DataCompressor::compressDataFromFile(dir.path() + "/nope", gz, &missing));
    EXPECT_EQ(missing->localizedDescription,
              "Compression of " + dir.path() + "/nope failed the file does not exist");
}

TEST(DataCodecs, ChunkedInflateKeepsStateAndABombIsRefused) {
    std::string plain(200000, 'p');
    std::string gz = gzipped(plain);
    DataDecompressor d;
    std::string out;
    // Feeding 7 bytes at a time splits even the 10-byte gzip header over two calls, so d has to
    // carry its state from one call to the next. The last slice may be shorter, hence the min.
    for (std::size_t i = 0; i < gz.size(); i += 7) {
        auto piece = d.uncompressBytes(reinterpret_cast<const std::uint8_t*>(gz.data()) + i,
                                       std::min<std::size_t>(7, gz.size() - i), nullptr);
        if (piece) out.append(piece->begin(), piece->end());
    }
    EXPECT_EQ(out, plain);

    std::uint64_t old = DataDecompressor::maximumInflatedLength();
    DataDecompressor::setMaximumInflatedLength(100000);
    http::ErrorPtr err;
    EXPECT_FALSE(DataDecompressor::uncompressData(ns::Data(gz.begin(), gz.end()), &err));
    EXPECT_TRUE(err);
    // The bound is static and would otherwise stay at 100000 for later tests. The checks above are
    // EXPECTs, which do not leave the test, so this line is reached even when one fails.
    DataDecompressor::setMaximumInflatedLength(old);
}

TEST(HTTPRequestResponse, ManyConcurrentRequestsEachGetTheirOwnAnswer) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        // The delay follows from the target's length: "/item/0" has 7 characters and waits 2 ms,
        // "/item/10" has 8 and waits 3 ms. Answers can thus end in a different order from the one
        // they were asked in.
        std::this_thread::sleep_for(std::chrono::milliseconds(r.target.size() % 5));
        return Reply::ok("answer for " + r.target);
    });
    std::vector<std::shared_ptr<HTTPRequest>> reqs;
    int ended = 0;
    for (int i = 0; i < 40; ++i) {
        auto r = HTTPRequest::requestWithURL(server.url("/item/" + std::to_string(i)));
        r->setCompletionBlock([&] { ++ended; });
        // Failures count as ended too, so one failed request does not hold the wait until its
        // timeout; it shows up in the body comparison instead.
        r->setFailedBlock([&] { ++ended; });
        r->startAsynchronous();
        reqs.push_back(r);
    }
    ASSERT_TRUE(waitFor([&] { return ended == 40; }, 20));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(text(reqs[i]->responseData()), "answer for /item/" + std::to_string(i));
    EXPECT_LE(server.connectionCount(), 8);  // connections are reused, at most 4 run at once
}

TEST(HTTPRequestResponse, ResumedDownloadsAskForTheRestAndAppend) {
    const std::string whole = "0123456789abcdefghij";
    RawHTTPServer server([&](const ReceivedRequest& r) {
        auto range = r.headers.find("Range");
        if (range == r.headers.end()) return Reply::ok(whole);
        // Skips the six characters of "bytes=". For "bytes=8-" stoul reads 8 and stops at the
        // dash, so the answer is the last 12 bytes with Content-Range "bytes 8-19/20".
        std::size_t from = std::stoul(range->second.substr(6));
        return Reply::ok(whole.substr(from), "text/plain",
                         {"Content-Range: bytes " + std::to_string(from) + "-19/20"}, 206,
                         "Partial Content");
    });
    const testsupport::TempDir dir("pos-resume");
    ASSERT_TRUE(dir.ok());
    std::string partial = dir.path() + "/partial", dest = dir.path() + "/done";
    // The temporary stream is destroyed at the end of this statement, which closes the file with
    // its 8 bytes before the request looks at it.
    std::ofstream(partial, std::ios::binary) << whole.substr(0, 8);
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url("/file"));
    req->setDownloadDestinationPath(dest);
    req->setTemporaryFileDownloadPath(partial);
    req->setAllowResumeForFileDownloads(true);
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.finished, 1);
    // The offset comes from the size of the partial file: 8 bytes are there, so the request asks
    // from byte 8 on.
    EXPECT_EQ(server.requests().at(0).headers["Range"], "bytes=8-");
    std::ifstream in(dest);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, whole);
    // This is the amount found on disk before the transfer, not the final size of 20.
    EXPECT_EQ(req->partialDownloadSize(), 8u);
}

namespace {
// The in-memory inflate bound, lowered for a test and put back after it.
struct InflateBound {
    // The old bound is read in the initializer list, before the body overwrites it.
    explicit InflateBound(std::uint64_t bytes) : old(DataDecompressor::maximumInflatedLength()) {
        DataDecompressor::setMaximumInflatedLength(bytes);
    }
    // Runs on every way out of the scope, including the early return of a failed ASSERT.
    ~InflateBound() { DataDecompressor::setMaximumInflatedLength(old); }
    std::uint64_t old;
};
}  // namespace

// A small gzip answer of a high ratio: kept in memory it may inflate only to the bound and
// fails beyond it saying so; bound for a file it goes there whole, a step at a time.
TEST(HTTPRequestResponse, AHighRatioAnswerIsBoundedInMemoryAndGoesWholeToAFile) {
    const std::size_t inflated = 4 * 1024 * 1024;
    const std::string bomb = gzipped(std::string(inflated, '\0'));
    // Makes sure that the received size is far below the bound, so that only the inflated size can
    // exceed it.
    ASSERT_LT(bomb.size(), 10000u);
    InflateBound bound(1024 * 1024);
    const std::string tooLarge =
        "Decompression of data failed: it inflates to more than 1048576 bytes";
    RawHTTPServer server([&](const ReceivedRequest&) {
        return Reply::ok(bomb, "application/json", {"Content-Encoding: gzip"});
    });
    const testsupport::TempDir dir("pos-bomb");
    ASSERT_TRUE(dir.ok());
    struct Case {
        const char* name;
        bool toFile;
        bool inflateWhileReading;
    } cases[] = {
        {"memory, inflated when asked for", false, false},
        {"memory, inflated while reading", false, true},
        {"file, inflated at the end", true, false},
        {"file, inflated while reading", true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dest = dir / "answer";
        // An earlier file case leaves its result at this path; without the removal it could
        // satisfy the size check of the next one. Removing a file that does not exist is not an
        // error.
        std::filesystem::remove(dest);
        Recorder rec;
        auto req = HTTPRequest::requestWithURL(server.url("/bomb"));
        req->setShouldWaitToInflateCompressedResponses(!c.inflateWhileReading);
        if (c.toFile) req->setDownloadDestinationPath(dest);
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec));
        // Gives a late second callback time to arrive, so the counts below would reveal it.
        settle(0.05);
        if (c.toFile) {
            EXPECT_EQ(rec.finished, 1);
            EXPECT_EQ(std::filesystem::file_size(dest), inflated);
        } else if (c.inflateWhileReading) {
            // When inflating is part of reading, passing the bound fails the request itself,
            // unlike the case below where nothing is inflated until the body is asked for.
            EXPECT_EQ(rec.failed, 1);
            EXPECT_EQ(rec.failCode, CompressionError);
            EXPECT_EQ(rec.failMessage, tooLarge);
        } else {
            // As for any body that does not inflate: the exchange itself went well.
            EXPECT_EQ(rec.finished, 1);
            EXPECT_FALSE(req->responseData());
            http::ErrorPtr err;
            // responseData gives no reason for its empty result, so the raw bytes are inflated
            // again here to obtain the error.
            EXPECT_FALSE(DataDecompressor::uncompressData(req->rawResponseData(), &err));
            ASSERT_TRUE(err);
            EXPECT_EQ(err->localizedDescription, tooLarge);
        }
    }
}

TEST(HTTPRequestResponse, AFailedDownloadLeavesNothingAtItsDestination) {
    std::string plain;
    for (int i = 0; i < 600000; ++i) plain += static_cast<char>('a' + i * 7 % 26);
    std::string corrupt = gzipped(plain);
    // XOR with a nonzero value changes each of the 64 bytes. The first half of the stream remains
    // valid, so inflating can begin and produce output before it fails.
    for (std::size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 64; ++i) corrupt[i] ^= 0x5a;
    RawHTTPServer server([&](const ReceivedRequest&) {
        return Reply::ok(corrupt, "application/octet-stream", {"Content-Encoding: gzip"});
    });
    const testsupport::TempDir dir("pos-dlfail");
    ASSERT_TRUE(dir.ok());
    for (bool whileReading : {false, true}) {
        SCOPED_TRACE(whileReading ? "inflated while reading" : "inflated at the end");
        const std::string dest = dir / "out.bin";
        Recorder rec;
        auto req = HTTPRequest::requestWithURL(server.url("/file"));
        req->setShouldWaitToInflateCompressedResponses(!whileReading);
        req->setDownloadDestinationPath(dest);
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec));
        settle(0.05);
        EXPECT_EQ(rec.failed, 1);
        EXPECT_EQ(rec.failCode, CompressionError);
        // The destination is never created in either mode, which is also why the second round
        // needs no clean-up first.
        EXPECT_FALSE(std::filesystem::exists(dest));
    }
}

TEST(DataCodecs, InflatingIntoASinkGoesInBoundedPiecesWithoutALimit) {
    const std::size_t inflated = 8 * 1024 * 1024;
    const std::string gz = gzipped(std::string(inflated, 'z'));
    InflateBound bound(1024);  // the in-memory bound has no say here
    DataDecompressor d;
    std::size_t total = 0, largest = 0;
    // One call takes the whole compressed input and hands the output to the sink in pieces. With
    // none above 262144 bytes, the 8 MiB arrive in at least 32 of them.
    ASSERT_TRUE(d.uncompressBytesInto(
        reinterpret_cast<const std::uint8_t*>(gz.data()), gz.size(),
        [&](const std::uint8_t*, std::size_t n) {
            total += n;
            largest = std::max(largest, n);
            return true;
        },
        nullptr));
    EXPECT_EQ(total, inflated);
    EXPECT_LE(largest, 262144u);
}

// The head's fields are found in any letter case and repeated ones are joined, on each hop of
// a redirect; the headers report carries the same fields the request then answers with.
TEST(HTTPRequestResponse, HeadFieldsAreFoundInAnyCaseAndRepeatedOnesJoinOnEveryHop) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        if (r.target == "/first")
            return Reply::raw(
                "HTTP/1.1 302 Found\r\nlocation: /second\r\nX-Hop: first\r\ncontent-length: "
                "0\r\n\r\n");
        return Reply::raw(
            "HTTP/1.1 200 OK\r\ncontent-type: text/plain; charset=utf-8\r\nX-Dup: one\r\n"
            "Set-Cookie: a=1; Path=/\r\nx-dup: two\r\nset-cookie: b=2; Path=/\r\n"
            "CONTENT-LENGTH: 5\r\n\r\nhello");
    });
    Recorder rec;
    auto req = HTTPRequest::requestWithURL(server.url("/first"));
    // With persistence off, the request still lists both cookies in responseCookies, as checked
    // below.
    req->setUseCookiePersistence(false);
    std::vector<cf::HeaderFields> reported;
    req->setHeadersReceivedBlock([&](const cf::HeaderFields& h) { reported.push_back(h); });
    req->setDelegate(&rec);
    req->startAsynchronous();
    ASSERT_TRUE(waitEnded(rec));
    ASSERT_EQ(rec.finished, 1);
    EXPECT_EQ(req->url(), server.url("/second"));
    EXPECT_EQ(req->responseStatusCode(), 200);
    const auto& h = req->responseHeaders();
    // Location and X-Hop came only with the redirect; the final head must not inherit fields from
    // the hop before it.
    EXPECT_EQ(h.count("Location"), 0u);
    EXPECT_EQ(h.count("x-hop"), 0u);
    for (const char* name : {"X-Dup", "x-dup", "X-DUP"}) {
        ASSERT_EQ(h.count(name), 1u) << name;
        EXPECT_EQ(h.find(name)->second, "one, two") << name;
    }
    EXPECT_EQ(h.find("Content-Length")->second, "5");
    EXPECT_EQ(req->contentLength(), 5u);
    EXPECT_EQ(req->responseEncoding(), UTF8StringEncoding);
    EXPECT_EQ(text(req->responseData()), "hello");
    // Set-Cookie is repeated in differing case like X-Dup, but must still yield two separate
    // cookies in the order sent.
    ASSERT_EQ(req->responseCookies().size(), 2u);
    EXPECT_EQ(req->responseCookies()[0].name, "a");
    EXPECT_EQ(req->responseCookies()[1].name, "b");
    // The block runs once per hop, the redirect included, so the first report still shows the
    // fields that the final head lacks.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].find("LOCATION")->second, "/second");
    EXPECT_EQ(reported[0].find("x-HOP")->second, "first");
    EXPECT_EQ(reported[1], h);
}

// A request nobody asked for its head while it ran (only a completion block): the fields
// asked for afterwards are the whole head, with repeats joined, and the head's own fields
// still steered the request (length, character set, keep-alive).
TEST(HTTPRequestResponse, HeadAskedForOnlyAfterTheEndHoldsEveryField) {
    RawHTTPServer server([](const ReceivedRequest&) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n";
        for (int i = 0; i < 20; ++i) head += "X-Many-" + std::to_string(i) + ": v\r\n";
        return Reply::raw(head + "x-many-3: w\r\nKeep-Alive: timeout=7, max=50\r\n" +
                          "Content-Length: 5\r\n\r\nhello");
    });
    auto req = HTTPRequest::requestWithURL(server.url("/only-after"));
    bool done = false;
    req->setCompletionBlock([&] { done = true; });
    req->setFailedBlock([&] { done = true; });
    req->startAsynchronous();
    ASSERT_TRUE(waitFor([&] { return done; }));
    // Both blocks set done, so only the error tells success from failure.
    ASSERT_FALSE(req->error());
    EXPECT_EQ(text(req->responseData()), "hello");
    EXPECT_EQ(req->contentLength(), 5u);
    EXPECT_EQ(req->responseEncoding(), UTF8StringEncoding);
    EXPECT_TRUE(req->connectionCanBeReused());
    EXPECT_EQ(req->persistentConnectionTimeoutSeconds(), 7.0);
    const auto& h = req->responseHeaders();
    // Twenty X-Many fields plus Content-Type, Keep-Alive and Content-Length make 23; the repeated
    // x-many-3 joins the existing entry and adds none.
    EXPECT_EQ(h.size(), 23u);
    EXPECT_EQ(h.find("x-MANY-3")->second, "v, w");
    EXPECT_EQ(h.find("X-Many-19")->second, "v");
    EXPECT_EQ(h.find("keep-alive")->second, "timeout=7, max=50");
    // Asking again returns the same object, so a reference taken earlier still refers to the
    // current fields.
    EXPECT_EQ(&req->responseHeaders(), &h);
}
