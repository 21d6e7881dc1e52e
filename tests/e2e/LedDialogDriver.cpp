#include "tests/e2e/LedDialogDriver.h"

#include "tests/e2e/DriverInput.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>

namespace led_dialog_driver {

namespace {

constexpr wchar_t kDialogClass[] = L"TLEDForm";

int Fail(const char* what)
{
    std::fprintf(stderr, "LED dialog: %s\n", what);
    return 1;
}

std::wstring Text(HWND window)
{
    wchar_t text[256]{};
    ::GetWindowTextW(window, text, 256);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64]{};
    ::GetClassNameW(window, name, 64);
    return name;
}

struct Search {
    std::wstring caption;
    HWND found = nullptr;
};

HWND Child(HWND dialog, const std::wstring& caption)
{
    Search search{caption};
    ::EnumChildWindows(
        dialog,
        [](HWND child, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            if (Text(child) != s->caption)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The track bar on the row of `beside`: the dialog puts each speed track bar at its radio button's top.
HWND TrackBarBeside(HWND dialog, HWND beside)
{
    struct Row {
        RECT radio;
        HWND found = nullptr;
    } row{};
    ::GetWindowRect(beside, &row.radio);
    ::EnumChildWindows(
        dialog,
        [](HWND child, LPARAM context) -> BOOL {
            auto* r = reinterpret_cast<Row*>(context);
            RECT bounds{};
            ::GetWindowRect(child, &bounds);
            const LONG middle = (bounds.top + bounds.bottom) / 2;
            if (ClassOf(child) != TRACKBAR_CLASSW || middle < r->radio.top || middle > r->radio.bottom)
                return TRUE;
            r->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&row));
    return row.found;
}

POINT Centre(HWND control)
{
    RECT bounds{};
    ::GetWindowRect(control, &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

int Position(HWND bar)
{
    return static_cast<int>(::SendMessageW(bar, TBM_GETPOS, 0, 0));
}

HWND FocusOf(HWND dialog)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info) ? info.hwndFocus : nullptr;
}

// One key to the focused track bar; true once its position has changed (or was already where the key
// takes it).
bool Press(HWND bar, WORD key, int before)
{
    driver_input::SendKey(key);
    for (int waited = 0; waited < 40; ++waited) {
        if (Position(bar) != before)
            return true;
        ::Sleep(50);
    }
    return false;
}

// As a user moves a track bar to a value: a click on its left end gives it the focus, then Home or End,
// the page keys and the arrow keys bring the thumb there.
int Slide(HWND dialog, HWND bar, int target)
{
    const int low = static_cast<int>(::SendMessageW(bar, TBM_GETRANGEMIN, 0, 0));
    const int high = static_cast<int>(::SendMessageW(bar, TBM_GETRANGEMAX, 0, 0));
    const int page = static_cast<int>(::SendMessageW(bar, TBM_GETPAGESIZE, 0, 0));
    if (target < low || target > high || page <= 0)
        return Fail("the position is outside the track bar's range");
    RECT bounds{};
    ::GetWindowRect(bar, &bounds);
    ::SetForegroundWindow(dialog);
    driver_input::PressMoveRelease({bounds.left + 3, (bounds.top + bounds.bottom) / 2}, 0, 0);
    for (int waited = 0; waited < 40 && FocusOf(dialog) != bar; ++waited)
        ::Sleep(50);
    if (FocusOf(dialog) != bar)
        return Fail("the track bar did not take the focus");

    const bool fromLow = target - low <= high - target;
    int position = Position(bar);
    if (position != (fromLow ? low : high) && !Press(bar, fromLow ? VK_HOME : VK_END, position))
        return Fail("Home or End did not move the track bar");
    for (int keys = 0; (position = Position(bar)) != target; ++keys) {
        const int distance = target - position;
        const WORD key = distance >= page ? VK_NEXT : distance <= -page ? VK_PRIOR : distance > 0 ? VK_RIGHT : VK_LEFT;
        if (keys > 2 * page || !Press(bar, key, position))
            return Fail("the keys did not bring the track bar to the position");
    }
    std::printf("%d\n", Position(bar));
    return 0;
}

} // namespace

int Command(const std::wstring& command, int argc, wchar_t** argv)
{
    if (command == L"led-dialog" && argc == 3) {
        const HWND dialog = driver_input::WaitForWindow(kDialogClass, _wtoi(argv[2]));
        if (dialog == nullptr)
            return Fail("it did not open");
        RECT bounds{};
        ::GetWindowRect(dialog, &bounds);
        std::printf("%ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right - bounds.left,
                    bounds.bottom - bounds.top);
        return 0;
    }
    if (command == L"led-dialog-gone" && argc == 3) {
        for (int waited = 0; waited <= _wtoi(argv[2]) * 10; ++waited) {
            if (::FindWindowW(kDialogClass, nullptr) == nullptr)
                return 0;
            ::Sleep(100);
        }
        return Fail("it is still open");
    }
    const bool click = command == L"dialog-click" && argc == 3;
    const bool checked = command == L"dialog-checked" && argc == 3;
    const bool slide = command == L"dialog-slide" && argc == 4;
    if (!click && !checked && !slide)
        return -1;

    const HWND dialog = ::FindWindowW(kDialogClass, nullptr);
    if (dialog == nullptr)
        return Fail("it is not open");
    const HWND control = Child(dialog, argv[2]);
    if (control == nullptr)
        return Fail("no control has that caption");
    if (checked) {
        std::printf("%d\n", ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
        return 0;
    }
    if (click) {
        ::SetForegroundWindow(dialog);
        driver_input::PressMoveRelease(Centre(control), 0, 0);
        return 0;
    }
    const HWND bar = TrackBarBeside(dialog, control);
    if (bar == nullptr)
        return Fail("no track bar beside that control");
    return Slide(dialog, bar, _wtoi(argv[3]));
}

} // namespace led_dialog_driver
