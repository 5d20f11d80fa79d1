/*
 * Checks the exact bytes and headers that requests and forms send, mostly by letting a local
 * server record what arrives and comparing that with the expected text. It covers default headers,
 * cookies, compression, redirects, URL-encoded and multipart bodies, MIME types and
 * percent-encoding. Most tests build a request, pass it through send and inspect the
 * ReceivedRequest it gives back; the encoding test builds bodies without starting a request. The
 * default user agent, the cookie store and the environment belong to the whole process, so tests
 * that change them can affect others.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "http/DataDecompressor.h"
#include "http/FormDataRequest.h"
#include "tests/http/EngineTestSupport.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/http/RawHTTPServer.h"

using namespace testsupport;
using namespace http;

namespace {
// Runs the request to its end and returns the last one the server saw, which after several sends
// is the newest. The recorder is local and the request points to it, so the wait must come before
// the return. ASSERT can't be used in a function that returns a value, so failures are noted with
// EXPECT and a blank request is returned if nothing arrived.
ReceivedRequest send(const std::shared_ptr<HTTPRequest>& req, RawHTTPServer& server) {
    Recorder rec;
    req->setDelegate(&rec);
    req->startAsynchronous();
    EXPECT_TRUE(waitEnded(rec));
    EXPECT_EQ(rec.finished, 1) << rec.failMessage;
    auto all = server.requests();
    return all.empty() ? ReceivedRequest{} : all.back();
}
}  // namespace

TEST(HTTPRequestBuilding, HeadersMethodAndLength) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("ok"); });
    HTTPRequest::setDefaultUserAgentString("Shop 1.0 (test)");
    auto get = HTTPRequest::requestWithURL(server.url("/g"));
    // No method is set: adding body data is enough to turn the request into a POST, which also
    // switches off the persistent connection checked below.
    get->appendPostData(ns::Data{'h', 'i'});
    auto seen = send(get, server);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.headers["Content-Length"], "2");
    EXPECT_EQ(seen.body, "hi");
    EXPECT_EQ(seen.headers["User-Agent"], "Shop 1.0 (test)");
    EXPECT_EQ(seen.headers["Accept-Encoding"], "gzip");
    EXPECT_FALSE(get->shouldAttemptPersistentConnection());

    // A header set by the caller wins over the process-wide default agent, and refusing compressed
    // answers drops Accept-Encoding altogether.
    auto own = HTTPRequest::requestWithURL(server.url("/u"));
    own->addRequestHeader("User-Agent", "Mine");
    own->setAllowCompressedResponse(false);
    seen = send(own, server);
    EXPECT_EQ(seen.headers["User-Agent"], "Mine");
    EXPECT_EQ(seen.headers.count("Accept-Encoding"), 0u);

    HTTPRequest::setDefaultUserAgentString("");
    auto none = HTTPRequest::requestWithURL(server.url("/n"));
    seen = send(none, server);
    EXPECT_EQ(seen.headers.count("User-Agent"), 0u);

    auto gz = HTTPRequest::requestWithURL(server.url("/z"));
    gz->setPostBody(ns::Data(1000, 'a'));
    gz->setShouldCompressRequestBody(true);
    seen = send(gz, server);
    EXPECT_EQ(seen.headers["Content-Encoding"], "gzip");
    // The compressed bytes may differ between compressors, so the body is inflated and compared
    // with the original 1000 letters.
    auto inflated =
        DataDecompressor::uncompressData(ns::Data(seen.body.begin(), seen.body.end()), nullptr);
    EXPECT_EQ(text(inflated), std::string(1000, 'a'));
}

TEST(HTTPRequestBuilding, StoredCookiesGoOutInStoreOrder) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("ok"); });
    auto url = server.url("/c");
    // The order of the stored cookies is the order in the header: a first, then b, joined as "a=1;
    // b=2".
    cf::HTTPCookieStorage::shared().setCookies(
        cf::HTTPCookie::cookiesWithResponseHeaderFields({"a=1", "b=2"}, url), url);
    auto seen = send(HTTPRequest::requestWithURL(url), server);
    EXPECT_EQ(seen.headers["Cookie"], "a=1; b=2");
    auto noStore = HTTPRequest::requestWithURL(url);
    noStore->setUseCookiePersistence(false);
    seen = send(noStore, server);
    EXPECT_EQ(seen.headers.count("Cookie"), 0u);
    // The store is shared by the process, and cookies left in it could go out with later requests
    // to the same host.
    cf::HTTPCookieStorage::shared().removeAll();
}

TEST(HTTPRequestBuilding, UserAgentFromTheBundleSettings) {
    // Another test may have fixed the process's default already: the bundle's own is asked.
    const std::pair<const char*, const char*> vars[] = {{"POS_CFBUNDLEDISPLAYNAME", "Kasse"},
                                                        {"POS_CFBUNDLESHORTVERSIONSTRING", "2.1"},
                                                        {"POS_CFBUNDLEVERSION", "210"},
                                                        {"POS_DEVICEMODEL", "iPhone"},
                                                        {"POS_DEVICESYSTEMNAME", "iOS"},
                                                        {"POS_DEVICESYSTEMVERSION", "7.1"},
                                                        {"LANG", "zh_CN.UTF-8"}};
    // An absent variable is kept as nullopt, so that the loop at the end unsets it again and
    // doesn't leave it defined.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const auto& [name, value] : vars) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value, 1);
    }
    // LANG loses its encoding suffix on the way: zh_CN.UTF-8 ends up as zh_CN.
    EXPECT_EQ(HTTPRequest::bundleUserAgentString(), "Kasse 2.1 rv:210 (iPhone; iOS 7.1; zh_CN)");
    for (const auto& [name, old] : saved)
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
}

TEST(FormDataRequest, UrlEncodedBodyIsExact) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("ok"); });
    auto form = FormDataRequest::requestWithURL(server.url("/f"));
    // The caller's JSON type is replaced by the form's own, which matches the body that is really
    // sent.
    form->addRequestHeader("Content-Type", "application/json");
    // The value comes first and the key second, so "x y" under "b" goes out as b=x%20y, with the
    // space as %20 and not as a plus sign.
    form->addPostValue("1", "a");
    form->addPostValue("x y", "b");
    auto seen = send(form, server);
    EXPECT_EQ(seen.body, "a=1&b=x%20y");
    EXPECT_EQ(seen.headers["Content-Type"], "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(seen.method, "POST");

    auto twice = FormDataRequest::requestWithURL(server.url("/f"));
    twice->addPostValue("1", "k");
    twice->addPostValue("2", "k");
    twice->addPostValue("3", "other");
    // The copy is taken before the change below and must not follow it: it still sends
    // k=1&k=2&other=3.
    auto kept = twice->copy();
    // Setting a key removes all its earlier values and adds the new one at the end. From k=1, k=2,
    // other=3 this leaves other=3, k=9.
    twice->setPostValue("9", "k");
    seen = send(twice, server);
    EXPECT_EQ(seen.body, "other=3&k=9");
    seen = send(kept, server);
    EXPECT_EQ(seen.body, "k=1&k=2&other=3");

    auto escaped = FormDataRequest::requestWithURL(server.url("/f"));
    escaped->addPostValue("收款", "名");
    // Of these characters only the hyphen, underscore and dot stay as they are; even the tilde
    // becomes %7E. The Chinese text above is escaped byte by byte in UTF-8, three bytes to a
    // character.
    escaped->addPostValue(":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`-_.", "all");
    seen = send(escaped, server);
    EXPECT_EQ(seen.body,
              "%E5%90%8D=%E6%94%B6%E6%AC%BE&all=%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%"
              "2C%3B%3D%22%3C%3E%25%7B%7D"
              "%7C%5C%5E%7E%60-_.");
}

TEST(FormDataRequest, MultipartBodyIsExact) {
    RawHTTPServer server([](const ReceivedRequest&) { return Reply::ok("ok"); });
    const testsupport::TempDir dir("pos-form");
    ASSERT_TRUE(dir.ok());
    std::string path = dir.path() + "/a.jpg";
    { std::ofstream(path, std::ios::binary) << "JPEGBYTES"; }
    auto form = FormDataRequest::requestWithURL(server.url("/m"));
    // Adding a file or data makes the form multipart without setting a format. The form with
    // values alone, further down, has to ask for it.
    form->addPostValue("v", "k");
    form->addFile(path, "photo");
    form->addData(ns::Data{'r', 'a', 'w'}, "blob");
    auto seen = send(form, server);
    std::smatch m;
    // The match keeps iterators into this string, so the header is copied to a variable that
    // outlives m.
    std::string type = seen.headers["Content-Type"];
    ASSERT_TRUE(std::regex_match(type, m,
                                 std::regex("multipart/form-data; charset=utf-8; "
                                            "boundary=(0xKhTmLbOuNdArY-[0-9A-F]{8}-[0-9A-F]{4}-[0-"
                                            "9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})")))
        << type;
    // The boundary's tail differs from request to request, so the expected body is built from the
    // one in the header.
    std::string b = m[1];
    // Parts follow in order: the value, the file, then the raw data. Every later boundary starts
    // with a line break that ends the part before it, and the last one closes with two more
    // hyphens. Data added without a name is sent as "file" with the general binary type.
    std::string expected =
        "--" + b + "\r\n" + "Content-Disposition: form-data; name=\"k\"\r\n\r\nv" + "\r\n--" + b +
        "\r\n" + "Content-Disposition: form-data; name=\"photo\"; filename=\"a.jpg\"\r\n" +
        "Content-Type: image/jpeg\r\n\r\nJPEGBYTES" + "\r\n--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"blob\"; filename=\"file\"\r\n" +
        "Content-Type: application/octet-stream\r\n\r\nraw" + "\r\n--" + b + "--\r\n";
    EXPECT_EQ(seen.body, expected);
    EXPECT_EQ(seen.headers["Content-Length"], std::to_string(expected.size()));

    auto valuesOnly = FormDataRequest::requestWithURL(server.url("/m"));
    valuesOnly->setPostFormat(MultipartFormDataPostFormat);
    valuesOnly->addPostValue("only", "x");
    seen = send(valuesOnly, server);
    std::string ct = seen.headers["Content-Type"];
    // 9 is the length of "boundary=", so b2 starts right behind the equals sign.
    std::string b2 = ct.substr(ct.find("boundary=") + 9);
    EXPECT_EQ(seen.body, "--" + b2 +
                             "\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nonly\r\n--" +
                             b2 + "--\r\n");
    // The engine's temporary body file is gone once the request ended.
}

TEST(FormDataRequest, AMissingFileFailsAtOnceWithCode6) {
    Recorder rec;
    auto form = FormDataRequest::requestWithURL("http://127.0.0.1:9/");
    // The delegate has to be set before addFile, because the failure is reported inside that call.
    form->setDelegate(&rec);
    form->addFile("/definitely/not/here.jpg", "photo");
    EXPECT_EQ(rec.failed, 1);  // reported before addFile returned, on the main thread
    EXPECT_EQ(rec.failCode, InternalErrorWhileBuildingRequestType);
    EXPECT_EQ(rec.failMessage, "No file exists at /definitely/not/here.jpg");
    // The missing file is still listed among the form's files, with the fallback type.
    ASSERT_EQ(form->fileData().size(), 1u);
    EXPECT_EQ(form->fileData()[0].contentType, "application/octet-stream");
    // Starting a form that has already failed must end it without a second report. The settle
    // below gives a late callback time to show itself before the count is checked again.
    form->startAsynchronous();
    ASSERT_TRUE(waitFor([&] { return form->isFinished(); }));
    settle();
    EXPECT_EQ(rec.failed, 1);
}

TEST(FormDataRequest, MimeTypesByExtension) {
    const testsupport::TempDir dir("pos-mime");
    ASSERT_TRUE(dir.ok());
    // The files all hold the same single letter, so the type can only come from the name. The PNG
    // case shows that upper case doesn't matter, and an unknown extension gets the general binary
    // type.
    std::pair<const char*, const char*> cases[] = {{"a.jpg", "image/jpeg"},
                                                   {"b.PNG", "image/png"},
                                                   {"c.txt", "text/plain"},
                                                   {"d.unknownext", "application/octet-stream"}};
    for (auto& [name, type] : cases) {
        std::string p = dir.path() + "/" + name;
        std::ofstream(p) << "x";
        EXPECT_EQ(HTTPRequest::mimeTypeForFileAtPath(p), type) << name;
    }
    EXPECT_EQ(HTTPRequest::mimeTypeForFileAtPath(dir.path() + "/missing.jpg"), "");
}

TEST(HTTPRequestBuilding, ARawBodyCarriesOnlyTheCallersContentType) {
    RawHTTPServer server([](const ReceivedRequest& r) {
        // A 307 keeps the method and the body, so the client has to send the same POST again to
        // /here.
        if (r.target == "/moved")
            return Reply::raw(
                "HTTP/1.1 307 Temporary Redirect\r\n"
                "Location: /here\r\nContent-Length: 0\r\n\r\n");
        return Reply::ok("ok");
    });
    struct Case {
        const char* name;
        std::string method, path, contentType;
        bool compress;
    };
    for (const Case& c :
         {Case{"post", "POST", "/p", "", false}, Case{"put", "PUT", "/p", "", false},
          Case{"gzip", "POST", "/p", "", true}, Case{"307 resend", "POST", "/moved", "", false},
          Case{"caller's type", "PUT", "/p", "application/json", false}}) {
        SCOPED_TRACE(c.name);
        // One server serves all the cases and its list keeps growing. The count taken here proves
        // that the last entry belongs to this case and isn't left over from the one before.
        std::size_t before = server.requestCount();
        Recorder rec;
        auto req = HTTPRequest::requestWithURL(server.url(c.path));
        req->setRequestMethod(c.method);
        req->appendPostData(ns::Data{'{', '}'});
        req->setShouldCompressRequestBody(c.compress);
        // Cases that name no type leave the header unset, and the checks below then expect none on
        // the wire, neither for gzip nor after the redirect.
        if (!c.contentType.empty()) req->addRequestHeader("Content-Type", c.contentType);
        req->setDelegate(&rec);
        req->startAsynchronous();
        ASSERT_TRUE(waitEnded(rec));
        ASSERT_EQ(rec.finished, 1) << rec.failMessage;
        auto seen = server.requests();
        ASSERT_GT(seen.size(), before);
        const auto& last = seen.back();
        EXPECT_EQ(last.method, c.method);
        // For /moved the last request is the resend, so its target is the new location.
        EXPECT_EQ(last.target, c.path == "/moved" ? "/here" : c.path);
        auto type = last.headers.find("Content-Type");
        if (c.contentType.empty())
            EXPECT_EQ(type, last.headers.end()) << type->second;
        else
            EXPECT_EQ(type->second, c.contentType);
        EXPECT_EQ(last.headers.count("Content-Encoding"), c.compress ? 1u : 0u);
    }
}

TEST(HTTPRequestResponse, AnAnswerKeptInMemoryIsSizedOnceFromItsLength) {
    // That is 3145745 bytes. The extra 17 keep the size off any round number, so a buffer that
    // grew step by step would normally end with spare capacity and fail the capacity check below.
    const std::string body(3 * 1024 * 1024 + 17, 'm');
    RawHTTPServer server([&](const ReceivedRequest&) { return Reply::ok(body); });
    Recorder rec;
    auto req = startGet(server.url("/big"), rec);
    ASSERT_TRUE(waitEnded(rec));
    ASSERT_EQ(rec.finished, 1);
    EXPECT_EQ(req->rawResponseData().size(), body.size());
    EXPECT_EQ(req->rawResponseData().capacity(), body.size());
}

// Every byte, at every place within eight, alone and amid runs of kept letters and digits,
// encodes exactly as the byte-by-byte rule says, in the body and through encodeURL.
TEST(FormDataRequest, PercentEncodingOfEveryByteAtEveryOffset) {
    // A plain rule to compare against: ASCII letters and digits, hyphen, underscore and dot are
    // kept, and every other byte becomes a percent sign with two upper-case hex digits. The range
    // test comes before isalnum, so the locale has no say about bytes from 0x80 up.
    auto reference = [](const std::string& bytes) {
        std::string out;
        for (unsigned char c : bytes) {
            if (c < 0x80 && std::isalnum(c))
                out += static_cast<char>(c);
            else if (c == '-' || c == '_' || c == '.')
                out += static_cast<char>(c);
            else {
                // Three characters and the closing zero: byte 0xE9 gives "%E9".
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        return out;
    };
    std::vector<std::string> values;
    for (int c = 0; c < 256; ++c)
        for (std::size_t offset = 0; offset < 9; ++offset) {
            // Offsets 0 to 8 put the byte at each place of an eight-byte block and at the start of
            // the next. The runs around it are kept characters, and the byte comes again at the
            // very end to try the tail. With 256 bytes and 9 offsets this makes 2304 values.
            std::string run = std::string(offset, 'k') + static_cast<char>(c) +
                              std::string(17, 'Z') + "09az-_.AZ" + static_cast<char>(c);
            values.push_back(run);
        }
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    values.push_back(all);
    // These are the ASCII neighbours of the kept ranges: @ and [ around A to Z, the backtick and {
    // around a to z, / and : around 0 to 9. A range that is off by one would let one of them
    // through.
    values.push_back(std::string(64, 'Q') + "@[`{/:" + std::string(64, '7'));
    // The form is never started; the body is built directly, so nothing has to listen on that
    // port.
    auto form = FormDataRequest::requestWithURL("http://127.0.0.1:1/f");
    std::string expected;
    for (std::size_t i = 0; i < values.size(); ++i) {
        form->addPostValue(values[i], "k" + std::to_string(i));
        if (i) expected += '&';
        expected += "k" + std::to_string(i) + "=" + reference(values[i]);
        EXPECT_EQ(form->encodeURL(values[i]), reference(values[i])) << i;
    }
    form->buildPostBody();
    EXPECT_EQ(std::string(form->postBody().begin(), form->postBody().end()), expected);

    // Other encodings send the text's bytes in that encoding.
    struct Case {
        std::uint64_t encoding;
        std::string body;
    } cases[] = {
        {ISOLatin1StringEncoding, "n%E4me=caf%E9%20" + std::string(20, 'x') + "%FC%21"},
        {ASCIIStringEncoding, "n%3Fme=caf%3F%20" + std::string(20, 'x') + "%3F%21"},
    };
    for (auto& c : cases) {
        auto other = FormDataRequest::requestWithURL("http://127.0.0.1:1/f");
        other->setStringEncoding(c.encoding);
        other->addPostValue("caf\xc3\xa9 " + std::string(20, 'x') + "\xc3\xbc!", "n\xc3\xa4me");
        other->buildPostBody();
        EXPECT_EQ(std::string(other->postBody().begin(), other->postBody().end()), c.body);
        EXPECT_EQ(other->encodeURL("\xc3\xa9-"),
                  c.encoding == ASCIIStringEncoding ? "%3F-" : "%E9-");
    }
}
