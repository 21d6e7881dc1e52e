#pragma once
// Draws a form model into a device context, bottom control first: pictures, transparent labels,
// shapes and bevels. Windowed controls draw themselves.

#include "panel/form/Form.h"
#include "platform/win32/Win32Pictures.h"

#include <windows.h>

namespace win32 {

// Gives the auto-sized images whose size the model could not read from their picture's header (a
// format the header reader does not know) their picture's size and bounds.
void MeasurePictures(form::Form& form, PictureCache& pictures);

void PaintForm(HDC dc, const form::Form& form, PictureCache& pictures, int pixelsPerInch);

} // namespace win32
