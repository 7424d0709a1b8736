/*
 * Holds the identity of the uLabel control: its program id and class, interface and
 * events-interface ids, plus the dispatch ids its Invoke and GetIDOfName use for the properties,
 * the Alarn and StopAlarn methods, and the Click event.
 */
#pragma once
// The vkCaption type library: identity and dispatch identifiers of the
// label uLabel.

#include "platform/com/Dispatch.h"

namespace vkCaption {

inline constexpr const char* kProgId = "vkCaption.uLabel";
inline constexpr const char16_t* kClassId = u"{3764177D-95C8-4FEE-A687-547A3F52EC07}";
inline constexpr const char16_t* kInterfaceId = u"{1B09166B-DDD8-423A-997F-9E1510472367}";
inline constexpr const char16_t* kEventsId = u"{06743E71-49CB-4B21-9E5D-AFFA4AD8C7B0}";

namespace Disp {
inline constexpr qv::DispId ForeColor = 0x68030000;
inline constexpr qv::DispId BackColor = 0x68030001;
inline constexpr qv::DispId Caption = 0x68030002;
// Alarn is spelt as here wherever it appears.
inline constexpr qv::DispId Alarn = 0x60030004;
inline constexpr qv::DispId StopAlarn = 0x60030005;
inline constexpr qv::DispId Font = 0x68030006;
inline constexpr qv::DispId BorderColor = 0x68030007;
inline constexpr qv::DispId BorderStyle = 0x68030008;
} // namespace Disp

namespace Event {
// Click is the only event listed.
inline constexpr qv::DispId Click = 1;
} // namespace Event

} // namespace vkCaption
