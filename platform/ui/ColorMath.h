#pragma once
// Colour arithmetic shared by the drawn controls (button faces, bevels,
// gradients, tab strips). Every function works on plain &HBBGGRR values:
// translate system colours (&H800000nn) with TranslateColor first.

#include <cstdint>

namespace qv::ui {

// The three channels of a plain colour.
struct RgbParts {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Channels of a plain colour as whole numbers held in floating values.
RgbParts SplitRGB(std::uint32_t color);

// A channel value held within 0..255.
constexpr int ClampChannel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// &HBBGGRR from three channels, each held within 0..255 first.
constexpr std::uint32_t ComposeRGB(int red, int green, int blue) {
    return static_cast<std::uint32_t>(ClampChannel(red)) | (static_cast<std::uint32_t>(ClampChannel(green)) << 8) |
           (static_cast<std::uint32_t>(ClampChannel(blue)) << 16);
}

// Shades a colour: red and green move by `offset`, blue by its own share
// of it (blue * offset / 192, truncated), so a grey face keeps a faint blue
// cast when lightened and loses it when darkened. Channels clamp to 0..255.
std::uint32_t ShiftColor(std::uint32_t color, int offset);

// Every channel plus `step`, clamped to 0..255 (bevel highlights).
std::uint32_t LightenColor(std::uint32_t color, int step);
// The bevel shadow: ShiftColor by -step.
std::uint32_t DarkenColor(std::uint32_t color, int step);

// Every channel moved by the same offset, clamped to 0..255 (tab strips
// use +20..+40 to lighten, -20..-40 to darken).
std::uint32_t OffsetColor(std::uint32_t color, int offset);

// Each channel moved by its own offset, clamped to 0..255 (tints derived
// from the selection highlight).
std::uint32_t OffsetRGB(std::uint32_t color, int red, int green, int blue);

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value);

} // namespace qv::ui
