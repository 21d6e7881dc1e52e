// Drives a running control panel from outside, as a user would: finds its window, clicks into it with
// real mouse input, opens its tray menu and types keys into the menu, and asks it to exit. The
// end-to-end scenario runs it between screenshots.

#include "tests/e2e/DriverInput.h"
#include "tests/e2e/LedDialogDriver.h"

#include <windows.h>

#include <dlgs.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using driver_input::KeyNamed;
using driver_input::SendKey;
using driver_input::WaitForWindow;
using driver_input::WaitUntilGone;

constexpr UINT kTrayCallbackMessage = WM_APP + 1;

struct Found {
    HWND window = nullptr;
};

BOOL CALLBACK FindPanel(HWND window, LPARAM context)
{
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    if (std::wcscmp(className, L"TApplication") == 0 && ::IsWindowVisible(window) && bounds.right > bounds.left) {
        reinterpret_cast<Found*>(context)->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForPanel(int seconds)
{
    for (int waited = 0; waited <= seconds * 10; ++waited) {
        Found found;
        ::EnumWindows(FindPanel, reinterpret_cast<LPARAM>(&found));
        if (found.window != nullptr)
            return found.window;
        ::Sleep(100);
    }
    return nullptr;
}

// The panel's window also while it is hidden.
HWND PanelEvenHidden()
{
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            wchar_t className[64] = {};
            ::GetClassNameW(window, className, 64);
            RECT bounds{};
            ::GetWindowRect(window, &bounds);
            if (std::wcscmp(className, L"TApplication") != 0 || bounds.right <= bounds.left)
                return TRUE;
            *reinterpret_cast<HWND*>(context) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Commands about the plug-in application and a hidden panel, which the other commands cannot reach.
int PluginCommand(const std::wstring& command, int argc, wchar_t** argv)
{
    constexpr wchar_t kPluginClass[] = L"TonvioPluginStandIn";
    if (command == L"plugin-window" && argc == 3)
        return WaitForWindow(kPluginClass, _wtoi(argv[2])) != nullptr ? 0 : 1;
    if (command == L"close-plugin") {
        const HWND plugin = ::FindWindowW(kPluginClass, nullptr);
        if (plugin == nullptr)
            return 1;
        ::PostMessageW(plugin, WM_CLOSE, 0, 0);
        return WaitUntilGone(plugin) ? 0 : 1;
    }
    if (command == L"panel-hidden" && argc == 3) {
        for (int waited = 0; waited <= _wtoi(argv[2]) * 10; ++waited) {
            const HWND panel = PanelEvenHidden();
            if (panel != nullptr && !::IsWindowVisible(panel))
                return 0;
            ::Sleep(100);
        }
        return 1;
    }
    if (command == L"tray-restore") {
        const HWND panel = PanelEvenHidden();
        if (panel == nullptr)
            return 1;
        ::PostMessageW(panel, kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
        return 0;
    }
    return -1;
}

// The system's file dialog (Save or Open): its title goes to the output, the file name is typed into
// its name box and the dialog is confirmed as its default button would.
int FileDialogCommand(const std::wstring& command, int argc, wchar_t** argv)
{
    if (command != L"file-dialog" || argc != 4)
        return -1;
    const HWND dialog = WaitForWindow(L"#32770", _wtoi(argv[3]));
    if (dialog == nullptr) {
        std::fputs("no file dialog opened\n", stderr);
        return 1;
    }
    wchar_t title[128] = {};
    ::GetWindowTextW(dialog, title, 128);
    std::printf("%ls\n", title);
    // The explorer-style dialog names its box cmb13; the older template edt1.
    HWND name = ::GetDlgItem(dialog, cmb13);
    if (name == nullptr)
        name = ::GetDlgItem(dialog, edt1);
    if (name == nullptr) {
        std::fputs("the file dialog has no name box\n", stderr);
        return 1;
    }
    ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[2]));
    ::Sleep(200);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    if (!WaitUntilGone(dialog)) {
        std::fputs("the file dialog did not close\n", stderr);
        return 1;
    }
    return 0;
}

int Usage()
{
    std::fputs("usage: PanelDriver find <seconds> | click <x> <y> | drag <x> <y> <dx> <dy> | tray-menu <keys,...> |"
               " keys <keys,...> | find-dialog <seconds> | close-dialog | exit | plugin-window <seconds> |"
               " close-plugin | panel-hidden <seconds> | tray-restore | file-dialog <name> <seconds> | "
               LED_DIALOG_DRIVER_USAGE "\n",
               stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Usage();
    const std::wstring command = argv[1];
    if (const int outcome = PluginCommand(command, argc, argv); outcome >= 0)
        return outcome;
    if (const int outcome = FileDialogCommand(command, argc, argv); outcome >= 0)
        return outcome;
    if (const int outcome = led_dialog_driver::Command(command, argc, argv); outcome >= 0)
        return outcome;
    const HWND panel = WaitForPanel(command == L"find" && argc > 2 ? _wtoi(argv[2]) : 10);
    if (panel == nullptr) {
        std::fputs("no panel window\n", stderr);
        return 1;
    }

    if (command == L"find") {
        RECT bounds{};
        ::GetWindowRect(panel, &bounds);
        std::printf("%ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right - bounds.left,
                    bounds.bottom - bounds.top);
        return 0;
    }
    if ((command == L"click" && argc == 4) || (command == L"drag" && argc == 6)) {
        ::SetForegroundWindow(panel);
        POINT point{_wtoi(argv[2]), _wtoi(argv[3])};
        ::ClientToScreen(panel, &point);
        const bool drag = command == L"drag";
        driver_input::PressMoveRelease(point, drag ? _wtoi(argv[4]) : 0, drag ? _wtoi(argv[5]) : 0);
        return 0;
    }
    if ((command == L"tray-menu" || command == L"keys") && argc == 3) {
        // The tray icon's right button, as the icon reports it to the panel; the panel shows its menu at
        // the cursor and waits in the menu's loop for the keys.
        if (command == L"tray-menu") {
            ::PostMessageW(panel, kTrayCallbackMessage, 0, WM_RBUTTONUP);
            // The system's pop-up menu window: keys sent before it shows would go elsewhere.
            if (WaitForWindow(L"#32768", 30) == nullptr) {
                std::fputs("the tray menu did not open\n", stderr);
                return 1;
            }
        }
        std::wstring keys = argv[2];
        std::size_t start = 0;
        while (start <= keys.size()) {
            const std::size_t comma = keys.find(L',', start);
            const std::wstring name =
                keys.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
            if (const WORD key = KeyNamed(name))
                SendKey(key);
            if (comma == std::wstring::npos)
                break;
            start = comma + 1;
        }
        return 0;
    }
    if (command == L"find-dialog" && argc == 3) {
        const HWND dialog = WaitForWindow(L"TonvioModalForm", _wtoi(argv[2]));
        if (dialog == nullptr) {
            std::fputs("no dialog opened\n", stderr);
            return 1;
        }
        RECT bounds{};
        ::GetWindowRect(dialog, &bounds);
        std::printf("%ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right - bounds.left,
                    bounds.bottom - bounds.top);
        return 0;
    }
    if (command == L"close-dialog") {
        // What the dialog's close button sends; the display has no window manager to draw that button.
        const HWND dialog = ::FindWindowW(L"TonvioModalForm", nullptr);
        if (dialog == nullptr) {
            std::fputs("no dialog open\n", stderr);
            return 1;
        }
        ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (!WaitUntilGone(dialog)) {
            std::fputs("the dialog did not close\n", stderr);
            return 1;
        }
        return 0;
    }
    if (command == L"exit") {
        ::PostMessageW(panel, ::RegisterWindowMessageW(L"WM_KVQ48xxAPP_EXIT"), 0, 0);
        return 0;
    }
    return Usage();
}
