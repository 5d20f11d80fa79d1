#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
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
// A body that does not know its length: the one kind that goes chunked.
class UnmeasuredBody : public cf::InputStream {
  public:
    explicit UnmeasuredBody(std::string text) : text_(std::move(text)) {}
    bool open() override { return true; }
    void close() override {}
    long read(std::uint8_t* buffer, std::size_t maxLength) override {
        std::size_t n = std::min(maxLength, text_.size() - offset_);
        std::copy_n(text_.data() + offset_, n, buffer);
        offset_ += n;
        return static_cast<long>(n);
    }
    bool hasBytesAvailable() const override { return offset_ < text_.size(); }
    Status streamStatus() const override { return Status::Open; }

  private:
    std::string text_;
    std::size_t offset_ = 0;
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
        {"unknown length", std::make_shared<UnmeasuredBody>("streamed"), "streamed", true},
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
