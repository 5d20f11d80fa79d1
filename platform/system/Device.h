#pragma once
// Facts about the machine the application runs on.

#include <optional>
#include <string>

namespace sys {

// One device as the requests describe it.
struct DeviceFacts {
    std::string model;
    std::string systemName;
    std::string systemVersion;
    bool operator==(const DeviceFacts&) const = default;
};

struct Device {
    // The device the requests describe. By default this machine: its hardware name ("x86_64"),
    // the kernel's name ("Linux") and release. The settings "deviceModel", "deviceSystemName"
    // and "deviceSystemVersion" replace them together, and only together: when any of the three
    // is missing or empty the machine's facts stand, so no request mixes two devices.
    static DeviceFacts facts();
    // Setting "deviceName", else the host name.
    static std::string name();
    // The phone system version the screens' layout follows (setting "systemVersion", else the
    // kernel's release). Not a fact of the device the requests describe.
    static std::string systemVersion();
};

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

// The merchant's position: the settings "locationLatitude" and "locationLongitude" when both
// are there, else none (no fix).
std::optional<Coordinate> currentLocation();

// The audio output route ("Speaker", "Headphone", ...) and the output volume (0..1): state that
// the headset-jack reader road reads and tests set. The route starts from the setting
// "audioRoute" (default "Speaker").
std::string audioRoute();
void setAudioRoute(const std::string& route);
float outputVolume();
void setOutputVolume(float volume);

}  // namespace sys
