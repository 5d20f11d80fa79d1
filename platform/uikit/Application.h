#pragma once
// The application object, the main screen and the keyboard's geometry.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"

namespace ui {

class Window;

enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 4,
    LandscapeRight = 3
};

inline bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

// Notification names, as the platform spells them.
inline constexpr const char* KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
// Posted around every show and hide as well, with the same frames.
inline constexpr const char* KeyboardWillChangeFrameNotification =
    "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* KeyboardDidChangeFrameNotification =
    "UIKeyboardDidChangeFrameNotification";
inline constexpr const char* KeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* KeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* KeyboardAnimationDurationUserInfoKey =
    "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* DeviceOrientationDidChangeNotification =
    "UIDeviceOrientationDidChangeNotification";
inline constexpr const char* TextFieldTextDidChangeNotification =
    "UITextFieldTextDidChangeNotification";
inline constexpr double KeyboardHeight = 216;

class Screen {
  public:
    static Screen& mainScreen();
    // 320 x 568 points by default; the setting "screenHeight" (or POS_SCREENHEIGHT) gives 480.
    Rect bounds() const;
    // Bounds less the 20-point status bar at the top.
    Rect applicationFrame() const;
    double scale() const;
    Size currentModeSize() const;  // pixels
    void setSize(Size points);     // tests
    void setScale(double scale);

  private:
    Screen();
    Size size_;
    double scale_;
};

class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(int argc, char** argv) {
        (void)argc;
        (void)argv;
        return true;
    }
    virtual void willTerminate() {}
};

class Application {
  public:
    // Creates the QApplication once, before anything uses the main run loop.
    static Application& sharedApplication();
    // The entry point: creates the application, calls the delegate, runs the main loop.
    static int main(int argc, char** argv, std::shared_ptr<ApplicationDelegate> delegate);

    int run();
    void quit();

    const std::vector<Window*>& windows() const { return windows_; }
    Window* keyWindow() const { return keyWindow_; }

    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    void setStatusBarOrientation(InterfaceOrientation o, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkActivity_ = v; }

    // No phone to dial or browser to hand over to: "tel:" URLs and others are recorded and
    // answered as not opened unless a handler is set.
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void setOpenURLHandler(std::function<bool(const std::string&)> handler) {
        openHandler_ = std::move(handler);
    }

    // Sends resign-first-responder to whoever edits text.
    void resignFirstResponder();

    // Internal bookkeeping of windows.
    void addWindow(Window* w);
    void removeWindow(Window* w);
    void setKeyWindow(Window* w);

  private:
    Application();
    std::vector<Window*> windows_;
    Window* keyWindow_ = nullptr;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    bool statusBarHidden_ = false;
    bool networkActivity_ = false;
    std::vector<std::string> opened_;
    std::function<bool(const std::string&)> openHandler_;
};

}  // namespace ui
