#include "panel/skin/SkinSwatches.h"

#include "sound/LedPageSettings.h"

#include <array>

namespace panel {

namespace {
constexpr std::array kSwatchDefaults{
    SkinSwatchDefault{L"Color01Shape", sound::kLedPresetPalette[0]},
    SkinSwatchDefault{L"Color02Shape", sound::kLedPresetPalette[1]},
    SkinSwatchDefault{L"Color03Shape", sound::kLedPresetPalette[2]},
    SkinSwatchDefault{L"Color04Shape", sound::kLedPresetPalette[3]},
    SkinSwatchDefault{L"Color05Shape", sound::kLedPresetPalette[4]},
    SkinSwatchDefault{L"Color06Shape", sound::kLedPresetPalette[5]},
    SkinSwatchDefault{L"Color07Shape", sound::kLedPresetPalette[6]},
    SkinSwatchDefault{L"ColorSingleShape", sound::kLedPresetColour},
    SkinSwatchDefault{L"ColorBreatheShape", sound::kLedPresetColour},
};
} // namespace

std::span<const SkinSwatchDefault> SkinSwatchDefaults()
{
    return kSwatchDefaults;
}

} // namespace panel
