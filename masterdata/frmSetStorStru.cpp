#include "masterdata/frmSetStorStru.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/ListSortStrip.h"
#include "masterdata/frmEditStorStru.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/clsMakeDict.h"
#include "shell/WindowRegistry.h"
#include "shell/modCommon.h"
#include "shell/modMiniTools.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>

namespace masterdata {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;

namespace {
const char* const Headers[] = {"id",       "配件代码", "配件名称", "车系",     "车型",     "采购入库价",
                               "领料出库价", "销售出库价", "库存仓位", "库存上限", "库存下限", "是否在用"};
const double Widths[] = {4, 0, 12, 20, 10, 12, 10, 10, 10, 10, 8, 8, 8};

QFrame* frame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QRect Twips(const QRect& r) {
    return QRect(PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()), PixelsToTwips(r.height()));
}
} // namespace

frmSetStorStru::frmSetStorStru(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetStorStru"));
    setWindowTitle(QStringLiteral("配件库存设置"));
    resize(sizeHint());

    m_lblTitle = new QLabel(QStringLiteral("配件库存设置"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblTitle->setGeometry(TwipsRect(0, 120, 2800, 400));

    m_frame2 = frame(this, "Frame2");
    m_frame2->setGeometry(TwipsRect(120, 660, 11400, 4800));
    m_spdList = new vaSpread(m_frame2);
    m_spdList->setObjectName(QStringLiteral("spdList"));
    m_spdList->setGeometry(TwipsRect(100, 150, 11200, 4500));

    m_frame1 = frame(this, "Frame1");
    m_frame1->setGeometry(TwipsRect(120, 5500, 11400, 720));
    m_strip = new ListSortStrip(m_frame1, 150, 200);
    m_cmdEdit = new qv::ctl::vkPressProxy(m_frame1, QStringLiteral("cmdEdit"), &qv::com::StoredDefaults());
    m_cmdEdit->setCaption(QStringLiteral("修改(&E)"));
    m_cmdClose = new qv::ctl::vkPressProxy(m_frame1, QStringLiteral("cmdClose"), &qv::com::StoredDefaults());
    m_cmdClose->setCaption(QStringLiteral("关闭(&C)"));

    m_image1 = new QFrame(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setStyleSheet(QStringLiteral("#Image1 { background: #C0C3E8; }"));
    m_lblRemark = new QLabel(this);
    m_lblRemark->setObjectName(QStringLiteral("lblRemark"));
    m_lblRemark->setGeometry(TwipsRect(240, 6500, 8000, 255));

    // The grid's design: twelve columns with their headers.
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(m_spdList);
    m_cSpread->setMaxCols(12);
    m_cSpread->setMaxRows(0);
    for (int c = 1; c <= 12; ++c) m_cSpread->SetText(0, c, QString::fromUtf8(Headers[c - 1]));
    for (int c = 0; c <= 12; ++c) m_cSpread->SetColWidth(c, Widths[c]);

    connect(m_cmdEdit, &qv::ctl::vkPressProxy::Click, this, &frmSetStorStru::cmdEdit_Click);
    connect(m_cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmSetStorStru::cmdClose_Click);
    connect(m_cSpread.get(), &clsSpread::DblClick, this, [this](int, int) { cmdEdit_Click(); });
    Form_Resize();
}

frmSetStorStru::~frmSetStorStru() = default;

QSize frmSetStorStru::sizeHint() const {
    return qv::ui::TwipsSize(12000, 7200);
}

void frmSetStorStru::setDepotId(std::int32_t value) {
    if (m_loaded) return;
    m_depotId = value;
    Form_Load();
}

void frmSetStorStru::setDepotName(const QString& value) {
    m_depotName = value;
    if (m_loaded) ShowRowCount();
}

void frmSetStorStru::Form_Load() {
    m_loaded = true;
    m_sSql = QStringLiteral("Select ID, strCode, strName, strMake, strModel, curPricIn, curPricOut, curPricSale, "
                            "strShelf, lngMaxStor, lngMinStor,Name  From View_StorStru");
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where lngDepoId =?"), {qv::Variant(m_depotId)});

    m_cSpread->LaySpd(0, 9, false);
    m_cSpread->HideCol(1);
    m_cSpread->setOperateMode(3);
    if (dict.RecordCount() > 0) {
        m_cSpread->ClipRecordSet(dict.recClip().get(), 1, 1);
        m_rows = dict.RecordCount();
    } else {
        m_rows = 0;
    }
    m_cSpread->SetFrozen(5, 0);
    m_strip->Attach(m_cSpread.get(), [this] { return m_rows; });
    m_strip->FillSortList();
    ShowRowCount();
}

void frmSetStorStru::ShowRowCount() {
    m_lblRemark->setText(QStringLiteral("〖备注〗当前库房：") + m_depotName + QStringLiteral(" 共 ")
                         + QString::number(m_rows) + QStringLiteral(" 个项目。"));
}

void frmSetStorStru::cmdEdit_Click() {
    m_spdList->setFocus();
    const std::int32_t id = qv::CLng(m_cSpread->GetDouble(m_cSpread->NowRow(), 1));
    if (id <= 0) {
        modCommon::ShowMessage(QStringLiteral("请选中需要编辑的项目。"), 64);
        return;
    }
    frmEditStorStru editor(this);
    editor.m_frmList = this;
    editor.setID(id);
    modMiniTools::CenterForm(&editor);
    editor.exec();
}

void frmSetStorStru::FillDictListAfterSaveEdit() {
    records::clsMakeDict dict;
    dict.GetDictListById(m_sSql + QStringLiteral(" Where Id=?"), {qv::Variant(m_id)});
    if (dict.RecordCount() == 1) m_cSpread->ClipRecordSet(dict.recClip().get(), m_cSpread->NowRow(), 1);
}

void frmSetStorStru::cmdClose_Click() {
    // In the main window's workspace the frame goes with the list.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmSetStorStru::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSetStorStru::Form_Resize() {
    const int W = PixelsToTwips(width());
    const int H = PixelsToTwips(height());
    const int stripHeight = 330;
    const int stripTop = H - stripHeight - 400;
    m_image1->setGeometry(TwipsRect(0, stripTop, W, stripHeight));
    const QRect remark = Twips(m_lblRemark->geometry());
    m_lblRemark->setGeometry(TwipsRect(remark.x(), stripTop + 65, remark.width(), remark.height()));

    const QRect f1 = Twips(m_frame1->geometry());
    const QRect f2 = Twips(m_frame2->geometry());
    const int frameWidth = W - f1.x() - 300;
    const int frame1Top = stripTop - f1.height();
    m_frame1->setGeometry(TwipsRect(f1.x(), frame1Top, frameWidth, f1.height()));
    m_cmdClose->move(frameWidth - 1300, 170, 1000, 375);
    m_cmdEdit->move(frameWidth - 2360, 170, 1000, 375);

    const QRect grid = Twips(m_spdList->geometry());
    int frame2Height = f2.height();
    int gridHeight = grid.height();
    if (frame1Top - f2.y() - 300 > 0) {
        frame2Height = frame1Top - f2.y();
        gridHeight = frame2Height - 300;
    }
    m_frame2->setGeometry(TwipsRect(f2.x(), f2.y(), frameWidth, frame2Height));
    m_spdList->setGeometry(TwipsRect(grid.x(), grid.y(), frameWidth - grid.x() - 100, gridHeight));
    const QRect title = Twips(m_lblTitle->geometry());
    m_lblTitle->setGeometry(TwipsRect(W - 2 * title.width(), title.y(), title.width(), title.height()));
    m_lblRemark->raise();
    m_lblTitle->raise();
}

QORVANE_REGISTER_WINDOW(frmSetStorStru);
QORVANE_REGISTER_WINDOW_VIEW(frmSetStorStru, depot, window.setDepotId(1); window.setDepotName(QStringLiteral("总库")));

} // namespace masterdata
