// Stored colours to plain ones: &HBBGGRR with red in the low byte, and
// the system colours of the fixed classic scheme.

#include "platform/ui/OleColor.h"

#include <gtest/gtest.h>

using namespace qv::ui;

TEST(OleColor, TranslatesPlainAndSystemColours) {
    const std::pair<std::uint32_t, QColor> cases[] = {
        {0x000000FFu, QColor(255, 0, 0)},          // red is the low byte
        {0x00E8C3C0u, QColor(0xC0, 0xC3, 0xE8)},
        {0x00F4FAFAu, QColor(0xFA, 0xFA, 0xF4)},
        {ButtonFace, QColor(0xD4, 0xD0, 0xC8)},
        {ButtonShadow, QColor(0x80, 0x80, 0x80)},
        {ButtonHighlight, QColor(Qt::white)},
        {ButtonDarkShadow, QColor(0x40, 0x40, 0x40)},
        {ButtonText, QColor(Qt::black)},
        {WindowBackground, QColor(Qt::white)},
        {WindowText, QColor(Qt::black)},
        {Highlight, QColor(0x0A, 0x24, 0x6A)},
        {HighlightText, QColor(Qt::white)},
        {GrayText, QColor(0x80, 0x80, 0x80)},
        {InfoBackground, QColor(0xFF, 0xFF, 0xE1)},
        {0x800000FFu, QColor(Qt::black)},         // an index the scheme lacks
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(TranslateColor(stored), expected);
    }
    EXPECT_EQ(ToOleColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ToOleColor(TranslateColor(ButtonFace)), Rgb(0xD4, 0xD0, 0xC8));
}
