#include "emulator/win32/ChipWakeEvents.h"

#include "platform/win32/Win32CallbackGuard.h"
#include "platform/win32/Win32Failure.h"

#include <windows.h>

#include <cwchar>
#include <iterator>

namespace emulator {

std::uint32_t ChangeCount(const WakeCounts& counts, ChipChange change)
{
    return change == ChipChange::Presence ? counts.presence : counts.button;
}

ChipWakeEvents::ChipWakeEvents(const std::wstring& chipName)
    : presencePrefix_(L"Global\\" + chipName + L".Presence."), buttonPrefix_(L"Global\\" + chipName + L".Button.")
{
}

bool ChipWakeEvents::Name(ChipChange change, std::uint32_t count, wchar_t* name, std::size_t capacity) const noexcept
{
    const std::wstring& prefix = change == ChipChange::Presence ? presencePrefix_ : buttonPrefix_;
    return std::swprintf(name, capacity, L"%ls%lu", prefix.c_str(), static_cast<unsigned long>(count)) > 0;
}

win32::KernelHandle ChipWakeEvents::Open(ChipChange change, std::uint32_t count) const
{
    wchar_t name[MAX_PATH]{};
    if (!Name(change, count, name, std::size(name))) {
        win32::ReportError(win32::SystemDebugOutput(), L"CreateEventW", ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    win32::KernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, name));
    if (!event)
        win32::ReportLastError(win32::SystemDebugOutput(), L"CreateEventW");
    return event;
}

void ChipWakeEvents::Set(ChipChange change, std::uint32_t count) const noexcept
{
    wchar_t name[MAX_PATH]{};
    if (!Name(change, count, name, std::size(name)))
        return; // no watcher could open it either
    const win32::KernelHandle event(::OpenEventW(EVENT_MODIFY_STATE, FALSE, name));
    if (!event) {
        const DWORD error = ::GetLastError();
        // No event of that name: nobody watches.
        if (error != ERROR_FILE_NOT_FOUND)
            win32::Guarded(win32::SystemDebugOutput(), L"the chip's wake-up",
                           [error] { win32::ReportError(win32::SystemDebugOutput(), L"OpenEventW", error); });
        return;
    }
    if (!::SetEvent(event.Get()))
        win32::Guarded(win32::SystemDebugOutput(), L"the chip's wake-up",
                       [] { win32::ReportLastError(win32::SystemDebugOutput(), L"SetEvent"); });
}

} // namespace emulator
