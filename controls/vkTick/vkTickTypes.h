#pragma once
// The check box's type library, shared by the two libraries that carry
// the control (vkTick and vkFlag): the same members, DISPIDs and stored
// properties, different identities.

#include "platform/com/Dispatch.h"

namespace sKEMCheckBox {

enum State { Unchecked = 0, Checked = 1, Mixed = 2 };

// What sets the two libraries' check boxes apart.
struct TickVariant {
    const char* progId;
    const char16_t* classId;
    const char16_t* interfaceId;
    const char16_t* eventInterfaceId;
    const char16_t* typeLibId;
    bool clickBeforeFlip;   // vkTick: Click first, then the flip
    int labelLeftTwips;
};

inline constexpr TickVariant TickLibrary{
    "sKEMCheckBox.vkTick",
    u"{2EE11776-BC3B-40B4-AB2B-701EA40CFA51}",
    u"{EF5E35F8-E40C-4D44-BCB2-C68A79FAE2D3}",
    u"{257B4978-E523-426B-AF2D-092CAFB11FD9}",
    u"{4A3FB739-CD49-462C-915B-701E749B7C30}",
    true,
    360,
};

inline constexpr TickVariant FlagLibrary{
    "vkFlag.vkTick",
    u"{DA3BABAB-0B0D-4D5B-A5CA-E6DE090054E0}",
    u"{74838A4E-033B-43D0-A203-DA65A39A82AE}",
    u"{D59B3A4A-4389-420C-91B9-DD34778EADA6}",
    u"{AC324748-2F17-402B-911B-AA5D6AA282B0}",
    false,
    480,
};

namespace DispIds {
inline constexpr qv::DispId Enabled = 0x68030005;
inline constexpr qv::DispId Value = 0x68030004;
inline constexpr qv::DispId Caption = 0x68030003;
inline constexpr qv::DispId Font = 0x68030002;
inline constexpr qv::DispId BackColor = 0x68030001;
inline constexpr qv::DispId ForeColor = 0x68030000;
} // namespace DispIds

namespace EventIds {
inline constexpr qv::DispId Click = 1;
inline constexpr qv::DispId KeyDown = 2;
inline constexpr qv::DispId KeyPress = 3;
inline constexpr qv::DispId KeyUp = 4;
inline constexpr qv::DispId MouseOut = 5;
inline constexpr qv::DispId MouseDown = 6;
inline constexpr qv::DispId MouseMove = 7;
inline constexpr qv::DispId MouseUp = 8;
} // namespace EventIds

} // namespace sKEMCheckBox
