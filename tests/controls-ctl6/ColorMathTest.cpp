/*
 * Checks the colour helpers on values packed with red in the low byte, as SplitRGB shows. It
 * covers shifting, lightening, darkening and offsetting channels with clamping to 0..255,
 * composing and splitting, and round-half-to-even.
 */
#include "platform/ui/ColorMath.h"

#include <gtest/gtest.h>

using namespace qv::ui;

TEST(ColorMath, ShiftColorShadesBlueInProportion) {
    struct Case { std::uint32_t color; int offset; std::uint32_t expected; };
    // Red and green move by exactly the offset, while blue moves by its own amount: 0x808080
    // shifted by 48 gives red and green 0x80 + 48 = 0xB0, but blue 0xA0.
    const Case cases[] = {
        {0x808080, 48, 0xA0B0B0},
        {0xFFFFFF, -24, 0xE0E7E7},
        {0xD8E9EC, 48, 0xFFFFFF},   // every channel clamps at 255
        {0xC0C0C0, -8, 0xB8B8B8},   // bevel ring 2
        {0xB8B8B8, -8, 0xB1B0B0},   // ring 1: blue steps by 7
        {0xB1B0B0, -8, 0xAAA8A8},   // ring 0
        {0x000000, -40, 0x000000},  // clamps at 0
        {0x123456, 0, 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftColor(c.color, c.offset), c.expected) << std::hex << c.color << " by " << std::dec << c.offset;
    EXPECT_EQ(DarkenColor(0xC0C0C0, 8), 0xB8B8B8u);
}

TEST(ColorMath, LighteningAndOffsetsMoveEveryChannelEvenly) {
    EXPECT_EQ(LightenColor(0xC0C0C0, 8), 0xC8C8C8u);
    EXPECT_EQ(LightenColor(0xC8C8C8, 8), 0xD0D0D0u);
    EXPECT_EQ(LightenColor(0xFAFAFA, 8), 0xFFFFFFu);
    // Each channel is offset and clamped on its own: red 0x30 - 0x20 = 0x10, green 0x20 - 0x20 =
    // 0, and blue 0x10 - 0x20 clamps to 0.
    EXPECT_EQ(OffsetColor(0x102030, -0x20), 0x000010u);
    EXPECT_EQ(OffsetColor(0xF0E0D0, 40), 0xFFFFF8u);
    // Hover and pressed tints of the selection highlight RGB(10, 36, 106).
    const std::uint32_t highlight = ComposeRGB(10, 36, 106);
    // Offsets apply per channel: red 10 + 171 = 181 (0xB5), green 36 + 154 = 190 (0xBE), blue 106
    // + 108 = 214 (0xD6).
    EXPECT_EQ(OffsetRGB(highlight, 171, 154, 108), 0xD6BEB5u);
    EXPECT_EQ(OffsetRGB(highlight, 156, 139, 108), 0xD6AFA6u);
}

TEST(ColorMath, SplitAndRound) {
    const RgbParts p = SplitRGB(0x6A240A);
    EXPECT_EQ(p.red, 10);
    EXPECT_EQ(p.green, 36);
    EXPECT_EQ(p.blue, 106);
    EXPECT_EQ(ComposeRGB(300, -5, 128), 0x8000FFu);
    // Exact halves go to the even neighbour (2.5 to 2, -1.5 to -2); other values round to the
    // nearest integer (-2.6 to -3).
    const std::pair<double, int> rounds[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.6, -3}, {-1.04, -1}};
    for (auto [value, expected] : rounds)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
}
