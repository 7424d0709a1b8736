/*
 * Holds the constants that both the control and its callers go by: the class's names and
 * identities, the edge the tabs sit on, the number of each property and method, and the number of
 * each event. Invoke switches on these numbers and the name table maps member names to them.
 * Changing a value here changes what a caller bound to the old number reaches.
 */
#pragma once
// The tab strip library's identities, enumeration and member numbers,
// shared by the control and by the host's proxy.

#include "platform/com/Dispatch.h"

namespace vkPages {

// The edge the tabs sit on. The control treats tLeft and tRight as vertical layouts for hit
// testing and scroll arrows. The Alignment property stores any integer it is given, and the
// outline switches draw nothing for a value outside these four.
enum eTabAlignment : int {
    tTop = 0,
    tLeft = 1,
    tRight = 2,
    tBottom = 3,
};

// Registered with the class table in the library file together with the class identity below.
inline const char* const kProgId = "vkPages.xpHarloTab";
// Parsed into the class identity when the class table is built; kTypeLib is parsed the same way,
// and kIid becomes the control's dispatch interface identity.
inline const char* const kClsid = "{E3668833-636A-43B8-A44B-C29E094B4FCC}";
inline const char* const kIid = "{AF73E8BA-2A95-47DC-BAB0-A340A0F3B567}";
// The identity of the events interface.
inline const char* const kEventsIid = "{36B6C1EA-2870-45CC-BC46-D6B4FA5EB442}";
inline const char* const kTypeLib = "{BE9B5600-9FC2-43D9-8CD9-7ABD2463404D}";

namespace dispid {
// Property numbers run without gaps from this value up to TabHeight; the method numbers further
// down use a second range and have gaps.
inline constexpr qv::DispId TabHotStripColor = 0x68030000;
inline constexpr qv::DispId BackColorScroll = 0x68030001;
inline constexpr qv::DispId SelectedTab = 0x68030002;
inline constexpr qv::DispId ForeColorHot = 0x68030003;
inline constexpr qv::DispId Alignment = 0x68030004;
inline constexpr qv::DispId NumberOfTabs = 0x68030005;
inline constexpr qv::DispId MaskColor = 0x68030006;
inline constexpr qv::DispId Font = 0x68030007;
inline constexpr qv::DispId TabPicture = 0x68030008;
inline constexpr qv::DispId TabCaption = 0x68030009;
inline constexpr qv::DispId TabEnabled = 0x6803000A;
inline constexpr qv::DispId AutoSize = 0x6803000B;
inline constexpr qv::DispId TabWidth = 0x6803000C;
inline constexpr qv::DispId ScrollArrowColor = 0x6803000D;
inline constexpr qv::DispId FrameColor = 0x6803000E;
inline constexpr qv::DispId ForeColorDisabled = 0x6803000F;
inline constexpr qv::DispId ForeColorActive = 0x68030010;
inline constexpr qv::DispId ForeColor = 0x68030011;
inline constexpr qv::DispId BackColor = 0x68030012;
inline constexpr qv::DispId TabHeight = 0x68030013;
// Invoking this number acts like a press on the right/down scroll box and starts its repeat.
inline constexpr qv::DispId pRightDown_MouseDown = 0x6003001B;
inline constexpr qv::DispId DrawTab = 0x6003002D;
inline constexpr qv::DispId AddTab = 0x6003002E;
inline constexpr qv::DispId DeleteTab = 0x6003002F;
inline constexpr qv::DispId GetPictureSize = 0x60030030;
inline constexpr qv::DispId GetTabAccessKey = 0x60030032;
inline constexpr qv::DispId DrawUnSelectedTab = 0x60030034;
inline constexpr qv::DispId DrawSelectedTab = 0x60030035;
inline constexpr qv::DispId Truelen = 0x60030050;
} // namespace dispid

namespace event {
// Raised with the previous selection as argument; MouseDown and MouseUp carry button, shift, x and
// y, TabDblClick carries the tab number and DblClick carries nothing.
inline constexpr qv::DispId TabPressed = 1;
inline constexpr qv::DispId MouseIn = 2;
inline constexpr qv::DispId MouseOut = 3;
inline constexpr qv::DispId MouseDown = 4;
inline constexpr qv::DispId MouseUp = 5;
inline constexpr qv::DispId TabDblClick = 6;
inline constexpr qv::DispId DblClick = 7;
} // namespace event

} // namespace vkPages
