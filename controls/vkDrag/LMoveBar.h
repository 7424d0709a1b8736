#pragma once
// The busy bar: a thin strip in which a picture slides from left to right
// and starts again at the left, while the host keeps it running.

#include "controls/vkDrag/vkDragTypes.h"
#include "platform/com/ComObject.h"
#include "platform/com/Control.h"

class QTimer;

namespace vkDrag {

class MoveBarSurface;

class LMoveBar final : public qv::ComObject<qv::IDispatch, qv::IEventSource, qv::IControl> {
public:
    explicit LMoveBar(qv::ModuleState& module);

    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
    std::uint32_t Advise(qv::IEventSink* sink) override { return m_events.advise(sink); }
    void Unadvise(std::uint32_t cookie) override { m_events.unadvise(cookie); }
    void setClientSite(qv::IControlSite* site) override {}
    QWidget* createSurface(QWidget* parent) override;
    QWidget* surface() const override;
    void initProperties() override {}
    void readProperties(const qv::com::PropertyBag&) override {}
    void writeProperties(qv::com::PropertyBag&) const override {}

    void BeginMove();
    void EndMove();
    void Layout();
    void Step();
    void surfaceGone() { m_surface = nullptr; }

protected:
    ~LMoveBar() override;
    void* queryInterface(const qv::Guid& iid) override;

private:
    void placeImage();

    qv::EventConnections m_events;   // the bar raises no events
    MoveBarSurface* m_surface = nullptr;   // cleared by the surface when it goes
    QTimer* m_timer = nullptr;
    int m_imageLeft = 0;   // twips
};

} // namespace vkDrag
