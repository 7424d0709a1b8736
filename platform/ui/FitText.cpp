#include "platform/ui/FitText.h"

#include <QApplication>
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
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace qv::ui {

namespace {

double Advance(const QFont& font, const QString& text, const QPaintDevice* device) {
    // QFontMetricsF takes the device as non-const but only reads its resolution.
    const QFontMetricsF metrics = device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
    return metrics.horizontalAdvance(text);
}

constexpr char OwnText[] = "qvLabelDrawsItsText";

// A figure as a clerk writes one: a telephone number, an amount, a count.
// Cut, it reads as another figure.
bool IsFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral(R"(^\s*[-+(]?\d[\d ,.()\-]*\s*$)"));
    return figure.match(text).hasMatch();
}

// A line as drawn: with flags Qt::TextShowMnemonic an "&" marks the next
// character as the access key and takes no room ("&&" is one "&").
QString DrawnLine(const QString& line, int flags) {
    if (!(flags & Qt::TextShowMnemonic)) return line;
    QString drawn;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'&' && i + 1 < line.size()) ++i;
        drawn += line[i];
    }
    return drawn;
}

// A text a little too wide (not a long one) in a font smaller by no more
// than a point and a half, never below the screen's smallest text, in which
// every line fits width whole; the font as it is when none does.
QFont SmallerToFit(const QFont& font, const QString& text, int width, int flags) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    QString widest;
    double most = -1;
    for (const QString& line : text.split(u'\n')) {
        const QString drawn = DrawnLine(line, flags);
        if (const double advance = Advance(font, drawn, nullptr); advance > most) {
            most = advance;
            widest = drawn;
        }
    }
    const double smallest = std::max(SmallestScreenPixels * 72.0 / dpi, size - 1.5);
    const QFont smaller = FontToFit(font, widest, width, nullptr, smallest);
    bool cut = false;
    CutToWidth(QFontMetrics(smaller), text, width, flags, &cut);
    return cut ? font : smaller;
}

// Every label's text its box cannot hold: each line too wide shows from its
// first character to the last that fits, then "…", from the label's left
// (a cut text shows its start), its whole in the tooltip. A label of rich
// text or of wrapped lines lays its text out itself.
class LabelsCutAtCharacter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || label->wordWrap() || label->text().isEmpty() || label->property(OwnText).toBool()) return false;
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int mnemonic = label->buddy() ? int(Qt::TextShowMnemonic) : 0;
        bool cut = false;
        QString shown = CutToWidth(label->fontMetrics(), label->text(), room.width(), mnemonic, &cut);
        if (cut && IsFigure(label->text())) shown = FigureWithin(label->text(), QFontMetricsF(label->font()), room.width());
        if (!cut) {
            ShowWholeInTip(label, QString());
            return false;
        }
        // A caption a little too wide ("用户口令(P)：") is drawn whole a
        // little smaller before it is cut.
        QFont font = label->font();
        if (const QFont smaller = SmallerToFit(font, label->text(), room.width(), mnemonic); smaller != font) {
            font = smaller;
            shown = label->text();
            cut = false;
        }
        ShowWholeInTip(label, cut ? label->text() : QString());
        QPainter painter(label);
        painter.setFont(font);
        if (label->frameShape() != QFrame::NoFrame) {
            // The frame as the label draws it.
            QStyleOptionFrame frame;
            frame.initFrom(label);
            frame.rect = label->frameRect();
            frame.frameShape = QFrame::Shape(label->frameShape());
            frame.lineWidth = label->lineWidth();
            frame.midLineWidth = label->midLineWidth();
            if (label->frameShadow() == QFrame::Sunken) frame.state |= QStyle::State_Sunken;
            else if (label->frameShadow() == QFrame::Raised) frame.state |= QStyle::State_Raised;
            label->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, label);
        }
        // A cut text shows its start, from the left; one drawn whole stays
        // where the label puts it (right, centred).
        const int align = cut ? (int(label->alignment()) & ~int(Qt::AlignHorizontal_Mask)) | int(Qt::AlignLeft)
                              : int(label->alignment());
        label->style()->drawItemText(&painter, room, align | mnemonic, label->palette(), label->isEnabled(), shown,
                                     label->foregroundRole());
        return true;
    }
};

// Also run under a program without widgets (the registration tool loads
// the libraries with a core application only): no widget, nothing to cut.
void CutLabelsOfTheApplication() {
    QCoreApplication* application = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(application)) application->installEventFilter(new LabelsCutAtCharacter(application));
}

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
        // A figure shows whole or not at all.
        const QString shown = IsFigure(line->text())
                                  ? FigureWithin(line->text(), QFontMetricsF(line->font()), room.width())
                                  : metrics.elidedText(line->text(), Qt::ElideRight, room.width());
        line->style()->drawItemText(&painter, room, int(Qt::AlignLeft | Qt::AlignVCenter), line->palette(),
                                    line->isEnabled(), shown, QPalette::Text);
        return true;
    }
};

} // namespace

Q_COREAPP_STARTUP_FUNCTION(CutLabelsOfTheApplication)

void LeaveTextToLabel(QLabel* label) { label->setProperty(OwnText, true); }

void CutLineAtCharacter(QLineEdit* line) {
    constexpr char Cut[] = "qvLineCutAtCharacter";
    if (!line || line->property(Cut).toBool()) return;
    line->installEventFilter(new LineCutAtCharacter(line));
    line->setProperty(Cut, true);
}

QFont FontToFit(const QFont& font, const QString& text, double width, const QPaintDevice* device,
                double smallestPoints) {
    const double advance = Advance(font, text, device);
    if (advance <= width || text.isEmpty() || width <= 0) return font;
    QFont smaller = font;
    const bool inPixels = font.pointSizeF() <= 0;
    const double size = inPixels ? font.pixelSize() * 0.75 : font.pointSizeF();
    // Text width grows about in step with the size: start from that
    // estimate and go down in half points until the text fits. Glyphs drawn
    // in whole pixels give a smaller size a little more or less than its
    // share of the width: the estimate is rounded up, so that the largest
    // size that fits is not passed over.
    double points = std::ceil(size * width / advance * 2) / 2;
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
    const bool fits = text.isEmpty() || Advance(fitted, text, nullptr) <= width;
    if (whole) *whole = fits;
    return fits ? fitted : font;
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
    ShowWholeInTip(label, whole ? QString() : text);
}

QString CutToWidth(const QFontMetrics& metrics, const QString& text, int width, int flags, bool* cut) {
    QStringList lines = text.split(u'\n');
    bool any = false;
    for (QString& line : lines) {
        if (metrics.size(flags, line).width() <= width) continue;
        line = metrics.elidedText(line, Qt::ElideRight, std::max(0, width), flags);
        any = true;
    }
    if (cut) *cut = any;
    return any ? lines.join(u'\n') : text;
}

QString WrappedWithin(const QFont& font, const QSizeF& room, const QString& text, const QPaintDevice* device) {
    // Laid out as drawing a text wrapped lays it out: at word boundaries,
    // or anywhere in a word longer than the line.
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font, const_cast<QPaintDevice*>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics = device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
    // The lines of the room: one at least, another per line spacing.
    const int held = 1 + std::max(0, int(std::floor((room.height() - metrics.height()) / metrics.lineSpacing() + 0.01)));
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(0.0, room.width()));
        starts << line.textStart();
    }
    layout.endLayout();
    if (starts.size() <= held) return text;
    QStringList shown;
    for (int i = 0; i + 1 < held; ++i) shown << laid.mid(starts[i], starts[i + 1] - starts[i]).trimmed();
    // The last line shown: the rest of its line of the text, cut so that "…"
    // follows within the width.
    QString last = laid.mid(starts[held - 1]);
    const qsizetype lineEnd = last.indexOf(QChar::LineSeparator);
    if (lineEnd >= 0) last.truncate(lineEnd);
    const QString ellipsis(QChar(0x2026));
    while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > room.width()) {
        last.chop(last.size() >= 2 && last.back().isLowSurrogate() ? 2 : 1);
    }
    shown << last + ellipsis;
    return shown.join(u'\n');
}

void ShowWholeInTip(QWidget* shown, const QString& whole) {
    QWidget* tipped = shown;
    while (tipped && tipped->testAttribute(Qt::WA_TransparentForMouseEvents) && tipped->parentWidget())
        tipped = tipped->parentWidget();
    if (!tipped) return;
    constexpr char Ours[] = "qvWholeInTip";
    const QString ours = tipped->property(Ours).toString();
    const QString tip = tipped->toolTip();
    if (!tip.isEmpty() && tip != ours) return;
    if (tip != whole) tipped->setToolTip(whole);
    if (ours != whole) tipped->setProperty(Ours, whole);
}

} // namespace qv::ui
