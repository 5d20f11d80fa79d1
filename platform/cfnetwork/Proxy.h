#pragma once
// Proxy discovery: the system's proxy settings (on this platform the usual proxy environment
// variables) and the proxies to use for one URL.

#include <optional>
#include <string>
#include <vector>

namespace cf {

inline constexpr const char* kProxyTypeNone = "kCFProxyTypeNone";
inline constexpr const char* kProxyTypeHTTP = "kCFProxyTypeHTTP";
inline constexpr const char* kProxyTypeHTTPS = "kCFProxyTypeHTTPS";
inline constexpr const char* kProxyTypeSOCKS = "kCFProxyTypeSOCKS";
inline constexpr const char* kProxyTypeAutoConfigurationURL = "kCFProxyTypeAutoConfigurationURL";

struct ProxyEntry {
    std::string type = kProxyTypeNone;
    std::string host;
    int port = 0;
    std::string autoConfigurationURL;
};

struct ProxySettings {
    std::string httpProxy;  // "host:port" or a URL
    std::string httpsProxy;
    std::string allProxy;  // socks5://host:port or http://host:port
    std::string noProxy;   // comma-separated host suffixes; "*" for all
    std::string autoConfigURL;
};

// Reads http_proxy, https_proxy, all_proxy, no_proxy and auto_proxy (either letter case).
std::optional<ProxySettings> copySystemProxySettings();

// The proxies to try for the URL, first one first; [None] for a direct connection.
// Loopback hosts always go direct.
std::vector<ProxyEntry> copyProxiesForURL(const std::string& url, const ProxySettings& settings);

// Runs a proxy auto-configuration script for the URL. No script evaluator is available on
// this platform, so the answer is always an empty list (no proxy).
std::optional<std::vector<ProxyEntry>> copyProxiesForAutoConfigurationScript(
    const std::string& script, const std::string& url);

}  // namespace cf
