#include "emulator/dll/ButtonWatcher.h"

#include "platform/win32/Win32CallbackGuard.h"
#include "platform/win32/Win32Failure.h"

#include <windows.h>

#include <array>
#include <memory>

namespace emulator {

namespace {

struct WatchContext {
    SharedEmulatedDevice& device;
    win32::KernelHandle stop; // the thread's own handle of the stop event
    HMODULE library;          // the reference the thread holds
    std::uint32_t seen;       // the press count the scan started at
    win32::KernelHandle wake; // set by the first press after it
};

struct Press {
    bool deliver = false;
    std::array<std::uint8_t, 5> report{};
    std::uint16_t vid = 0;
    std::uint16_t pid = 0;
};

// The latest press when the count has moved since `seen`: presses made while the last one was being
// delivered come as the last of them.
Press TakePress(const ChipState& s, std::uint32_t& seen)
{
    Press press;
    if (s.button.pressCount == seen)
        return press;
    seen = s.button.pressCount;
    press.deliver = s.presence.plugged && s.button.scanning;
    std::copy(std::begin(s.button.report), std::end(s.button.report), press.report.begin());
    press.vid = s.button.scanVid;
    press.pid = s.button.scanPid;
    return press;
}

void Watch(WatchContext& context)
{
    win32::KernelHandle wake = std::move(context.wake);
    for (;;) {
        // The stop comes first: when both are set, the watch ends.
        const HANDLE events[] = {context.stop.Get(), wake.Get()};
        const DWORD woken = ::WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0 + 1) {
            if (woken == WAIT_FAILED)
                win32::ReportLastError(win32::SystemDebugOutput(), L"WaitForMultipleObjects");
            return;
        }
        Observation<Press> next = context.device.shared().Watch(
            ChipChange::Button, [&](const ChipState& s) { return TakePress(s, context.seen); });
        wake = std::move(next.wake);
        const Press& press = next.value;
        const sdk::ButtonCallback callback = context.device.sdk().ScanCallback();
        if (press.deliver && callback != nullptr)
            callback(press.vid, press.pid, press.report.data(), static_cast<std::int32_t>(press.report.size()), 0);
        if (!wake)
            return; // reported where the event was refused: no later press can wake the watch
    }
}

DWORD WINAPI WatchThread(void* parameter)
{
    HMODULE library = nullptr;
    {
        const std::unique_ptr<WatchContext> context(static_cast<WatchContext*>(parameter));
        library = context->library;
        // The thread ends as it should (its library reference given back) whatever the watch throws.
        win32::Guarded(win32::SystemDebugOutput(), L"the button watch", [&] { Watch(*context); });
    }
    ::FreeLibraryAndExitThread(library, 0);
}

// A counted reference to the module this code lives in.
HMODULE ReferenceThisLibrary()
{
    HMODULE library = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&WatchThread),
                              &library))
        win32::ReportLastError(win32::SystemDebugOutput(), L"GetModuleHandleExW");
    return library;
}

win32::KernelHandle Duplicate(HANDLE handle)
{
    HANDLE copy = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, handle, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        win32::ReportLastError(win32::SystemDebugOutput(), L"DuplicateHandle");
        return {};
    }
    return win32::KernelHandle(copy);
}

} // namespace

ButtonWatcher::~ButtonWatcher()
{
    const std::lock_guard guard(mutex_);
    Stop();
}

void ButtonWatcher::Follow()
{
    const std::lock_guard guard(mutex_);
    if (device_.sdk().ScanCallback() == nullptr) {
        Stop();
        return;
    }
    if (stop_)
        return;
    win32::KernelHandle stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop) {
        win32::ReportLastError(win32::SystemDebugOutput(), L"CreateEventW");
        return;
    }
    // The count is read here, as the scan starts, so that a press made before the thread runs is not lost.
    Observation<std::uint32_t> start =
        device_.shared().Watch(ChipChange::Button, [](const ChipState& s) { return s.button.pressCount; });
    if (!start.wake)
        return;
    win32::KernelHandle threadStop = Duplicate(stop.Get());
    const HMODULE library = ReferenceThisLibrary();
    if (!threadStop || library == nullptr) {
        if (library != nullptr)
            ::FreeLibrary(library);
        return;
    }
    auto context = std::make_unique<WatchContext>(
        WatchContext{device_, std::move(threadStop), library, start.value, std::move(start.wake)});
    const win32::KernelHandle thread(::CreateThread(nullptr, 0, &WatchThread, context.get(), 0, nullptr));
    if (!thread) {
        win32::ReportLastError(win32::SystemDebugOutput(), L"CreateThread");
        ::FreeLibrary(library);
        return;
    }
    context.release(); // the thread owns it now
    stop_ = std::move(stop);
}

void ButtonWatcher::Stop()
{
    if (stop_)
        ::SetEvent(stop_.Get());
    stop_.Reset();
}

} // namespace emulator
