#pragma once
// The emulated chip shared by every process on the desktop: its ChipState lives in a named file mapping
// and a named mutex is its lock. The mapping is backed by a file in the user's temporary folder, so a
// change made by a short-lived process (the control tool, say) is still there for the next one. Whoever
// watches the chip sleeps until a change wakes it (ChipWakeEvents.h).
// A block that does not carry the current magic, layout and size is reset to the factory state.
//
// Names: the mapping "Global\TonvioEmulatedChip", the mutex "Global\TonvioEmulatedChip.Lock", the file
// "%TEMP%\TonvioEmulatedChip.state", the watchers' wake-up events "Global\TonvioEmulatedChip.Presence.<count>"
// and "Global\TonvioEmulatedChip.Button.<count>". The chip is the machine's, as a USB device is: the panel
// that the companion service starts and the control tool the user runs must share its lock and its
// wake-up events, and under Wine the two can sit in different sessions, whose "Local\" names differ.

#include "emulator/Chip.h"
#include "emulator/win32/ChipWakeEvents.h"
#include "emulator/win32/SharedChipLock.h"
#include "platform/win32/Handles.h"

#include <memory>
#include <string>

namespace emulator {

inline constexpr wchar_t kSharedChipName[] = L"TonvioEmulatedChip";

// What a watcher read of the state, with the event that the next change of its kind sets.
template <typename Value> struct Observation {
    Value value;
    win32::KernelHandle wake; // empty when the system gave no event (reported)
};

class SharedChip {
    struct ViewTraits {
        using Handle = void*;
        static Handle Invalid() { return nullptr; }
        static void Close(Handle view) { ::UnmapViewOfFile(view); }
    };

public:
    using MappedView = win32::UniqueHandle<ViewTraits>;
    // Only Open builds one.
    class Key {
        Key() = default;
        friend class SharedChip;
    };

    // Opens the chip of this name, creating and resetting it when no valid one exists. Null when the
    // system refuses; `error` then holds the system's error code.
    static std::unique_ptr<SharedChip> Open(unsigned long& error, const std::wstring& name = kSharedChipName);

    SharedChip(Key, const std::wstring& name, win32::FileHandle file, win32::KernelHandle mapping, MappedView view,
               win32::KernelHandle mutex);
    SharedChip(const SharedChip&) = delete;
    SharedChip& operator=(const SharedChip&) = delete;
    ~SharedChip();

    Chip& chip() { return chip_; }

    // What `read` finds in the state, with the event that the next change of this kind sets. Both come
    // from one hold of the lock, so a change after the read always sets the event, in whatever process.
    template <typename Read> auto Watch(ChipChange change, Read&& read)
    {
        return chip_.WithState([&](ChipState& state) {
            using Value = decltype(read(state));
            return Observation<Value>{read(state), lock_.WakeEvents().Open(change, ChangeCount(state.wake, change))};
        });
    }

private:
    win32::FileHandle file_;
    win32::KernelHandle mapping_;
    MappedView view_;
    SharedChipLock lock_;
    Chip chip_;
};

} // namespace emulator
