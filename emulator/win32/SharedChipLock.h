#pragma once
// The shared chip's lock: its named mutex, held for every access to the state. As the last hold of a
// thread ends, the lock also tells the chip's watchers in every process what changed under it: a plug-in,
// a removal or a new identity, and a button press (emulator/win32/ChipWakeEvents.h). Every change of
// every process goes through this lock, whoever makes it (the control tool, a fault that unplugs the chip
// in the middle of a request, a reset), so no writer can forget to wake the watchers, and a read wakes
// nobody.

#include "emulator/Chip.h"
#include "emulator/win32/ChipWakeEvents.h"
#include "platform/win32/Handles.h"

#include <cstdint>
#include <string>

namespace emulator {

class SharedChipLock final : public StateLock {
public:
    SharedChipLock(win32::KernelHandle mutex, ChipState& state, const std::wstring& chipName);
    void lock() override;
    void unlock() override;

    const ChipWakeEvents& WakeEvents() const { return events_; }

private:
    // What the watchers look at, and the counts that name their events.
    struct Watched {
        std::uint8_t plugged = 0;
        std::uint32_t plugGeneration = 0;
        std::uint16_t vid = 0;
        std::uint16_t pid = 0;
        std::uint32_t presses = 0;
        WakeCounts counts{};
    };
    static Watched Read(const ChipState& state);
    void Announce();

    win32::KernelHandle mutex_;
    ChipState& state_;
    ChipWakeEvents events_;
    // Only the thread that holds the mutex touches these: how often it holds it (the mutex is taken again
    // by the thread that holds it), and what was watched as it took it.
    unsigned holds_ = 0;
    Watched before_;
};

} // namespace emulator
