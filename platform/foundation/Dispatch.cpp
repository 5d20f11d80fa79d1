#include "platform/foundation/Dispatch.h"

namespace ns {

DispatchQueue::~DispatchQueue() = default;

namespace {
class InlineQueue final : public DispatchQueue {
public:
    explicit InlineQueue(std::string label) : DispatchQueue(std::move(label)) {}
    void async(std::function<void()> fn) override { fn(); }
    void sync(std::function<void()> fn) override { fn(); }
    void after(double, std::function<void()> fn) override { fn(); }
    bool isCurrent() const override { return true; }
};
}  // namespace

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string label) {
    return std::make_shared<InlineQueue>(std::move(label));
}
DispatchQueue& mainQueue() {
    static InlineQueue q("main");
    return q;
}
DispatchQueue& globalQueue() {
    static InlineQueue q("global");
    return q;
}
bool isMainThread() { return true; }

}  // namespace ns
