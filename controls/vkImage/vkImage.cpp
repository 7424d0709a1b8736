/*
 * Shows one picture built from three pieces, all children of one surface widget: two end pieces
 * drawn at their own picture size and a middle piece stretched to the surface. layout runs on
 * every surface resize and whenever the right picture changes, and it pins the right piece to the
 * right edge, or to the bottom when AlignType is 1. Invoke reads and sets AlignType and the three
 * pictures, keeping each COM picture in m_pictures while its piece holds the image it draws.
 * readProperties loads everything and then calls arrange to reset the positions.
 */
#include "controls/vkImage/vkImage.h"

#include "platform/com/ComModule.h"
#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"

#include <QPainter>

namespace QoraPicture {

using qv::Variant;

// One piece: its picture at its own size, or stretched to the piece.
class Piece final : public QWidget {
public:
    Piece(bool stretch, QWidget* parent) : QWidget(parent), m_stretch(stretch) {
        // Mouse events pass through a piece to the surface beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setImage(const QImage& image) {
        m_image = image;
        // An end piece takes the size of its picture.
        if (!m_stretch && !image.isNull()) resize(image.size());
        update();
    }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override {
        // A piece without a picture paints nothing, so whatever lies below shows through.
        if (m_image.isNull()) return;
        QPainter p(this);
        if (m_stretch) p.drawImage(rect(), m_image);
        else p.drawImage(0, 0, m_image);
    }

private:
    bool m_stretch;
    QImage m_image;
};

class ImageSurface final : public QWidget {
public:
    explicit ImageSurface(vkImage* owner) : QWidget(nullptr), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), qv::ui::TranslateColor(0x80000005u));
    }
    // Every resize of the surface re-pins the right piece and restretches the middle one.
    void resizeEvent(QResizeEvent*) override { m_owner->layout(); }

private:
    vkImage* m_owner;
};

// Geometry is given in twips and converted to pixels. The middle piece is lowered below the ends
// and the left piece is raised above everything, so where the left and right pictures overlap, the
// left one covers the right.
vkImage::vkImage(qv::ModuleState& module) : ComObject(module) {
    using namespace qv::ui;
    m_surface = new ImageSurface(this);
    m_surface->resize(TwipsSize(3255, 1500));
    const char* names[] = {"left", "mid", "right"};
    m_pieces = {new Piece(false, m_surface), new Piece(true, m_surface), new Piece(false, m_surface)};
    for (int i = 0; i < 3; ++i) m_pieces[i]->setObjectName(QString::fromLatin1(names[i]));
    m_pieces[Left]->setGeometry(TwipsRect(0, 0, 1410, 735));
    m_pieces[Mid]->setGeometry(TwipsRect(1440, 0, 420, 735));
    m_pieces[Right]->setGeometry(TwipsRect(1965, 15, 345, 735));
    m_pieces[Mid]->lower();
    m_pieces[Left]->raise();
    layout();
}

// Deleting the surface also deletes its child pieces. If a Qt parent has already destroyed the
// surface, the QPointer is null and the delete does nothing.
vkImage::~vkImage() { delete m_surface.data(); }

void* vkImage::queryInterface(const qv::Guid& iid) {
    static const qv::Guid own = qv::Guid::parse(kInterfaceId);
    // IDispatch and the control's own interface id both reach the same dispatch implementation;
    // any other id gets nullptr.
    if (iid == qv::IID_IDispatch || iid == own) return static_cast<qv::IDispatch*>(this);
    if (iid == qv::IID_IControl) return static_cast<qv::IControl*>(this);
    return nullptr;
}

QWidget* vkImage::createSurface(QWidget* parent) {
    // The surface made in the constructor is reparented here, not recreated; once it has been
    // destroyed, this returns null.
    if (m_surface) m_surface->setParent(parent);
    return m_surface.data();
}

QWidget* vkImage::surface() const { return m_surface.data(); }

void vkImage::layout() {
    if (!m_surface) return;
    // The control's size in twips, at 15 twips to the pixel.
    const int w = qv::ui::TwipsToPixels(qv::ui::PixelsToTwips(m_surface->width()));
    const int h = qv::ui::TwipsToPixels(qv::ui::PixelsToTwips(m_surface->height()));
    Piece* right = m_pieces[Right];
    // With AlignType 1 the piece keeps its x and its bottom meets the surface bottom (surface
    // height 100, piece height 49, so y becomes 51). Otherwise it keeps its y and its right edge
    // meets the surface's right edge.
    if (m_alignType == 1) right->move(right->x(), h - right->height());
    else right->move(w - right->width(), right->y());
    m_pieces[Mid]->resize(w, h);
}

// Sets the coordinate that layout leaves alone for the right piece: x becomes 0 under AlignType 1,
// otherwise y becomes 0.
void vkImage::arrange() {
    m_pieces[Left]->raise();
    m_pieces[Mid]->lower();
    m_pieces[Left]->move(0, 0);
    m_pieces[Mid]->move(0, 0);
    Piece* right = m_pieces[Right];
    if (m_alignType == 1) right->move(0, right->y());
    else right->move(right->x(), 0);
}

void vkImage::setPicture(Part part, const qv::ComPtr<qv::IPictureObject>& picture) {
    m_pictures[part] = picture;
    m_pieces[part]->setImage(picture ? picture->image() : QImage());
    // The right piece's size follows its picture, and its pinned position depends on that size.
    if (part == Right) layout();
}

qv::DispId vkImage::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"AlignType", Disp::AlignType}, {"PicLeft", Disp::PicLeft},
        {"PicMid", Disp::PicMid}, {"PicRight", Disp::PicRight},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT vkImage::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, Variant* result,
                            qv::ExcepInfo* error) {
    return qv::com::GuardMember(kProgId, error, [&]() -> qv::HRESULT {
        if (!m_surface) return qv::E_FAIL;
        Variant ignored;
        Variant& out = result ? *result : ignored;
        // A reading call with no arguments is a get, and a put with exactly one argument is a set.
        // Anything else, such as a put with two arguments, is a count error.
        const bool get = (kind & (qv::DISPATCH_PROPERTYGET | qv::DISPATCH_METHOD)) && args.empty();
        const bool let = (kind & (qv::DISPATCH_PROPERTYPUT | qv::DISPATCH_PROPERTYPUTREF)) && args.size() == 1;
        if (!get && !let) return qv::DISP_E_BADPARAMCOUNT;
        const auto told = [&](const char* name) {
            if (m_site) m_site->propertyChanged(QString::fromLatin1(name));
        };
        if (id == Disp::AlignType) {
            if (get) out = m_alignType;
            else m_alignType = args[0].toInteger() != 0 ? 1 : 0, told("AlignType");
            return qv::S_OK;
        }
        Part part;
        const char* name;
        switch (id) {
        case Disp::PicLeft: part = Left, name = "PicLeft"; break;
        case Disp::PicMid: part = Mid, name = "PicMid"; break;
        case Disp::PicRight: part = Right, name = "PicRight"; break;
        default: return qv::DISP_E_MEMBERNOTFOUND;
        }
        if (get) {
            // Hands back the stored picture object, which is null when the piece is empty.
            out = Variant(qv::ComPtr<qv::IUnknown>(m_pictures[part].get()));
            return qv::S_OK;
        }
        // Nothing clears the piece; any other value must be a picture.
        const Variant& value = args[0];
        qv::ComPtr<qv::IPictureObject> picture;
        if (!value.isEmpty() && !(value.type() == qv::VarType::Object && !value.toObject())) {
            picture = qv::PictureOf(value);
            // Thrown inside GuardMember when the value is not empty, not a null object and not a
            // picture.
            if (!picture) throw qv::TypeMismatch();
        }
        setPicture(part, picture);
        told(name);
        return qv::S_OK;
    });
}

void vkImage::readProperties(const qv::com::PropertyBag& bag) {
    const std::pair<Part, const char*> keys[] = {{Left, "PicLeft"}, {Mid, "PicMid"}, {Right, "PicRight"}};
    for (const auto& [part, key] : keys) {
        const QImage image = bag.readPicture(QString::fromLatin1(key));
        // A missing or empty picture leaves its piece unchanged; AlignType falls back to its
        // current value.
        if (!image.isNull()) setPicture(part, qv::NewPicture(image));
    }
    m_alignType = bag.read(QStringLiteral("AlignType"), m_alignType).toInteger() != 0 ? 1 : 0;
    arrange();
}

void vkImage::writeProperties(qv::com::PropertyBag& bag) const {
    if (!m_surface) return;
    // The images saved are the ones the pieces draw.
    bag.writePicture(QStringLiteral("PicLeft"), m_pieces[Left]->image());
    bag.writePicture(QStringLiteral("PicMid"), m_pieces[Mid]->image());
    bag.writePicture(QStringLiteral("PicRight"), m_pieces[Right]->image());
    // No default: always written.
    bag.write(QStringLiteral("AlignType"), m_alignType, Variant::null());
}

} // namespace QoraPicture

namespace {

// Registers the single class; its factory returns the new control through its IDispatch pointer.
const qv::com::ClassEntry kClasses[] = {
    {qv::Guid::parse(QoraPicture::kClassId), QoraPicture::kProgId, "Three-part picture", qv::Guid(),
     [](qv::ModuleState& m) -> qv::IUnknown* { return static_cast<qv::IDispatch*>(new QoraPicture::vkImage(m)); }},
};

} // namespace

QORVANE_COMPONENT_LIBRARY(kClasses)
