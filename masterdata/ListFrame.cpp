/*
 * Builds the list window's title, grid frame, strip frame, coloured strip and remark label at
 * fixed twip positions. Resize then reads their current places back in twips and stretches them to
 * the window. Resize works from the geometry the constructor set. The width it returns is the
 * frames' width, which the window uses to place its own buttons.
 */
#include "masterdata/ListFrame.h"

#include "grid/vaSpread.h"
#include "masterdata/ListSortStrip.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>

namespace masterdata {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;

namespace {
QFrame* frame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Converts each side of a pixel rectangle to twips, so Resize computes in the same units the
// constructor laid out.
QRect Twips(const QRect& r) {
    return QRect(PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()), PixelsToTwips(r.height()));
}
} // namespace

ListFrame::ListFrame(QWidget* window, int frameWidth, int remarkWidth) : QObject(window), m_window(window) {
    lblTitle = new QLabel(window);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(TwipsRect(0, 120, 2800, 400));

    Frame2 = frame(window, "Frame2");
    Frame2->setGeometry(TwipsRect(120, 660, frameWidth, 4800));
    spdList = new vaSpread(Frame2);
    spdList->setObjectName(QStringLiteral("spdList"));
    spdList->setGeometry(TwipsRect(100, 150, frameWidth - 200, 4500));

    Frame1 = frame(window, "Frame1");
    Frame1->setGeometry(TwipsRect(120, 5500, frameWidth, 720));
    strip = new ListSortStrip(Frame1, 150, 200);

    Image1 = new QFrame(window);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("#Image1 { background: #C0C3E8; }"));
    lblRemark = new QLabel(window);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    lblRemark->setGeometry(TwipsRect(240, 6500, remarkWidth, 255));
}

int ListFrame::Resize() {
    // The lists' own rules, in twips.
    const int W = PixelsToTwips(m_window->width());
    const int H = PixelsToTwips(m_window->height());
    const QRect title = Twips(lblTitle->geometry());
    // The title's left edge lies twice its width in from the right: at W 12000 and width 2800 it
    // starts at 6400.
    lblTitle->setGeometry(TwipsRect(W - 2 * title.width(), title.y(), title.width(), title.height()));
    const int image1Height = 330;
    // Image1 is 330 high and ends 400 above the bottom. Frame1 sits right on top of it, and the
    // remark line sits 65 inside it. At H 9000, Image1 starts at 8270.
    const int image1Top = H - image1Height - 400;
    Image1->setGeometry(TwipsRect(0, image1Top, W, image1Height));
    const QRect remark = Twips(lblRemark->geometry());
    lblRemark->setGeometry(TwipsRect(remark.x(), image1Top + 65, remark.width(), remark.height()));
    const QRect f1 = Twips(Frame1->geometry());
    const QRect f2 = Twips(Frame2->geometry());
    const int frameWidth = W - f1.x() - 300;
    const int frame1Top = image1Top - f1.height();
    Frame1->setGeometry(TwipsRect(f1.x(), frame1Top, frameWidth, f1.height()));
    int frame2Height = f2.height();
    const QRect grid = Twips(spdList->geometry());
    int gridHeight = grid.height();
    // The grid's frame grows down to the frame below only while room is left.
    if (frame1Top - f2.y() - 300 > 0) {
        frame2Height = frame1Top - f2.y();
        gridHeight = frame2Height - 300;
    }
    Frame2->setGeometry(TwipsRect(f2.x(), f2.y(), frameWidth, frame2Height));
    spdList->setGeometry(TwipsRect(grid.x(), grid.y(), frameWidth - grid.x() - 100, gridHeight));
    // The two labels are raised so that they stay above the strip and the frames they overlap.
    lblRemark->raise();
    lblTitle->raise();
    return frameWidth;
}

} // namespace masterdata
