#pragma once
// The QoraPicture type library: identity and dispatch identifiers of the
// three-part picture vkImage.

#include "platform/com/Dispatch.h"

namespace QoraPicture {

inline constexpr const char* kProgId = "QoraPicture.vkImage";
inline constexpr const char16_t* kClassId = u"{4CA9DAC6-6173-463A-BCB8-7238B2E632E9}";
inline constexpr const char16_t* kInterfaceId = u"{3AFAA501-229F-4DC8-AD55-3870DED28F5D}";

namespace Disp {
inline constexpr qv::DispId PicRight = 0x68030000;
inline constexpr qv::DispId PicMid = 0x68030001;
inline constexpr qv::DispId PicLeft = 0x68030002;
inline constexpr qv::DispId AlignType = 0x68030003;
} // namespace Disp

} // namespace QoraPicture
