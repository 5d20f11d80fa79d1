/*
 * Schedules operations by moving them from a waiting list to a running list and starting them.
 * Adding, resuming, raising the limit, cancelling and finishing all lead to startReady(), which
 * fills the free slots. Each operation holds a weak link to its queue, and operationDidFinish()
 * uses it to give back the slot. The lists change only under the queue's mutex, while start() and
 * cancel() are called without it.
 */
#include "http/Operation.h"

#include <algorithm>

namespace http {

namespace {
// Set for good once an operation's priority or dependencies change after it was queued: from
// then on every queue weighs all its waiting operations.
std::atomic<bool> changedWhileQueued{false};
}  // namespace

// The new priority is stored before queued_ is read, while enqueue sets queued_ before reading the
// priority. Whichever runs first, the change is either counted by enqueue or flagged here.
void Operation::setQueuePriority(int p) {
    priority_ = p;
    if (queued_) changedWhileQueued = true;
}

// The acquire load pairs with the release store in addDependency. A dependency that no longer
// exists counts as satisfied, since only weak references are kept.
bool Operation::isReady() const {
    if (!hasDependencies_.load(std::memory_order_acquire)) return true;
    std::lock_guard<std::mutex> lock(depMutex_);
    for (auto& d : dependencies_)
        if (auto op = d.lock(); op && !op->isFinished()) return false;
    return true;
}

void Operation::addDependency(std::shared_ptr<Operation> op) {
    std::lock_guard<std::mutex> lock(depMutex_);
    dependencies_.push_back(op);
    hasDependencies_.store(true, std::memory_order_release);
    if (queued_) changedWhileQueued = true;
}

void Operation::operationDidFinish() {
    executing_ = false;
    // Only the first call reaches the queue, so a repeated finish cannot free a second slot.
    if (finished_.exchange(true)) return;
    if (auto q = owner_.lock()) q->finished(this);
}

void OperationQueue::addOperation(std::shared_ptr<Operation> op) { enqueue(std::move(op)); }

void OperationQueue::enqueue(std::shared_ptr<Operation> op) {
    if (!op) return;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        // A weak link, so operations do not keep their queue alive.
        op->owner_ = weak_from_this();
        op->queued_ = true;
        // Remembered per operation because the priority may change while it waits; the later
        // decrement must match what was counted here, not the current priority.
        op->countedIrregular_ = op->hasDependencies_ || op->queuePriority() != 0;
        if (op->countedIrregular_) ++irregularWaiting_;
        waiting_.push_back(std::move(op));
    }
    startReady();
}

void OperationQueue::cancelAllOperations() {
    // Works on a snapshot, since cancel() may finish an operation and so alter the lists during
    // the loop.
    for (auto& op : operations()) op->cancel();
    startReady();  // cancelled waiting operations start and end at once
}

void OperationQueue::setSuspended(bool suspended) {
    suspended_ = suspended;
    if (!suspended) startReady();
}

// A negative limit means no limit, and 0 lets nothing start. Lowering it does not stop operations
// already running.
void OperationQueue::setMaxConcurrentOperationCount(int n) {
    maxConcurrent_ = n;
    startReady();
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<std::shared_ptr<Operation>> all = running_;
    all.insert(all.end(), waiting_.begin(), waiting_.end());
    return all;
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return running_.size() + waiting_.size();
}

void OperationQueue::startReady() {
    // Mostly one operation starts at a time: it needs no list of its own.
    std::shared_ptr<Operation> first;
    std::vector<std::shared_ptr<Operation>> more;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (suspended_) return;
        for (;;) {
            int max = maxConcurrent_;
            if (max >= 0 && static_cast<int>(running_.size()) >= max) break;
            auto best = waiting_.end();
            if (irregularWaiting_ == 0 && !changedWhileQueued) {
                best = waiting_.begin();  // all ready, all of one priority
            } else {
                for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
                    // A cancelled operation is taken even if its dependencies are unfinished, so
                    // that it can leave the queue.
                    if (!(*it)->isReady() && !(*it)->isCancelled()) continue;
                    // The strict comparison keeps arrival order among equals: with priorities 0,
                    // 10, 10 the second is chosen, then the third.
                    if (best == waiting_.end() || (*it)->queuePriority() > (*best)->queuePriority())
                        best = it;
                }
            }
            // Also ends the loop when the list is empty, as begin() then equals end().
            if (best == waiting_.end()) break;
            if ((*best)->countedIrregular_) --irregularWaiting_;
            (*best)->countedIrregular_ = false;
            // The slot is taken under the lock, before the operation starts, so another thread
            // cannot exceed the limit.
            running_.push_back(*best);
            if (!first)
                first = std::move(*best);
            else
                more.push_back(std::move(*best));
            waiting_.erase(best);
        }
    }
    // Started outside the lock, because an operation may finish inside start() and come back
    // through finished() into this method.
    if (first) first->start();
    for (auto& op : more) op->start();
}

void OperationQueue::finished(Operation* op) {
    // Holds the operation until this method returns, because the list may own the last reference
    // and operationDidFinish() is still running on it.
    std::shared_ptr<Operation> keep;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        auto it =
            std::find_if(running_.begin(), running_.end(), [&](auto& o) { return o.get() == op; });
        if (it != running_.end()) {
            keep = *it;
            running_.erase(it);
        } else {
            // An operation can finish before it was ever started, for instance while being
            // cancelled, so it is looked for among the waiting ones too.
            auto w = std::find_if(waiting_.begin(), waiting_.end(),
                                  [&](auto& o) { return o.get() == op; });
            if (w != waiting_.end()) {
                if ((*w)->countedIrregular_) --irregularWaiting_;
                (*w)->countedIrregular_ = false;
                keep = *w;
                waiting_.erase(w);
            }
        }
    }
    startReady();
}

}  // namespace http
