#include "components/msgbox/frmMsg.h"

#include "platform/ui/CloseButton.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QFontMetricsF>
#include <algorithm>

namespace vkNotice {

namespace {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

const QColor kBackground(0xE3, 0xE6, 0xF6);
const QColor kTitleText(0xFF, 0x80, 0x00);
constexpr int kLinePixels = 12;     // 180 twips a line
constexpr int kUnitPixels = 6;      // 90 twips a one-byte character
constexpr int kDetailRightGap = 105;   // the detail may run up to the buttons' right edge
const QString kDetailCaption = QStringLiteral("详细信息：");

// The layout counts 90 twips (6 pixels) a one-byte character and 12
// pixels a line, which is a 12-pixel song or hei face.
QFont MessageFont() {
    QFont f;
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(12);
    return f;
}

// A label that breaks its text into lines by the layout's own measure
// (six pixels a one-byte character, twelve a double-byte one) and sets the
// lines 12 pixels apart, so the lines and heights the layout computes hold
// the whole text whatever the face's own widths; a line the face draws
// wider than its cells is narrowed to them. What does not fit the height
// is not shown.
class MessageText : public QLabel {
public:
    explicit MessageText(QWidget* parent) : QLabel(parent) { qv::ui::LeaveTextToLabel(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(font());
        const int unitsPerLine = width() / kUnitPixels;
        int y = 0;
        for (const QString& paragraph : Paragraphs(text())) {
            for (const QString& line : WrapParagraph(paragraph, unitsPerLine)) {
                if (y >= height()) return;
                const qreal baseline = y + (kLinePixels - metrics.height()) / 2 + metrics.ascent();
                const qreal natural = metrics.horizontalAdvance(line);
                const qreal room = std::min<qreal>(TextUnits(line) * kUnitPixels, width());
                p.save();
                p.translate(0, baseline);
                if (natural > room && natural > 0) p.scale(room / natural, 1);
                p.drawText(QPointF(0, 0), line);
                p.restore();
                y += kLinePixels;
            }
        }
    }
};

// The four pictures, drawn once: 0 warning, 1 error, 2 question, 3 information.
QPixmap Bubble(const QString& mark) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addEllipse(QRectF(1.5, 1.5, 29, 23));
    QPainterPath tail;
    tail.moveTo(8, 20);
    tail.lineTo(5, 30.5);
    tail.lineTo(16, 22);
    bubble = bubble.united(tail);
    p.setPen(QPen(QColor(0x5A, 0x6E, 0x9C), 1.0));
    p.setBrush(Qt::white);
    p.drawPath(bubble);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1E, 0x4C, 0xC8));
    p.drawText(QRectF(1.5, 1.5, 29, 23), Qt::AlignCenter, mark);
    return pm;
}

QPixmap DrawIcon(int picture) {
    if (picture == 2) return Bubble(QStringLiteral("?"));
    if (picture == 3) return Bubble(QStringLiteral("i"));
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (picture == 0) {
        QPainterPath triangle;
        triangle.moveTo(16, 2);
        triangle.lineTo(30.5, 29);
        triangle.lineTo(1.5, 29);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.2));
        p.setBrush(QColor(0xFF, 0xD8, 0x20));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(14.4, 10, 3.2, 11), 1.4, 1.4);
        p.drawEllipse(QRectF(14.2, 23, 3.6, 3.6));
    } else {
        QRadialGradient disc(QPointF(12, 10), 20);
        disc.setColorAt(0, QColor(0xFF, 0x6A, 0x5A));
        disc.setColorAt(1, QColor(0xC0, 0x10, 0x10));
        p.setPen(QPen(QColor(0x8A, 0x10, 0x10), 1.0));
        p.setBrush(disc);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        QPen cross(Qt::white, 3.6);
        cross.setCapStyle(Qt::RoundCap);
        p.setPen(cross);
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    }
    return pm;
}

} // namespace

frmMsg::frmMsg(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmMsg"));
    setFont(MessageFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);

    // The message window's title label is lblTitle; it is not one of the
    // dialogs whose lblCaption the program's SetFormCaption writes.
    QLabel* lblTitle = captionLabel();
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QPalette titlePal = lblTitle->palette();
    titlePal.setColor(QPalette::WindowText, kTitleText);
    lblTitle->setPalette(titlePal);
    lblTitle->setText(QStringLiteral(" 提示信息窗口"));
    closeButton()->setObjectName(QStringLiteral("cmdExit"));

    for (int i = 0; i < 4; ++i) {
        imgInfo[i] = new QLabel(this);
        imgInfo[i]->setObjectName(QStringLiteral("imgInfo%1").arg(i));
        imgInfo[i]->setPixmap(DrawIcon(i));
        imgInfo[i]->setFixedSize(32, 32);
        imgInfo[i]->hide();
    }
    lblMsg = new MessageText(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblAlarm = new MessageText(this);
    lblAlarm->setObjectName(QStringLiteral("lblAlarm"));
    lblAlarm->hide();

    for (int i = 0; i < MsgButtonCount; ++i) {
        auto* b = new QPushButton(ButtonCaption(i), this);
        b->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        b->setFixedSize(qv::ui::TwipsSize(1095, 315));
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background-color: #FAFAF4; border: 1px solid #8A8FA8; border-radius: 2px; }"
            "QPushButton:focus { border: 1px solid #1E3C96; }"
            "QPushButton:pressed { background-color: #E6E6DC; }"));
        b->hide();
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<std::size_t>(i)] = b;
    }
}

void frmMsg::setMessage(const QString& text) {
    m_message = text;
    lblMsg->setText(text);
}

void frmMsg::setDetail(const QString& text) {
    m_detail = text;
    lblAlarm->setText(kDetailCaption + text);
    lblAlarm->setVisible(!text.isEmpty());
}

void frmMsg::setTitle(const QString& caption) {
    captionLabel()->setText(caption);
}

void frmMsg::setFormSize() {
    m_layout = LayoutMessage(m_message, m_detail, m_style, PixelsToTwips(closeButton()->width()));
    const MsgLayout& l = m_layout;
    for (QLabel* icon : imgInfo) icon->move(TwipsToPixels(l.iconPos.x()), TwipsToPixels(l.iconPos.y()));
    lblMsg->setGeometry(TwipsRect(l.lblMsg.x(), l.lblMsg.y(), l.lblMsg.width(), l.lblMsg.height()));
    // The detail's caption is longer than the width measured for it; let
    // it run on to the buttons' right edge rather than cut it there.
    const int detailWidth = std::max(l.lblAlarm.width(), l.width - l.lblAlarm.x() - kDetailRightGap);
    lblAlarm->setGeometry(TwipsRect(l.lblAlarm.x(), l.lblAlarm.y(), detailWidth, l.lblAlarm.height()));
    setSizeTwips(l.width, l.height);   // also the strip, the outline and the close button
    ApplyStyle();
    for (const ButtonPlace& b : l.buttons)
        cmdButton[static_cast<std::size_t>(b.index)]->move(TwipsToPixels(b.rect.x()), TwipsToPixels(b.rect.y()));
}

std::int32_t frmMsg::Answer() const {
    return m_result != 0 ? m_result : CloseResult(m_layout.style.buttonSet);
}

void frmMsg::ApplyStyle() {
    ShowButtons(m_layout.style.buttonSet);
    ShowIcon(m_layout.style.icon);
    m_defaultIndex = m_layout.focusButton;
}

void frmMsg::ShowButtons(int buttonSet) {
    m_focusList.clear();
    for (QPushButton* b : cmdButton) {
        b->hide();
        b->setEnabled(false);
    }
    for (int index : ButtonsOfSet(buttonSet)) {
        QPushButton* b = cmdButton[static_cast<std::size_t>(index)];
        b->setEnabled(true);
        b->show();
        m_focusList.push_back(b);
    }
    closeButton()->setVisible(CloseButtonShown(buttonSet));
}

void frmMsg::ShowIcon(int icon) {
    const int picture = IconPicture(icon);
    for (int i = 0; i < 4; ++i) imgInfo[i]->setVisible(i == picture);
}

void frmMsg::cmdButton_Click(int index) {
    m_result = ButtonResult(index);
    accept();
}

void frmMsg::focusDefault() {
    if (m_defaultIndex >= 0 && m_defaultIndex < static_cast<int>(m_focusList.size()))
        m_focusList[static_cast<std::size_t>(m_defaultIndex)]->setFocus(Qt::ActiveWindowFocusReason);
}

void frmMsg::Form_Activate() {
    QApplication::beep();
    focusDefault();
}

void frmMsg::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    focusDefault();
}

void frmMsg::changeEvent(QEvent* event) {
    TitleStripDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

} // namespace vkNotice
