#include "emulator/win32/SharedChipLock.h"

#include <windows.h>

namespace emulator {

SharedChipLock::SharedChipLock(win32::KernelHandle mutex, ChipState& state, const std::wstring& chipName)
    : mutex_(std::move(mutex)), state_(state), events_(chipName)
{
}

SharedChipLock::Watched SharedChipLock::Read(const ChipState& state)
{
    return Watched{state.presence.plugged, state.presence.plugGeneration, state.presence.vid, state.presence.pid,
                   state.button.pressCount, state.wake};
}

void SharedChipLock::lock()
{
    // An abandoned mutex is ours as well: its last owner ended mid-access, and the state is still usable.
    ::WaitForSingleObject(mutex_.Get(), INFINITE);
    if (holds_++ == 0)
        before_ = Read(state_);
}

void SharedChipLock::unlock()
{
    if (--holds_ == 0)
        Announce();
    ::ReleaseMutex(mutex_.Get());
}

void SharedChipLock::Announce()
{
    const Watched after = Read(state_);
    const bool presence = after.plugged != before_.plugged || after.plugGeneration != before_.plugGeneration ||
                          after.vid != before_.vid || after.pid != before_.pid;
    const bool button = after.presses != before_.presses;
    // The counts go on from where they were, also past a reset that cleared them with the rest of the state:
    // watchers hold events named after them.
    state_.wake.presence = before_.counts.presence + (presence ? 1u : 0u);
    state_.wake.button = before_.counts.button + (button ? 1u : 0u);
    // Set while the mutex is still held, so that for the other processes the change and its wake-up are one
    // step: a writer that ends right after letting go cannot leave the watchers asleep.
    if (presence)
        events_.Set(ChipChange::Presence, before_.counts.presence);
    if (button)
        events_.Set(ChipChange::Button, before_.counts.button);
}

} // namespace emulator
