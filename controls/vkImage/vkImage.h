#pragma once
// The three-part picture: a left (or top) end piece, a middle piece
// stretched over the whole control, and a right (or bottom) end piece
// pinned to the far edge, so the strip takes any length while its ends
// keep their size.

#include "controls/vkImage/vkImageTypes.h"
#include "platform/com/ComObject.h"
#include "platform/com/Control.h"
#include "platform/com/StdObjects.h"

#include <QPointer>
#include <array>
#include <cstdint>

namespace QoraPicture {

class ImageSurface;
class Piece;

class vkImage final : public qv::ComObject<qv::IDispatch, qv::IControl> {
public:
    explicit vkImage(qv::ModuleState& module);

    // IDispatch
    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
    // IControl
    void setClientSite(qv::IControlSite* site) override { m_site = site; }
    QWidget* createSurface(QWidget* parent) override;
    QWidget* surface() const override;
    void initProperties() override {}
    void readProperties(const qv::com::PropertyBag& bag) override;
    void writeProperties(qv::com::PropertyBag& bag) const override;

    void layout();

protected:
    ~vkImage() override;
    void* queryInterface(const qv::Guid& iid) override;

private:
    enum Part { Left, Mid, Right };
    void setPicture(Part part, const qv::ComPtr<qv::IPictureObject>& picture);
    void arrange();

    qv::IControlSite* m_site = nullptr;
    QPointer<ImageSurface> m_surface;
    std::array<Piece*, 3> m_pieces{};
    std::array<qv::ComPtr<qv::IPictureObject>, 3> m_pictures;
    std::int16_t m_alignType = 0;
};

} // namespace QoraPicture
