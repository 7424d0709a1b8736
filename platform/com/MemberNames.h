#pragma once
// The member names of an automation object: each control keeps a table of
// {name, DISPID} and answers GetIDOfName from it, case-insensitively.

#include "platform/com/Dispatch.h"

#include <QString>
#include <span>

namespace qv::com {

struct MemberName {
    const char* name;
    DispId id;
};

inline DispId LookupMember(std::span<const MemberName> members, const QString& name) {
    for (const MemberName& m : members)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) return m.id;
    return DISPID_UNKNOWN;
}

} // namespace qv::com
