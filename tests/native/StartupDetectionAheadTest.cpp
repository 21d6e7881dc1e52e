// The start-up detection made on a worker while its owner goes on: the owner gets the detection as if
// it had made it itself, its debug lines written where the owner takes it. Also built alone under
// ThreadSanitizer (the tsan preset).
#include "device/BackgroundJobs.h"
#include "device/DevicePresence.h"
#include "emulator/EmulatedDevice.h"
#include "emulator/Faults.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/RecordingDebugOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr wchar_t kConfig[] = L"C:\\Tonvio\\AudioConfig.cfg";
constexpr device::DeviceIds kIds{0x4D2F, 0x4812};
constexpr wchar_t kOwnersLine[] = L"the owner's own line\n";

// Notes the thread of the retry's pause.
class NotingClock final : public ports::Clock {
public:
    std::uint64_t NowMs() const override { return 0; }
    void SleepMs(std::uint32_t milliseconds) override
    {
        slept += milliseconds;
        sleeper = std::this_thread::get_id();
    }
    std::uint32_t slept = 0;
    std::thread::id sleeper;
};

class StartupDetectionAheadTest : public ::testing::Test {
protected:
    StartupDetectionAheadTest()
    {
        files.Put(kConfig, "[USB_VID_PID]\r\n1=USB\\VID_4D2F&PID_48XX&REV_0100&MI_00\r\n");
        device.chip().SetIdentity(kIds.vid, kIds.pid);
        // The first activation fails: a debug line and the 10 ms pause before the retry.
        device.chip().ArmFault(emulator::FaultAt(sdk::EntryPoint::DLLQZ_SetActive_Device, 1));
    }

    device::DevicePorts Ports() { return {files, device.enumeration(), device.sdk(), device.hid(), channel, clock, debug}; }

    void ExpectDetectedWithTheOwnersLineFirst(const device::StartupDetection& detection)
    {
        EXPECT_EQ(detection.outcome, device::DeviceOutcome::Active);
        EXPECT_NE(detection.keptHandle, nullptr);
        EXPECT_EQ(detection.identification.ids, kIds);
        EXPECT_EQ(detection.identification.setActiveResult, 0) << "the retry succeeded";
        EXPECT_EQ(clock.slept, 10u);
        ASSERT_EQ(debug.Lines().size(), 2u);
        EXPECT_EQ(debug.Lines()[0], kOwnersLine);
        EXPECT_EQ(debug.Lines()[1].rfind(L"***** fnDLLQZ_SetActive_Device, ret = ", 0), 0u);
    }

    memory::MemoryFileSystem files;
    emulator::EmulatedDevice device;
    device::FilterDriverChannel channel{device.filterDriver()};
    NotingClock clock;
    memory::RecordingDebugOutput debug;
};

} // namespace

TEST_F(StartupDetectionAheadTest, MadeOnAWorkerWhileTheOwnerWritesItsOwnLines)
{
    device::BackgroundJobs worker([] {});
    device::StartupDetectionAhead ahead;
    ahead.Start(Ports(), kConfig, worker.Runner());
    debug.Write(kOwnersLine);
    ExpectDetectedWithTheOwnersLineFirst(ahead.Take(Ports(), kConfig));
    EXPECT_NE(clock.sleeper, std::this_thread::get_id()) << "the pause was the worker's";

    debug.Clear();
    device.chip().ArmFault(emulator::FaultAt(sdk::EntryPoint::DLLQZ_SetActive_Device, 1));
    const device::StartupDetection again = ahead.Take(Ports(), kConfig);
    EXPECT_EQ(again.outcome, device::DeviceOutcome::Active) << "taken once: a second take detects at once";
    EXPECT_EQ(clock.sleeper, std::this_thread::get_id());
}

TEST_F(StartupDetectionAheadTest, ADroppedMakingIsMadeUpForOnTheOwnersThread)
{
    device::StartupDetectionAhead ahead;
    ahead.Start(Ports(), kConfig, [](std::function<void()>) {});
    debug.Write(kOwnersLine);
    ExpectDetectedWithTheOwnersLineFirst(ahead.Take(Ports(), kConfig));
    EXPECT_EQ(clock.sleeper, std::this_thread::get_id());
}

TEST_F(StartupDetectionAheadTest, AMakingThatFailsPartWayHandsNothingOver)
{
    class FailingPause final : public ports::Clock {
    public:
        std::uint64_t NowMs() const override { return 0; }
        void SleepMs(std::uint32_t) override { throw std::runtime_error("out of resources, say"); }
    } failingPause;
    device::StartupDetectionAhead ahead;
    ahead.Start({files, device.enumeration(), device.sdk(), device.hid(), channel, failingPause, debug}, kConfig,
                [](std::function<void()> job) { job(); });
    debug.Write(kOwnersLine);
    const device::StartupDetection detection = ahead.Take(Ports(), kConfig);
    EXPECT_EQ(detection.outcome, device::DeviceOutcome::Active) << "detected again, in full";
    EXPECT_EQ(detection.identification.setActiveResult, 0);
    EXPECT_EQ(debug.Lines(), std::vector<std::wstring>{kOwnersLine}) << "nothing of the failed making is written";
}
