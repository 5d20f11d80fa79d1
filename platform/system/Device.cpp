#include "platform/system/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <mutex>

#include "platform/foundation/Settings.h"

namespace sys {

namespace {
std::string settingOr(const char* key, const std::string& fallback) {
    std::string v = ns::Settings::shared().string(key);
    return v.empty() ? fallback : v;
}

std::mutex gAudioMutex;
std::optional<std::string> gRoute;
float gVolume = 0.5f;
}  // namespace

DeviceFacts Device::facts() {
    auto& s = ns::Settings::shared();
    DeviceFacts given{s.string("deviceModel"), s.string("deviceSystemName"),
                      s.string("deviceSystemVersion")};
    if (!given.model.empty() && !given.systemName.empty() && !given.systemVersion.empty())
        return given;
    utsname u{};
    uname(&u);
    return DeviceFacts{u.machine, u.sysname, u.release};
}

std::string Device::name() {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return settingOr("deviceName", host);
}

std::string Device::systemVersion() {
    utsname u{};
    uname(&u);
    return settingOr("systemVersion", u.release);
}

std::optional<Coordinate> currentLocation() {
    auto& s = ns::Settings::shared();
    if (!s.contains("locationLatitude") || !s.contains("locationLongitude")) return std::nullopt;
    if (s.string("locationLatitude").empty() || s.string("locationLongitude").empty())
        return std::nullopt;
    return Coordinate{s.number("locationLatitude"), s.number("locationLongitude")};
}

std::string audioRoute() {
    std::lock_guard<std::mutex> lock(gAudioMutex);
    if (!gRoute) gRoute = settingOr("audioRoute", "Speaker");
    return *gRoute;
}

void setAudioRoute(const std::string& route) {
    std::lock_guard<std::mutex> lock(gAudioMutex);
    gRoute = route;
}

float outputVolume() {
    std::lock_guard<std::mutex> lock(gAudioMutex);
    return gVolume;
}

void setOutputVolume(float volume) {
    std::lock_guard<std::mutex> lock(gAudioMutex);
    gVolume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

}  // namespace sys
