#pragma once
// The busy bar library's identities and member numbers, shared by the
// control and by the host's proxy.

#include "platform/com/Dispatch.h"

namespace vkDrag {

inline const char* const kProgId = "vkDrag.LMoveBar";
inline const char* const kClsid = "{89612EDB-6DD7-4E9E-86B7-8D309F794AD2}";
inline const char* const kIid = "{BCCB487A-C68A-4C66-8A44-98191FA7503F}";
inline const char* const kEventsIid = "{1A4F1867-3564-44EA-BE5B-8B07261820FA}";
inline const char* const kTypeLib = "{684DCD04-AF6D-4651-9E78-49759A1948DB}";

namespace dispid {
inline constexpr qv::DispId BeginMove = 0x60030002;
inline constexpr qv::DispId EndMove = 0x60030003;
} // namespace dispid

// The track's height in twips; the control always has it.
inline constexpr int kTrackHeight = 180;
// The sliding picture's box and its advance per tick, in twips.
inline constexpr int kImageTop = 15;
inline constexpr int kImageWidth = 4020;
inline constexpr int kImageHeight = 165;
inline constexpr int kStep = 40;

// The picture's left edge after one tick: once it has passed the right
// edge it comes back in from the left.
constexpr int NextImageLeft(int left, int imageWidth, int controlWidth) {
    if (left > controlWidth) left = -imageWidth;
    return left + kStep;
}

} // namespace vkDrag
