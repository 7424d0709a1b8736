#pragma once
// Colours are 32-bit &HBBGGRR values (red in the low byte); &H800000nn
// names the system colour with index nn and is translated to a plain
// colour before anything is drawn with it.

#include <QColor>
#include <cstdint>

namespace qv::ui {

// System colour indices as the stored values name them.
enum SystemColor : std::uint32_t {
    ScrollBars = 0x80000000u,
    Desktop = 0x80000001u,
    ActiveTitle = 0x80000002u,
    InactiveTitle = 0x80000003u,
    MenuBar = 0x80000004u,
    WindowBackground = 0x80000005u,
    WindowFrame = 0x80000006u,
    MenuText = 0x80000007u,
    WindowText = 0x80000008u,
    TitleText = 0x80000009u,
    ActiveBorder = 0x8000000Au,
    InactiveBorder = 0x8000000Bu,
    ApplicationWorkspace = 0x8000000Cu,
    Highlight = 0x8000000Du,
    HighlightText = 0x8000000Eu,
    ButtonFace = 0x8000000Fu,
    ButtonShadow = 0x80000010u,
    GrayText = 0x80000011u,
    ButtonText = 0x80000012u,
    InactiveTitleText = 0x80000013u,
    ButtonHighlight = 0x80000014u,   // 3-D highlight
    ButtonDarkShadow = 0x80000015u,  // 3-D dark shadow
    ButtonLight = 0x80000016u,       // 3-D light
    InfoText = 0x80000017u,
    InfoBackground = 0x80000018u,
};

// A stored colour to a plain one (system colours translated to the
// classic desktop palette, fixed so drawings are the same on every machine).
QColor TranslateColor(std::uint32_t oleColor);
// Plain &HBBGGRR of a translated colour.
std::uint32_t ToOleColor(const QColor& color);
inline constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// Colour of a stored colour index: 2 red, 3 blue, 4 yellow, 5 green,
// 6 cyan, 7 magenta, 8 white, any other black (&HBBGGRR).
std::int32_t ColorOfIndex(std::int32_t index);

} // namespace qv::ui
