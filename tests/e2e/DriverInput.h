#pragma once
// Real input for the drivers, as a user gives it: the cursor put on a point and the left button pressed
// and released there, keys typed into whatever has the focus. The pauses let the receiving window's
// thread take each event before the next.

#include <windows.h>

#include <string>

namespace driver_input {

inline void SendMouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof(input));
    ::Sleep(80);
}

// The left button pressed at `from` (screen coordinates), moved by (dx, dy) in five steps, released.
inline void PressMoveRelease(POINT from, int dx, int dy)
{
    ::SetCursorPos(from.x, from.y);
    ::Sleep(80);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    if (dx != 0 || dy != 0) {
        for (int step = 1; step <= 5; ++step) {
            ::SetCursorPos(from.x + dx * step / 5, from.y + dy * step / 5);
            SendMouse(MOUSEEVENTF_MOVE);
        }
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
}

inline void SendKey(WORD key)
{
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = key;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    ::Sleep(250);
}

inline WORD KeyNamed(const std::wstring& name)
{
    static constexpr struct {
        const wchar_t* name;
        WORD key;
    } kKeys[] = {{L"down", VK_DOWN},     {L"up", VK_UP},       {L"right", VK_RIGHT},     {L"left", VK_LEFT},
                 {L"enter", VK_RETURN},  {L"escape", VK_ESCAPE}, {L"home", VK_HOME},     {L"end", VK_END},
                 {L"pageup", VK_PRIOR},  {L"pagedown", VK_NEXT}};
    for (const auto& key : kKeys)
        if (name == key.name)
            return key.key;
    return 0;
}

// The first visible top-level window of the class, waited for up to `seconds`.
inline HWND WaitForWindow(const wchar_t* className, int seconds)
{
    for (int waited = 0; waited <= seconds * 10; ++waited) {
        const HWND window = ::FindWindowW(className, nullptr);
        if (window != nullptr && ::IsWindowVisible(window))
            return window;
        ::Sleep(100);
    }
    return nullptr;
}

// Whether `window` went within 30 seconds.
inline bool WaitUntilGone(HWND window)
{
    for (int waited = 0; waited < 300 && ::IsWindow(window); ++waited)
        ::Sleep(100);
    return !::IsWindow(window);
}

} // namespace driver_input
