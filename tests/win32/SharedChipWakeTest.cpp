// The shared chip's watchers sleep until a change of their kind wakes them: every watcher of that kind, in
// whatever process, whoever made the change; a read or a change of something else wakes nobody.

#include "ChildProcess.h"
#include "emulator/win32/SharedEmulatedDevice.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

using emulator::ChipChange;
using emulator::ChipState;

namespace {

constexpr std::uint16_t kVid = 0x4D2F;
constexpr std::uint16_t kPid = 0x4802;

bool IsSet(const win32::KernelHandle& event)
{
    return ::WaitForSingleObject(event.Get(), 0) == WAIT_OBJECT_0;
}

win32::KernelHandle WatchFor(emulator::SharedChip& chip, ChipChange change)
{
    win32::KernelHandle wake = chip.Watch(change, [](ChipState&) { return 0; }).wake;
    EXPECT_TRUE(wake.Valid());
    return wake;
}

void ResetChip(emulator::Chip& chip)
{
    chip.WithState([](ChipState& s) {
        emulator::ResetChipState(s);
        return 0;
    });
}

// A chip of this process's own name, with two watchers' views of it and the view that changes it.
class SharedChipWakeTest : public testing::Test {
protected:
    void SetUp() override
    {
        unsigned long error = 0;
        const std::wstring name = L"TonvioWakeTest." + std::to_wstring(::GetCurrentProcessId());
        first_ = emulator::SharedChip::Open(error, name);
        second_ = emulator::SharedChip::Open(error, name);
        writer_ = emulator::SharedEmulatedDevice::Open(error, name);
        ASSERT_NE(first_, nullptr);
        ASSERT_NE(second_, nullptr);
        ASSERT_NE(writer_, nullptr);
        ResetChip(writer_->chip());
    }

    std::unique_ptr<emulator::SharedChip> first_;
    std::unique_ptr<emulator::SharedChip> second_;
    std::unique_ptr<emulator::SharedEmulatedDevice> writer_;
};

} // namespace

TEST_F(SharedChipWakeTest, EveryWatcherOfAKindWakesAtAChangeOfThatKindAndNoOtherWatcherDoes)
{
    using Device = emulator::SharedEmulatedDevice;
    struct Case {
        const char* what;
        std::function<void(Device&)> before; // from the factory state, before the watchers look
        std::function<void(Device&)> change;
        bool presence;
        bool button;
    };
    const auto nothing = [](Device&) {};
    const Case cases[] = {
        {"plug-in", [](Device& d) { d.chip().Unplug(); }, [](Device& d) { d.chip().Plug(); }, true, false},
        {"removal", nothing, [](Device& d) { d.chip().Unplug(); }, true, false},
        {"another identity", nothing, [](Device& d) { d.chip().SetIdentity(kVid, 0x4801); }, true, false},
        {"a removal by a fault in the middle of a request",
         [](Device& d) {
             d.chip().ArmFault({1, emulator::RequestKind::HidOpen, emulator::kAnyEntryPoint,
                                emulator::FaultAction::Unplug, 0, 1});
         },
         [](Device& d) { d.hid().OpenFirst(kVid, kPid); }, true, false},
        {"press", nothing, [](Device& d) { d.chip().InjectButtonReport({1, 0, 0, 0, 0}); }, false, true},
        {"reset after a press and a removal",
         [](Device& d) {
             d.chip().InjectButtonReport({1, 0, 0, 0, 0});
             d.chip().Unplug();
         },
         [](Device& d) { ResetChip(d.chip()); }, true, true},
        {"plug-in of a plugged chip", nothing, [](Device& d) { d.chip().Plug(); }, false, false},
        {"the same identity again", nothing, [](Device& d) { d.chip().SetIdentity(kVid, kPid); }, false, false},
        {"reset of a factory chip", nothing, [](Device& d) { ResetChip(d.chip()); }, false, false},
        {"report lengths", nothing, [](Device& d) { d.chip().SetReportLengths(4, 65); }, false, false},
        {"requests and reads",
         nothing,
         [](Device& d) {
             d.sdk().DLLQZ_SetActive_Device(kVid, kPid);
             d.sdk().DLLQZ_Write_Register_ById(0x0230, 0xA5, 0);
             d.chip().Requests();
         },
         false, false},
    };
    for (const Case& c : cases) {
        ResetChip(writer_->chip());
        c.before(*writer_);
        const win32::KernelHandle presence[] = {WatchFor(*first_, ChipChange::Presence),
                                                WatchFor(*second_, ChipChange::Presence)};
        const win32::KernelHandle button[] = {WatchFor(*first_, ChipChange::Button),
                                              WatchFor(*second_, ChipChange::Button)};
        for (int watcher = 0; watcher < 2; ++watcher)
            ASSERT_FALSE(IsSet(presence[watcher]) || IsSet(button[watcher]))
                << c.what << ": nothing has changed since watcher " << watcher << " looked";

        c.change(*writer_);

        // Each event is asked twice: one watcher's wake-up must not take the other's.
        for (int watcher = 0; watcher < 2; ++watcher) {
            EXPECT_EQ(IsSet(presence[watcher]), c.presence) << c.what << ": presence watcher " << watcher;
            EXPECT_EQ(IsSet(button[watcher]), c.button) << c.what << ": button watcher " << watcher;
        }
    }
}

TEST_F(SharedChipWakeTest, AWatcherThatLooksAgainReadsTheChangeAndSleepsUntilTheNextOne)
{
    const auto plugged = [](ChipState& s) { return s.presence.plugged; };
    emulator::Observation<std::uint8_t> watch = first_->Watch(ChipChange::Presence, plugged);
    ASSERT_EQ(watch.value, 1);

    writer_->chip().Unplug();
    ASSERT_TRUE(IsSet(watch.wake));
    watch = first_->Watch(ChipChange::Presence, plugged);
    EXPECT_EQ(watch.value, 0);
    EXPECT_FALSE(IsSet(watch.wake)) << "the change it has read wakes it no more";

    // Out and in again before the watcher looks: both changes wake it once, and it reads the latest.
    writer_->chip().Plug();
    writer_->chip().Unplug();
    writer_->chip().Plug();
    ASSERT_TRUE(IsSet(watch.wake));
    watch = first_->Watch(ChipChange::Presence, plugged);
    EXPECT_EQ(watch.value, 1);
    EXPECT_FALSE(IsSet(watch.wake));
}

// The control tool changes the chip in a process of its own, as in every demo and in the end-to-end test.
TEST(SharedChipWake, ChangesMadeByTheControlToolWakeTheWatchersOfThisProcess)
{
    unsigned long error = 0;
    const auto chip = emulator::SharedChip::Open(error);
    ASSERT_NE(chip, nullptr) << error;
    ResetChip(chip->chip());
    const auto tool = [](const wchar_t* arguments) {
        return child_process::Run(child_process::ProgramFolder() + L"TonvioChipTool.exe", arguments).exitCode;
    };

    win32::KernelHandle presence = WatchFor(*chip, ChipChange::Presence);
    win32::KernelHandle button = WatchFor(*chip, ChipChange::Button);
    ASSERT_EQ(tool(L"unplug"), 0u);
    EXPECT_TRUE(IsSet(presence));
    EXPECT_FALSE(IsSet(button));

    presence = WatchFor(*chip, ChipChange::Presence);
    ASSERT_EQ(tool(L"press 01 00 00 00 00"), 0u);
    EXPECT_TRUE(IsSet(button));
    EXPECT_FALSE(IsSet(presence));

    ASSERT_EQ(tool(L"status"), 0u);
    EXPECT_FALSE(IsSet(presence)) << "a look at the chip changes nothing";
    ASSERT_EQ(tool(L"reset"), 0u);
    EXPECT_TRUE(IsSet(presence));
}
