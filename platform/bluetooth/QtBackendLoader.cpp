// The adapter's backend comes from a plug-in (libtolvane-bluetooth.so) opened the first time it
// is asked for; without it the manager reports Bluetooth as unsupported.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bluetooth/CentralManager.h"

namespace cb {

namespace {

class MissingBackend : public Backend {
  public:
    void start(CentralManager& manager) override { manager.reportState(ManagerState::Unsupported); }
    void stop() override {}
    void scan(const std::vector<UUID>&, const ScanOptions&) override {}
    void stopScan() override {}
    std::vector<std::shared_ptr<Peripheral>> retrieve(const std::vector<std::string>&) override {
        return {};
    }
    void connect(const std::shared_ptr<Peripheral>&, const ConnectOptions&) override {}
    void cancel(const std::shared_ptr<Peripheral>&) override {}
};

using Entry = Backend* (*)();

std::string programDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

Entry loadEntry() {
    static const Entry entry = []() -> Entry {
        const std::string here = programDirectory();
        const std::string file = "libtolvane-bluetooth.so";
        std::string errors;
        for (const std::string& dir :
             {here, here + "/../lib/tolvane-pos", std::string(POS_PLUGIN_BUILD_DIR)}) {
            const std::string path = dir + "/" + file;
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) continue;
            // Never closed: the backend's code stays for the rest of the program.
            void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                errors += std::string("; ") + ::dlerror();
                continue;
            }
            if (void* f = ::dlsym(library, "tolvane_bluetooth_qt_backend"))
                return reinterpret_cast<Entry>(f);
            errors += std::string("; ") + ::dlerror();
        }
        std::fprintf(stderr, "bluetooth: the plug-in %s could not be loaded%s\n", file.c_str(),
                     errors.empty() ? " (not found)" : errors.c_str());
        return nullptr;
    }();
    return entry;
}

}  // namespace

std::unique_ptr<Backend> makeQtBackend() {
    if (Entry entry = loadEntry())
        if (Backend* backend = entry()) return std::unique_ptr<Backend>(backend);
    return std::make_unique<MissingBackend>();
}

}  // namespace cb
