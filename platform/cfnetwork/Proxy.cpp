/*
 * Turns the proxy environment variables into settings, and settings plus a URL into an ordered
 * list of proxies to try. The choice runs from exceptions to defaults: an unparsable URL, a
 * loopback host or an excluded one goes direct, then an auto-configuration URL wins over fixed
 * proxies, then the scheme's own proxy over the general one. A default-made ProxyEntry stands for
 * a direct connection. Nothing is cached here, so each call works from what it is given or finds
 * in the environment.
 */
#include "platform/cfnetwork/Proxy.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/cfnetwork/HeaderFields.h"
#include "platform/cfnetwork/URLParts.h"

namespace cf {

namespace {

// Empty, unparsable or hostless text gives nullopt, which lets the caller fall back to another
// setting.
std::optional<ProxyEntry> entryFrom(const std::string& text, const char* defaultType) {
    if (text.empty()) return std::nullopt;
    std::string url = text.find("://") == std::string::npos ? "http://" + text : text;
    auto parts = parseURL(url);
    if (!parts || parts->host.empty()) return std::nullopt;
    ProxyEntry e;
    std::string scheme = lowercase(parts->scheme);
    e.type = scheme.rfind("socks", 0) == 0 ? kProxyTypeSOCKS : defaultType;
    e.host = parts->host;
    e.port = parts->port.value_or(scheme.rfind("socks", 0) == 0 ? 1080 : 80);
    return e;
}

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool excluded(const std::string& host, const std::string& noProxy) {
    if (noProxy.empty()) return false;
    std::stringstream list(noProxy);
    std::string item;
    std::string h = lowercase(host);
    while (std::getline(list, item, ',')) {
        item = lowercase(trim(item));
        if (item.empty()) continue;
        if (item == "*") return true;
        // ".example.com" means the same as "example.com", so it covers that host itself too.
        if (item.front() == '.') item.erase(0, 1);
        if (h == item) return true;
        if (h.size() > item.size() && h.compare(h.size() - item.size(), item.size(), item) == 0 &&
            h[h.size() - item.size() - 1] == '.')
            return true;
    }
    return false;
}

}  // namespace

// One pass over the environment instead of ten getenv scans: the settings are read afresh
// for every request (they may change while the program runs), so this runs once per request.
std::optional<ProxySettings> copySystemProxySettings() {
    struct Variable {
        std::string_view lower, upper;
        // A pointer to the member, so one loop can fill whichever setting the table row names.
        std::string ProxySettings::*field;
    };
    static constexpr Variable kVariables[] = {
        {"http_proxy", "HTTP_PROXY", &ProxySettings::httpProxy},
        {"https_proxy", "HTTPS_PROXY", &ProxySettings::httpsProxy},
        {"all_proxy", "ALL_PROXY", &ProxySettings::allProxy},
        {"no_proxy", "NO_PROXY", &ProxySettings::noProxy},
        {"auto_proxy", "AUTO_PROXY", &ProxySettings::autoConfigURL},
    };
    constexpr std::size_t kCount = std::size(kVariables);
    // As getenv: the first entry of a name counts; a name set empty counts as unset.
    const char* lower[kCount] = {};
    const char* upper[kCount] = {};
    // Keeps pointers into the environment, copied to strings only when the settings are filled.
    // The tests run in order so that a short entry is never read past its NUL, and the '=' test
    // refuses longer names that merely begin alike.
    auto take = [&](const char* entry, std::size_t i, bool upperCase) {
        const std::string_view name = upperCase ? kVariables[i].upper : kVariables[i].lower;
        // The first two letters first: most entries go without a call.
        if (entry[0] != name[0] || entry[1] != name[1] ||
            std::strncmp(entry, name.data(), name.size()) != 0 || entry[name.size()] != '=')
            return false;
        const char*& value = (upperCase ? upper : lower)[i];
        if (!value) value = entry + name.size() + 1;
        return true;
    };
    // Most entries of an environment start with a letter no proxy variable starts with.
    static constexpr auto kFirstLetters = [] {
        // Built from the table at compile time, so a new row needs no change here.
        std::array<bool, 256> first{};
        for (const Variable& v : kVariables) {
            first[static_cast<unsigned char>(v.lower[0])] = true;
            first[static_cast<unsigned char>(v.upper[0])] = true;
        }
        return first;
    }();
    // environ itself may be null, after clearenv() for one.
    for (char** e = environ; e && *e; ++e) {
        if (!kFirstLetters[static_cast<unsigned char>(**e)]) continue;
        for (std::size_t i = 0; i < kCount; ++i)
            if (take(*e, i, false) || take(*e, i, true)) break;
    }
    ProxySettings s;
    for (std::size_t i = 0; i < kCount; ++i) {
        // Lower case wins, but only when not empty: with "http_proxy=" and "HTTP_PROXY=p:80" the
        // result is "p:80".
        if (lower[i] && *lower[i])
            s.*kVariables[i].field = lower[i];
        else if (upper[i] && *upper[i])
            s.*kVariables[i].field = upper[i];
    }
    return s;
}

std::vector<ProxyEntry> copyProxiesForURL(const std::string& url, const ProxySettings& settings) {
    auto parts = parseURL(url);
    // A direct connection, made in place (a list from braces copies its entry once more).
    if (!parts || isLoopback(parts->host) || excluded(parts->host, settings.noProxy))
        return std::vector<ProxyEntry>(1);
    if (!settings.autoConfigURL.empty()) {
        ProxyEntry e;
        // Carries the script's URL in place of a host; the fixed proxies are not consulted.
        e.type = kProxyTypeAutoConfigurationURL;
        e.autoConfigurationURL = settings.autoConfigURL;
        return {e};
    }
    bool https = equalsIgnoringCase(parts->scheme, "https");
    std::optional<ProxyEntry> e = https ? entryFrom(settings.httpsProxy, kProxyTypeHTTPS)
                                        : entryFrom(settings.httpProxy, kProxyTypeHTTP);
    // Used when the scheme's own setting is unusable as well as when it is unset.
    if (!e) e = entryFrom(settings.allProxy, https ? kProxyTypeHTTPS : kProxyTypeHTTP);
    if (!e) return std::vector<ProxyEntry>(1);
    // The direct entry comes second, as the choice after the proxy.
    return {*e, ProxyEntry{}};
}

std::optional<std::vector<ProxyEntry>> copyProxiesForAutoConfigurationScript(
    const std::string& script, const std::string& url) {
    (void)script;
    (void)url;
    // The optional holds a value, an empty list, so it does not test as nullopt.
    return std::vector<ProxyEntry>{};
}

}  // namespace cf
