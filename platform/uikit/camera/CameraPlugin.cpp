// The picker's camera on Qt Multimedia, built as a plug-in of its own.

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>

#include "platform/uikit/detail/Camera.h"

namespace ui::detail {

namespace {

class Feed : public CameraFeed {
  public:
    explicit Feed(std::function<void(const QImage&)> onFrame) {
        camera_ = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        sink_ = std::make_unique<QVideoSink>();
        session_.setCamera(camera_.get());
        session_.setVideoSink(sink_.get());
        // Frames may come from the camera's own thread; the sink hands them to the main one.
        QObject::connect(
            sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
            [onFrame = std::move(onFrame)](const QVideoFrame& frame) { onFrame(frame.toImage()); });
        camera_->start();
    }
    ~Feed() override { camera_->stop(); }

  private:
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
    QMediaCaptureSession session_;
};

bool hasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

CameraFeed* open(std::function<void(const QImage&)> onFrame) {
    return new Feed(std::move(onFrame));
}

const CameraPlugin kPlugin{hasCamera, open};

}  // namespace

}  // namespace ui::detail

extern "C" __attribute__((visibility("default"))) const ui::detail::CameraPlugin*
pos_camera_plugin() {
    return &ui::detail::kPlugin;
}
