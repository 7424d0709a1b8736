/*
 * Shows a strip whose picture slides rightwards and re-enters from the left, for as long as
 * BeginMove has started its timer and EndMove has not stopped it. createSurface builds the surface
 * once, with a timer owned by that surface. Each timeout calls Step, which advances m_imageLeft
 * and moves image1. The control and its surface hold pointers to each other. Each side clears the
 * other's pointer before it goes, so neither calls into a destroyed object.
 */
#include "controls/vkDrag/LMoveBar.h"

#include "platform/com/MemberError.h"
#include "platform/com/MemberNames.h"
#include "platform/ui/Twips.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace vkDrag {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsToPixels;

namespace {

// The bar was drawn for a 1 ms timer; the platform's timers cannot keep
// that, so it ticks at a rate they can.
constexpr int kTickMs = 15;

// The sliding picture: 268 x 8 pixels, a soft blue band darker in the middle.
QImage SlidingPicture() {
    QImage img(268, 8, QImage::Format_RGB32);
    for (int x = 0; x < img.width(); ++x) {
        // t rises from 0 at the edges to 1 at x = 134. At x = 0 the colour is (153, 204, 255), the
        // label's own background. At x = 134 it is (33, 94, 255). The band therefore fades into
        // the track at both ends.
        const double t = 1.0 - std::abs(x - 134) / 134.0;
        const QColor c(int(153 - 120 * t), int(204 - 110 * t), 255);
        for (int y = 0; y < img.height(); ++y) img.setPixelColor(x, y, c);
    }
    return img;
}

class StretchedImage final : public QWidget {
public:
    explicit StretchedImage(QWidget* parent) : QWidget(parent), m_picture(SlidingPicture()) {
        setObjectName(QStringLiteral("Image1"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Stretches the 268 x 8 picture to whatever box placeImage gives the widget.
        p.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

class MoveBarSurface final : public QWidget {
public:
    MoveBarSurface(LMoveBar* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
        label1 = new QWidget(this);
        label1->setObjectName(QStringLiteral("label1"));
        label1->setAutoFillBackground(true);
        QPalette pal = label1->palette();
        pal.setColor(QPalette::Window, QColor(0x99, 0xCC, 0xFF));   // &H00FFCC99
        label1->setPalette(pal);
        image1 = new StretchedImage(label1);
        resize(qv::ui::TwipsSize(7440, 1710));
    }
    ~MoveBarSurface() override {
        // Tells the owner its surface pointer is no longer valid.
        if (m_owner) m_owner->surfaceGone();
    }
    void detach() { m_owner = nullptr; }

    QWidget* label1;
    QWidget* image1;

protected:
    void resizeEvent(QResizeEvent*) override {
        // Every resize relays the track. Layout's own resize comes back here once, then finds the
        // height already right and stops.
        if (m_owner) m_owner->Layout();
    }

private:
    LMoveBar* m_owner;
};

LMoveBar::LMoveBar(qv::ModuleState& module) : ControlObject(module, qv::Guid::parse(QString::fromLatin1(kIid))) {}

LMoveBar::~LMoveBar() {
    if (m_surface) {
        // Detached first, so the surface's destructor does not call surfaceGone on a control that
        // is being destroyed.
        m_surface->detach();
        delete m_surface;
    }
}

QWidget* LMoveBar::createSurface(QWidget* parent) {
    if (!m_surface) {
        m_surface = new MoveBarSurface(this, parent);
        // Parented to the surface, so the timer is deleted with it. The surface is also the
        // connection's context, so no tick reaches Step after the surface is gone.
        m_timer = new QTimer(m_surface);
        m_timer->setInterval(kTickMs);
        QObject::connect(m_timer, &QTimer::timeout, m_surface, [this] { Step(); });
        Layout();
    }
    return m_surface;
}

QWidget* LMoveBar::surface() const { return m_surface; }

void LMoveBar::Layout() {
    if (!m_surface) return;
    const int height = TwipsToPixels(kTrackHeight);
    m_surface->label1->setGeometry(0, 0, m_surface->width(), height);
    // Any relayout restarts the slide from the left edge.
    m_imageLeft = 0;
    placeImage();
    // The bar keeps the track's height whatever the container asks for.
    if (m_surface->height() != height) m_surface->resize(m_surface->width(), height);
}

void LMoveBar::placeImage() {
    if (!m_surface) return;
    m_surface->image1->setGeometry(qv::ui::TwipsRect(m_imageLeft, kImageTop, kImageWidth, kImageHeight));
}

void LMoveBar::Step() {
    if (!m_surface) return;
    // Example with a 7440-twip control: a left of 7480 is past the edge, so it becomes -4020 + 40
    // = -3980. The picture then slides back in from the left.
    m_imageLeft = NextImageLeft(m_imageLeft, kImageWidth, PixelsToTwips(m_surface->width()));
    placeImage();
}

void LMoveBar::BeginMove() {
    // Starting a running QTimer restarts its interval, so a repeated BeginMove leaves the ticking
    // undisturbed.
    if (m_timer && !m_timer->isActive()) m_timer->start();
}

void LMoveBar::EndMove() {
    if (m_timer) m_timer->stop();
}

qv::DispId LMoveBar::GetIDOfName(const QString& name) {
    static constexpr qv::com::MemberName members[] = {
        {"BeginMove", dispid::BeginMove},
        {"EndMove", dispid::EndMove},
    };
    return qv::com::LookupMember(members, name);
}

qv::HRESULT LMoveBar::Invoke(qv::DispId id, std::uint16_t kind, qv::Args&, qv::Variant* result, qv::ExcepInfo* error) {
    return qv::com::GuardMember("vkDrag", error, [&]() -> qv::HRESULT {
        // Only method calls are answered; a property get or put of either name is not found.
        if (!(kind & qv::DISPATCH_METHOD)) return qv::DISP_E_MEMBERNOTFOUND;
        switch (id) {
        case dispid::BeginMove: BeginMove(); break;
        case dispid::EndMove: EndMove(); break;
        default: return qv::DISP_E_MEMBERNOTFOUND;
        }
        // Both methods return an empty value.
        if (result) *result = qv::Variant();
        return qv::S_OK;
    });
}

} // namespace vkDrag
