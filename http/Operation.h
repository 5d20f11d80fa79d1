#pragma once
// A unit of work for an operation queue, and the queue that runs a limited number of them
// at once, in priority then arrival order, each after the operations it depends on.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace http {

class OperationQueue;

class Operation : public std::enable_shared_from_this<Operation> {
  public:
    virtual ~Operation() = default;
    // Starts the work; a concurrent operation returns at once and calls operationDidFinish() later.
    virtual void start() = 0;
    virtual void cancel() { cancelled_ = true; }
    virtual bool isCancelled() const { return cancelled_; }
    virtual bool isExecuting() const { return executing_; }
    virtual bool isFinished() const { return finished_; }
    bool isReady() const;

    void addDependency(std::shared_ptr<Operation> op);
    int queuePriority() const { return priority_; }
    void setQueuePriority(int p);

  protected:
    void setExecuting(bool v) { executing_ = v; }
    // Marks the operation finished and lets its queue start the next ones.
    void operationDidFinish();
    std::atomic<bool> cancelled_{false};

  private:
    friend class OperationQueue;
    std::atomic<bool> executing_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> priority_{0};
    mutable std::mutex depMutex_;
    std::vector<std::weak_ptr<Operation>> dependencies_;
    // Lets the queue's scan skip the lock for the many operations that depend on nothing.
    std::atomic<bool> hasDependencies_{false};
    std::atomic<bool> queued_{false};
    bool countedIrregular_ = false;  // under the owning queue's lock
    std::weak_ptr<OperationQueue> owner_;
};

class OperationQueue : public std::enable_shared_from_this<OperationQueue> {
  public:
    virtual ~OperationQueue() = default;
    virtual void addOperation(std::shared_ptr<Operation> op);
    virtual void cancelAllOperations();
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }
    void setMaxConcurrentOperationCount(int n);
    int maxConcurrentOperationCount() const { return maxConcurrent_; }
    std::vector<std::shared_ptr<Operation>> operations() const;
    std::size_t operationCount() const;

  protected:
    void enqueue(std::shared_ptr<Operation> op);

  private:
    friend class Operation;
    void startReady();
    void finished(Operation* op);

    mutable std::recursive_mutex mutex_;
    std::deque<std::shared_ptr<Operation>> waiting_;
    // Waiting operations with dependencies or a priority of their own; while there are none
    // (and none changed once queued), the oldest waiting operation is the one to start.
    std::size_t irregularWaiting_ = 0;
    std::vector<std::shared_ptr<Operation>> running_;
    std::atomic<bool> suspended_{false};
    std::atomic<int> maxConcurrent_{-1};
};

}  // namespace http
