#pragma once
// The vkTypeList type library: the input combo vkTypeListBox. Its members
// and events carry the drop-down list's dispatch identifiers.

#include "controls/vkPickList/vkPickListTypes.h"

namespace vkTypeList {

inline constexpr const char* kProgId = "vkTypeList.vkTypeListBox";
inline constexpr const char16_t* kClassId = u"{6D33671F-EB94-4800-9EE9-45D234B76C5B}";
inline constexpr const char16_t* kInterfaceId = u"{A476B3B3-BB6F-4D96-B0EE-B6020F73E995}";
inline constexpr const char16_t* kEventsId = u"{ACD5C408-1F9A-4754-B641-C7724D73C3E5}";

namespace Disp = vkDropList::Disp;
namespace Event = vkDropList::Event;

} // namespace vkTypeList
