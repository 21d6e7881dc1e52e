#pragma once
// Plugging and unplugging the emulated chip reaches the panel as Windows reports the real headset's:
// WM_DEVICECHANGE broadcasts, sent to the panel's window, naming the device's audio interface and its
// HID interface (arrivals on plug-in, DBT_DEVICEREMOVECOMPLETE on removal, the audio one first). The
// paths carry the chip's VID and PID as a USB device's do, e.g.
// "\\?\HID#VID_4D2F&PID_4802&MI_03#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}".
//
// The chip changes in other processes (the control tool), which wake its presence watchers through a
// named event (emulator/win32/ChipWakeEvents.h). The looks at the chip run on the GUI thread, in a
// message-only window of this object: every look runs between the panel's other messages, and the
// broadcasts reach the window procedure in order, one after the other, as the system's own sent messages
// do. A watching thread that sent the broadcasts itself would send across threads instead, and would
// deadlock at the end when the GUI thread waits for it while it waits for the GUI thread. So the event is
// waited for by the system's thread pool, whose callback only posts a wake-up to the window, which never
// waits; while the chip does not change, nothing runs at all.

#include "emulator/win32/SharedChip.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32UiHandles.h"

#include <windows.h>

#include <cstdint>

namespace emulator {

class EmulatedDeviceNotifier {
public:
    // Made on the thread of `target`, which its looks run on. The chip's state now is the starting point:
    // only later changes are broadcast.
    EmulatedDeviceNotifier(SharedChip& chip, HWND target);
    EmulatedDeviceNotifier(const EmulatedDeviceNotifier&) = delete;
    EmulatedDeviceNotifier& operator=(const EmulatedDeviceNotifier&) = delete;
    ~EmulatedDeviceNotifier();

    // False when the system gave no window, event or wait for the next change: nothing is broadcast then.
    bool Watching() const { return wait_.Valid(); }

private:
    struct PlugState {
        bool plugged = false;
        std::uint32_t generation = 0; // tells a new plug-in, even one between two looks
        std::uint16_t vid = 0;
        std::uint16_t pid = 0;
        bool operator==(const PlugState&) const = default;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Reads the chip's state and waits for its next change.
    PlugState Observe();
    void Look();

    SharedChip& chip_;
    HWND target_;
    PlugState seen_;
    bool sending_ = false;
    bool lookAgain_ = false;
    // In this order, so that the wait ends before its event and its window go.
    win32::WindowHandle watcher_;
    win32::KernelHandle wake_;
    win32::WaitRegistration wait_;
};

} // namespace emulator
