#pragma once
// A serial queue with its own thread: the Bluetooth callbacks of one central manager run on it,
// one at a time, in the order they were posted.

#include <functional>
#include <memory>
#include <string>

namespace cb {

class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
  public:
    static std::shared_ptr<SerialQueue> create(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const;
    // Runs fn on the queue's thread; dropped once the queue is closed.
    void async(std::function<void()> fn);
    // Runs fn on the queue's thread after the given seconds (on cb's clock).
    void after(double seconds, std::function<void()> fn);
    // Whether the calling thread is this queue's thread.
    bool isCurrent() const;
    // Runs what is queued, then stops the thread; later posts are dropped.
    void close();

    struct Impl;
    explicit SerialQueue(std::string label);

  private:
    std::shared_ptr<Impl> d_;  // shared with the thread, which may outlive the last owner
};

}  // namespace cb
