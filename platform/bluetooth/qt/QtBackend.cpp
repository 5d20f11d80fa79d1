// Placeholder replaced below.
#include "platform/bluetooth/CentralManager.h"

namespace cb {
namespace {
class QtBackend : public Backend {
public:
    void start(CentralManager& m) override { m.reportState(ManagerState::Unsupported); }
    void stop() override {}
    void scan(const std::vector<UUID>&, const ScanOptions&) override {}
    void stopScan() override {}
    std::vector<std::shared_ptr<Peripheral>> retrieve(const std::vector<std::string>&) override {
        return {};
    }
    void connect(const std::shared_ptr<Peripheral>&, const ConnectOptions&) override {}
    void cancel(const std::shared_ptr<Peripheral>&) override {}
};
}  // namespace
std::unique_ptr<Backend> makeQtBackend() { return std::make_unique<QtBackend>(); }
}  // namespace cb
