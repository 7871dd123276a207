/*
 * Tests SaveQueue through a counter whose saves can be held open. prepare() records `state` when a
 * save is prepared and returns work that, off the main thread, blocks on `gate` until the test
 * releases it, so requests can be made while a save is still running. The work tracks how many
 * saves run at once in `mostInside`, and its report records the prepared value, whether the work
 * ran on another thread and whether the report ran on the main thread.
 */
#include "store/SaveQueue.h"

#include "support/Wait.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace nimbral;

namespace {

// What a save reported: the state it was prepared from, where its work ran and where the report did.
struct Reported {
    int state;
    bool workInBackground;
    bool reportOnMainThread;
    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& r, std::ostream* out) {
    *out << "{" << r.state << (r.workInBackground ? ", background" : ", here")
         << (r.reportOnMainThread ? ", reported on the main thread}" : ", reported elsewhere}");
}

// Saves of a counter: the work on the worker waits at a gate the test opens, so a save stays
// running for as long as the test needs it to.
class SaveQueueTest : public testing::Test {
protected:
    // Opens the gate for any work still waiting before the queue goes, since a queue being
    // destroyed waits for its running work and would otherwise block for good.
    void TearDown() override {
        gate.release(100);
        queue.reset();
    }

    static bool onMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

    // Copies `state` now, so a later change by the test does not reach this save; the value shows
    // which state each save was prepared from.
    SaveQueue::Work prepare() {
        const int value = state;
        prepared.append(value);
        if (onPrepare) onPrepare();
        return [this, value] {
            const bool background = !onMainThread();
            const int now = ++inside;
            // Raises `mostInside` to `now` unless it is already as high; a failed
            // compare_exchange_weak reloads `most`, so the loop retries until the stored peak is
            // at least `now`. A peak of 1 means no two saves overlapped.
            for (int most = mostInside; now > most && !mostInside.compare_exchange_weak(most, now);) {}
            // Only work on another thread waits: work run on the main thread, as saveNow does,
            // passes straight on, because nothing there could open the gate.
            if (background) gate.acquire();
            --inside;
            ++finished;
            return SaveQueue::Report([this, value, background] {
                reported.append({value, background, onMainThread()});
            });
        };
    }

    bool idle() const { return !queue->running() && !queue->requested(); }

    int state = 0;
    QList<int> prepared;
    QList<Reported> reported;
    std::function<void()> onPrepare;
    std::atomic<int> inside{0}, mostInside{0}, finished{0};
    QSemaphore gate;
    std::unique_ptr<SaveQueue> queue = std::make_unique<SaveQueue>([this] { return prepare(); });
};

TEST_F(SaveQueueTest, runsOneSaveAtATimeAndFoldsRequestsMadeMeanwhileIntoOne) {
    state = 1;
    queue->request();
    EXPECT_TRUE(queue->running());
    state = 2;
    queue->request();
    state = 3;
    queue->request();
    EXPECT_TRUE(queue->requested());
    // Two releases, one for each background save; the request for state 2 was folded into the one
    // for 3.
    gate.release(2);
    ASSERT_TRUE(test::waitUntil([&] { return idle(); }));
    EXPECT_EQ(prepared, (QList<int>{1, 3})) << "the save after the running one takes the latest state";
    EXPECT_EQ(reported, (QList<Reported>{{1, true, true}, {3, true, true}}));
    EXPECT_EQ(mostInside, 1);
}

TEST_F(SaveQueueTest, saveNowWaitsForTheRunningSaveThenSavesHereInPlaceOfTheRequestedOne) {
    state = 1;
    queue->request();
    state = 2;
    queue->request();
    // saveNow blocks this thread until the running save ends, so the gate is opened from another;
    // one release suffices because the save run here does not wait.
    std::thread opener([&] { gate.release(); });
    queue->saveNow();
    opener.join();
    EXPECT_EQ(prepared, (QList<int>{1, 2}));
    EXPECT_EQ(reported, (QList<Reported>{{1, true, true}, {2, false, true}}));
    EXPECT_TRUE(idle());
    EXPECT_EQ(mostInside, 1);
    // The worker's notice of its end, already posted, starts nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(prepared.size(), 2);
    EXPECT_EQ(reported.size(), 2);
}

TEST_F(SaveQueueTest, finishRunningReportsAndLeavesTheRequestedSaveToFollow) {
    state = 1;
    queue->request();
    state = 2;
    queue->request();
    std::thread opener([&] { gate.release(2); });
    queue->finishRunning();
    opener.join();
    EXPECT_EQ(reported, (QList<Reported>{{1, true, true}}));
    EXPECT_FALSE(queue->running());
    EXPECT_TRUE(queue->requested());
    ASSERT_TRUE(test::waitUntil([&] { return reported.size() == 2 && idle(); }));
    EXPECT_EQ(reported.last(), (Reported{2, true, true}));
}

// Preparing may run an event loop (a question to the user) whose timers ask for saves.
TEST_F(SaveQueueTest, aRequestWhilePreparingFollowsTheSaveBeingPrepared) {
    onPrepare = [&] {
        // Requests only during the first prepare, so the second save does not ask for a third.
        if (prepared.size() > 1) return;
        state = 2;
        queue->request();
    };
    state = 1;
    queue->request();
    EXPECT_TRUE(queue->running());
    EXPECT_TRUE(queue->requested());
    gate.release(2);
    ASSERT_TRUE(test::waitUntil([&] { return idle(); }));
    EXPECT_EQ(prepared, (QList<int>{1, 2}));
    EXPECT_EQ(reported, (QList<Reported>{{1, true, true}, {2, true, true}}));
}

TEST_F(SaveQueueTest, aQueueThatGoesWaitsForItsWorkAndDropsTheReport) {
    state = 1;
    queue->request();
    // Resetting blocks while the work waits, so the gate is opened from another thread.
    std::thread opener([&] { gate.release(); });
    queue.reset();
    opener.join();
    EXPECT_EQ(finished, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reported.isEmpty());
}

} // namespace
