/*
 * Answers HTTP 401 and 407 challenges with Basic or Digest credentials. A response's header is
 * parsed into challenges, the strongest supported one becomes an object, and applyCredentials
 * writes the matching header into a request. The object then remembers that credentials went out,
 * so a later challenge passed to updateFromResponse means either a stale Digest nonce, which is
 * replaced, or a refusal, which makes the object invalid for good. The nonce count belongs to the
 * current nonce and restarts with a new one. Nothing here locks, so calls on one object must not
 * overlap.
 */
#include "platform/cfnetwork/HTTPAuthentication.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <cctype>
#include <cstdio>

#include "platform/cfnetwork/URLParts.h"

namespace cf {

namespace {

// The cast matters: isalnum is undefined for the negative values a plain char can hold.
bool isTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

void skipSpaces(const std::string& s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// Returns an empty string and leaves i where it is when no token starts there, so a looping caller
// must advance i itself.
std::string readToken(const std::string& s, size_t& i) {
    size_t b = i;
    while (i < s.size() && isTokenChar(s[i])) ++i;
    return s.substr(b, i - b);
}

// Reads a quoted string or a bare value and leaves i just behind it. In quotes a backslash makes
// the next character literal, so "a\"b" yields a"b, and a comma is ordinary text. A missing
// closing quote takes the rest of the input. A bare value ends at a comma, space or tab.
std::string readValue(const std::string& s, size_t& i) {
    if (i < s.size() && s[i] == '"') {
        std::string out;
        for (++i; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) ++i;
            out += s[i];
        }
        if (i < s.size()) ++i;
        return out;
    }
    size_t b = i;
    while (i < s.size() && s[i] != ',' && s[i] != ' ' && s[i] != '\t') ++i;
    return s.substr(b, i - b);
}

// The strongest scheme a challenge offers wins.
enum SchemeRank : int { kUnsupportedScheme = 0, kBasicRank = 1, kDigestRank = 2 };

SchemeRank schemeRank(const std::string& scheme) {
    if (equalsIgnoringCase(scheme, kHTTPAuthenticationSchemeDigest)) return kDigestRank;
    if (equalsIgnoringCase(scheme, kHTTPAuthenticationSchemeBasic)) return kBasicRank;
    return kUnsupportedScheme;
}

// The reverse of readValue: quotes and backslashes are escaped, so a realm that was unescaped on
// parsing goes back in a form that reads the same.
std::string quoted(const std::string& v) {
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string base64Encode(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string md5Hex(const std::string& bytes) {
    return QCryptographicHash::hash(
               QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// A token followed by '=' is a parameter of the latest challenge; another token starts a new
// challenge. For Digest realm="a, b", qop="auth", Basic realm="x" the result is Digest with realm
// and qop, then Basic with its own realm. A bare list works too: auth,auth-int gives two
// challenges without parameters, which applyCredentials uses to read qop.
std::vector<HTTPAuthentication::Challenge> HTTPAuthentication::parseChallenges(
    const std::string& s) {
    std::vector<Challenge> out;
    size_t i = 0;
    while (i < s.size()) {
        skipSpaces(s, i);
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        size_t start = i;
        std::string token = readToken(s, i);
        if (token.empty()) {
            // Steps over a character that can start no token; without this the loop would never
            // end.
            ++i;
            continue;
        }
        size_t afterToken = i;
        skipSpaces(s, i);
        if (i < s.size() && s[i] == '=' && !out.empty()) {
            // name=value belongs to the challenge before it
            ++i;
            skipSpaces(s, i);
            out.back().params[lowercase(token)] = readValue(s, i);
            continue;
        }
        (void)start;
        // Undoes the look-ahead for '=', so the next round starts right behind the scheme name.
        i = afterToken;
        out.push_back(Challenge{token, {}});
    }
    return out;
}

std::shared_ptr<HTTPAuthentication> HTTPAuthentication::createFromResponse(
    const HTTPMessage& response) {
    int status = response.responseStatusCode();
    if (status != kHTTPStatusUnauthorized && status != kHTTPStatusProxyAuthenticationRequired)
        return nullptr;
    bool proxy = status == kHTTPStatusProxyAuthenticationRequired;
    auto challenges = parseChallenges(
        response.headerFieldValue(proxy ? "Proxy-Authenticate" : "WWW-Authenticate"));
    // Points into the local list, so what is needed is copied before returning. The comparison is
    // strict: of two challenges with equal rank the first stays.
    const Challenge* best = nullptr;
    for (auto& c : challenges)
        if (schemeRank(c.scheme) > (best ? schemeRank(best->scheme) : kUnsupportedScheme))
            best = &c;
    if (!best) return nullptr;
    auto a = std::make_shared<HTTPAuthentication>();
    a->proxy_ = proxy;
    a->scheme_ = schemeRank(best->scheme) == kDigestRank ? kHTTPAuthenticationSchemeDigest
                                                         : kHTTPAuthenticationSchemeBasic;
    a->params_ = best->params;
    a->realm_ = best->params.count("realm") ? best->params.at("realm") : std::string();
    return a;
}

void HTTPAuthentication::updateFromResponse(const HTTPMessage& response) {
    int status = response.responseStatusCode();
    // A challenge that arrives before credentials were applied says nothing about them and changes
    // nothing.
    if (status != (proxy_ ? 407 : 401) || !applied_) return;
    for (auto& c : parseChallenges(
             response.headerFieldValue(proxy_ ? "Proxy-Authenticate" : "WWW-Authenticate"))) {
        if (!equalsIgnoringCase(c.scheme, scheme_)) continue;
        if (scheme_ == kHTTPAuthenticationSchemeDigest && c.params.count("stale") &&
            equalsIgnoringCase(c.params.at("stale"), "true")) {
            params_ = c.params;  // new nonce, same credentials
            nonceCount_ = 0;
            applied_ = false;
            return;
        }
    }
    valid_ = false;
}

// The reason is written only when the object is invalid; otherwise the caller's value stays as it
// was.
bool HTTPAuthentication::isValid(StreamError* reason) const {
    if (!valid_ && reason)
        *reason = StreamError{kErrorDomainHTTP, kStreamErrorHTTPAuthenticationBadPassword,
                              "credentials refused"};
    return valid_;
}

// Returns false, with the request unchanged, when the object is invalid, the message is no
// request, or Digest lacks a parsable URL, a nonce or an MD5 algorithm. Basic joins name and
// password with a colon: a and b are sent as "Basic YTpi".
bool HTTPAuthentication::applyCredentials(HTTPMessage& request, const Credentials& credentials) {
    if (!valid_ || !request.isRequest()) return false;
    const char* header = proxy_ ? "Proxy-Authorization" : "Authorization";
    if (scheme_ == kHTTPAuthenticationSchemeBasic) {
        request.setHeaderFieldValue(
            header, "Basic " + base64Encode(credentials.username + ":" + credentials.password));
        applied_ = true;
        return true;
    }
    auto parts = parseURL(request.requestURL());
    if (!parts || !params_.count("nonce")) return false;
    std::string algorithm = params_.count("algorithm") ? params_["algorithm"] : "MD5";
    bool sess = equalsIgnoringCase(algorithm, "MD5-sess");
    if (!sess && !equalsIgnoringCase(algorithm, "MD5")) return false;
    std::string method = request.requestMethod();
    // The hashed uri is path plus query, with "/" for an empty path, and the same string is sent
    // in the header, since the server hashes what it is told.
    std::string uri = parts->path.empty() ? "/" : parts->path;
    if (!parts->query.empty()) uri += "?" + parts->query;
    if (proxy_ && lowercase(parts->scheme) == "https") {
        // A proxy sees an HTTPS request only as the CONNECT that opens its tunnel.
        method = "CONNECT";
        uri = parts->host + ":" + std::to_string(parts->port.value_or(443));
    }
    const std::string& nonce = params_["nonce"];
    // Eight random bytes, hashed and cut to 16 hexadecimal digits, make the client nonce.
    quint32 random[2];
    QRandomGenerator::system()->fillRange(random);
    std::string cnonce =
        md5Hex(std::string(reinterpret_cast<const char*>(random), sizeof random)).substr(0, 16);
    std::string ha1 = md5Hex(credentials.username + ":" + realm_ + ":" + credentials.password);
    // The session variant mixes both nonces into the first hash, so the client nonce must exist by
    // now.
    if (sess) ha1 = md5Hex(ha1 + ":" + nonce + ":" + cnonce);
    std::string ha2 = md5Hex(method + ":" + uri);
    bool qopAuth = false;
    if (params_.count("qop"))
        for (auto& q : parseChallenges(params_["qop"]))
            if (equalsIgnoringCase(q.scheme, "auth")) qopAuth = true;
    char nc[9];
    // Incremented before use: the first request with a nonce sends 00000001, the next 00000002.
    // Eight digits and the terminator fill the buffer exactly.
    std::snprintf(nc, sizeof nc, "%08x", ++nonceCount_);
    // With qop the count and client nonce enter the hash, so the same two values are sent below;
    // without it the older, shorter form is hashed and neither is sent.
    std::string response =
        qopAuth ? md5Hex(ha1 + ":" + nonce + ":" + nc + ":" + cnonce + ":auth:" + ha2)
                : md5Hex(ha1 + ":" + nonce + ":" + ha2);
    std::string value = "Digest username=" + quoted(credentials.username) +
                        ", realm=" + quoted(realm_) + ", nonce=" + quoted(nonce) +
                        ", uri=" + quoted(uri) + ", response=" + quoted(response);
    // Echoed only if the challenge named it; the MD5 assumed by default is not announced.
    if (params_.count("algorithm")) value += ", algorithm=" + algorithm;
    if (params_.count("opaque")) value += ", opaque=" + quoted(params_["opaque"]);
    if (qopAuth) value += std::string(", qop=auth, nc=") + nc + ", cnonce=" + quoted(cnonce);
    request.setHeaderFieldValue(header, value);
    applied_ = true;
    return true;
}

}  // namespace cf
