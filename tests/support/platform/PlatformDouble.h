#pragma once
// A loopback stand-in for the platform's servers, over HTTP or HTTPS on 127.0.0.1 (port chosen
// by the system). It speaks both roads:
//   - "/entry.php" form posts with the four envelope fields ("req", "encryptData", "queryType",
//     "merchantNo"), URL-encoded or multipart (photo uploads): the signature is checked against
//     the "req" text with the signing key, and a bad one gets an error answer;
//   - "/entry.php" key-value texts joined by "&&" (signature checked the same way) and XML
//     request texts ("req=<request type=... ></request>");
//   - "/DAVCenter/index.php" posts of the POS centre (XML texts).
// Answers come interface by interface ("type" of the request, the queryType of a key-value text
// or the XML type) from fixtures a test registers; every request is recorded.
//
// Card payments are held to the platform's order book, whatever the fixtures say: a payment
// ("KPOS_小蜂鸟_收款") is refused unless the newest card check ("KPOS_小蜂鸟_刷卡联网"),
// answered "0000", gave its "@订单号" (the check's own "@订单号" or the "@返回备注1" it was
// answered with); each check pays once; and a second payment for an order whose first payment
// was not refused is flagged and refused. Every such fault is recorded; a double destroyed with
// faults that its test did not take fails that test.
//
//     testsupport::PlatformDouble d;
//     d.on("BPOS_登录", ns::Dictionary{{"@请求响应码", "0000"}, {"@返回用户编号", "7"}});
//     d.installAsServers();   // settings "oemHost", "posCenterHost", "serverCAFile"
//     ... d.requests()[0].req["@手机号"] ...

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace testsupport {

struct PlatformRequest {
    enum class Kind {
        Form,       // URL-encoded form post
        Multipart,  // multipart form post (uploads)
        KeyValue,   // "k=v&&k=v" text
        Xml,        // "req=<request ...></request>" text
        Other,      // anything else (recorded, answered by the fallback)
    };
    struct File {
        std::string name, filename, contentType, content;
    };

    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
    std::string body;
    Kind kind = Kind::Other;
    // Form fields, "&&" pairs or XML attributes, in their order (values decoded).
    ns::Dictionary fields;
    std::vector<File> files;
    // The "req" JSON text parsed with our JSON parser (nil when there is none or it is not JSON).
    ns::Value req;
    // The interface: "type" of req, else the queryType, else the XML "type".
    std::string type;
    // "encryptData" matched MD5 of the "req" text and the signing key.
    bool signatureValid = false;

    // First header of that name (case-insensitive), "" when absent.
    std::string header(const std::string& name) const;
};

struct PlatformReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    // The request was read whole, then its connection is closed without a byte of answer (the
    // client sees an empty reply).
    bool dropConnection = false;

    static PlatformReply json(const ns::Value& value);
    static PlatformReply text(std::string body, int status = 200,
                              std::string contentType = "text/plain; charset=utf-8");
    static PlatformReply drop();
};

class PlatformDouble {
  public:
    enum class Scheme { Http, Https };
    using Handler = std::function<PlatformReply(const PlatformRequest&)>;

    explicit PlatformDouble(Scheme scheme = Scheme::Http);
    ~PlatformDouble();
    PlatformDouble(const PlatformDouble&) = delete;
    PlatformDouble& operator=(const PlatformDouble&) = delete;

    // Stops serving and waits for the answers under way, so that no handler runs afterwards.
    // A fixture whose handlers read its own members (or a derived fixture's) calls it in its
    // TearDown: members go before a base's double would stop in its destructor.
    void stop();

    bool ok() const;
    int port() const;
    // "http(s)://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "") const;
    // The PEM file of the test CA that signed the HTTPS certificate ("" over HTTP).
    std::string caFile() const;
    // Points the application at this double: settings "oemHost", "posCenterHost" and (HTTPS)
    // "serverCAFile". The destructor takes them out again.
    void installAsServers();

    // Signatures are checked with this key (default: the setting "signingKey").
    void setSigningKey(std::string key);

    // Checks the session as the platform does: a request whose "req" carries "@用户编号" is
    // answered "0019" ("会话已过期，请重新登录") unless it carries this user number and
    // access credential ("@访问凭证"). Requests without a session (the login) pass.
    void requireSession(std::string userGid, std::string credential);

    // An answer for one interface. On the OEM form road a fixture dictionary is completed
    // with "@返回接口类型" (the type) and "@请求响应码" "0000" when it has none.
    void on(const std::string& type, ns::Dictionary answer);
    void on(const std::string& type, Handler handler);
    // A page at a path of its own (a web page the platform links to), answered to any method.
    void servePage(const std::string& path, std::string body,
                   std::string contentType = "text/html; charset=utf-8");
    // For requests no fixture answers (default: code "9404", "未知接口").
    void setFallback(Handler handler);

    // While held, answers wait (for time-out tests); release() lets them go.
    void hold();
    void release();

    std::vector<PlatformRequest> requests() const;
    // The requests for one interface, in arrival order.
    std::vector<PlatformRequest> requests(const std::string& type) const;
    std::size_t requestCount() const;
    // Waits (real time) until at least n requests arrived.
    bool waitForRequests(std::size_t n, double timeoutSeconds = 10) const;
    void clearRequests();

    // Interfaces of the order book.
    static constexpr const char* kCardCheck = "KPOS_小蜂鸟_刷卡联网";
    static constexpr const char* kPayment = "KPOS_小蜂鸟_收款";
    // Answer codes of the refusals.
    static constexpr const char* kUnknownOrderCode = "9411";
    static constexpr const char* kSecondPaymentCode = "9412";
    // The money faults seen so far, one line each; take...() also forgets them, so that a test
    // that provokes one on purpose can check it and still pass.
    std::vector<std::string> violations() const;
    std::vector<std::string> takeViolations();
    // Off: faults are still refused and recorded, but destroying the double fails no test (a
    // program that is not a test).
    void setFailsTestOnViolation(bool fails);

    struct Impl;

  private:
    std::unique_ptr<Impl> d_;
};

// Parses "req=<request a="1" b='2'></request>" (or the bare element) into its attributes in
// order, entities decoded; nullopt-like empty result with ok=false when it is not such a text.
bool parseXmlRequest(const std::string& text, ns::Dictionary& attributes);

}  // namespace testsupport
