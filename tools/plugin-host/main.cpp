// The plug-in host: a stand-in for the outside application that calls the payment plug-in.
// Start the demo platform first (scripts/demo) so that the plug-in's requests are answered.

#include <memory>

#include "app/PluginScreenTable.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Window.h"
#include "tools/plugin-host/PluginHostViewController.h"

namespace {

class HostDelegate : public ui::ApplicationDelegate {
  public:
    bool didFinishLaunching(int, char**) override {
        // The plug-in's screens, filled as the application fills them.
        app::registerPluginScreens();
        window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window_->setRootViewController(std::make_shared<ui::NavigationController>(
            std::make_shared<pluginhost::PluginHostViewController>()));
        window_->makeKeyAndVisible();
        return true;
    }

  private:
    std::shared_ptr<ui::Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
    return ui::Application::main(argc, argv, std::make_shared<HostDelegate>());
}
