#include "platform/ui/FitText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace qv::ui {

namespace {

double Advance(const QFont& font, const QString& text, const QPaintDevice* device) {
    // QFontMetricsF takes the device as non-const but only reads its resolution.
    const QFontMetricsF metrics = device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
    return metrics.horizontalAdvance(text);
}

// A label's text its box cannot hold ends in "…" after its last whole
// character: drawn as it stands, the box's edge would cut a glyph through,
// right against the caption beside the box. A label with a frame draws
// itself.
class CutAtCharacter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || label->frameShape() != QFrame::NoFrame || label->wordWrap() || label->textFormat() == Qt::RichText)
            return false;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        if (metrics.horizontalAdvance(label->text()) <= room.width()) return false;
        QPainter painter(label);
        label->style()->drawItemText(&painter, room, int(label->alignment()), label->palette(), label->isEnabled(),
                                     metrics.elidedText(label->text(), Qt::ElideRight, room.width()),
                                     label->foregroundRole());
        return true;
    }
};

// A one-line box's text its box cannot hold, while the clerk is not in it:
// from its first character to the last that the box holds whole, then "…"
// (the whole text is the box's tooltip). Drawn as the box draws itself,
// its edge would cut a glyph through.
class LineCutAtCharacter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (!line || line->hasFocus() || line->text().isEmpty() || line->echoMode() != QLineEdit::Normal) return false;
        // The box's panel and its text's place, as QLineEdit lays them out.
        QStyleOptionFrame panel;
        panel.initFrom(line);
        panel.rect = line->contentsRect();
        panel.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, line) : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        if (line->isReadOnly()) panel.state |= QStyle::State_ReadOnly;
        panel.features = QStyleOptionFrame::None;
        constexpr int Margin = 2;   // QLineEdit's own beside its text
        const QRect room = line->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, line)
                               .marginsRemoved(line->textMargins())
                               .adjusted(Margin, 0, -Margin, 0);
        const QFontMetrics metrics = line->fontMetrics();
        if (metrics.horizontalAdvance(line->text()) <= room.width()) return false;
        QPainter painter(line);
        line->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, line);
        painter.setClipRect(room);
        line->style()->drawItemText(&painter, room, int(Qt::AlignLeft | Qt::AlignVCenter), line->palette(),
                                    line->isEnabled(), metrics.elidedText(line->text(), Qt::ElideRight, room.width()),
                                    QPalette::Text);
        return true;
    }
};

} // namespace

void CutLineAtCharacter(QLineEdit* line) {
    constexpr char Cut[] = "qvLineCutAtCharacter";
    if (!line || line->property(Cut).toBool()) return;
    line->installEventFilter(new LineCutAtCharacter(line));
    line->setProperty(Cut, true);
}

int WrapFlags(const QFont& font, const QRectF& room, int flags, const QString& text) {
    flags |= Qt::TextWordWrap;
    // Half a unit of rounding is no line too many.
    if (QFontMetricsF(font).boundingRect(QRectF(0, 0, room.width(), 1e6), flags, text).height() > room.height() + 0.5)
        flags = (flags & ~int(Qt::AlignVertical_Mask)) | Qt::AlignTop;
    return flags;
}

QFont FontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device,
                double smallestPoints) {
    const double advance = Advance(font, text, device);
    if (advance <= width || text.isEmpty() || width <= 0) return font;
    QFont smaller = font;
    const bool inPixels = font.pointSizeF() <= 0;
    const double size = inPixels ? font.pixelSize() * 0.75 : font.pointSizeF();
    // Text width grows about in step with the size: start from that
    // estimate and go down in half points until the text fits.
    double points = std::floor(size * width / advance * 2) / 2;
    if (points >= size) points = size - 0.5;
    for (; points >= smallestPoints; points -= 0.5) {
        if (inPixels) smaller.setPixelSize(std::max(1, static_cast<int>(std::lround(points / 0.75))));
        else smaller.setPointSizeF(points);
        if (Advance(smaller, text, device) <= width) return smaller;
    }
    if (inPixels) smaller.setPixelSize(std::max(1, static_cast<int>(std::lround(smallestPoints / 0.75))));
    else smaller.setPointSizeF(smallestPoints);
    return smaller;
}

QFont ScreenFontToFit(const QFont& font, const QString& text, double width, bool* whole) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    const QFont fitted = FontToFit(font, text, width, nullptr, SmallestScreenPixels * 72.0 / dpi);
    if (whole) *whole = text.isEmpty() || Advance(fitted, text, nullptr) <= width;
    return fitted;
}

bool IsNumberText(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?[\d,]*\.?\d+\s*$|^\s*[-+]?[\d,]+\.\s*$)"));
    return number.match(text).hasMatch();
}

QString FigureWithin(const QString& text, const QFontMetricsF& metrics, double width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const double hash = std::max(metrics.horizontalAdvance(u'#'), 1.0);
    return QString(std::max(1, static_cast<int>(width / hash)), u'#');
}

void SetTextWhole(QLabel* label, const QString& text) {
    const QFont base = label->parentWidget() ? label->parentWidget()->font() : QFont();
    bool whole = true;
    label->setFont(ScreenFontToFit(base, text, label->contentsRect().width(), &whole));
    label->setText(text);
    label->setToolTip(whole ? QString() : text);
    // Cut at its end, not its start, whatever side the label is aligned to;
    // a text that fits again takes the label's own side.
    constexpr char OwnAlignment[] = "qvOwnAlignment";
    QVariant own = label->property(OwnAlignment);
    if (!own.isValid()) {
        own = int(label->alignment());
        label->setProperty(OwnAlignment, own);
    }
    const auto aligned = Qt::Alignment(own.toInt());
    label->setAlignment(whole ? aligned : (aligned & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft);
    constexpr char Cut[] = "qvCutAtCharacter";
    if (!whole && !label->property(Cut).toBool()) {
        label->installEventFilter(new CutAtCharacter(label));
        label->setProperty(Cut, true);
    }
}

} // namespace qv::ui
