/*
 * Checks the order in which an OperationQueue starts its operations, with no network and no
 * waiting. A Step logs its name when started and then stays unfinished until the test ends it, so
 * the log is the exact start order and the test decides when a slot becomes free. The queue starts
 * operations within the calls that release it or end a step, which is why the log can be compared
 * straight afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "http/Operation.h"

using namespace http;

namespace {
// Records its start and ends when the test says so.
class Step : public Operation {
  public:
    Step(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Returns while still executing, so the operation keeps its slot, and its dependents keep
    // waiting, until end() is called.
    void start() override {
        setExecuting(true);
        log_.push_back(name_);
    }
    void end() { operationDidFinish(); }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct Queue {
    std::shared_ptr<OperationQueue> queue = std::make_shared<OperationQueue>();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Step>> steps;

    // One slot and a suspended queue: all steps are in place, with any later changes, before the
    // first is chosen.
    Queue() {
        queue->setMaxConcurrentOperationCount(1);
        queue->setSuspended(true);
    }
    Step& add(const std::string& name, int priority = 0) {
        steps.push_back(std::make_shared<Step>(name, log));
        steps.back()->setQueuePriority(priority);
        queue->addOperation(steps.back());
        return *steps.back();
    }
    // Lets the queue go and ends each operation as it starts.
    void drain() {
        queue->setSuspended(false);
        // Ending a step starts the next, which appends to log, so the size is read again each
        // round. With the order c, a, b, d, the first round ends c and a starts; the second ends
        // a, b and d in one pass.
        for (std::size_t i = 0; i < log.size(); ++i)
            for (auto& s : steps)
                if (s->isExecuting() && !s->isFinished()) s->end();
    }
};
}  // namespace

TEST(OperationQueue, StartsInPriorityThenArrivalOrder) {
    struct Case {
        const char* what;
        std::vector<int> priorities;
        std::vector<std::string> order;
    };
    // Priorities go by position: {0, 0, 4, 0} gives c the 4, so c starts first and the others keep
    // their arrival order.
    const std::vector<Case> cases = {
        {"one priority", {0, 0, 0, 0}, {"a", "b", "c", "d"}},
        {"a higher one first", {0, 0, 4, 0}, {"c", "a", "b", "d"}},
        {"a lower one last", {-4, 0, 0, 0}, {"b", "c", "d", "a"}},
        {"all of one other priority", {8, 8, 8, 8}, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        Queue q;
        const char* names[] = {"a", "b", "c", "d"};
        for (std::size_t i = 0; i < c.priorities.size(); ++i) q.add(names[i], c.priorities[i]);
        q.drain();
        EXPECT_EQ(q.log, c.order) << c.what;
        EXPECT_EQ(q.queue->operationCount(), 0u) << c.what;
    }
}

TEST(OperationQueue, HonoursPriorityAndDependenciesChangedAfterQueueing) {
    Queue q;
    q.add("a");
    q.add("b");
    Step& c = q.add("c");
    q.add("d");
    c.setQueuePriority(4);                  // raised while waiting
    q.steps[0]->addDependency(q.steps[3]);  // a now waits for d
    q.drain();
    EXPECT_EQ(q.log, (std::vector<std::string>{"c", "b", "d", "a"}));
}

TEST(OperationQueue, ADependentWaitsForItsDependencyAndACancelledOneDoesNot) {
    Queue q;
    // Four slots for three operations, so only dependencies can hold one back.
    q.queue->setMaxConcurrentOperationCount(4);
    auto first = std::make_shared<Step>("first", q.log);
    auto second = std::make_shared<Step>("second", q.log);
    auto dropped = std::make_shared<Step>("dropped", q.log);
    second->addDependency(first);
    dropped->addDependency(first);
    q.queue->addOperation(second);
    q.queue->addOperation(dropped);
    q.queue->addOperation(first);
    // Cancelling lifts the wait for first but does not take the operation out: it is still
    // started, and ahead of first because it was added earlier.
    dropped->cancel();
    q.queue->setSuspended(false);
    EXPECT_EQ(q.log, (std::vector<std::string>{"dropped", "first"}));
    first->end();
    EXPECT_EQ(q.log, (std::vector<std::string>{"dropped", "first", "second"}));
}
