/*
 * Constants that identify the option button to the component runtime. They hold its program
 * identifier and its class, interface, event-interface and type-library GUIDs as UTF-16 text for
 * qv::Guid::parse. They also give the dispatch ids of its properties, its Refresh method and its
 * events. The library's class entry parses ClassId and TypeLibId from these strings, so editing
 * either changes the identity under which the control is created.
 */
#pragma once
// The option button's type library: identities, member and event DISPIDs.

#include "platform/com/Dispatch.h"

namespace vkRadio {

inline constexpr const char* ProgId = "vkRadio.XPOption";
inline constexpr const char16_t* ClassId = u"{0F59DA0B-CFA4-4D4C-BBBD-BB1889542683}";
inline constexpr const char16_t* InterfaceId = u"{73650C40-BE6A-42AF-8694-5269191ED17C}";   // _XPOption
inline constexpr const char16_t* EventInterfaceId = u"{040336C1-EB97-4548-A877-09803B962E9C}";
inline constexpr const char16_t* TypeLibId = u"{0DD681B1-C2D4-40A7-82FF-F012CCE93BB5}";

namespace DispIds {
// Property ids form one contiguous block from 0x68030000 up to 0x68030017, one per property,
// listed here from the top down; Refresh, a method, lies outside that block.
inline constexpr qv::DispId BackColor = 0x68030017;
inline constexpr qv::DispId Caption = 0x68030016;
inline constexpr qv::DispId Enabled = 0x68030015;
inline constexpr qv::DispId ForeColor = 0x68030014;
inline constexpr qv::DispId Pic_TrueNormal = 0x68030013;
inline constexpr qv::DispId Pic_TrueDisabled = 0x68030012;
inline constexpr qv::DispId Pic_TrueDown = 0x68030011;
inline constexpr qv::DispId Pic_TrueOver = 0x68030010;
inline constexpr qv::DispId Pic_FalseNormal = 0x6803000F;
inline constexpr qv::DispId Pic_FalseDisabled = 0x6803000E;
inline constexpr qv::DispId Pic_FalseDown = 0x6803000D;
inline constexpr qv::DispId Pic_FalseOver = 0x6803000C;
inline constexpr qv::DispId Value = 0x6803000B;
inline constexpr qv::DispId Font = 0x6803000A;
inline constexpr qv::DispId FontUnderline = 0x68030009;
inline constexpr qv::DispId FontStrikethru = 0x68030008;
inline constexpr qv::DispId FontSize = 0x68030007;
inline constexpr qv::DispId FontName = 0x68030006;
inline constexpr qv::DispId FontItalic = 0x68030005;
inline constexpr qv::DispId FontBold = 0x68030004;
inline constexpr qv::DispId hdc = 0x68030003;
inline constexpr qv::DispId hWnd = 0x68030002;
inline constexpr qv::DispId MouseIcon = 0x68030001;
inline constexpr qv::DispId MousePointer = 0x68030000;
inline constexpr qv::DispId Refresh = 0x60030028;
} // namespace DispIds

namespace EventIds {
// Event ids are numbered 1 to 8 within the event interface and are separate from the member ids
// above.
inline constexpr qv::DispId Click = 1;
inline constexpr qv::DispId KeyDown = 2;
inline constexpr qv::DispId KeyPress = 3;
inline constexpr qv::DispId KeyUp = 4;
inline constexpr qv::DispId MouseOut = 5;
inline constexpr qv::DispId MouseDown = 6;
inline constexpr qv::DispId MouseMove = 7;
inline constexpr qv::DispId MouseUp = 8;
} // namespace EventIds

} // namespace vkRadio
