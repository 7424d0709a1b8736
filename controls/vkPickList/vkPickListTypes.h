#pragma once
// The vkDropList type library: identity and dispatch identifiers of the
// drop-down list uComboBox. The input combo of vkTypeList has the same
// members under the same identifiers (vkTypeListTypes.h).

#include "platform/com/Dispatch.h"

namespace vkDropList {

inline constexpr const char* kProgId = "vkDropList.uComboBox";
inline constexpr const char16_t* kClassId = u"{0109E475-7953-41F5-BD19-15779E069175}";
inline constexpr const char16_t* kInterfaceId = u"{6A172104-B01A-4C25-882A-0B86F4083F5E}";
inline constexpr const char16_t* kEventsId = u"{00DC8292-F747-46C2-A0FC-5BCE6896E326}";

namespace Disp {
inline constexpr qv::DispId Text = 0x68030000;
inline constexpr qv::DispId ItemData = 0x68030001;
inline constexpr qv::DispId NewIndex = 0x68030002;
inline constexpr qv::DispId ListIndex = 0x68030003;
inline constexpr qv::DispId ListCount = 0x68030004;
inline constexpr qv::DispId List = 0x68030005;
inline constexpr qv::DispId Enable = 0x68030006;
inline constexpr qv::DispId BorderColor = 0x68030007;
inline constexpr qv::DispId SetItemData = 0x60030008;
inline constexpr qv::DispId AddItem = 0x60030009;
inline constexpr qv::DispId RemoveItem = 0x6003000A;
inline constexpr qv::DispId Clear = 0x6003000B;
inline constexpr qv::DispId GetRightStr = 0x60030011;
} // namespace Disp

namespace Event {
inline constexpr qv::DispId Click = 1;
inline constexpr qv::DispId Change = 2;
} // namespace Event

} // namespace vkDropList
