#include "platform/ui/OleColor.h"

#include <array>

namespace qv::ui {

namespace {

// The system colours of the classic desktop scheme ("Windows Standard" of
// the Windows 2000 era: button face #D4D0C8, navy title bars), index by
// index. Fixed, so a control looks the same on every machine whatever
// the desktop theme.
constexpr std::array<std::uint32_t, 31> kClassicScheme = {
    Rgb(0xD4, 0xD0, 0xC8),   // 0  scroll bars
    Rgb(0x3A, 0x6E, 0xA5),   // 1  desktop
    Rgb(0x0A, 0x24, 0x6A),   // 2  active title bar
    Rgb(0x80, 0x80, 0x80),   // 3  inactive title bar
    Rgb(0xD4, 0xD0, 0xC8),   // 4  menu bar
    Rgb(0xFF, 0xFF, 0xFF),   // 5  window background
    Rgb(0x00, 0x00, 0x00),   // 6  window frame
    Rgb(0x00, 0x00, 0x00),   // 7  menu text
    Rgb(0x00, 0x00, 0x00),   // 8  window text
    Rgb(0xFF, 0xFF, 0xFF),   // 9  title text
    Rgb(0xD4, 0xD0, 0xC8),   // 10 active border
    Rgb(0xD4, 0xD0, 0xC8),   // 11 inactive border
    Rgb(0x80, 0x80, 0x80),   // 12 application workspace
    Rgb(0x0A, 0x24, 0x6A),   // 13 highlight
    Rgb(0xFF, 0xFF, 0xFF),   // 14 highlight text
    Rgb(0xD4, 0xD0, 0xC8),   // 15 button face
    Rgb(0x80, 0x80, 0x80),   // 16 button shadow
    Rgb(0x80, 0x80, 0x80),   // 17 grey text
    Rgb(0x00, 0x00, 0x00),   // 18 button text
    Rgb(0xD4, 0xD0, 0xC8),   // 19 inactive title text
    Rgb(0xFF, 0xFF, 0xFF),   // 20 3-D highlight
    Rgb(0x40, 0x40, 0x40),   // 21 3-D dark shadow
    Rgb(0xD4, 0xD0, 0xC8),   // 22 3-D light
    Rgb(0x00, 0x00, 0x00),   // 23 tool tip text
    Rgb(0xFF, 0xFF, 0xE1),   // 24 tool tip background
    Rgb(0xB5, 0xB5, 0xB5),   // 25 (unused index)
    Rgb(0x00, 0x00, 0x80),   // 26 hot-tracked item
    Rgb(0xA6, 0xCA, 0xF0),   // 27 active title gradient end
    Rgb(0xC0, 0xC0, 0xC0),   // 28 inactive title gradient end
    Rgb(0x0A, 0x24, 0x6A),   // 29 highlighted menu item
    Rgb(0xD4, 0xD0, 0xC8),   // 30 flat menu bar
};

QColor FromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

} // namespace

QColor TranslateColor(std::uint32_t oleColor) {
    if ((oleColor & 0xFF000000u) == 0x80000000u) {
        const std::uint32_t index = oleColor & 0x00FFFFFFu;
        // An index the scheme does not know draws black rather than failing.
        return FromBgr(index < kClassicScheme.size() ? kClassicScheme[index] : 0u);
    }
    return FromBgr(oleColor & 0x00FFFFFFu);
}

std::uint32_t ToOleColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Rgb(rgb.red(), rgb.green(), rgb.blue());
}

std::int32_t ColorOfIndex(std::int32_t index) {
    switch (index) {
    case 2: return 0x0000FF;   // red
    case 3: return 0xFF0000;   // blue
    case 4: return 0x00FFFF;   // yellow
    case 5: return 0x00FF00;   // green
    case 6: return 0xFFFF00;   // cyan
    case 7: return 0xFF00FF;   // magenta
    case 8: return 0xFFFFFF;   // white
    default: return 0;         // black
    }
}

} // namespace qv::ui
