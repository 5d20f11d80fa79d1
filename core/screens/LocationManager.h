#pragma once
// The merchant's position source: a screen that wants fixes creates one, makes itself its
// delegate and starts updating. Fixes come from the machine's configured position (none when
// it has none) and are delivered on the main queue.

#include <memory>
#include <optional>

namespace core {

class LocationManager;

// One position fix.
struct Location {
    double altitude = 0;
    double longitude = 0;
    double latitude = 0;
};

// The last fix any screen received; read by the plug-in's entry, cleared when the plug-in ends.
extern std::optional<Location> gCurrentLocation;

enum LocationAuthorizationStatus {
    kAuthorizationStatusNotDetermined = 0,
    kAuthorizationStatusRestricted = 1,
    kAuthorizationStatusDenied = 2,
    kAuthorizationStatusAuthorized = 3,
};

// Error code of a refused access.
inline constexpr int kLocationErrorDenied = 1;

class LocationManagerDelegate {
  public:
    virtual ~LocationManagerDelegate() = default;
    // A new position fix replaced the old one (nullptr: no fix).
    virtual void locationManager(LocationManager*, const Location* /*newFix*/,
                                 const Location* /*oldFix*/) {}
    // No fix could be had; the code says why (kLocationErrorDenied: access refused).
    virtual void locationManagerDidFailWithError(LocationManager*, int /*code*/) {}
    // The user granted or withdrew access to the position.
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager*, int /*status*/) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
  public:
    LocationManager() = default;

    LocationManagerDelegate* delegate() const { return delegate_; }
    void setDelegate(LocationManagerDelegate* d) { delegate_ = d; }

    bool isUpdating() const { return updating_; }
    // Delivers the configured fix (when there is one) to the delegate on the main queue.
    void startUpdatingLocation();
    void stopUpdatingLocation() { updating_ = false; }
    const std::optional<Location>& location() const { return last_; }

  private:
    LocationManagerDelegate* delegate_ = nullptr;  // not owned
    bool updating_ = false;
    std::optional<Location> last_;
};

}  // namespace core
