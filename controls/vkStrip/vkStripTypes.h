#pragma once
// The toolbar button library's identities and member numbers, shared by
// the control and by the host's proxy.

#include "platform/com/Dispatch.h"

namespace vkStrip {

inline const char* const kProgId = "vkStrip.QoraToolbar";
inline const char* const kClsid = "{5A26F9C7-9C21-417E-AF0E-F50FA9866571}";
inline const char* const kIid = "{BA65A3D9-6647-4742-8EB9-C8CA825506A4}";
inline const char* const kEventsIid = "{08536055-8839-4516-B705-8AD6448B0905}";
inline const char* const kTypeLib = "{5B455094-C346-4130-9A08-9E949173E358}";

namespace dispid {
inline constexpr qv::DispId PictureHover = 0x68030000;
inline constexpr qv::DispId PictureNormal = 0x68030001;
inline constexpr qv::DispId imgheight = 0x68030002;
inline constexpr qv::DispId Color = 0x68030003;
inline constexpr qv::DispId imgwidth = 0x68030004;
inline constexpr qv::DispId Caption = 0x68030005;
} // namespace dispid

namespace event {
inline constexpr qv::DispId Click = 1;
inline constexpr qv::DispId KeyDown = 2;
inline constexpr qv::DispId KeyPress = 3;
inline constexpr qv::DispId KeyUp = 4;
inline constexpr qv::DispId MouseOut = 5;
inline constexpr qv::DispId MouseDown = 6;
inline constexpr qv::DispId MouseMove = 7;
inline constexpr qv::DispId MouseUp = 8;
} // namespace event

} // namespace vkStrip
