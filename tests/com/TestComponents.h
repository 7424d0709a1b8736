#pragma once
// Identities and member numbers of the two libraries built only for the
// runtime's tests: vkTestThing (a plain automation object with events)
// and vkTestControl (a small control). Neither ships with the program.

#include "platform/com/Dispatch.h"

#include <QString>

namespace qv::test {

inline const Guid CLSID_Thing = Guid::parse(u"{3D0C5E10-7A51-4B8E-9F1A-6C2B4E8D0A01}");
inline const Guid LIBID_TestThing = Guid::parse(u"{3D0C5E11-7A51-4B8E-9F1A-6C2B4E8D0A01}");
inline const Guid IID_ITestThing = Guid::parse(u"{3D0C5E12-7A51-4B8E-9F1A-6C2B4E8D0A01}");
inline const QString ProgId_Thing = QStringLiteral("vkTestThing.Thing");

inline const Guid CLSID_Gadget = Guid::parse(u"{3D0C5E20-7A51-4B8E-9F1A-6C2B4E8D0A01}");
inline const Guid LIBID_TestControl = Guid::parse(u"{3D0C5E21-7A51-4B8E-9F1A-6C2B4E8D0A01}");
inline const QString ProgId_Gadget = QStringLiteral("vkTestControl.Gadget");

// Thing's members.
inline constexpr DispId DISPID_Thing_Value = 0x68030000;    // get, let: 32-bit integer
inline constexpr DispId DISPID_Thing_Item = 0x68030001;     // get, let with an index
inline constexpr DispId DISPID_Thing_Object = 0x68030002;   // get, set: object
inline constexpr DispId DISPID_Thing_Add = 0x60030000;      // Add(a, b) -> a + b
inline constexpr DispId DISPID_Thing_Twice = 0x60030001;    // Twice(ByRef x): x = 2 * x
inline constexpr DispId DISPID_Thing_Fire = 0x60030002;     // Fire(n): raises Changed(n, Cancel), returns Cancel
inline constexpr DispId DISPID_Thing_Fail = 0x60030003;     // always fails with error 5
inline constexpr DispId DISPID_Thing_Changed = 1;           // event Changed(n, ByRef Cancel)

// Thing's early-bound interface, in slot order after IDispatch.
class ITestThing : public IDispatch {
public:
    virtual HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) = 0;
};

// Gadget's members and its one event.
inline constexpr DispId DISPID_Gadget_Caption = 0x68030015;
inline constexpr DispId DISPID_Gadget_BackColor = 0x6803000A;
inline constexpr DispId DISPID_Gadget_Enabled = 0x6803001C;
inline constexpr DispId DISPID_Gadget_Font = 0x6803001B;
inline constexpr DispId DISPID_Gadget_Click = 1;
inline constexpr std::uint32_t Gadget_DefaultBackColor = 0x8000000Fu;

} // namespace qv::test
