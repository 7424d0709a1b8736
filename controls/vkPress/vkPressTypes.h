/*
 * Collects the identities and numbers that the command button and its hosts share. These are the
 * ProgId and class GUID that the library's class table registers, the interface and
 * event-interface GUIDs, the enumerations behind the style, picture-position and picture-size
 * properties, and the DISPIDs of members and events.
 */
#pragma once
// The command button's type library: identities, enumerations, member
// and event DISPIDs. Windows reach these through the typed proxy.

#include "platform/com/Dispatch.h"

namespace sKEMCommandButton {

// Paired with ClassId in the library's class entry.
inline constexpr const char* ProgId = "sKEMCommandButton.vkPress";
// Kept as a UTF-16 string; vkPressLibrary.cpp turns it into a Guid with Guid::parse when the class
// table is built.
inline constexpr const char16_t* ClassId = u"{617FD8AB-8E55-4FB3-B5EA-7FF58653B7EC}";
inline constexpr const char16_t* InterfaceId = u"{7667B41D-BEEF-4902-A92A-C436E46D211A}";
inline constexpr const char16_t* EventInterfaceId = u"{D28AE170-82E3-4FCC-A8F4-9F1DF4F3D54D}";

// Values of the ButtonStyle property; a new vkPress starts at gbOfficeXP.
enum XBButtonStyle { gbStandard = 0, gbFlat = 1, gbOfficeXP = 2, gbWinXP = 3, gbNoBorder = 4 };
enum XBPicturePosition { gbTOP = 0, gbLEFT = 1, gbRIGHT = 2, gbBOTTOM = 3 };
// size32x32 is the default of the PictureSize field, matching the 32 x 32 picture width and height
// fields.
enum XBPictureSize { size16x16 = 0, size32x32 = 1, sizeDefault = 2, sizeCustom = 3 };

namespace DispIds {
// Methods such as Refresh, GoToURL and Truelen share one numbering with the properties; Invoke
// receives these numbers in place of the names.
inline constexpr qv::DispId Refresh = 0x60030028;
inline constexpr qv::DispId Enabled = 0x6803001C;
inline constexpr qv::DispId Font = 0x6803001B;
inline constexpr qv::DispId hwnd = 0x6803001A;
inline constexpr qv::DispId MousePointer = 0x68030019;
inline constexpr qv::DispId MouseIcon = 0x68030018;
inline constexpr qv::DispId ShowFocusRect = 0x68030017;
inline constexpr qv::DispId GoToURL = 0x60030037;
inline constexpr qv::DispId URL = 0x68030016;
inline constexpr qv::DispId Caption = 0x68030015;
inline constexpr qv::DispId ButtonStyle = 0x68030014;
inline constexpr qv::DispId PicturePosition = 0x68030013;
inline constexpr qv::DispId Picture = 0x68030012;
inline constexpr qv::DispId PictureWidth = 0x68030011;
inline constexpr qv::DispId PictureHeight = 0x68030010;
inline constexpr qv::DispId PictureSize = 0x6803000F;
inline constexpr qv::DispId PictureHover = 0x6803000E;
inline constexpr qv::DispId XPColor_Pressed = 0x6803000D;
inline constexpr qv::DispId XPColor_Hover = 0x6803000C;
inline constexpr qv::DispId XPDefaultColors = 0x6803000B;
inline constexpr qv::DispId BackColor = 0x6803000A;
inline constexpr qv::DispId ForeColor = 0x68030009;
inline constexpr qv::DispId SoundOver = 0x68030008;
inline constexpr qv::DispId SoundClick = 0x68030007;
inline constexpr qv::DispId version = 0x68030006;
inline constexpr qv::DispId DefCurHand = 0x68030005;
inline constexpr qv::DispId XPShowBorderAlways = 0x68030004;
inline constexpr qv::DispId MaskColor = 0x68030003;
inline constexpr qv::DispId TransparentBG = 0x68030002;
inline constexpr qv::DispId BEVEL = 0x68030001;
inline constexpr qv::DispId BEVELDEPTH = 0x68030000;
inline constexpr qv::DispId Truelen = 0x60030049;
} // namespace DispIds

namespace EventIds {
// Event numbers passed to raise. They start at 1 and form a numbering separate from the member
// DISPIDs above.
inline constexpr qv::DispId Click = 1;
inline constexpr qv::DispId KeyDown = 2;
inline constexpr qv::DispId KeyPress = 3;
inline constexpr qv::DispId KeyUp = 4;
inline constexpr qv::DispId MouseDown = 5;
inline constexpr qv::DispId MouseMove = 6;
inline constexpr qv::DispId MouseUp = 7;
inline constexpr qv::DispId MouseIn = 8;
inline constexpr qv::DispId MouseOut = 9;
} // namespace EventIds

} // namespace sKEMCommandButton
