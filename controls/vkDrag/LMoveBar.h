#pragma once
// The busy bar: a thin strip in which a picture slides from left to right
// and starts again at the left, while the host keeps it running. It raises
// no events.

#include "controls/vkDrag/vkDragTypes.h"
#include "platform/com/ControlObject.h"

class QTimer;

namespace vkDrag {

class MoveBarSurface;

class LMoveBar final : public qv::com::ControlObject {
public:
    explicit LMoveBar(qv::ModuleState& module);

    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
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

private:
    void placeImage();

    MoveBarSurface* m_surface = nullptr;   // cleared by the surface when it goes
    QTimer* m_timer = nullptr;
    int m_imageLeft = 0;   // twips
};

} // namespace vkDrag
