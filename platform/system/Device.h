#pragma once
// Facts about the machine the application runs on, each overridable by a setting.

#include <optional>
#include <string>

namespace sys {

struct Device {
    // Setting "deviceModel", else "iPhone".
    static std::string model();
    // Setting "deviceName", else the host name.
    static std::string name();
    // Setting "systemName", else the kernel's name ("Linux").
    static std::string systemName();
    // Setting "systemVersion" (7.1 by default), else the kernel's release.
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
