#pragma once
// Private to the screen layer: the machine's camera, a plug-in on Qt Multimedia loaded when the
// picker first asks for it, so that the media libraries do not load with the program. The
// plug-in links none of our libraries.

#include <QImage>
#include <functional>

namespace ui::detail {

// A running camera; frames arrive on the main thread until it is destroyed.
class CameraFeed {
  public:
    virtual ~CameraFeed() = default;
};

struct CameraPlugin {
    bool (*hasCamera)();
    CameraFeed* (*open)(std::function<void(const QImage& frame)> onFrame);
};

// The plug-in's one entry point.
using CameraPluginEntry = const CameraPlugin* (*)();
inline constexpr const char* kCameraPluginEntryName = "pos_camera_plugin";

}  // namespace ui::detail
