#include "platform/cfnetwork/Proxy.h"

#include <cstdlib>
#include <sstream>

#include "platform/cfnetwork/HeaderFields.h"
#include "platform/cfnetwork/URLParts.h"

namespace cf {

namespace {

std::string env(const char* lower, const char* upper) {
    if (const char* v = std::getenv(lower); v && *v) return v;
    if (const char* v = std::getenv(upper); v && *v) return v;
    return {};
}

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
    std::stringstream list(noProxy);
    std::string item;
    std::string h = lowercase(host);
    while (std::getline(list, item, ',')) {
        item = lowercase(trim(item));
        if (item.empty()) continue;
        if (item == "*") return true;
        if (item.front() == '.') item.erase(0, 1);
        if (h == item) return true;
        if (h.size() > item.size() && h.compare(h.size() - item.size(), item.size(), item) == 0 &&
            h[h.size() - item.size() - 1] == '.')
            return true;
    }
    return false;
}

}  // namespace

std::optional<ProxySettings> copySystemProxySettings() {
    ProxySettings s;
    s.httpProxy = env("http_proxy", "HTTP_PROXY");
    s.httpsProxy = env("https_proxy", "HTTPS_PROXY");
    s.allProxy = env("all_proxy", "ALL_PROXY");
    s.noProxy = env("no_proxy", "NO_PROXY");
    s.autoConfigURL = env("auto_proxy", "AUTO_PROXY");
    return s;
}

std::vector<ProxyEntry> copyProxiesForURL(const std::string& url, const ProxySettings& settings) {
    auto parts = parseURL(url);
    if (!parts || isLoopback(parts->host) || excluded(parts->host, settings.noProxy))
        return {ProxyEntry{}};
    if (!settings.autoConfigURL.empty()) {
        ProxyEntry e;
        e.type = kProxyTypeAutoConfigurationURL;
        e.autoConfigurationURL = settings.autoConfigURL;
        return {e};
    }
    bool https = lowercase(parts->scheme) == "https";
    std::optional<ProxyEntry> e = https ? entryFrom(settings.httpsProxy, kProxyTypeHTTPS)
                                        : entryFrom(settings.httpProxy, kProxyTypeHTTP);
    if (!e) e = entryFrom(settings.allProxy, https ? kProxyTypeHTTPS : kProxyTypeHTTP);
    if (!e) return {ProxyEntry{}};
    return {*e, ProxyEntry{}};
}

std::optional<std::vector<ProxyEntry>> copyProxiesForAutoConfigurationScript(
    const std::string& script, const std::string& url) {
    (void)script;
    (void)url;
    return std::vector<ProxyEntry>{};
}

}  // namespace cf
