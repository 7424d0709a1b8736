#pragma once
// Late binding and events. A member is reached by its dispatch identifier
// (DISPID) with variant arguments; events travel back to the host by
// DISPID as well. Arguments are in declaration order; a by-reference
// argument is written back into its slot of the vector.

#include "platform/value/Unknown.h"
#include "platform/value/Variant.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qv {

using DispId = std::int32_t;
using Args = std::vector<Variant>;

inline constexpr DispId DISPID_VALUE = 0;
inline constexpr DispId DISPID_UNKNOWN = -1;

// Invoke kinds; they may be or-ed where a caller does not know which it wants.
enum DispKind : std::uint16_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,     // let
    DISPATCH_PROPERTYPUTREF = 8,  // set (objects)
};

// What a failing member reports: the run-time error number and its text.
struct ExcepInfo {
    std::int32_t number = 0;
    QString source;
    QString description;
};

extern const Guid IID_IDispatch;
extern const Guid IID_IEventSink;
extern const Guid IID_IEventSource;
extern const Guid IID_IClassFactory;

class IDispatch : public IUnknown {
public:
    // Property get and method: result receives the value. Property let/set:
    // the new value is the last element of args.
    virtual HRESULT Invoke(DispId id, std::uint16_t kind, Args& args, Variant* result, ExcepInfo* error) = 0;
    // Name to DISPID, case-insensitive; DISPID_UNKNOWN when there is no such member.
    virtual DispId GetIDOfName(const QString& name) { return DISPID_UNKNOWN; }
};

// The host's side of an object's events.
class IEventSink : public IUnknown {
public:
    virtual void OnEvent(DispId id, Args& args) = 0;
};

// An object that raises events; a cookie identifies one connection.
class IEventSource : public IUnknown {
public:
    virtual std::uint32_t Advise(IEventSink* sink) = 0;   // 0 when refused
    virtual void Unadvise(std::uint32_t cookie) = 0;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;
};

// Caller-side helpers: throw DispatchError when the member fails.
class DispatchError : public std::runtime_error {
public:
    DispatchError(HRESULT hr, ExcepInfo info);
    HRESULT result() const { return m_hr; }
    const ExcepInfo& info() const { return m_info; }

private:
    HRESULT m_hr;
    ExcepInfo m_info;
};

Variant DispGet(IDispatch* object, DispId id, Args args = {});
void DispPut(IDispatch* object, DispId id, const Variant& value, Args index = {});
void DispPutRef(IDispatch* object, DispId id, const Variant& value);
Variant DispCall(IDispatch* object, DispId id, Args& args);
Variant DispCall(IDispatch* object, DispId id, Args&& args = {});

} // namespace qv
