/*
 * Shared by the control and its host: the class, interface and event identities, the values of the
 * enumerated properties, and the dispatch identifier of each property and event.
 */
#pragma once
// The vkInput type library: identity, enumerations and dispatch
// identifiers of the restricted text box vkEntry. The host side includes
// this header for the names; nothing here needs linking.

#include "platform/com/Dispatch.h"

namespace vkInput {

// The identities are braced text, and a qv::Guid is made from them only by parsing.
inline constexpr const char* kProgId = "vkInput.vkEntry";
inline constexpr const char16_t* kClassId = u"{D2FB5B27-BE42-43FE-9ACB-AE6EB1D4AEB4}";
inline constexpr const char16_t* kInterfaceId = u"{23671175-D8CE-4BDF-B02F-18124017BAC5}";
inline constexpr const char16_t* kEventsId = u"{8B266506-A0CF-4885-8603-97DE20A8850A}";

// These are the values of the DataType property; a vkEntry starts as WwTypeChar, and WwTypeNumber
// switches on its number rules.
enum WwcTxtDataType { WwTypeNumber = 0, WwTypeChar = 1, WwTypeUnkown = 2 };
enum WwAlignment { WwLeft = 0, WwRight = 1, WwCenter = 2 };
enum WwBorderStyle { WwNone = 0, WwFixedSingle = 1 };
// True is -1 here, following the COM boolean convention, not 1.
enum WwMultiline { WwFalse = 0, WwTrue = -1 };

namespace Disp {
// Text has dispatch identifier 0, the COM default member, so using the control's value without a
// member name reaches the text; the other properties count down from there, one identifier each.
inline constexpr qv::DispId Text = 0;
inline constexpr qv::DispId FieldName = 0x68030011;
inline constexpr qv::DispId Decimals = 0x68030010;
inline constexpr qv::DispId SelLength = 0x6803000F;
inline constexpr qv::DispId SelStart = 0x6803000E;
inline constexpr qv::DispId KeyboardOperate = 0x6803000D;
inline constexpr qv::DispId DataType = 0x6803000C;
inline constexpr qv::DispId IsChanged = 0x6803000B;
inline constexpr qv::DispId BackColor = 0x6803000A;
inline constexpr qv::DispId MaxLength = 0x68030009;
inline constexpr qv::DispId Enabled = 0x68030008;
inline constexpr qv::DispId Alignment = 0x68030007;
inline constexpr qv::DispId BorderStyle = 0x68030006;
inline constexpr qv::DispId Font = 0x68030005;
inline constexpr qv::DispId ForeColor = 0x68030004;
inline constexpr qv::DispId BorderColor = 0x68030003;
inline constexpr qv::DispId PasswordChar = 0x68030002;
inline constexpr qv::DispId Multiline = 0x68030001;
inline constexpr qv::DispId AllowSelText = 0x68030000;
} // namespace Disp

namespace Event {
// These are the event identifiers, numbered from 1, under which the key, Change and click events
// are raised.
inline constexpr qv::DispId KeyDown = 1;
inline constexpr qv::DispId KeyPress = 2;
inline constexpr qv::DispId Change = 3;
inline constexpr qv::DispId Click = 4;
inline constexpr qv::DispId DblClick = 5;
} // namespace Event

} // namespace vkInput
