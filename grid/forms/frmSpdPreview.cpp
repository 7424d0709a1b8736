#include "grid/forms/frmSpdPreview.h"

#include "common/WindowRegistry.h"
#include "common/modVar.h"
#include "grid/SpreadModel.h"
#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmPageSetup.h"
#include "grid/forms/frmPrintDlg.h"
#include "grid/vaSpread.h"
#include "platform/print/PageSource.h"
#include "platform/print/vaSpreadPreview.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>

namespace {

enum ToolColumn { ColNext = 2, ColPrevious = 4, ColZoom = 6, ColPrint = 8, ColSetup = 10, ColInfo = 12, ColClose = 15 };
constexpr int ToolColumns = 16;

// The toolbar's pictures, drawn rather than shipped.
QImage ToolPicture(int col) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x1F, 0x3A, 0x6E);
    p.setPen(QPen(ink, 1.5));
    switch (col) {
    case ColNext:
    case ColPrevious: {
        QPainterPath arrow;
        const bool next = col == ColNext;
        arrow.moveTo(next ? 5 : 11, 3);
        arrow.lineTo(next ? 12 : 4, 8);
        arrow.lineTo(next ? 5 : 11, 13);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(0x2E, 0x7D, 0x32));
        break;
    }
    case ColZoom:
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case ColPrint:
        p.drawRect(QRectF(2, 6, 12, 6));
        p.fillRect(QRectF(5, 2, 6, 4), Qt::white);
        p.drawRect(QRectF(5, 2, 6, 4));
        p.fillRect(QRectF(5, 10, 6, 4), Qt::white);
        p.drawRect(QRectF(5, 10, 6, 4));
        break;
    case ColSetup:
        p.drawRect(QRectF(3, 1.5, 10, 13));
        p.drawLine(QPointF(5, 5), QPointF(11, 5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        p.drawLine(QPointF(5, 11), QPointF(9, 11));
        break;
    case ColClose:
        p.setPen(QPen(QColor(0xB7, 0x1C, 0x1C), 2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    default: break;
    }
    return image;
}

// The toolbar grid as designed: one row of push buttons and the page
// information, a thin second row, no headers, lines or scroll bars.
void DesignToolBar(vaSpread& bar) {
    bar.setMaxCols(ToolColumns);
    bar.setMaxRows(2);
    bar.setDisplayRowHeaders(false);
    bar.setDisplayColHeaders(false);
    bar.setScrollBars(grid::ScrollBarsNone);
    bar.setGridShowHoriz(false);
    bar.setGridShowVert(false);
    bar.setColWidth(-1, 1);
    bar.setRowHeight(1, 19);
    bar.setRowHeight(2, 3);
    const struct {
        int col;
        const char* caption;
    } buttons[] = {{ColNext, "下一页"}, {ColPrevious, "上一页"}, {ColZoom, "缩放"},
                   {ColPrint, "打印"},  {ColSetup, "设置"},      {ColClose, "关闭"}};
    for (const auto& b : buttons) {
        bar.setColWidth(b.col, 10);
        bar.setRow(1);
        bar.setCol(b.col);
        bar.setCellType(grid::CellTypeButton);
        bar.setTypeButtonText(QString::fromUtf8(b.caption));
        bar.setTypeButtonPicture(ToolPicture(b.col));
        bar.setTypeButtonAlign(3);   // the picture left of the caption
    }
    bar.setColWidth(ColInfo, 22);
    bar.setRow(1);
    bar.setCol(ColInfo);
    bar.setTypeHAlign(grid::HAlignCenter);
    bar.setGrayAreaBackColor(qv::ui::ButtonFace);
    // The grid's cursor stays on the first column, which is not shown.
    bar.setCol(1);
    bar.setColHidden(true);
}

} // namespace

frmSpdPreview::frmSpdPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpdPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Its restored size; it opens maximised.
    resize(qv::ui::TwipsSize(12000, 9000));
    setWindowState(Qt::WindowMaximized);

    spdToolBar = new vaSpread(this);
    spdToolBar->setObjectName(QStringLiteral("spdToolBar"));
    spdToolBar->setFixedHeight(qv::ui::TwipsToPixels(int((19 + 3) * grid::TwipsPerPoint)) + 2);
    DesignToolBar(*spdToolBar);
    sppMain = new qv::print::vaSpreadPreview(this);
    sppMain->setObjectName(QStringLiteral("sppMain"));
    // Ctrl+P prints from the preview as 打印 does, wherever the focus is in it.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    qv::ui::Connect(print, &QShortcut::activated, this, [this] { spdToolBar_ButtonClicked(ColPrint, 1, 1); });
    // Tab goes from button to button of the toolbar, then on to the page.
    spdToolBar->installEventFilter(this);

    Form_Load();
}

frmSpdPreview::~frmSpdPreview() = default;

void frmSpdPreview::Form_Load() {
    m_toolBar = new clsSpread(this);
    m_toolBar->Attach(spdToolBar);
    m_toolBar->LockRow(2);
    for (int col = 1; col <= m_toolBar->MaxCols(); ++col) m_toolBar->LockCell(1, col);
    for (int col : {ColNext, ColPrevious, ColZoom, ColPrint, ColSetup, ColClose}) m_toolBar->UnLockCell(1, col);
    qv::ui::Connect(m_toolBar, &clsSpread::ButtonClicked, this, &frmSpdPreview::spdToolBar_ButtonClicked);
    gintPreviewZoom = 8;
    // The view page set-up then shows: entry 8, "页高".
    GetZoom(gintPreviewZoom);
}

void frmSpdPreview::Form_Activate() {
    if (!m_clsSpdToPreview || !m_clsSpdToPreview->spdMain()) return;
    grid::SpreadPages::Of(*m_clsSpdToPreview->spdMain()).LinkPreview(sppMain);
    ShowPageInfo();
}

void frmSpdPreview::ShowPageInfo() {
    const int current = sppMain->PageCurrent();
    const int count = m_clsSpdToPreview->PageCount();
    m_toolBar->SetText(1, ColInfo,
                       QStringLiteral("第 ") + QString::number(current) + QStringLiteral(" 页 共 ") +
                           QString::number(count) + QStringLiteral(" 页"));
    // Both steps follow the page and the count, every time: page set-up may
    // have changed the count since the last step.
    if (current >= count) m_toolBar->DisableButton(1, ColNext);
    else m_toolBar->EnableButton(1, ColNext);
    if (current <= 1) m_toolBar->DisableButton(1, ColPrevious);
    else m_toolBar->EnableButton(1, ColPrevious);
}

void frmSpdPreview::spdToolBar_ButtonClicked(int col, int, int) {
    switch (col) {
    case ColNext:
        if (sppMain->PageCurrent() < m_clsSpdToPreview->PageCount()) {
            sppMain->setPageCurrent(sppMain->PageCurrent() + sppMain->PagesPerScreen());
            ShowPageInfo();
        }
        break;
    case ColPrevious:
        if (sppMain->PageCurrent() > 1) {
            sppMain->setPageCurrent(sppMain->PageCurrent() - sppMain->PagesPerScreen());
            ShowPageInfo();
        }
        break;
    case ColZoom: sppMain->setZoomState(3); break;
    case ColPrint: {
        frmPrintDlg dialog(*this);
        dialog.exec();
        if (isVisible()) Form_Activate();
        break;
    }
    case ColSetup: {
        frmPageSetup dialog(*this);
        dialog.exec();
        Form_Activate();
        break;
    }
    case ColClose: close(); break;
    default: break;
    }
}

void frmSpdPreview::GetZoom(int nZoomLabel) {
    static const int percentages[] = {200, 150, 100, 75, 50, 25, 10};
    using View = qv::print::vaSpreadPreview;
    if (nZoomLabel >= 0 && nZoomLabel <= 6) {
        sppMain->setPageViewPercentage(percentages[nZoomLabel]);
        sppMain->setViewType(View::ViewPercentage);
        return;
    }
    const struct {
        int across, down;
    } several[] = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    switch (nZoomLabel) {
    case 7: sppMain->setViewType(View::ViewPageWidth); break;
    case 8: sppMain->setViewType(View::ViewPageHeight); break;
    case 9: sppMain->setViewType(View::ViewWholePage); break;
    case 10:
    case 11:
    case 12:
    case 13:
        sppMain->setPageMultiCntH(several[nZoomLabel - 10].across);
        sppMain->setPageMultiCntV(several[nZoomLabel - 10].down);
        sppMain->setViewType(View::ViewMultiple);
        break;
    default: break;
    }
}

bool frmSpdPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched != spdToolBar || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    // The buttons that can be pressed now, in their order on the bar.
    QList<int> buttons;
    for (int col : {ColNext, ColPrevious, ColZoom, ColPrint, ColSetup, ColClose})
        if (!spdToolBar->model().style(1, col).locked) buttons << col;
    const int at = spdToolBar->ActiveCol();
    int next = 0;
    if (back) {
        for (auto it = buttons.crbegin(); it != buttons.crend() && !next; ++it)
            if (*it < at) next = *it;
    } else {
        for (int col : buttons)
            if (col > at && !next) next = col;
    }
    if (next) spdToolBar->SetActiveCell(next, 1);
    else focusNextPrevChild(!back);
    return true;
}

void frmSpdPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
    if (!m_opened) {
        m_opened = true;
        OpenReadable();
    }
}

void frmSpdPreview::OpenReadable() {
    // As wide as the window, whatever the paper: an upright sheet shows
    // readable rather than as a thumbnail at its height, and a bill across
    // the long form shows its date, amounts and number rather than run off
    // the right-hand side; the page's height scrolls. Page set-up then shows
    // that entry, "页宽".
    const qv::print::PageSource* pages = sppMain->source();
    if (!pages || pages->paperSize().isEmpty()) return;
    gintPreviewZoom = 7;
    GetZoom(gintPreviewZoom);
}

void frmSpdPreview::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmSpdPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized) return;
    const QRect inner = contentsRect();
    const int barHeight = spdToolBar->height();
    spdToolBar->setGeometry(inner.left(), inner.top(), inner.width(), barHeight);
    // A window lower than the toolbar leaves the view no height, never less.
    sppMain->setGeometry(inner.left(), inner.top() + barHeight, inner.width(), std::max(0, inner.height() - barHeight));
}

// ---- drawn for review: the preview and the two dialogs it opens, over a
// small grid of the preview's own, as a report window hands one over ----

namespace {

frmSpdPreview* NewPreviewOfSample(QWidget* parent) {
    auto* preview = new frmSpdPreview(parent);
    auto* grid = new vaSpread(preview);
    grid->setObjectName(QStringLiteral("spdSample"));
    grid->setVisible(false);
    auto* spread = new clsSpread(preview);
    spread->Attach(grid);
    spread->setMaxCols(4);
    spread->setMaxRows(60);
    const char* captions[] = {"配件编码", "配件名称", "数量", "金额"};
    for (int col = 1; col <= 4; ++col) spread->SetText(0, col, QString::fromUtf8(captions[col - 1]));
    spread->SetHAlign(-1, 3, grid::HAlignRight);
    spread->SetHAlign(-1, 4, grid::HAlignRight);
    for (int row = 1; row <= 60; ++row) {
        spread->SetText(row, 1, QStringLiteral("P-%1").arg(row, 3, 10, QLatin1Char('0')));
        spread->SetText(row, 2, QStringLiteral("配件%1").arg(row));
        spread->SetText(row, 3, QString::number(row % 7 + 1));
        spread->SetText(row, 4, QString::number(row * 12.5, 'f', 2));
    }
    spread->SetPageHeader(QStringLiteral("配件明细"), QString(), QString(), QStringLiteral("黑体"), 14.25f, QString(),
                          QString(), QString(), QStringLiteral("宋体"), 10);
    spread->SetPageMargin(1, 1, 1, 1);
    preview->setClsspdToPreview(spread);
    return preview;
}

// A dialog over a preview made for it goes with its preview.
template <class Dialog>
QWidget* NewDialogOverSample(QWidget* parent) {
    frmSpdPreview* preview = NewPreviewOfSample(parent);
    auto* dialog = new Dialog(*preview);
    qv::ui::Connect(dialog, &QObject::destroyed, preview, &QObject::deleteLater);
    return dialog;
}

const common::WindowRegistrar previewRegistrar("frmSpdPreview", [](QWidget* parent) -> QWidget* {
    return NewPreviewOfSample(parent);
});
const common::WindowRegistrar printDialogRegistrar("frmPrintDlg", &NewDialogOverSample<frmPrintDlg>);
const common::WindowRegistrar pageSetupRegistrar("frmPageSetup", &NewDialogOverSample<frmPageSetup>);

} // namespace
