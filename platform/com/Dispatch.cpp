/*
 * Defines the shared interface ids and the caller-side dispatch helpers. All helpers go through
 * one Invoke, which rejects a null object, passes the invoke kind and arguments through, and turns
 * any failing HRESULT into a DispatchError carrying the member's error info.
 */
#include "platform/com/Dispatch.h"

namespace qv {

const Guid IID_IDispatch = Guid::parse(u"{00020400-0000-0000-C000-000000000046}");
const Guid IID_IClassFactory = Guid::parse(u"{00000001-0000-0000-C000-000000000046}");
const Guid IID_IEventSink = Guid::parse(u"{6B1C2A40-3F5E-4C8B-9A1D-2E7F0C4B5A61}");
const Guid IID_IEventSource = Guid::parse(u"{6B1C2A41-3F5E-4C8B-9A1D-2E7F0C4B5A61}");

namespace {

std::string DescribeFailure(HRESULT hr, const ExcepInfo& info) {
    // The member's own description wins; otherwise the message shows the HRESULT as eight
    // zero-padded hex digits.
    if (!info.description.isEmpty()) return info.description.toStdString();
    return QStringLiteral("dispatch call failed (0x%1)")
        .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'))
        .toStdString();
}

void Check(IDispatch* object) {
    // A null object is reported like a failed call, as E_POINTER with the text "no object".
    if (!object) throw DispatchError(E_POINTER, ExcepInfo{0, {}, QStringLiteral("no object")});
}

Variant Invoke(IDispatch* object, DispId id, std::uint16_t kind, Args& args) {
    Check(object);
    Variant result;
    ExcepInfo info;
    const HRESULT hr = object->Invoke(id, kind, args, &result, &info);
    if (Failed(hr)) throw DispatchError(hr, std::move(info));
    return result;
}

} // namespace

DispatchError::DispatchError(HRESULT hr, ExcepInfo info)
    : std::runtime_error(DescribeFailure(hr, info)), m_hr(hr), m_info(std::move(info)) {}

Variant DispGet(IDispatch* object, DispId id, Args args) {
    return Invoke(object, id, DISPATCH_PROPERTYGET, args);
}

void DispPut(IDispatch* object, DispId id, const Variant& value, Args index) {
    // A let sends the index arguments with the new value last; for example, index {2} and value v
    // become args {2, v}.
    index.push_back(value);
    Invoke(object, id, DISPATCH_PROPERTYPUT, index);
}

void DispPutRef(IDispatch* object, DispId id, const Variant& value) {
    Args args{value};
    Invoke(object, id, DISPATCH_PROPERTYPUTREF, args);
}

Variant DispCall(IDispatch* object, DispId id, Args& args) {
    return Invoke(object, id, DISPATCH_METHOD, args);
}

Variant DispCall(IDispatch* object, DispId id, Args&& args) {
    return Invoke(object, id, DISPATCH_METHOD, args);
}

} // namespace qv
