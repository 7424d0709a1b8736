// The late-press guard: input the X server stamped before the moment is
// dropped however late it comes, also after later input came first; the
// moment is forgotten once held an hour, so that the server's 32-bit clock
// wrapping round never turns later input into earlier.

#include "platform/ui/InputCutOff.h"

#include <QByteArray>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

struct Input {
    std::chrono::milliseconds after;   // since the moment was taken
    std::int64_t stamp;                // the stamp, from the moment
    bool dropped;
};

TEST(InputCutOff, DropsOnlyInputStampedBeforeTheMoment) {
    constexpr std::int64_t Wrap = std::int64_t(1) << 31;   // 24.9 days of the server's clock
    const struct {
        const char* what;
        std::uint32_t moment;
        std::vector<Input> inputs;
    } cases[] = {
        {"late presses, then one after the moment, then a held earlier one", 1000,
         {{0ms, -5, true}, {2s, -1, true}, {2s, 0, false}, {3s, -3, true}}},
        {"the moment just before the clock wraps", 0xFFFFFFF0u, {{0ms, -0x10, true}, {1s, 0x20, false}, {1s, -1, true}}},
        {"nothing for 24.9 days after the moment", 1000,
         {{std::chrono::milliseconds(Wrap + 5), Wrap + 5, false}, {std::chrono::milliseconds(Wrap + 9), Wrap + 9, false}}},
        {"a late press within the hour", 1000, {{59min, -5, true}}},
        {"a late press after the hour", 1000, {{61min, -5, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::chrono::milliseconds now{123456};
        qv::ui::InputCutOff cutOff([&now] { return now; });
        const std::chrono::milliseconds setAt = now;
        cutOff.Set(c.moment);
        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            SCOPED_TRACE(i);
            const Input& input = c.inputs[i];
            now = setAt + input.after;
            // A press and a key alike.
            xcb_button_press_event_t event{};
            event.response_type = i % 2 == 0 ? XCB_BUTTON_PRESS : XCB_KEY_PRESS;
            event.time = static_cast<std::uint32_t>(c.moment + input.stamp);
            EXPECT_EQ(cutOff.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &event, nullptr), input.dropped);
        }
    }
}

} // namespace
