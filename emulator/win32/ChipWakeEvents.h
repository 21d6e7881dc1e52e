#pragma once
// The named events that wake the watchers of the shared chip when it changes, so that nothing has to look
// at the chip while it does not. Two kinds of change are watched, each with events of its own, so that a
// watcher of one never takes the wake-up of the other: the presence (the panel's device notifier) and the
// button (the stand-in library's button scan).
//
// Several watchers of one kind can run at once, in several processes: a panel, the button scan of every
// process that loaded the stand-in library, tests. Each must see every change. An auto-reset event per
// kind would wake only one of them, and a manual-reset event that its waiters reset again would let one
// waiter's reset hide the change from another that was between two waits. So every change count has a
// manual-reset event of its own, named after the count ("Global\TonvioEmulatedChip.Presence.17"):
//
// - a watcher reads the count with what it watches and opens the event of that count, both under the
//   chip's lock;
// - the lock, when a change of that kind was made under it, moves the count on and sets the event of the
//   count it leaves, still under the lock (emulator/win32/SharedChipLock.h).
//
// A change before a watcher's read is in what it read; a change after it sets the event the watcher holds.
// The event is never reset: the system deletes it once its last watcher lets it go, and nobody opens it
// again, since the count has moved on (it would take 2^32 changes to come back to it).

#include "emulator/ChipState.h"
#include "platform/win32/Handles.h"

#include <cstdint>
#include <string>

namespace emulator {

enum class ChipChange { Presence, Button };

std::uint32_t ChangeCount(const WakeCounts& counts, ChipChange change);

class ChipWakeEvents {
public:
    explicit ChipWakeEvents(const std::wstring& chipName);

    // The event that the next change of this kind after `count` sets. Call it under the chip's lock,
    // with the count read there. Empty when the system refuses (the failure is reported).
    win32::KernelHandle Open(ChipChange change, std::uint32_t count) const;

    // Wakes every watcher of `count`: sets its event, if anyone holds it. It runs as the lock is let go,
    // so it never throws.
    void Set(ChipChange change, std::uint32_t count) const noexcept;

private:
    // False when the name does not fit the buffer.
    bool Name(ChipChange change, std::uint32_t count, wchar_t* name, std::size_t capacity) const noexcept;

    std::wstring presencePrefix_;
    std::wstring buttonPrefix_;
};

} // namespace emulator
