/*
 * Implements the colour helpers on &HBBGGRR values: red sits in the low byte and blue in bits
 * 16–23. Every result goes through ComposeRGB, which clamps each channel to 0..255. The top byte
 * of the input is ignored.
 */
#include "platform/ui/ColorMath.h"

#include <cmath>

namespace qv::ui {

namespace {
constexpr int Red(std::uint32_t c) { return static_cast<int>(c & 0xFFu); }
constexpr int Green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int Blue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFFu); }
} // namespace

RgbParts SplitRGB(std::uint32_t color) {
    const std::uint32_t c = color & 0xFFFFFFu;
    return RgbParts{double(Red(c)), double(Green(c)), double(Blue(c))};
}

std::uint32_t ShiftColor(std::uint32_t color, int offset) {
    const int blue = Blue(color);
    // Integer division truncates toward zero, as the shading tables expect.
    return ComposeRGB(Red(color) + offset, Green(color) + offset, blue + (blue * offset) / 192);
}

// Lightening is a flat offset, while darkening goes through ShiftColor, so the two are not
// inverse. Darkening blue 96 by 40 gives 96 - 20 = 76.
std::uint32_t LightenColor(std::uint32_t color, int step) { return OffsetColor(color, step); }

std::uint32_t DarkenColor(std::uint32_t color, int step) { return ShiftColor(color, -step); }

std::uint32_t OffsetColor(std::uint32_t color, int offset) { return OffsetRGB(color, offset, offset, offset); }

std::uint32_t OffsetRGB(std::uint32_t color, int red, int green, int blue) {
    return ComposeRGB(Red(color) + red, Green(color) + green, Blue(color) + blue);
}

int RoundHalfEven(double value) {
    // Not std::nearbyint: that follows whatever rounding mode is current.
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    // Examples: 2.5 has floor 2, which is even, so it stays 2. 3.5 becomes 4. -2.5 has floor -3,
    // which is odd, so it becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        result = floor + 1.0;
    return static_cast<int>(result);
}

} // namespace qv::ui
