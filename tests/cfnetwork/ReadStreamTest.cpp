#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "platform/cfnetwork/ReadStream.h"
#include "tests/cfnetwork/TestLoop.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/http/ClosedPort.h"
#include "tests/support/http/RawHTTPServer.h"
#include "tests/support/http/TLSTestServer.h"

using namespace testsupport;

namespace {

struct Exchange {
    std::string body;
    std::vector<int> events;
    std::shared_ptr<cf::HTTPMessage> head;
    bool ended = false;
    std::optional<cf::StreamError> error;
};

Exchange run(TestLoop& loop, const std::shared_ptr<cf::ReadStream>& stream) {
    Exchange x;
    stream->setClient(26, [&](int event) {
        x.events.push_back(event);
        if (event == cf::kStreamEventHasBytesAvailable) {
            std::uint8_t buf[4096];
            long n = stream->read(buf, sizeof buf);
            if (n > 0) x.body.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
        } else {
            x.ended = true;
            x.error = stream->copyError();
        }
    });
    stream->scheduleWithRunLoop(loop.scheduler());
    EXPECT_TRUE(stream->open());
    EXPECT_TRUE(loop.runUntil([&] { return x.ended; }));
    x.head = stream->copyResponseHeader();
    return x;
}

}  // namespace

TEST(ReadStream, GetSendsOnlyTheMessageFieldsAndYieldsHeadAndBody) {
    RawHTTPServer server([](const ReceivedRequest&) {
        return Reply::ok("hello world", "text/plain", {"Set-Cookie: a=1", "Set-Cookie: b=2"});
    });
    auto msg = cf::HTTPMessage::createRequest("GET", server.url("/x?y=1"), cf::kHTTPVersion1_1);
    msg->setHeaderFieldValue("X-Test", "yes");
    TestLoop loop;
    auto stream = cf::ReadStream::createForHTTPRequest(msg);
    auto x = run(loop, stream);
    ASSERT_FALSE(x.error);
    EXPECT_EQ(x.body, "hello world");
    ASSERT_TRUE(x.head && x.head->isHeaderComplete());
    EXPECT_EQ(x.head->responseStatusCode(), 200);
    EXPECT_EQ(x.head->responseStatusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(x.head->headerFieldValue("content-length"), "11");
    EXPECT_EQ(x.head->setCookieValues(), (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(x.events.back(), cf::kStreamEventEndEncountered);
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/x?y=1");
    EXPECT_EQ(seen.headers["X-Test"], "yes");
    EXPECT_EQ(seen.headers.count("Accept"), 0u);
    EXPECT_EQ(seen.headers.count("Expect"), 0u);
    EXPECT_EQ(seen.headers.count("Accept-Encoding"), 0u);
}

TEST(ReadStream, PostStreamsTheBodyAndCountsBytesWritten) {
    RawHTTPServer server(
        [](const ReceivedRequest& r) { return Reply::ok("got " + std::to_string(r.body.size())); });
    auto msg = cf::HTTPMessage::createRequest("POST", server.url("/p"), cf::kHTTPVersion1_1);
    auto data = std::make_shared<std::vector<std::uint8_t>>(300000, 'z');
    msg->setHeaderFieldValue("Content-Length", std::to_string(data->size()));
    TestLoop loop;
    auto stream = cf::ReadStream::createForHTTPRequest(msg, cf::InputStream::withData(data));
    auto x = run(loop, stream);
    ASSERT_FALSE(x.error);
    EXPECT_EQ(x.body, "got 300000");
    EXPECT_EQ(stream->requestBytesWrittenCount(), 300000u);
    EXPECT_EQ(server.requests().at(0).body, std::string(300000, 'z'));
}

TEST(ReadStream, ChunkedAnswerIsDechunkedButNotDecoded) {
    RawHTTPServer server([](const ReceivedRequest&) {
        return Reply::raw(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n\r\n"
            "3\r\nabc\r\n4\r\ndefg\r\n0\r\n\r\n");
    });
    TestLoop loop;
    auto stream = cf::ReadStream::createForHTTPRequest(
        cf::HTTPMessage::createRequest("GET", server.url(), cf::kHTTPVersion1_1));
    auto x = run(loop, stream);
    ASSERT_FALSE(x.error);
    EXPECT_EQ(x.body, "abcdefg");
    EXPECT_EQ(x.head->headerFieldValue("Content-Encoding"), "gzip");
}

TEST(ReadStream, FailuresMapToPlatformErrorDomains) {
    const testsupport::ClosedPort refusing;
    const int port = refusing.port();
    TestLoop loop;
    auto refused = run(
        loop, cf::ReadStream::createForHTTPRequest(cf::HTTPMessage::createRequest(
                  "GET", "http://127.0.0.1:" + std::to_string(port) + "/", cf::kHTTPVersion1_1)));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->domain, cf::kErrorDomainPOSIX);
    EXPECT_EQ(refused.error->code, 61);

    RawHTTPServer dropper([](const ReceivedRequest&) {
        return Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part",
                          Reply::After::Close);
    });
    auto dropped = run(loop, cf::ReadStream::createForHTTPRequest(cf::HTTPMessage::createRequest(
                                 "GET", dropper.url(), cf::kHTTPVersion1_1)));
    // Cut short once the answer began: not a lost connection, which invites sending again.
    ASSERT_TRUE(dropped.error);
    EXPECT_EQ(dropped.error->domain, cf::kErrorDomainCFNetwork);
    EXPECT_EQ(dropped.error->code, cf::kErrorHTTPConnectionLost);
    EXPECT_EQ(dropped.body, "only part");

    RawHTTPServer silent(
        [](const ReceivedRequest&) { return Reply::raw("", Reply::After::Close); });
    auto lost = run(loop, cf::ReadStream::createForHTTPRequest(cf::HTTPMessage::createRequest(
                              "GET", silent.url(), cf::kHTTPVersion1_1)));
    ASSERT_TRUE(lost.error);
    EXPECT_EQ(lost.error->domain, cf::kErrorDomainCFNetwork);
    EXPECT_EQ(lost.error->code, cf::kErrorNetworkConnectionLost);

    RawHTTPServer bigLine([](const ReceivedRequest&) {
        return Reply::raw("HTTP/1.1 200 OK\r\nX-Big: " + std::string(1 << 20, 'a') + "\r\n\r\n",
                          Reply::After::Close);
    });
    auto big = run(loop, cf::ReadStream::createForHTTPRequest(cf::HTTPMessage::createRequest(
                             "GET", bigLine.url(), cf::kHTTPVersion1_1)));
    ASSERT_TRUE(big.error);
    EXPECT_EQ(big.error->code, cf::kErrorHTTPParseFailure);
    EXPECT_EQ(big.error->description,
              "the response header is too large (a header line over 100 KB)");
}

TEST(ReadStream, MessagesNeedAnHttpUrl) {
    EXPECT_EQ(cf::HTTPMessage::createRequest("GET", "not a url", cf::kHTTPVersion1_1), nullptr);
    EXPECT_EQ(cf::HTTPMessage::createRequest("GET", "ftp://host/x", cf::kHTTPVersion1_1), nullptr);
    EXPECT_NE(cf::HTTPMessage::createRequest("GET", "HTTPS://host/x", cf::kHTTPVersion1_0),
              nullptr);
}

namespace {

// A body that never ends and tells who read it and who closed it.
class WatchedBody : public cf::InputStream {
  public:
    bool open() override { return true; }
    void close() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++closes;
        closer = std::this_thread::get_id();
        cv.notify_all();
    }
    long read(std::uint8_t* buffer, std::size_t maxLength) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (closes) readAfterClose = true;
        reader = std::this_thread::get_id();
        ++reads;
        cv.notify_all();
        std::size_t n = std::min<std::size_t>(maxLength, 1024);
        std::fill_n(buffer, n, 'b');
        return static_cast<long>(n);
    }
    bool hasBytesAvailable() const override { return true; }
    Status streamStatus() const override { return Status::Open; }

    std::mutex mutex;
    std::condition_variable cv;
    int closes = 0, reads = 0;
    bool readAfterClose = false;
    std::thread::id reader, closer;
};

}  // namespace

TEST(ReadStream, AClosedUploadClosesItsBodyOnceOnTheTransferThreadAfterTheLastRead) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("late"); });
    auto msg = cf::HTTPMessage::createRequest("PUT", server.url("/up"), cf::kHTTPVersion1_1);
    msg->setHeaderFieldValue("Content-Length", "1000000000");
    auto body = std::make_shared<WatchedBody>();
    TestLoop loop;
    auto stream = cf::ReadStream::createForHTTPRequest(msg, body);
    stream->setClient(26, [](int) {});
    stream->scheduleWithRunLoop(loop.scheduler());
    ASSERT_TRUE(stream->open());
    std::unique_lock<std::mutex> lock(body->mutex);
    ASSERT_TRUE(body->cv.wait_for(lock, std::chrono::seconds(10), [&] { return body->reads > 3; }));
    lock.unlock();
    stream->close();
    stream.reset();
    lock.lock();
    ASSERT_TRUE(
        body->cv.wait_for(lock, std::chrono::seconds(10), [&] { return body->closes > 0; }));
    EXPECT_EQ(body->closes, 1);
    EXPECT_FALSE(body->readAfterClose);
    EXPECT_EQ(body->closer, body->reader);
    EXPECT_NE(body->closer, std::this_thread::get_id());
}

TEST(ReadStream, EachTransportFailureLogsItsRealCauseWithoutSecrets) {
    const testsupport::ClosedPort refusing;
    const std::string closedPort = std::to_string(refusing.port());
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    TLSTestServer tls(certs, [](const TLSTestServer::Seen&) { return TLSReply{}; });
    ASSERT_TRUE(tls.ok());
    std::string tlsPort = std::to_string(tls.port());
    struct Case {
        const char* name;
        std::string url, caFile, cause;
    };
    for (const Case& c :
         {Case{"host down", "http://joe:secret@127.0.0.1:" + closedPort + "/private?token=t0k", "",
               "Couldn't connect to server"},
          Case{"certificate refused", "https://127.0.0.1:" + tlsPort + "/private?token=t0k", "",
               "SSL certificate problem: unable to get local issuer certificate"},
          Case{"CA file missing", "https://127.0.0.1:" + tlsPort + "/private?token=t0k",
               "/nonexistent/ca.pem", "CA file /nonexistent/ca.pem"}}) {
        SCOPED_TRACE(c.name);
        auto stream = cf::ReadStream::createForHTTPRequest(
            cf::HTTPMessage::createRequest("GET", c.url, cf::kHTTPVersion1_1));
        cf::SSLSettings ssl;
        ssl.caFile = c.caFile;
        stream->setSSLSettings(ssl);
        TestLoop loop;
        testing::internal::CaptureStderr();
        auto x = run(loop, stream);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(x.error);
        EXPECT_NE(log.find("network: GET " + c.url.substr(0, c.url.find(':')) + "://"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.cause), std::string::npos) << log;
        for (const char* secret : {"secret", "joe", "token", "private"})
            EXPECT_EQ(log.find(secret), std::string::npos) << log;
    }
}

namespace {
// A body read from text: of unknown length (the one kind that goes chunked) or of known length;
// it yields at most `piece` bytes a read (as a paced upload does), or fails its first read.
class TextBody : public cf::InputStream {
  public:
    TextBody(std::string text, bool measured, std::size_t piece = SIZE_MAX, bool fails = false)
        : text_(std::move(text)), measured_(measured), piece_(piece), fails_(fails) {}
    bool open() override { return true; }
    void close() override {}
    long read(std::uint8_t* buffer, std::size_t maxLength) override {
        if (fails_) return -1;
        std::size_t n = std::min({maxLength, piece_, text_.size() - offset_});
        std::copy_n(text_.data() + offset_, n, buffer);
        offset_ += n;
        return static_cast<long>(n);
    }
    bool hasBytesAvailable() const override { return offset_ < text_.size(); }
    Status streamStatus() const override { return Status::Open; }
    std::optional<std::uint64_t> length() const override {
        if (!measured_) return std::nullopt;
        return text_.size();
    }

  private:
    std::string text_;
    bool measured_;
    std::size_t piece_, offset_ = 0;
    bool fails_;
};
}  // namespace

TEST(ReadStream, ABodyOfKnownLengthGoesWithItsLengthAndOnlyAnUnmeasuredOneIsChunked) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("ok"); });
    const testsupport::TempDir dir("pos-body");
    ASSERT_TRUE(dir.ok());
    const std::string file = dir / "body";
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("from a file", f);
        std::fclose(f);
    }
    const std::string text = "k=v&&q=1";
    struct Case {
        const char* name;
        std::shared_ptr<cf::InputStream> body;
        std::string sent;
        bool chunked;
    } cases[] = {
        {"bytes in memory",
         cf::InputStream::withData(
             std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end())),
         text, false},
        {"a file", cf::InputStream::withFileAtPath(file), "from a file", false},
        {"unknown length", std::make_shared<TextBody>("streamed", false), "streamed", true},
    };
    TestLoop loop;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No "Content-Length" on the message: the stream takes it from the body.
        auto msg = cf::HTTPMessage::createRequest("POST", server.url("/p"), cf::kHTTPVersion1_1);
        auto x = run(loop, cf::ReadStream::createForHTTPRequest(msg, c.body));
        ASSERT_FALSE(x.error);
        auto seen = server.requests().back();
        EXPECT_EQ(seen.body, c.sent);
        EXPECT_EQ(seen.headers.count("Transfer-Encoding"), c.chunked ? 1u : 0u);
        if (c.chunked) {
            EXPECT_EQ(seen.headers.count("Content-Length"), 0u);
        } else {
            EXPECT_EQ(seen.headers["Content-Length"], std::to_string(c.sent.size()));
        }
    }
}

namespace {
// The names of the fields a request carried, lower case, in order.
std::string fieldNames(const ReceivedRequest& r) {
    std::string names;
    for (auto& [name, value] : r.headers) names += (names.empty() ? "" : ",") + cf::lowercase(name);
    return names;
}
}  // namespace

// One exchange after another through the same kept easy handle: each goes out as its own
// message says, with nothing left over from the one before it.
TEST(ReadStream, AKeptHandleCarriesNothingOfTheExchangeBeforeIntoTheNext) {
    RawHTTPServer origin([](const ReceivedRequest& r) {
        if (r.method == "HEAD") return Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n");
        return Reply::ok("r:" + r.method + " " + r.target);
    });
    RawHTTPServer proxy([](const ReceivedRequest& r) { return Reply::ok("p:" + r.target); });
    enum class Route { Direct, Proxy, Credentials };  // credentials: in the URL
    // Each request line is sent, and seen by the origin unless it goes through the proxy, with
    // exactly the fields named.
    struct Case {
        std::string request, body;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string names;
        Route route = Route::Direct;
    } cases[] = {
        {"POST /form HTTP/1.1", "a=1&b=2", {{"X-A", "1"}}, "content-length,host,x-a"},
        {"GET /after-post HTTP/1.1", "", {}, "host"},
        {"HEAD /head HTTP/1.1", "", {{"X-A", "2"}}, "host,x-a"},
        {"GET /after-head HTTP/1.1", "", {{"X-A", "2"}}, "host,x-a"},
        {"DELETE /custom HTTP/1.1", "", {}, "host"},
        {"GET /after-custom HTTP/1.1", "", {}, "host"},
        {"PUT /put HTTP/1.1", "xyz", {}, "content-length,host"},
        {"POST /empty HTTP/1.1", "", {}, "content-length,host"},
        {"GET /proxied HTTP/1.1", "", {{"Proxy-Authorization", "Basic cA=="}}, "", Route::Proxy},
        {"GET /direct HTTP/1.1", "", {}, "host"},
        {"GET /private HTTP/1.1", "", {}, "authorization,host", Route::Credentials},
        {"GET /public HTTP/1.1", "", {}, "host"},
        {"GET /old HTTP/1.0", "", {}, "host"},
        {"GET /new HTTP/1.1", "", {}, "host"},
        {"GET /new HTTP/1.1", "", {{"X-A", "3"}}, "host,x-a"},  // the same URL again
        {"GET /q?a=1&b=%20 HTTP/1.1", "", {}, "host"},
    };
    TestLoop loop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::string method = c.request.substr(0, c.request.find(' '));
        const std::string path =
            c.request.substr(method.size() + 1, c.request.rfind(' ') - method.size() - 1);
        const std::string version = c.request.substr(c.request.rfind(' ') + 1);
        const std::size_t originSeen = origin.requestCount(), proxySeen = proxy.requestCount();
        std::string url = origin.url(path);
        if (c.route == Route::Credentials) url.insert(url.find("//") + 2, "joe:secret@");
        auto msg = cf::HTTPMessage::createRequest(method, url, version);
        for (auto& [name, value] : c.fields) msg->setHeaderFieldValue(name, value);
        std::shared_ptr<cf::InputStream> body;
        if (!c.body.empty())
            body = cf::InputStream::withData(
                std::make_shared<std::vector<std::uint8_t>>(c.body.begin(), c.body.end()));
        auto stream = cf::ReadStream::createForHTTPRequest(msg, body);
        if (c.route == Route::Proxy) stream->setHTTPProxy("127.0.0.1", proxy.port());
        auto x = run(loop, stream);
        stream->close();  // the handle goes back for the next exchange
        ASSERT_FALSE(x.error) << x.error->description;
        if (c.route == Route::Proxy) {
            ASSERT_EQ(proxy.requestCount(), proxySeen + 1);
            EXPECT_EQ(origin.requestCount(), originSeen);
            auto seen = proxy.requests().back();
            EXPECT_EQ(seen.target, url);
            EXPECT_EQ(seen.headers["Proxy-Authorization"], "Basic cA==");
            EXPECT_EQ(x.body, "p:" + url);
            continue;
        }
        ASSERT_EQ(origin.requestCount(), originSeen + 1);
        EXPECT_EQ(proxy.requestCount(), proxySeen);
        auto seen = origin.requests().back();
        EXPECT_EQ(seen.rawHead.substr(0, seen.rawHead.find("\r\n")), c.request);
        EXPECT_EQ(fieldNames(seen), c.names);
        EXPECT_EQ(seen.body, c.body);
        if (c.names.find("content-length") != std::string::npos) {
            EXPECT_EQ(seen.headers["Content-Length"], std::to_string(c.body.size()));
        }
        for (auto& [name, value] : c.fields) EXPECT_EQ(seen.headers[name], value);
        EXPECT_EQ(x.body, method == "HEAD" ? "" : "r:" + method + " " + path);
    }
}

// Whether a connection may be kept belongs to each exchange: one that forbids it opens its own
// and closes it, and the next ones go back to the pooled connection.
TEST(ReadStream, AKeptHandleForbidsReuseOnlyForTheExchangeThatAsks) {
    RawHTTPServer server([](const ReceivedRequest& r) { return Reply::ok(r.target); });
    TestLoop loop;
    std::vector<int> connections;
    for (bool persistent : {true, false, true, true}) {
        auto stream = cf::ReadStream::createForHTTPRequest(
            cf::HTTPMessage::createRequest("GET", server.url("/c"), cf::kHTTPVersion1_1));
        stream->setAttemptPersistentConnection(persistent);
        auto x = run(loop, stream);
        stream->close();
        ASSERT_FALSE(x.error);
        connections.push_back(server.requests().back().connection);
    }
    EXPECT_NE(connections[1], connections[0]);
    EXPECT_EQ(connections[2], connections[0]);
    EXPECT_EQ(connections[3], connections[0]);
}

// A certificate authority given to one exchange is not trusted by the next one on the handle.
TEST(ReadStream, AKeptHandleTrustsACertificateAuthorityOnlyForTheExchangeThatGivesIt) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok());
    TLSTestServer tls(certs, [](const TLSTestServer::Seen&) { return TLSReply{200, "secure"}; });
    ASSERT_TRUE(tls.ok());
    TestLoop loop;
    for (bool trusted : {true, false, true}) {
        SCOPED_TRACE(trusted ? "with the test authority" : "without it");
        auto stream = cf::ReadStream::createForHTTPRequest(
            cf::HTTPMessage::createRequest("GET", tls.url("/s"), cf::kHTTPVersion1_1));
        cf::SSLSettings ssl;
        if (trusted) ssl.caFile = certs.caFile();
        stream->setSSLSettings(ssl);
        testing::internal::CaptureStderr();
        auto x = run(loop, stream);
        testing::internal::GetCapturedStderr();
        stream->close();
        if (trusted) {
            ASSERT_FALSE(x.error) << x.error->description;
            EXPECT_EQ(x.body, "secure");
        } else {
            ASSERT_TRUE(x.error);
            EXPECT_EQ(x.error->domain, cf::kErrorDomainOSStatus);
            EXPECT_EQ(x.error->code, -9807);
        }
    }
}

// A small body the stream can read whole goes out with the request's head, in one segment; one that
// comes in pieces, or is too large for that, still arrives whole and in order; one that cannot be
// read fails the exchange for that reason. Every byte that went is counted as written.
TEST(ReadStream, ASmallBodyGoesWithItsHeadAndEveryBodyArrivesWhole) {
    RawHTTPServer server(
        [](const ReceivedRequest& r) { return Reply::ok("got " + std::to_string(r.body.size())); });
    auto text = [](std::size_t size) {
        std::string t(size, '\0');
        for (std::size_t i = 0; i < size; ++i) t[i] = static_cast<char>('a' + i % 26);
        return t;
    };
    auto inMemory = [](const std::string& t) {
        return cf::InputStream::withData(
            std::make_shared<std::vector<std::uint8_t>>(t.begin(), t.end()));
    };
    const std::string form = text(2048), large = text(200000), paced = text(3000);
    struct Case {
        const char* name;
        std::shared_ptr<cf::InputStream> body;
        std::string sent;  // what the server gets ("" when the exchange fails)
        bool withHead;
    } cases[] = {
        {"a form in memory", inMemory(form), form, true},
        {"a body too large to go with the head", inMemory(large), large, false},
        {"a body that comes in pieces", std::make_shared<TextBody>(paced, true, 700), paced, false},
        {"a body that cannot be read", std::make_shared<TextBody>(paced, true, 700, true), "",
         false},
    };
    TestLoop loop;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t seenBefore = server.requestCount();
        auto msg = cf::HTTPMessage::createRequest("POST", server.url("/p"), cf::kHTTPVersion1_1);
        auto stream = cf::ReadStream::createForHTTPRequest(msg, c.body);
        testing::internal::CaptureStderr();
        auto x = run(loop, stream);
        testing::internal::GetCapturedStderr();
        stream->close();
        if (c.sent.empty()) {
            ASSERT_TRUE(x.error);
            EXPECT_EQ(x.error->description, "the request body could not be read");
            EXPECT_EQ(stream->requestBytesWrittenCount(), 0u);
            continue;
        }
        ASSERT_FALSE(x.error) << x.error->description;
        EXPECT_EQ(x.body, "got " + std::to_string(c.sent.size()));
        EXPECT_EQ(stream->requestBytesWrittenCount(), c.sent.size());
        ASSERT_EQ(server.requestCount(), seenBefore + 1);
        auto seen = server.requests().back();
        EXPECT_TRUE(seen.body == c.sent);
        if (c.withHead) {
            EXPECT_EQ(seen.dataSegments, 1u);
        }
    }
}

// A reader that takes less than arrives: the stream holds many blocks at once, pauses the
// connection at its limit and drains its blocks in order as they are read.
TEST(ReadStream, ALargeBodyReadInSmallPiecesArrivesWholeAndInOrder) {
    std::string sent(3 * 1024 * 1024 + 5, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>('a' + i % 23 + i / 65536 % 3);
    RawHTTPServer server([&sent](const ReceivedRequest&) { return Reply::ok(sent); });
    TestLoop loop;
    auto stream = cf::ReadStream::createForHTTPRequest(
        cf::HTTPMessage::createRequest("GET", server.url("/big"), cf::kHTTPVersion1_1));
    std::string got;
    bool ended = false;
    stream->setClient(26, [&](int event) {
        if (event != cf::kStreamEventHasBytesAvailable) {
            ended = true;
            return;
        }
        std::uint8_t buf[5000];
        long n = stream->read(buf, sizeof buf);
        if (n > 0) got.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
    });
    stream->scheduleWithRunLoop(loop.scheduler());
    ASSERT_TRUE(stream->open());
    ASSERT_TRUE(loop.runUntil([&] { return ended; }, 60));
    EXPECT_FALSE(stream->copyError());
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent);
}

// The head the stream yields is the final one, whole, and nothing after it; a head cut off
// midway is there as far as it came, with the failure.
TEST(ReadStream, TheResponseHeadIsTheFinalOneAndACutOffHeadIsKeptAsFarAsItCame) {
    struct Case {
        const char* name;
        std::string reply;
        bool complete;
        std::string body;
    } cases[] = {
        {"an interim answer first",
         "HTTP/1.1 100 Continue\r\nX-B: interim\r\n\r\n"
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-A: 1\r\n\r\nok",
         true, "ok"},
        {"a trailer after a chunked body",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-A: 1\r\n\r\n"
         "2\r\nok\r\n0\r\nX-B: trailer\r\n\r\n",
         true, "ok"},
        {"a head cut off", "HTTP/1.1 200 OK\r\nX-A: 1\r\n", false, ""},
    };
    TestLoop loop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawHTTPServer server(
            [&c](const ReceivedRequest&) { return Reply::raw(c.reply, Reply::After::Close); });
        testing::internal::CaptureStderr();
        auto x = run(loop, cf::ReadStream::createForHTTPRequest(cf::HTTPMessage::createRequest(
                               "GET", server.url(), cf::kHTTPVersion1_1)));
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(x.head);
        EXPECT_EQ(x.head->isHeaderComplete(), c.complete);
        EXPECT_EQ(x.head->responseStatusCode(), 200);
        EXPECT_EQ(x.head->headerFieldValue("X-A"), "1");
        EXPECT_EQ(x.head->headerFieldValue("X-B"), "");
        EXPECT_EQ(x.body, c.body);
        if (c.complete) {
            EXPECT_FALSE(x.error);
        } else {
            ASSERT_TRUE(x.error);
            EXPECT_EQ(x.error->code, cf::kErrorHTTPConnectionLost);
        }
    }
}

// On the thread that runs the transfers, a wait that ends on the answer's first bytes of the
// only transfer running says so; a wait that ends for nothing, or with another transfer running,
// does not, nor does the next one once the answer is being read.
TEST(ReadStream, TheLastTransfersAnswerIsSeenComingWhenItsFirstBytesArrive) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> arrived{false};
    RawHTTPServer server([released, &arrived](const ReceivedRequest& r) {
        if (r.target == "/held") {
            arrived = true;
            released.wait();
        }
        return Reply::ok("answer");
    });
    bool adopted = false;
    std::vector<std::string> failures;
    std::thread runner([&] {
        adopted = cf::adoptTransfersOnThisThread();
        if (!adopted) return;
        std::deque<std::function<void()>> calls;
        auto scheduler = [&calls](std::function<void()> fn) { calls.push_back(std::move(fn)); };
        auto check = [&](bool expected, const char* when) {
            if (cf::lastTransfersAnswerIsComing() != expected)
                failures.push_back(std::string(when) + ": expected " + (expected ? "yes" : "no"));
        };
        auto open = [&](const std::string& path, bool& ended) {
            auto s = cf::ReadStream::createForHTTPRequest(
                cf::HTTPMessage::createRequest("GET", server.url(path), cf::kHTTPVersion1_1));
            s->setClient(26, [&ended, s = s.get()](int event) {
                std::uint8_t buf[64];
                if (event == cf::kStreamEventHasBytesAvailable) s->read(buf, sizeof buf);
                if (event == cf::kStreamEventEndEncountered ||
                    event == cf::kStreamEventErrorOccurred)
                    ended = true;
            });
            s->scheduleWithRunLoop(scheduler);
            s->open();
            return s;
        };
        auto runCalls = [&calls] {
            while (!calls.empty()) {
                auto fn = std::move(calls.front());
                calls.pop_front();
                fn();
            }
        };
        // One transfer: held by the server, then answered.
        bool ended = false;
        auto held = open("/held", ended);
        for (int i = 0; i < 200 && !arrived; ++i) cf::runTransfers(0.01, [] { return true; });
        cf::runTransfers(0.02, [] { return true; });  // the request is out; no answer yet
        check(false, "a wait with the request out and no answer");
        release.set_value();
        cf::runTransfers(2.0, [] { return true; });
        check(true, "the wait that the answer ended");
        cf::runTransfers(0, nullptr);  // reads it
        check(false, "once the answer is read");
        for (int i = 0; i < 200 && !ended; ++i) {
            runCalls();
            if (!ended) cf::runTransfers(0.01, [&calls] { return calls.empty(); });
        }
        if (!ended) failures.push_back("the held exchange did not end");
        held->close();
        // Two transfers: the first answer to come is not the last transfer's.
        bool endedA = false, endedB = false;
        auto a = open("/a", endedA);
        auto b = open("/b", endedB);
        for (int i = 0; i < 400 && !(endedA && endedB); ++i) {
            cf::runTransfers(0.01, [&calls] { return calls.empty(); });
            if (cf::runningTransfers() > 1) check(false, "with two transfers running");
            runCalls();
        }
        if (!(endedA && endedB)) failures.push_back("the two exchanges did not end");
        a->close();
        b->close();
        cf::runTransfers(0, nullptr);
        cf::releaseTransfersOnThisThread();
    });
    runner.join();
    if (!adopted) GTEST_SKIP() << "another test of this process runs the transfers already";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}
