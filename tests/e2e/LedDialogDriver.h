#pragma once
// The panel driver's commands for the LED dialog while it is open: find it, click its buttons and radio
// buttons, read whether a radio button is checked and move a speed track bar, each with real input.

#include <string>

#define LED_DIALOG_DRIVER_USAGE                                                                                  \
    "led-dialog <seconds> | led-dialog-gone <seconds> | dialog-click <caption> | dialog-checked <caption> | " \
    "dialog-slide <caption> <position>"

namespace led_dialog_driver {

// Runs the command when it is one of these and returns its exit code; otherwise returns -1.
int Command(const std::wstring& command, int argc, wchar_t** argv);

} // namespace led_dialog_driver
