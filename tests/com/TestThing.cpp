// vkTestThing: a plain automation object for the runtime's tests.

#include "platform/com/ComModule.h"
#include "platform/value/ValueError.h"
#include "tests/com/TestComponents.h"

#include <map>

namespace {

using namespace qv;
using namespace qv::test;

// An automation object with a stored long, a sparse item map, an object slot, an Add method and an
// in-place doubling. It also has an event whose flag argument sinks can write, and a call that
// always fails.
class Thing final : public ComObject<ITestThing, IEventSource> {
public:
    explicit Thing(ModuleState& module) : ComObject(module) {}

    HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) override {
        // A null output pointer gives E_POINTER before anything is written.
        if (!sum) return E_POINTER;
        *sum = a + b;
        return S_OK;
    }

    HRESULT Invoke(DispId id, std::uint16_t kind, Args& args, Variant* result, ExcepInfo* error) override {
        try {
            // A ValueError thrown inside invoke becomes DISP_E_EXCEPTION, carrying its number and
            // description.
            return invoke(id, kind, args, result, error);
        } catch (const ValueError& e) {
            // ExcepInfo is filled only when the caller supplied one; the return code is the same
            // either way.
            if (error) *error = ExcepInfo{e.number(), QStringLiteral("vkTestThing"), e.description()};
            return DISP_E_EXCEPTION;
        }
    }

    DispId GetIDOfName(const QString& name) override {
        static const std::map<QString, DispId> names{
            {QStringLiteral("value"), DISPID_Thing_Value}, {QStringLiteral("item"), DISPID_Thing_Item},
            {QStringLiteral("object"), DISPID_Thing_Object}, {QStringLiteral("add"), DISPID_Thing_Add},
            {QStringLiteral("twice"), DISPID_Thing_Twice}, {QStringLiteral("fire"), DISPID_Thing_Fire},
            {QStringLiteral("fail"), DISPID_Thing_Fail}};
        // Names match regardless of case, because the keys are lower case and the lookup lowers
        // the name. "Value" and "VALUE" both give DISPID_Thing_Value.
        const auto it = names.find(name.toLower());
        return it == names.end() ? DISPID_UNKNOWN : it->second;
    }

    std::uint32_t Advise(IEventSink* sink) override { return m_events.advise(sink); }
    void Unadvise(std::uint32_t cookie) override { m_events.unadvise(cookie); }

protected:
    void* queryInterface(const Guid& iid) override {
        // IDispatch is answered with the same ITestThing pointer.
        if (iid == IID_ITestThing || iid == IID_IDispatch) return static_cast<ITestThing*>(this);
        if (iid == IID_IEventSource) return static_cast<IEventSource*>(this);
        return nullptr;
    }

private:
    HRESULT invoke(DispId id, std::uint16_t kind, Args& args, Variant* result, ExcepInfo* error) {
        Variant ignored;
        Variant& out = result ? *result : ignored;
        // Method calls and property gets are treated alike, so a method-style call to Value reads
        // it.
        const bool get = kind & (DISPATCH_PROPERTYGET | DISPATCH_METHOD);
        const bool let = kind & DISPATCH_PROPERTYPUT;
        switch (id) {
        case DISPID_Thing_Value:
            if (let && args.size() == 1) { m_value = args[0].toLong(); return S_OK; }
            if (get && args.empty()) { out = m_value; return S_OK; }
            return DISP_E_BADPARAMCOUNT;
        case DISPID_Thing_Item:
            if (let && args.size() == 2) { m_items[args[0].toLong()] = args[1]; return S_OK; }
            // Reading an index never stored inserts an empty Variant through operator[] and
            // returns it.
            if (get && args.size() == 1) { out = m_items[args[0].toLong()]; return S_OK; }
            return DISP_E_BADPARAMCOUNT;
        case DISPID_Thing_Object:
            // Object takes only a by-reference put of an object. A plain put or a wrong argument
            // count returns DISP_E_MEMBERNOTFOUND rather than a count error.
            if ((kind & DISPATCH_PROPERTYPUTREF) && args.size() == 1) {
                if (args[0].type() != VarType::Object) return DISP_E_TYPEMISMATCH;
                m_object = args[0];
                return S_OK;
            }
            if (get && args.empty()) { out = m_object; return S_OK; }
            return DISP_E_MEMBERNOTFOUND;
        case DISPID_Thing_Add: {
            if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
            std::int32_t sum = 0;
            // Reuses Add; its return code is not checked because sum always points at a local
            // here.
            Add(args[0].toLong(), args[1].toLong(), &sum);
            out = sum;
            return S_OK;
        }
        case DISPID_Thing_Twice:
            if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
            // The result goes back through the argument itself, so 21 becomes 42; out is left
            // untouched.
            args[0] = Variant(2 * args[0].toLong());
            return S_OK;
        case DISPID_Thing_Fire: {
            if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
            // The event gets the given value and a false flag. Whatever the sinks leave in the
            // flag becomes the call's result.
            Args event{args[0], Variant(false)};
            m_events.raise(DISPID_Thing_Changed, event);
            out = event[1].toBool();
            return S_OK;
        }
        case DISPID_Thing_Fail:
            // Fails on every call with error 5 and a fixed source and description, without
            // throwing.
            if (error) *error = ExcepInfo{5, QStringLiteral("vkTestThing"), QStringLiteral("无效的过程调用或参数")};
            return DISP_E_EXCEPTION;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

    std::int32_t m_value = 0;
    std::map<std::int32_t, Variant> m_items;
    Variant m_object;
    EventConnections m_events;
};

const qv::com::ClassEntry kClasses[] = {
    {CLSID_Thing, "vkTestThing.Thing", "Test automation object", LIBID_TestThing,
     [](ModuleState& m) -> IUnknown* { return static_cast<ITestThing*>(new Thing(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
