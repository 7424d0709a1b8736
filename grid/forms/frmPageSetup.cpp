/*
 * Lets a user set the page of the grid a preview shows: portrait or landscape, four margins in
 * centimetres, and the preview's zoom. The constructor builds the controls in twips and ends with
 * Form_Load, which reads the preview's clsSpread and the global gintPreviewZoom and keeps a
 * snapshot of the entries in m_asLoaded. Write pushes the entries back to the spread and the
 * preview and takes a new snapshot. reject compares the entries with the snapshot to decide
 * whether closing must ask first.
 */
#include "grid/forms/frmPageSetup.h"

#include "common/CloseQuestion.h"
#include "common/modCommon.h"
#include "common/modVar.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

using qv::ui::TwipsRect;

namespace {

QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    // The 30-twip drop centres the 255-high caption on the 315-high box beside it: (315 − 255) / 2
    // = 30.
    label->setGeometry(TwipsRect(left, top + 30, width, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A page upright or turned, beside its option.
QLabel* PagePicture(QWidget* parent, bool landscape, int left, int top) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Both pages fit the 24×24 image: 22 wide by 15 high when turned, 15 by 22 upright.
    const QRect page = landscape ? QRect(1, 5, 22, 15) : QRect(5, 1, 15, 22);
    p.fillRect(page, Qt::white);
    p.setPen(QColor(0x1F, 0x3A, 0x6E));
    p.drawRect(page);
    // Text lines every 4 pixels inside the page; upright (top 1, bottom 22) they fall at y = 5, 9,
    // 13 and 17.
    for (int y = page.top() + 4; y < page.bottom() - 2; y += 4) p.drawLine(page.left() + 3, y, page.right() - 3, y);
    p.end();
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(image));
    label->setGeometry(TwipsRect(left, top, 360, 360));
    return label;
}

// Only the position of an entry is stored (gintPreviewZoom) and passed to GetZoom, so reordering
// this list changes which zoom a stored index picks.
const char* const ZoomEntries[] = {"200%", "150%", "100%", "75%", "50%", "25%", "10%",
                                   "页宽", "页高", "整页", "两页", "三页", "四页", "六页"};

} // namespace

frmPageSetup::frmPageSetup(frmSpdPreview& preview, QWidget* parent)
    : TitleStripDialog(parent ? parent : &preview), m_preview(preview) {
    setObjectName(QStringLiteral("frmPageSetup"));
    setSizeTwips(4800, 4740);

    famOrientation = new QGroupBox(QStringLiteral("方向"), this);
    famOrientation->setGeometry(TwipsRect(240, 480, 4320, 900));
    PagePicture(famOrientation, false, 240, 360);
    PagePicture(famOrientation, true, 2280, 360);
    const char* orientations[] = {"纵向", "横向"};
    for (int i = 0; i < 2; ++i) {
        optPorientation[i] = new qv::ctl::XPOptionProxy(famOrientation, QStringLiteral("optPorientation(%1)").arg(i),
                                                        &qv::com::StoredDefaults());
        optPorientation[i]->setCaption(QString::fromUtf8(orientations[i]));
        optPorientation[i]->move(i == 0 ? 660 : 2700, 380, 1200, 315);
    }

    famMargin = new QGroupBox(QStringLiteral("页边距(厘米)"), this);
    famMargin->setGeometry(TwipsRect(240, 1500, 4320, 1260));
    const char* margins[] = {"左边距:", "右边距:", "上边距:", "下边距:"};
    for (int i = 0; i < 4; ++i) {
        // Index 0 → (120, 330), 1 → (120, 780), 2 → (2220, 330), 3 → (2220, 780): left and right
        // margins in the first column, top and bottom in the second.
        const int left = i < 2 ? 120 : 2220;
        const int top = i % 2 == 0 ? 330 : 780;
        Caption(famMargin, QString::fromUtf8(margins[i]), left, top, 900);
        txtPageMargin[i] = new QLineEdit(famMargin);
        txtPageMargin[i]->setObjectName(QStringLiteral("txtPageMargin(%1)").arg(i));
        // One digit, the point and two decimals, so a margin reads from 0.00 to 9.99 cm.
        txtPageMargin[i]->setInputMask(QStringLiteral("9.99;_"));
        txtPageMargin[i]->setGeometry(TwipsRect(left + 960, top, 900, 315));
    }

    famZoom = new QGroupBox(QStringLiteral("预览缩放"), this);
    famZoom->setGeometry(TwipsRect(240, 2880, 4320, 840));
    Caption(famZoom, QStringLiteral("缩放比例："), 120, 360, 1200);
    cboZoom = new qv::ctl::uComboBoxProxy(famZoom, QStringLiteral("cboZoom"), &qv::com::StoredDefaults());
    cboZoom->move(1380, 360, 1800, 315);

    const char* works[] = {"确定(&O)", "关闭(&C)"};
    for (int i = 0; i < 2; ++i) {
        cmdWork[i] = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdWork(%1)").arg(i), &qv::com::StoredDefaults());
        cmdWork[i]->setCaption(QString::fromUtf8(works[i]));
        cmdWork[i]->move(i == 0 ? 2100 : 3460, 4020, 1100, 390);
        qv::ui::Connect(cmdWork[i], &qv::ctl::vkPressProxy::Click, this, [this, i] { cmdWork_Click(i); });
    }

    Form_Load();
}

void frmPageSetup::Form_Load() {
    const clsSpread& spread = *m_preview.m_clsSpdToPreview;
    // To the hundredth: whole centimetres would turn 1.5 cm into 1 on "确定(&O)".
    const double cm[] = {spread.LeftMarginCm(), spread.RightMarginCm(), spread.TopMarginCm(), spread.BottomMarginCm()};
    for (int i = 0; i < 4; ++i) txtPageMargin[i]->setText(qv::FormatFixed(cm[i], 2));
    // Orientation 2 ticks the landscape option; any other value ticks portrait.
    optPorientation[spread.PageOrientation() == 2 ? 1 : 0]->setValue(true);
    for (const char* entry : ZoomEntries) cboZoom->AddItem(QString::fromUtf8(entry));
    cboZoom->setListIndex(gintPreviewZoom);
    modCommon::SetFormCaption(this, QStringLiteral("打印页面设置"));
    m_asLoaded = Entries();
}

QStringList frmPageSetup::Entries() const {
    QStringList entries;
    for (const QLineEdit* margin : txtPageMargin) entries << margin->text();
    // The snapshot holds the four margin texts, the portrait flag and the zoom index, in that
    // order.
    entries << QString::number(optPorientation[0]->Value()) << QString::number(cboZoom->ListIndex());
    return entries;
}

void frmPageSetup::reject() {
    // 是 writes as 确定 does; the dialog then closes (already closing, it
    // cannot be closed again from here).
    if (!modCommon::MayCloseUnsaved(isVisible() && Entries() != m_asLoaded, [this] {
            Write();
            return true;
        }))
        return;
    // Guarded so that a dialog no longer visible is not rejected again.
    if (isVisible()) TitleStripDialog::reject();
}

void frmPageSetup::cmdWork_Click(int index) {
    // Both buttons close; only index 0 writes first.
    if (index == 0) Write();
    close();
}

void frmPageSetup::Write() {
    clsSpread& spread = *m_preview.m_clsSpdToPreview;
    m_preview.GetZoom(cboZoom->ListIndex());
    auto cm = [this](int i) { return float(qv::Val(txtPageMargin[i]->text())); };
    // The boxes run left, right, top, bottom, while SetPageMargin takes top, bottom, left, right.
    spread.SetPageMargin(cm(2), cm(3), cm(0), cm(1));
    // Mirrors Form_Load: the portrait option writes 1, otherwise 2.
    spread.SetPageOrientation(optPorientation[0]->Value() ? 1 : 2);
    gintPreviewZoom = std::int16_t(cboZoom->ListIndex());
    // Written: closing asks nothing more.
    m_asLoaded = Entries();
}
