#pragma once
// A member of an automation object failing with a run-time error: the
// implementation throws MemberError (or a ValueError from a conversion)
// and GuardMember turns it into the dispatch error result the caller sees.
// A member that fails with a plain dispatch result (no such member, wrong
// number of arguments) throws MemberResult from wherever it finds out.

#include "platform/com/Dispatch.h"
#include "platform/value/ValueError.h"

#include <QString>
#include <cstdint>
#include <exception>

namespace qv::com {

struct MemberError {
    std::int32_t number;
    QString description;
};

// A plain dispatch result, returned as it is without error information.
struct MemberResult {
    HRESULT hr;
};

inline MemberError InvalidArgument() { return {5, QStringLiteral("无效的过程调用或参数")}; }
inline MemberError InvalidPropertyValue() { return {380, QStringLiteral("无效的属性值")}; }
inline MemberError NotSettableAtRunTime() { return {382, QStringLiteral("运行时不支持设置该属性")}; }

// Runs body() (which returns an HRESULT); a MemberResult is returned as
// its result; a MemberError or ValueError becomes DISP_E_EXCEPTION with the
// error number, text and source filled in. Any other standard exception is
// reported as error 5 with its own text rather than left to escape into
// the caller.
template <class Body>
HRESULT GuardMember(const char* source, ExcepInfo* error, Body&& body) {
    try {
        return body();
    } catch (const MemberResult& r) {
        return r.hr;
    } catch (const MemberError& e) {
        if (error) *error = ExcepInfo{e.number, QString::fromLatin1(source), e.description};
    } catch (const ValueError& e) {
        if (error) *error = ExcepInfo{e.number(), QString::fromLatin1(source), e.description()};
    } catch (const std::exception& e) {
        if (error) *error = ExcepInfo{5, QString::fromLatin1(source), QString::fromLocal8Bit(e.what())};
    }
    return DISP_E_EXCEPTION;
}

} // namespace qv::com
