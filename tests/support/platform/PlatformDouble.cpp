/*
 * Plays the platform for tests over loopback HTTP or HTTPS: it takes each request apart, records
 * it and answers with what the test has set up. Library threads enter Impl::serve, which records,
 * waits while the double is held, then picks a page or calls answer. There the signature, the
 * session and the order book of payments are checked before a handler or fixture replies, and
 * settle updates the book from that reply. One mutex guards the state shared with the test thread.
 * It is released before a handler runs, so a handler may call the public methods.
 */
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include "tests/support/platform/PlatformDouble.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "platform/foundation/Settings.h"
#include "tests/support/platform/TestCertificateAuthority.h"

using namespace core;

namespace testsupport {

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for the negative values a plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Upper-case hex MD5, computed here independently of the application's own helper.
std::string md5Upper(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, so the byte 0x0A gives "0A".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// Decodes form text. An escape that is cut short or not hexadecimal is kept as it stands:
// "a+b%20c%2" gives "a b c%2".
std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits each pair at its first '=' only, so "a=1&&b=x=y" gives a as "1" and b as "x=y", and the
// padding of a Base64 value survives. Empty pairs are skipped, and a pair without '=' gets an
// empty value.
void splitPairs(const std::string& body, const std::string& separator, bool decode,
                ns::Dictionary& fields) {
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find(separator, start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            std::string key = pair.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
            // Decoded only after the cutting, so that an encoded '&' or '=' inside a value is not
            // taken for a separator.
            if (decode) {
                key = percentDecode(key);
                value = percentDecode(value);
            }
            fields.set(std::move(key), std::move(value));
        }
        // After the last pair this lands beyond the end of the body, which ends the loop.
        start = end + separator.size();
    }
}

// Goes through the text once and does not look again at what it wrote, so "&amp;lt;" becomes
// "&lt;" and not "<".
std::string xmlUnescape(const std::string& s) {
    static const std::pair<const char*, char> entities[] = {{"&amp;", '&'},   {"&lt;", '<'},
                                                            {"&gt;", '>'},    {"&quot;", '"'},
                                                            {"&apos;", '\''}, {"&#39;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool matched = false;
        if (s[i] == '&') {
            for (const auto& [name, c] : entities) {
                const std::size_t n = std::char_traits<char>::length(name);
                if (s.compare(i, n, name) == 0) {
                    out += c;
                    i += n;
                    matched = true;
                    break;
                }
            }
        }
        // An ampersand that begins none of the listed entities is copied like any other character.
        if (!matched) out += s[i++];
    }
    return out;
}

// The answer for a type that has no handler and no fixture, when no fallback is set either.
ns::Dictionary unknownAnswer(const std::string& type) {
    return ns::Dictionary{
        {"@返回接口类型", type}, {"@请求响应码", "9404"}, {"@请求响应描述", "未知接口"}};
}

PlatformReply refusal(const std::string& type, const char* code, const char* description) {
    return PlatformReply::json(ns::Dictionary{{"@返回接口类型", type},
                                              {"@请求类型", type},
                                              {"@请求响应码", code},
                                              {"@请求响应描述", description}});
}

// The answer code of a reply ("" when it is not a JSON object or has none).
std::string replyCode(const PlatformReply& reply) {
    // A dropped connection carries no answer, whatever the body holds.
    if (reply.dropConnection) return "";
    return JSONValue(reply.body)["@请求响应码"].str();
}

// Closes our end of the loopback connection from the given client port, so that the client
// reads an empty reply. The server library does not hand its socket to a handler: it is found
// among the process's descriptors by its two ports.
void dropConnection(int serverPort, int clientPort) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (!end || *end != '\0') continue;
        sockaddr_in local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        // Files, listening sockets and other descriptors that are not connected sockets fail one
        // of the two calls and are passed over.
        if (::getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
            ::getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0)
            continue;
        // Both ports are compared. Other connections to this server share the local port, and a
        // client in the same process has a socket with the two ports the other way round.
        if (local.sin_family != AF_INET || ntohs(local.sin_port) != serverPort ||
            ntohs(peer.sin_port) != clientPort)
            continue;
        ::shutdown(int(fd), SHUT_RDWR);
        // Shut down but not closed, as the descriptor still belongs to the library.
        return;
    }
}

}  // namespace

// Takes one empty element such as <request a="1" b='2'></request>, with or without "req=" in
// front, and nothing after it. On false, the attributes read before the fault remain in the
// dictionary.
bool parseXmlRequest(const std::string& text, ns::Dictionary& attributes) {
    std::string s = text;
    if (s.rfind("req=", 0) == 0) s = s.substr(4);
    const std::string open = "<request";
    const std::string close = "></request>";
    // The length check keeps the opening and closing texts from overlapping, and keeps the
    // subtraction in the comparison from wrapping below zero.
    if (s.rfind(open, 0) != 0 || s.size() < open.size() + close.size() ||
        s.compare(s.size() - close.size(), close.size(), close) != 0)
        return false;
    std::size_t i = open.size();
    const std::size_t end = s.size() - close.size();
    while (i < end) {
        while (i < end && s[i] == ' ') ++i;
        if (i >= end) break;
        const std::size_t eq = s.find('=', i);
        if (eq == std::string::npos || eq + 1 >= end) return false;
        const std::string name = s.substr(i, eq - i);
        const char quote = s[eq + 1];
        if (quote != '"' && quote != '\'') return false;
        // A value ends at the kind of quote that opened it, so the other kind may stand inside.
        const std::size_t stop = s.find(quote, eq + 2);
        if (stop == std::string::npos || stop > end) return false;
        attributes.set(name, xmlUnescape(s.substr(eq + 2, stop - eq - 2)));
        i = stop + 1;
    }
    return true;
}

// The first match wins. An empty result can mean a missing header as well as an empty one.
std::string PlatformRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoringCase(k, name)) return v;
    return "";
}

PlatformReply PlatformReply::json(const ns::Value& value) {
    PlatformReply r;
    // A value that yields no JSON text gives an empty body.
    r.body = JSONRepresentation(value).value_or("");
    return r;
}

PlatformReply PlatformReply::text(std::string body, int status, std::string contentType) {
    PlatformReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

// serve looks at this flag before the status and body, so those are not sent.
PlatformReply PlatformReply::drop() {
    PlatformReply r;
    r.dropConnection = true;
    return r;
}

// The state behind the public class. The server's callbacks hold a plain pointer to it, so it has
// to outlive the server thread, which the destructor of PlatformDouble joins first.
struct PlatformDouble::Impl {
    Scheme scheme = Scheme::Http;
    std::unique_ptr<TestCertificateAuthority> ca;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;
    bool installed = false;

    mutable std::mutex mutex;
    // Signals both a newly recorded request and the end of a hold. Different waiters sleep on it,
    // so it is notified with notify_all.
    mutable std::condition_variable changed;
    std::string signingKey;
    // While this is empty, no request is refused for its user or credential.
    std::optional<std::pair<std::string, std::string>> session;  // user number, credential
    std::map<std::string, ns::Dictionary> fixtures;
    std::map<std::string, Handler> handlers;
    Handler fallback;
    std::map<std::string, PlatformReply> pages;  // by path, outside the interfaces
    std::vector<PlatformRequest> requests;
    // While set, requests are recorded but their answers wait.
    bool held = false;
    // Set by the destructor; requests still waiting then end with 503.
    bool stopping = false;

    // The order book of card payments.
    std::set<std::string> granted;  // what the newest accepted card check gave, not yet paid
    std::set<std::string> taken;    // orders with a payment that was not refused
    std::vector<std::string> violations;
    bool failsTestOnViolation = true;

    PlatformRequest record(const httplib::Request& in) const;
    PlatformReply answer(const PlatformRequest& r);
    PlatformReply answerFromFixtures(const PlatformRequest& r);
    std::optional<PlatformReply> admitPayment(const PlatformRequest& r);
    void settle(const PlatformRequest& r, const PlatformReply& reply);
    void serve(const httplib::Request& in, httplib::Response& out);
};

// Sorts a request by its shape and pulls out its fields, type and signature check. The caller must
// hold the mutex, since signingKey is read here. The order of the tests matters: a body joined by
// "&&" also contains '=', so it has to be recognised before the plain form.
PlatformRequest PlatformDouble::Impl::record(const httplib::Request& in) const {
    PlatformRequest r;
    r.method = in.method;
    r.path = in.path;
    r.body = in.body;
    for (const auto& [k, v] : in.headers) r.headers.emplace_back(k, v);
    const std::string contentType = in.get_header_value("Content-Type");

    if (in.body.rfind("req=<request", 0) == 0 || in.body.rfind("<request", 0) == 0) {
        // XML requests return from here, so their signatureValid is not worked out. One that does
        // not parse counts as Other.
        r.kind = parseXmlRequest(in.body, r.fields) ? PlatformRequest::Kind::Xml
                                                    : PlatformRequest::Kind::Other;
        r.type = r.fields["type"].str();
        return r;
    }
    if (contentType.rfind("multipart/form-data", 0) == 0) {
        r.kind = PlatformRequest::Kind::Multipart;
        for (const auto& [name, part] : in.files) {
            // A part without a file name is a plain field; the others are kept as files with their
            // content type.
            if (part.filename.empty())
                r.fields.set(name, part.content);
            else
                r.files.push_back({name, part.filename, part.content_type, part.content});
        }
    } else if (in.body.find("&&") != std::string::npos) {
        r.kind = PlatformRequest::Kind::KeyValue;
        // These values are taken as sent, without percent-decoding, unlike those of a form.
        splitPairs(in.body, "&&", false, r.fields);
    } else if (in.body.find('=') != std::string::npos) {
        r.kind = PlatformRequest::Kind::Form;
        splitPairs(in.body, "&", true, r.fields);
    } else {
        return r;
    }
    const std::string reqText = r.fields["req"].str();
    if (r.fields.contains("req")) r.req = JSONValue(reqText);
    r.type = r.req["type"].str();
    // A request whose "req" names no type falls back to the "queryType" field.
    if (r.type.empty()) r.type = r.fields["queryType"].str();
    // The digest covers the text of "req" as received after form decoding, followed by the key,
    // and not the parsed JSON, so even a changed space breaks it. The comparison is exact, which
    // makes lower-case hex fail.
    r.signatureValid =
        r.fields.contains("req") && r.fields["encryptData"].str() == md5Upper(reqText + signingKey);
    return r;
}

// Checks run from the outside in: signature, session, order book, then the reply. A request
// refused at one step does not reach the next, so a badly signed payment leaves the book
// untouched.
PlatformReply PlatformDouble::Impl::answer(const PlatformRequest& r) {
    using Kind = PlatformRequest::Kind;
    // XML and unrecognised requests pass by both the signature and the session check.
    const bool signedRoad =
        r.kind == Kind::Form || r.kind == Kind::Multipart || r.kind == Kind::KeyValue;
    if (signedRoad && !r.signatureValid)
        return PlatformReply::json(ns::Dictionary{
            {"@返回接口类型", r.type}, {"@请求响应码", "9999"}, {"@请求响应描述", "签名验证失败"}});
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only a request that names a user is checked; one with a missing or null user number goes
        // through even when a session is required.
        if (session && signedRoad && !r.req["@用户编号"].isNilOrNull() &&
            (r.req["@用户编号"].str() != session->first ||
             r.req["@访问凭证"].str() != session->second))
            return PlatformReply::json(ns::Dictionary{{"@返回接口类型", r.type},
                                                      {"@请求响应码", "0019"},
                                                      {"@请求响应描述", "会话已过期，请重新登录"}});
    }
    // Asked before any handler, so a test's own handler cannot accept a payment the book refuses.
    // A payment refused here also skips settle, which leaves the standing of its order unchanged.
    if (r.type == kPayment)
        if (auto refused = admitPayment(r)) return *refused;
    PlatformReply reply = answerFromFixtures(r);
    settle(r, reply);
    return reply;
}

// Returns the refusal, or nothing when the payment may go on. Check and update happen under one
// lock, so of two simultaneous payments for one order only the first is admitted.
std::optional<PlatformReply> PlatformDouble::Impl::admitPayment(const PlatformRequest& r) {
    const std::string order = r.req["@订单号"].str();
    std::lock_guard<std::mutex> lock(mutex);
    // Looked at first because an admitted order has already left granted; the other way round, a
    // repeated payment would be reported as an unknown order.
    if (taken.count(order)) {
        violations.push_back("a second payment for order \"" + order + "\"");
        return refusal(r.type, kSecondPaymentCode, "该订单已付款");
    }
    if (!granted.count(order)) {
        violations.push_back("a payment for order \"" + order + "\" that no card check gave");
        return refusal(r.type, kUnknownOrderCode, "订单号无效");
    }
    // One payment per check; the order counts as paid until the platform refuses it.
    granted.erase(order);
    taken.insert(order);
    return std::nullopt;
}

// Moves the order book on from the reply. A check answered "0000" for A1 makes A1 payable, and its
// payment moves it to taken. If that payment is answered with a refusal code such as "0012", A1
// leaves taken and needs a new check. If the answer is dropped, A1 stays taken and a further
// payment is a violation.
void PlatformDouble::Impl::settle(const PlatformRequest& r, const PlatformReply& reply) {
    const std::string code = replyCode(reply);
    std::lock_guard<std::mutex> lock(mutex);
    if (r.type == kCardCheck) {
        // Only the newest check's order may be paid.
        granted.clear();
        // The clearing above comes first, so a failed check also withdraws what an earlier one
        // gave.
        if (code != "0000") return;
        // The order number may come from the request or from the reply, and a payment may name
        // either. An empty one is not entered, or a payment without an order number would match
        // it.
        for (const std::string& order :
             {r.req["@订单号"].str(), JSONValue(reply.body)["@返回备注1"].str()})
            if (!order.empty()) granted.insert(order);
    } else if (r.type == kPayment) {
        // A refused payment leaves the order open for a new check; a lost answer does not.
        const bool refused = !reply.dropConnection && reply.status / 100 == 2 && !code.empty() &&
                             code != "0000" && code != "1";
        // The codes "0000" and "1", a missing code and a status outside 2xx do not count as
        // refusals: 200 with "0012" frees the order, 500 with the same code does not.
        if (refused) taken.erase(r.req["@订单号"].str());
    }
}

// A handler set for the type comes first, then its fixture, then the fallback.
PlatformReply PlatformDouble::Impl::answerFromFixtures(const PlatformRequest& r) {
    using Kind = PlatformRequest::Kind;
    Handler handler;
    std::optional<ns::Dictionary> fixture;
    {
        // Only copies are taken under the lock. The handler runs after it is released and can
        // therefore call on() or requests() without a deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        if (auto h = handlers.find(r.type); h != handlers.end())
            handler = h->second;
        else if (auto f = fixtures.find(r.type); f != fixtures.end())
            fixture = f->second;
        else
            handler = fallback;
    }
    // An unset fallback leaves this empty, which leads on to the unknown answer below.
    if (handler) return handler(r);
    if (fixture) {
        // Forms and multipart requests get the type and the code "0000" filled in where the
        // fixture lacks them, so a fixture can still set its own code. For other kinds it goes out
        // as written.
        if (r.kind == Kind::Form || r.kind == Kind::Multipart) {
            if (!fixture->contains("@返回接口类型")) fixture->set("@返回接口类型", r.type);
            if (!fixture->contains("@请求响应码")) fixture->set("@请求响应码", "0000");
        }
        return PlatformReply::json(*fixture);
    }
    return PlatformReply::json(unknownAnswer(r.type));
}

void PlatformDouble::Impl::serve(const httplib::Request& in, httplib::Response& out) {
    PlatformRequest r;
    {
        // Recorded before the wait below, so a test can hold the double, wait for the request,
        // look at it and only then release the answer.
        std::lock_guard<std::mutex> lock(mutex);
        r = record(in);
        requests.push_back(r);
    }
    changed.notify_all();
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns at once when nothing is held.
        changed.wait(lock, [this] { return !held || stopping; });
        if (stopping) {
            out.status = 503;
            return;
        }
    }
    PlatformReply reply;
    // Only these two paths lead to the interfaces. The others are looked up among the pages, with
    // no check of signature or session, and give 404 when not set.
    if (in.path != "/entry.php" && in.path != "/DAVCenter/index.php") {
        std::lock_guard<std::mutex> lock(mutex);
        auto page = pages.find(in.path);
        reply = page != pages.end() ? page->second : PlatformReply::text("not found", 404);
    } else {
        reply = answer(r);
    }
    if (reply.dropConnection) {
        dropConnection(port, in.remote_port);
        out.status = 500;
        return;
    }
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType.c_str());
}

PlatformDouble::PlatformDouble(Scheme scheme) : d_(new Impl) {
    // As the program's own code asks: OpenSSL keeps its state to the end of the process.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    d_->scheme = scheme;
    // Read once, here; a later change to the setting does not reach this double, for which
    // setSigningKey is meant.
    d_->signingKey = ns::Settings::shared().string("signingKey");
    if (scheme == Scheme::Https) {
        d_->ca = std::make_unique<TestCertificateAuthority>();
        // An early return leaves the port at -1 and perhaps no server at all, so ok() is false and
        // the destructor tests for both server and thread.
        if (!d_->ca->ok()) return;
        d_->server = std::make_unique<httplib::SSLServer>(d_->ca->certificateFile().c_str(),
                                                          d_->ca->keyFile().c_str());
    } else {
        d_->server = std::make_unique<httplib::Server>();
    }
    if (!d_->server->is_valid()) return;
    Impl* impl = d_.get();
    auto serve = [impl](const httplib::Request& in, httplib::Response& out) {
        impl->serve(in, out);
    };
    // Posts are read here rather than by the library, whose own reading refuses URL-encoded
    // forms above 8 KB: photos travel as Base64 texts inside such forms.
    d_->server->Post(".*", [impl](const httplib::Request& in, httplib::Response& out,
                                  const httplib::ContentReader& content) {
        // The platform reads a body by its length: a chunked body or one without a length
        // arrives empty there, so it is refused here too.
        if (!in.has_header("Content-Length") ||
            in.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos) {
            // Read and dropped first, so that the client hears the refusal, not a reset.
            auto drop = [](const char*, std::size_t) { return true; };
            // Multipart bodies need the reader's form with two callbacks, even when everything is
            // thrown away.
            if (in.is_multipart_form_data())
                content([](const httplib::MultipartFormData&) { return true; }, drop);
            else
                content(drop);
            out.status = 411;
            out.set_content("a request body needs its Content-Length", "text/plain");
            return;
        }
        // The incoming request is const, so the body read here goes into a copy that serve can
        // treat like one the library had filled.
        httplib::Request full = in;
        if (in.is_multipart_form_data()) {
            std::vector<httplib::MultipartFormData> parts;
            // The first callback opens a part and the second adds data to the newest one, so a
            // part arriving in several pieces is put together again.
            content(
                [&](const httplib::MultipartFormData& part) {
                    parts.push_back(part);
                    return true;
                },
                [&](const char* data, std::size_t n) {
                    parts.back().content.append(data, n);
                    return true;
                });
            for (auto& part : parts) full.files.emplace(part.name, std::move(part));
        } else {
            content([&](const char* data, std::size_t n) {
                full.body.append(data, n);
                return true;
            });
        }
        impl->serve(full, out);
    });
    d_->server->Get(".*", serve);
    // One exchange per connection, so that stopping never waits for an idle client.
    d_->server->set_keep_alive_max_count(1);
    d_->server->set_keep_alive_timeout(1);
    d_->port = d_->server->bind_to_any_port("127.0.0.1");
    if (d_->port <= 0) return;
    d_->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    // Waits up to about two seconds, 2000 turns of 1 ms, until the server runs.
    for (int i = 0; i < 2000 && !d_->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Held requests are woken first, because stopping the server waits for the threads that serve
// them. Once the server thread is joined nothing else changes the state, so the violations are
// read without the lock.
PlatformDouble::~PlatformDouble() {
    {
        std::lock_guard<std::mutex> lock(d_->mutex);
        d_->stopping = true;
    }
    d_->changed.notify_all();
    if (d_->server) d_->server->stop();
    if (d_->thread.joinable()) d_->thread.join();
    // The keys are removed, not set back to what they held before installAsServers.
    if (d_->installed) {
        auto& s = ns::Settings::shared();
        for (const char* key : {"oemHost", "posCenterHost", "serverCAFile"}) s.remove(key);
    }
    // ADD_FAILURE marks the current test as failed without ending it, so each violation is
    // reported.
    if (d_->failsTestOnViolation)
        for (const auto& v : d_->violations) ADD_FAILURE() << "the platform double saw " << v;
}

// A bound port is not enough: the listening thread must also have come up within the constructor's
// wait.
bool PlatformDouble::ok() const { return d_->port > 0 && d_->server && d_->server->is_running(); }
int PlatformDouble::port() const { return d_->port; }

std::string PlatformDouble::url(const std::string& path) const {
    return std::string(d_->scheme == Scheme::Https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(d_->port) + path;
}

// Empty over plain HTTP, where no authority is made.
std::string PlatformDouble::caFile() const { return d_->ca ? d_->ca->caFile() : ""; }

// Points the program's settings, shared by the whole process, at this double. The destructor
// removes them only if this was called.
void PlatformDouble::installAsServers() {
    auto& s = ns::Settings::shared();
    s.set("oemHost", url());
    s.set("posCenterHost", url());
    s.set("serverCAFile", caFile());
    d_->installed = true;
}

void PlatformDouble::setSigningKey(std::string key) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->signingKey = std::move(key);
}

void PlatformDouble::requireSession(std::string userGid, std::string credential) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    // A second call replaces the earlier pair.
    d_->session.emplace(std::move(userGid), std::move(credential));
}

void PlatformDouble::on(const std::string& type, ns::Dictionary answer) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    // The handler has to go, since handlers are looked up first and an old one would hide the new
    // fixture.
    d_->handlers.erase(type);
    d_->fixtures[type] = std::move(answer);
}

void PlatformDouble::on(const std::string& type, Handler handler) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->fixtures.erase(type);
    d_->handlers[type] = std::move(handler);
}

// A page set for one of the two interface paths is not reached, because serve sends those to
// answer.
void PlatformDouble::servePage(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->pages[path] = PlatformReply::text(std::move(body), 200, std::move(contentType));
}

void PlatformDouble::setFallback(Handler handler) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->fallback = std::move(handler);
}

// Requests that are already past the wait in serve are still answered.
void PlatformDouble::hold() {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->held = true;
}

void PlatformDouble::release() {
    {
        std::lock_guard<std::mutex> lock(d_->mutex);
        d_->held = false;
    }
    // Notified after the lock is released, so the woken threads can take it straight away.
    d_->changed.notify_all();
}

// Gives a copy, which stays as it is while further requests arrive.
std::vector<PlatformRequest> PlatformDouble::requests() const {
    std::lock_guard<std::mutex> lock(d_->mutex);
    return d_->requests;
}

// An empty type selects the requests in which no type was found.
std::vector<PlatformRequest> PlatformDouble::requests(const std::string& type) const {
    std::lock_guard<std::mutex> lock(d_->mutex);
    std::vector<PlatformRequest> out;
    for (const auto& r : d_->requests)
        if (r.type == type) out.push_back(r);
    return out;
}

std::size_t PlatformDouble::requestCount() const {
    std::lock_guard<std::mutex> lock(d_->mutex);
    return d_->requests.size();
}

// Counts the requests listed since the last clearRequests. True means that they arrived, not that
// they were answered; false means that the time ran out.
bool PlatformDouble::waitForRequests(std::size_t n, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(d_->mutex);
    return d_->changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                [&] { return d_->requests.size() >= n; });
}

// Empties the list of requests only; the order book and the violations stay.
void PlatformDouble::clearRequests() {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->requests.clear();
}

std::vector<std::string> PlatformDouble::violations() const {
    std::lock_guard<std::mutex> lock(d_->mutex);
    return d_->violations;
}

// Hands the violations over and empties the list, so the destructor has nothing left to report. A
// test that provokes one on purpose can check it this way.
std::vector<std::string> PlatformDouble::takeViolations() {
    std::lock_guard<std::mutex> lock(d_->mutex);
    return std::exchange(d_->violations, {});
}

// Bears on the destructor's report only; violations are still collected.
void PlatformDouble::setFailsTestOnViolation(bool fails) {
    std::lock_guard<std::mutex> lock(d_->mutex);
    d_->failsTestOnViolation = fails;
}

}  // namespace testsupport
