#pragma once
// The vkDate type library: identity, enumerations and dispatch
// identifiers of the date picker DTPicker.

#include "platform/com/Dispatch.h"

namespace vkDate {

inline constexpr const char* kProgId = "vkDate.DTPicker";
inline constexpr const char16_t* kClassId = u"{B7C6C3F4-6D5B-474C-BD64-306D0DD54109}";
inline constexpr const char16_t* kInterfaceId = u"{B71C4FA7-1D1B-4C20-96BA-DDAA08B442DB}";
inline constexpr const char16_t* kEventsId = u"{A9C41225-EF51-4069-A600-E4E5D3026307}";

enum WwDateFormat { WwDateOnly = 0, WwDateAndTime = 1 };
enum WwDPTModeStyleConst { WwStyleFlat = 0, WwStyle3D = 1 };

namespace Disp {
inline constexpr qv::DispId Value = 0x68030000;
inline constexpr qv::DispId Enable = 0x68030001;
inline constexpr qv::DispId ValueFormat = 0x68030002;
} // namespace Disp

namespace Event {
inline constexpr qv::DispId Click = 1;
inline constexpr qv::DispId Change = 2;
} // namespace Event

} // namespace vkDate
