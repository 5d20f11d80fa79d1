#pragma once
// Dispatch queues: the main queue, a small global pool and serial queues on their own threads.

#include <functional>
#include <memory>
#include <string>

namespace ns {

class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
  public:
    // A serial queue with one worker thread of its own (running a run loop).
    static std::shared_ptr<DispatchQueue> serial(std::string label);

    virtual ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    // Queues fn; never runs it inline.
    virtual void async(std::function<void()> fn) = 0;
    // Runs fn on the queue and waits; inline when already on this queue (no deadlock).
    virtual void sync(std::function<void()> fn) = 0;
    // Queues fn after the given seconds of ns::clock() time.
    virtual void after(double seconds, std::function<void()> fn) = 0;
    // True when the calling thread is running this queue's work.
    virtual bool isCurrent() const = 0;

    const std::string& label() const { return label_; }

  protected:
    explicit DispatchQueue(std::string label) : label_(std::move(label)) {}

  private:
    std::string label_;
};

// Posts to the main run loop.
DispatchQueue& mainQueue();
// A small pool of worker threads; work runs concurrently.
DispatchQueue& globalQueue();
bool isMainThread();

}  // namespace ns
