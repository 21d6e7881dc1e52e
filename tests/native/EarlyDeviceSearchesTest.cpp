// The start-up detection's device searches made early, on a thread of their own: taken in the order they
// were made by the first callers, never handed to a caller after the start is over or past those made.
// Also built alone under ThreadSanitizer (the tsan preset).
#include "device/BackgroundJobs.h"
#include "device/EarlyDeviceSearches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Numbers its searches and notes the thread each ran on. While held, a search waits to be let go.
class CountingEnumeration final : public ports::DeviceEnumeration {
public:
    ports::PresentDeviceList PresentDevices() const override
    {
        std::unique_lock locked(lock_);
        const int number = ++searches_;
        lastThread_ = std::this_thread::get_id();
        changed_.notify_all();
        changed_.wait(locked, [this] { return !held_; });
        return std::vector<ports::PresentDevice>{{{L"search " + std::to_wstring(number)}}};
    }

    int Searches() const
    {
        const std::scoped_lock locked(lock_);
        return searches_;
    }
    std::thread::id LastThread() const
    {
        const std::scoped_lock locked(lock_);
        return lastThread_;
    }
    void Hold()
    {
        const std::scoped_lock locked(lock_);
        held_ = true;
    }
    // Lets go a little later, from another thread, while the caller waits.
    std::thread LetGoSoon()
    {
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            LetGo();
        });
    }
    void LetGo()
    {
        {
            const std::scoped_lock locked(lock_);
            held_ = false;
        }
        changed_.notify_all();
    }
    bool WaitUntilSearching(int count) const
    {
        std::unique_lock locked(lock_);
        return changed_.wait_for(locked, std::chrono::seconds(10), [&] { return searches_ >= count; });
    }

private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    mutable int searches_ = 0;
    mutable std::thread::id lastThread_;
    bool held_ = false;
};

// The searches go to a worker of their own, as the panel's go to its device search worker.
class Worker {
public:
    device::RunAway Runner() { return jobs_.Runner(); }
    int Wakes() const { return wakes_; }

private:
    std::atomic<int> wakes_ = 0;
    device::BackgroundJobs jobs_{[this] { ++wakes_; }};
};

// The panel's start: two early searches handed to a worker. When held, the first waits to be let go.
struct TwoSearchesAhead {
    explicit TwoSearchesAhead(bool held = false)
    {
        if (held)
            system.Hold();
        early.SearchAhead(2, worker.Runner());
    }

    CountingEnumeration system;
    Worker worker;
    device::EarlyDeviceSearches early{system}; // last: goes first, waiting for its searches
};

std::wstring Which(const ports::PresentDeviceList& list)
{
    return list && list->size() == 1 && list->front().hardwareIds.size() == 1 ? list->front().hardwareIds.front()
                                                                              : L"?";
}

TEST(EarlyDeviceSearches, TheFirstCallersTakeTheEarlySearchesInOrderAndLaterOnesSearchAtOnce)
{
    TwoSearchesAhead start;
    auto& [system, worker, early] = start;
    EXPECT_EQ(Which(early.PresentDevices()), L"search 1");
    EXPECT_NE(system.LastThread(), std::this_thread::get_id()) << "made away from the caller's thread";
    EXPECT_EQ(Which(early.PresentDevices()), L"search 2");
    EXPECT_EQ(system.Searches(), 2);
    EXPECT_EQ(Which(early.PresentDevices()), L"search 3") << "past the early ones";
    EXPECT_EQ(system.LastThread(), std::this_thread::get_id());

    ports::PresentDeviceList away;
    early.SearchAway([&away](ports::PresentDeviceList list) { away = std::move(list); });
    EXPECT_EQ(Which(away), L"search 4") << "a search for a caller that does not wait is always a new one";
}

TEST(EarlyDeviceSearches, TheCallerGoesOnWhileTheSearchesRunAndTheFirstAskWaitsForThem)
{
    TwoSearchesAhead start(true);
    auto& [system, worker, early] = start;
    ASSERT_TRUE(system.WaitUntilSearching(1));
    EXPECT_EQ(system.Searches(), 1) << "the caller got back while the first search still runs";

    std::thread letGo = system.LetGoSoon();
    EXPECT_EQ(Which(early.PresentDevices()), L"search 1");
    EXPECT_EQ(system.Searches(), 2) << "both were made before the first was handed out";
    letGo.join();
}

TEST(EarlyDeviceSearches, TheWorkerIsNotWokenAndDroppedOrFailedSearchesLeaveNothingMade)
{
    {
        TwoSearchesAhead start;
        EXPECT_EQ(Which(start.early.PresentDevices()), L"search 1");
        start.early.Stop(); // waits for the searches' job
        EXPECT_EQ(start.worker.Wakes(), 0) << "a job with nothing to hand back does not call the worker's owner";
    }

    CountingEnumeration dropping;
    device::EarlyDeviceSearches early(dropping);
    early.SearchAhead(2, [](std::function<void()>) {});
    EXPECT_EQ(Which(early.PresentDevices()), L"search 1") << "searched at once, on the caller's thread";
    EXPECT_EQ(dropping.LastThread(), std::this_thread::get_id());

    // Its first search fails.
    class FailingFirst final : public ports::DeviceEnumeration {
    public:
        ports::PresentDeviceList PresentDevices() const override
        {
            if (calls++ == 0)
                throw std::runtime_error("out of memory, say");
            return std::vector<ports::PresentDevice>{{{L"at once"}}};
        }
        mutable std::atomic<int> calls = 0;
    } failingFirst;
    Worker worker;
    device::EarlyDeviceSearches failed(failingFirst);
    failed.SearchAhead(1, worker.Runner());
    EXPECT_EQ(Which(failed.PresentDevices()), L"at once") << "the failed early search is not handed out";
    EXPECT_EQ(failingFirst.calls, 2);
}

TEST(EarlyDeviceSearches, AfterStopNoCallerGetsAListMadeBeforeIt)
{
    TwoSearchesAhead start;
    device::EarlyDeviceSearches& early = start.early;
    EXPECT_EQ(Which(early.PresentDevices()), L"search 1");
    early.Stop(); // the second, made but not taken, is dropped
    EXPECT_EQ(Which(early.PresentDevices()), L"search 3");

    CountingEnumeration none;
    device::EarlyDeviceSearches notMade(none);
    EXPECT_EQ(Which(notMade.PresentDevices()), L"search 1") << "without early searches every call searches";
}

TEST(EarlyDeviceSearches, StoppingBeforeAnyoneAskedWaitsForTheSearchesUnderWayAndDropsThem)
{
    TwoSearchesAhead start(true);
    auto& [system, worker, early] = start;
    ASSERT_TRUE(system.WaitUntilSearching(1));
    std::thread letGo = system.LetGoSoon();
    early.Stop();
    EXPECT_EQ(system.Searches(), 2) << "the searches under way ended before Stop returned";
    EXPECT_EQ(Which(early.PresentDevices()), L"search 3");
    letGo.join();
}

} // namespace
