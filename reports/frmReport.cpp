/*
 * Builds one report window from a ReportMember: a condition pane (a date range and the member's
 * filters), a draggable splitter, a result grid and a button bar, all laid out in twips and
 * converted to pixels. Form_Load must run before any query, since InitReport creates the grid
 * wrapper and the row reader; NewReportWindow does this. A search goes cmdSearch_Click →
 * QueryReport → BuildStatement, and the row reader fills the grid block by block. When it
 * finishes, RowsRead runs the member's totals and extras. Printing first reads the whole result so
 * the totals row exists. The splitter's mouse events reach the MouseDown/Move/Up handlers through
 * eventFilter, and ArrangePanes applies the final position.
 */
#include "reports/frmReport.h"

#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "controls/proxies/TabOrder.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "masterdata/PickListRows.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlInput.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"
#include "reports/DateRange.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace reports {

using qv::ui::PixelsToTwips;
using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

namespace {

constexpr int PaneColour = 0xF1F0FE;       // &H00FEF0F1& as RGB
// Both bounds are twips. MouseUp clamps a drop to [SplitterLeast, width − GridLeast], and the
// lower bound wins when the window is too narrow for both: in a 5000-twip window a drop at 4000
// becomes 2000, then 2475.
constexpr int SplitterLeast = 2475;        // narrowest condition pane
constexpr int GridLeast = 3000;            // least room the grid keeps right of the splitter

// A child widget only paints its palette's Window colour when autoFillBackground is on, so both
// settings are needed. rgb is read as 0xRRGGBB.
void paint(QWidget* w, int rgb) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(rgb)));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// The banner at the top right: a band of the window's blues (its picture
// is the window's own, 759 by 42 pixels).
QPixmap Banner() {
    // The first gradient stop equals PaneColour, so the band blends into the pane at its left and
    // darkens to the right, with a one-pixel line along the bottom edge.
    QImage image(759, 42, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient band(0, 0, image.width(), 0);
    band.setColorAt(0, QColor(0xF1, 0xF0, 0xFE));
    band.setColorAt(0.6, QColor(0xB8, 0xC8, 0xEC));
    band.setColorAt(1, QColor(0x5A, 0x78, 0xC0));
    painter.fillRect(image.rect(), band);
    painter.setPen(QColor(0x8A, 0xA0, 0xD8));
    painter.drawLine(0, image.height() - 1, image.width(), image.height() - 1);
    return QPixmap::fromImage(image);
}

// Takes the designed label box and lifts it 30 twips, widens it by 300 and fixes its height at
// 240. For example, label(…, "到", 210, 675, 180) gets the twip rect 210, 645, 480, 240.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top - 30, width + 300, 240));
    l->setFont(QFont(QStringLiteral("宋体"), 9));
    return l;
}

// This is the reading half of the twip layout: the pixel geometry converted back one component at
// a time. Resize and splitter code read with this and write with setTwips.
QRect twipsOf(const QWidget* w) {
    const QRect g = w->geometry();
    return {PixelsToTwips(g.x()), PixelsToTwips(g.y()), PixelsToTwips(g.width()), PixelsToTwips(g.height())};
}

void setTwips(QWidget* w, int left, int top, int width, int height) { w->setGeometry(TwipsRect(left, top, width, height)); }

} // namespace

// Only lays out controls and connects them. The grid is not configured and nothing is queried
// until Form_Load. Which controls exist, and where, depends on the member's filters, alwaysDated
// and resetInBar.
frmReport::frmReport(const ReportMember& member, QWidget* parent) : QWidget(parent), m_member(member) {
    setObjectName(member.name);
    setProperty("Tag", member.name);
    setWindowTitle(member.caption);
    paint(this, PaneColour);
    resize(TwipsToPixels(8880), TwipsToPixels(6915));
    // The same stored property defaults go to every hosted control proxy made below.
    const qv::com::PropertyBag* stored = &qv::com::StoredDefaults();

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Banner());
    // Placed at the designed left here. Form_Resize moves it flush with the window's right edge.
    setTwips(Image2, 420, 0, 11385, 630);

    lblTitle = new QLabel(member.title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("楷体_GB2312"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: #404040; background: transparent;"));
    // Wide enough for its caption (the longer titles need 1890 twips).
    setTwips(lblTitle, 9810, 195, std::max(1575, PixelsToTwips(lblTitle->sizeHint().width())), 285);

    // The condition pane.
    picSearch = new QFrame(this);
    picSearch->setObjectName(QStringLiteral("picSearch"));
    setTwips(picSearch, 45, 735, 2415, 5760);

    const QFont optionFont(QStringLiteral("宋体"), 9);
    const QString captions[2] = {member.dateCaption, QStringLiteral("其他查询条件")};
    const int optionTops[2] = {315, 2145};
    const QRect frames[2] = {{60, 510, 2265, 1425}, {75, 2460, 2265, 2655}};
    // Index 0 is the date condition, with its option and frame; index 1 is the other filters.
    // optCondition_Click swaps the frames by these indexes.
    for (int i = 0; i < 2; ++i) {
        optCondition[i] = new qv::ctl::XPOptionProxy(picSearch, QStringLiteral("optCondition(%1)").arg(i), stored);
        optCondition[i]->setCaption(captions[i]);
        optCondition[i]->setFont(optionFont);
        optCondition[i]->setBackColor(0xFEF0F1);
        optCondition[i]->move(120, optionTops[i], 1335, 195);
        famCondition[i] = new QFrame(picSearch);
        famCondition[i]->setObjectName(QStringLiteral("famCondition(%1)").arg(i));
        famCondition[i]->setFrameShape(QFrame::StyledPanel);
        const QRect& f = frames[i];
        setTwips(famCondition[i], f.x(), f.y(), f.width(), f.height());
    }
    // The date option starts chosen. A member that is not always dated therefore filters by date
    // until the other option is picked, and the end of the constructor hides the filter frame to
    // match.
    optCondition[0]->setValue(true);

    dtpBegin = new qv::ctl::DTPickerProxy(famCondition[0], QStringLiteral("dtpBegin"), stored);
    dtpBegin->move(195, 270, 1995, 330);
    Label2 = label(famCondition[0], QStringLiteral("到"), 210, 675, 180);
    dtpEnd = new qv::ctl::DTPickerProxy(famCondition[0], QStringLiteral("dtpEnd"), stored);
    dtpEnd->move(195, 915, 1995, 330);

    // The filters, one row each, in the order the query reads them; six
    // rows stand closer than three or four.
    const int step = member.filters.size() > 4 ? 360 : 450;
    // Rows start at 315 twips. Five filters step by 360 and sit at 315, 675, 1035, 1395 and 1755.
    // Each label goes 75 below its box's top, which the label helper then lifts by 30.
    int top = 315;
    for (const ReportFilter& filter : member.filters) {
        label(famCondition[1], filter.label, 105, top + 75, 900);
        qv::com::HostedControl* box = nullptr;
        // cboUser stays null unless a filter is of the user-list kind. InitReport fills it with
        // the users only when it exists.
        if (filter.kind == ReportFilter::UserList) {
            cboUser = new qv::ctl::vkTypeListBoxProxy(famCondition[1], filter.control, stored);
            cboUser->move(945, top, 1170, 300);
            cboUser->setText(QString());
            box = cboUser;
        } else {
            auto* entry = new qv::ctl::vkEntryProxy(famCondition[1], filter.control, stored);
            entry->setBorderStyle(0);
            entry->setBackColor(0xFFFFFF);
            entry->setFont(optionFont);
            entry->setText(QString());
            entry->move(945, top, 1170, 330);
            // Enter goes on to the next box, as Tab does.
            qv::ui::Connect(entry, &qv::ctl::vkEntryProxy::KeyDown, this, [this](int& keyCode, int&) {
                // Key code 13 is Enter. focusNextChild follows the tab order set at the end of the
                // constructor.
                if (keyCode == 13) focusNextChild();
            });
            box = entry;
        }
        // Pairs the control name with its box. Filter and FilterText find a box by this name, and
        // BuildStatement reads the filters through them.
        m_filters.emplace_back(filter.control, box);
        top += step;
    }

    // A member dated and filtered at once shows both frames: the filter frame
    // names itself in red, as the date frame has its option's caption.
    if (member.alwaysDated && !member.filters.empty()) {
        auto* caption = label(famCondition[1], QStringLiteral("其他查询条件"), 120, 105, 1500);
        caption->setObjectName(QStringLiteral("famCaption"));
        QPalette red = caption->palette();
        red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
        caption->setPalette(red);
    }

    // A member dated and nothing else: the date frame alone, with its caption.
    if (member.alwaysDated && member.filters.empty()) {
        // The options are hidden so the condition cannot be switched, and the date frame grows up
        // into the space the options used.
        for (int i = 0; i < 2; ++i) optCondition[i]->setVisible(false);
        famCondition[1]->hide();
        setTwips(famCondition[0], 60, 255, 2265, 1680);
        auto* caption = label(famCondition[0], member.dateCaption, 120, 120, 1800);
        caption->setObjectName(QStringLiteral("famCaption"));
        dtpBegin->move(135, 420, 1995, 330);
        // Same offsets the label helper applies (30 up, 300 wider) so Label2 keeps its designed
        // look at the new place.
        setTwips(Label2, 150, 825 - 30, 180 + 300, 240);
        dtpEnd->move(135, 1065, 1995, 330);
    }

    // The splitter: the handle, and the grey bar that shows while dragging.
    imgSplitter = new QLabel(this);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    // Mouse events on the handle go to eventFilter, which turns them into the imgSplitter_Mouse*
    // calls.
    imgSplitter->installEventFilter(this);
    setTwips(imgSplitter, 2445, 735, 90, 5760);
    // The drag bar: shown on press, moved while the left button is held, hidden on release before
    // the panes are rearranged.
    picMove = new QFrame(this);
    picMove->setObjectName(QStringLiteral("picMove"));
    paint(picMove, 0x808080);
    setTwips(picMove, 2475, 735, 15, 5760);
    picMove->hide();

    spdReport = new vaSpread(this);
    spdReport->setObjectName(QStringLiteral("spdReport"));
    setTwips(spdReport, 2505, 735, 8925, 5760);

    // The button bar.
    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    setTwips(Frame3, 90, 6495, 11400, 630);
    Frame1 = new QWidget(Frame3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwips(Frame1, 7860, 180, 3390, 345);
    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, Frame1);
        b->setObjectName(QLatin1String(name));
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: #FAFAF4; }"));
        setTwips(b, left, 0, 1110, 330);
        return b;
    };
    cmdSearch = button("cmdSearch", QStringLiteral("查询(&Q)"), 15);
    cmdPreview = button("cmdPreview", QStringLiteral("打印(&P)"), 1140);
    cmdClose = button("cmdClose", QStringLiteral("关闭(&C)"), 2250);
    // Stays disabled until a search returns at least one row.
    cmdPreview->setEnabled(false);

    cmdReset = new qv::ctl::vkPressProxy(member.resetInBar ? static_cast<QWidget*>(Frame3) : picSearch,
                                         QStringLiteral("cmdReset"), stored);
    cmdReset->setCaption(QStringLiteral("复位"));
    cmdReset->setButtonStyle(3);
    cmdReset->setFont(optionFont);
    if (member.resetInBar) cmdReset->move(240, 195, 1035, 315);
    else cmdReset->move(1260, 5325, 1035, 315);

    // The title lies over the banner. Raising it keeps it drawn above, and Form_Resize raises it
    // again after moving both.
    lblTitle->raise();

    // Tab (and Enter in a box) goes down the pane: dates, then the filters
    // and 复位, then the grid beside the pane, then the bar. The order is
    // laid through the controls' parts (a date box is a face over a picker).
    std::vector<qv::ctl::TabStop> order{optCondition[0], dtpBegin, dtpEnd, optCondition[1]};
    // Filter boxes follow in creation order, which is the member's filter order.
    for (const auto& [name, box] : m_filters) order.emplace_back(box);
    if (!member.resetInBar) order.emplace_back(cmdReset);
    order.emplace_back(spdReport);
    if (member.resetInBar) order.emplace_back(cmdReset);
    order.insert(order.end(), {cmdSearch, cmdPreview, cmdClose});
    qv::ctl::SetTabOrder(order);

    qv::ui::Connect(cmdSearch, &QPushButton::clicked, this, &frmReport::cmdSearch_Click);
    qv::ui::Connect(cmdPreview, &QPushButton::clicked, this, &frmReport::cmdPreview_Click);
    qv::ui::Connect(cmdClose, &QPushButton::clicked, this, &frmReport::cmdClose_Click);
    qv::ui::Connect(cmdReset, &qv::ctl::vkPressProxy::Click, this, &frmReport::cmdReset_Click);
    // Only a member that is not always dated switches frames: its filter frame starts hidden and
    // option clicks swap them. An always-dated member leaves the options unconnected, and
    // optCondition_Click also ignores it.
    if (!member.alwaysDated) {
        famCondition[1]->hide();
        for (int i = 0; i < 2; ++i)
            qv::ui::Connect(optCondition[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optCondition_Click(i); });
    }
}

frmReport::~frmReport() = default;

void frmReport::Form_Load() { InitReport(); }

// Both dates start at today, so a first search covers today alone. The grid wrapper and row reader
// made here are used by every later query, print and read.
void frmReport::InitReport() {
    dtpBegin->setValue(modMiniTools::Today());
    dtpEnd->setValue(modMiniTools::Today());
    EnablePrint(false);

    m_spdResult = std::make_unique<clsSpread>();
    m_spdResult->Attach(spdReport);
    m_spdResult->LaySpd(0, 9, false);
    // The designed grid: the member's columns, the row headers, one empty row.
    LayColumns(*m_spdResult, m_member.columns);
    m_spdResult->SetColWidth(0, 3.37);
    m_spdResult->SetRowHeight(0, 16.8);
    m_spdResult->setMaxRows(1);
    // Reads a statement's result into the grid in blocks, emits BlockFetched for each block and
    // Finished at the end.
    m_rows = std::make_unique<masterdata::PickListRows>(*m_spdResult, *spdReport);
    m_rows->SetWidenToText(true);
    qv::ui::Connect(m_rows.get(), &masterdata::PickListRows::Finished, this, &frmReport::RowsRead);
    // The totals add the values block by block as read, each as its cell shows it.
    if (m_member.totals)
        qv::ui::Connect(m_rows.get(), &masterdata::PickListRows::BlockFetched, this, [this](qdb::Recordset& block) { m_sums.Add(block); });
    // Each key on the grid goes to the row reader first.
    qv::ui::Connect(spdReport, &vaSpread::KeyDown, this, [this](int& keyCode, int shift) { m_rows->BeforeKey(keyCode, shift); });

    m_spdResult->SetPageHeader(m_member.printTitle, QString(), QString(), QStringLiteral("黑体"), 14.25f, QString(),
                               QString(), QString(), QStringLiteral("宋体"), 9.75f);
    m_spdResult->SetPageOrientation(m_member.orientation);
    // The member's four margins, passed in the order SetPageMargin takes them.
    const float* m = m_member.margins;
    m_spdResult->SetPageMargin(m[0], m[1], m[2], m[3]);
    m_spdResult->setOperateMode(1);
    m_spdResult->SetPageFooter(QStringLiteral("报表打印日期：") + modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")),
                               QStringLiteral("打印人：") + gstrUserName, QStringLiteral("Page"), QStringLiteral("宋体"),
                               9.75f, false);
    if (cboUser)
        // In the order the users were made, whatever index the reading takes.
        modMiniTools::FillList(cboUser, QStringLiteral("tb_sys_user"), QStringLiteral("strName"), QStringLiteral("ID"), QString(),
                               QStringLiteral("ID"));
}

void frmReport::EnablePrint(bool on) { cmdPreview->setEnabled(on); }

// A linear search over the member's few filters. Null when no filter has that control name.
qv::com::HostedControl* frmReport::Filter(const QString& control) const {
    for (const auto& [name, box] : m_filters)
        if (name == control) return box;
    return nullptr;
}

// An empty result, whether from an unknown name, another control kind or a blank box, makes
// BuildStatement skip that filter.
QString frmReport::FilterText(const QString& control) const {
    qv::com::HostedControl* box = Filter(control);
    if (!box) return {};
    if (auto* entry = qobject_cast<qv::ctl::vkEntryProxy*>(box)) return entry->Text();
    if (auto* combo = qobject_cast<qv::ctl::uComboBoxProxy*>(box)) return combo->Text();
    return {};
}

// Starts from the member's fixed SQL and appends conditions with ? placeholders, pushing each
// bound value in the same order. An always-dated member applies both dates and filters. Otherwise
// only the chosen option applies: with option 1 chosen, dated is false and filtered is true.
ReportStatement frmReport::BuildStatement() const {
    ReportStatement st{m_member.fixedSql, {}};
    const bool dated = m_member.alwaysDated || optCondition[0]->Value();
    const bool filtered = m_member.alwaysDated || (!dated && optCondition[1]->Value());
    if (dated && !m_member.dateCondition.isEmpty()) {
        // The end day counts whole: its bound is the last second of it.
        st.sql += m_member.dateCondition;
        st.params.emplace_back(dtpBegin->Value());
        st.params.emplace_back(dtpEnd->Value() + QStringLiteral(" 23:59:59"));
    }
    if (filtered) {
        for (const ReportFilter& filter : m_member.filters) {
            const QString text = FilterText(filter.control);
            if (text.isEmpty()) continue;
            // A user as picked from the list: by the ID the records keep.
            auto* combo = qobject_cast<qv::ctl::uComboBoxProxy*>(Filter(filter.control));
            const int picked = combo ? combo->ListIndex() : -1;
            // The ID path is taken only when the box still shows the picked entry's text. Text
            // typed over a pick falls through to the like match below.
            if (!filter.byUser.isEmpty() && picked >= 0 && combo->List(picked) == text) {
                st.sql += QStringLiteral(" and ") + filter.byUser;
                st.params.emplace_back(combo->ItemData(picked));
                continue;
            }
            // Any non-empty text matches as a substring on either side.
            const QString like = QLatin1Char('%') + text + QLatin1Char('%');
            if (!filter.byEntry.isEmpty()) {
                // The same pattern is bound twice, once for the column's like and once for the
                // byEntry fragment, which therefore carries one placeholder.
                st.sql += QStringLiteral(" and (") + filter.column + QStringLiteral(" like ? or ") + filter.byEntry
                          + QLatin1Char(')');
                st.params.emplace_back(like);
                st.params.emplace_back(like);
                continue;
            }
            st.sql += QStringLiteral(" and ") + filter.column + QStringLiteral(" like ?");
            st.params.emplace_back(like);
        }
    }
    // The member's own hook may append further conditions and values. It runs before orderBy so
    // the ordering stays last.
    if (m_member.moreConditions) m_member.moreConditions(*this, st);
    st.sql += m_member.orderBy;
    return st;
}

// Returns −1 when the range is refused or a read fails for a member with failure text, and 0 when
// a read fails otherwise. On success it returns the rows read, or the rows shown so far if reading
// has not finished. Print is enabled only on a positive result.
std::int32_t frmReport::QueryReport() {
    // A reversed range is refused before anything is read: the grid keeps the earlier result.
    if ((m_member.alwaysDated || optCondition[0]->Value()) && !m_member.dateCondition.isEmpty()
        && RangeRefused(dtpBegin->Value(), dtpEnd->Value()))
        return -1;
    const ReportStatement st = BuildStatement();
    // Cleared so an unfinished read cannot report the previous search's count.
    m_readCount = 0;
    ColumnSums earlier = ShownSums();
    // After the swap, m_sums starts empty for this read and earlier holds the previous totals,
    // ready to restore if Start fails.
    std::swap(earlier, m_sums);
    if (!m_member.failureText.isEmpty()) {
        if (!m_rows->Start(st.sql, st.params, masterdata::PickListRows::OnFailure::Keep)) {
            // The earlier result reads on, and its sums with it.
            m_sums = std::move(earlier);
            // The data object has shown its box; the grid keeps what it showed.
            records::ShowPlainMessage(m_member.failureText, records::PlainIcon::Information);
            return -1;
        }
    } else {
        // The grid is emptied first; after a failed statement (the data
        // object has shown its box) it stays empty.
        if (!m_rows->Start(st.sql, st.params)) return 0;
    }
    return m_rows->Complete() ? m_readCount : m_spdResult->MaxRows();
}

// One entry per member column: its decimals for number cells and −1 for any other kind. ColumnSums
// uses these to add values as their cells show them.
ColumnSums frmReport::ShownSums() const {
    std::vector<std::int16_t> decimals;
    for (const SpreadColumn& column : m_member.columns)
        decimals.push_back(column.cellType == grid::CellTypeNumber ? column.decimals : std::int16_t(-1));
    return ColumnSums(std::move(decimals));
}

// Runs on Finished. m_readCount is taken before totals and extras add rows, so
// WidenToRowsFrom(m_readCount + 1) widens columns for just those added rows.
void frmReport::RowsRead() {
    m_readCount = m_spdResult->MaxRows();
    if (m_member.totals) m_member.totals(*m_spdResult, m_sums);
    if (m_member.extras) m_member.extras(*m_spdResult);
    m_rows->WidenToRowsFrom(m_readCount + 1);
    AfterRead();
}

void frmReport::ReadAll() { m_rows->ReadAll(); }

bool frmReport::ReadComplete() const { return m_rows->Complete(); }

void frmReport::cmdSearch_Click() {
    if (QueryReport() > 0) EnablePrint(true);
}

// ReadAll runs first, so the Finished handler has added any totals row before the page is laid
// out.
void frmReport::cmdPreview_Click() {
    // The page shows the whole result with its totals.
    ReadAll();
    // The printer gets landscape and the report paper; the page itself
    // takes the grid's own orientation. Without a printer nothing opens.
    if (modAPI::SetPrinterPaper(m_spdResult->PrintJob(), 2, modCommon::GetPaperIndex(1)) == -2) return;
    m_spdResult->spdMain()->setPrintRowsWhole(true);
    // Its columns share the page by what their texts need, as a bill's do:
    // a maker or a month stays on one line while a long name wraps.
    m_spdResult->spdMain()->setPrintWidthsByNeed(true);
    frmSpdPreview preview(this);
    preview.setClsspdToPreview(m_spdResult.get());
    preview.exec();
}

// Inside the MDI area the hosting subwindow is closed, not just this widget.
void frmReport::cmdClose_Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmReport::cmdReset_Click() { modMiniTools::ClearControls(this, true, true); }

// 1 − index picks the other frame: 0 shows the dates and hides the filters, 1 the reverse.
void frmReport::optCondition_Click(int index) {
    if (m_member.alwaysDated) return;
    famCondition[index]->show();
    famCondition[1 - index]->hide();
}

// Button code 1 is the left button. x comes from eventFilter in twips relative to the handle, so
// the bar starts at the handle's left plus x.
void frmReport::imgSplitter_MouseDown(int button, int, int x, int) {
    if (button != 1) return;
    const QRect handle = twipsOf(imgSplitter);
    setTwips(picMove, handle.x() + x, handle.y(), handle.width(), handle.height());
    picMove->show();
    picMove->raise();
}

// Tracks only while the left button is held. eventFilter passes buttons() here, the buttons down
// during the move.
void frmReport::imgSplitter_MouseMove(int button, int, int x, int) {
    if (button != 1) return;
    const QRect handle = twipsOf(imgSplitter);
    setTwips(picMove, handle.x() + x, handle.y(), handle.width(), handle.height());
}

// eventFilter passes button() here, since buttons() no longer holds the released button. The drop
// point is clamped before the panes are laid out.
void frmReport::imgSplitter_MouseUp(int button, int, int x, int) {
    if (button != 1) return;
    std::int32_t position = twipsOf(imgSplitter).x() + x;
    picMove->hide();
    if (position > widthTwips() - GridLeast) position = widthTwips() - GridLeast;
    if (position < SplitterLeast) position = SplitterLeast;
    ArrangePanes(position);
}

// position is the grid's left edge in twips. At 3000 with a 90-twip handle, the pane is 2910 wide,
// the handle sits at 2910, the grid runs to 300 short of the right edge and both frames are 2810
// wide. Positions of 90 or less are ignored, since they would leave the pane no width.
void frmReport::ArrangePanes(std::int32_t position) {
    if (position <= 90) return;
    const QRect pane = twipsOf(picSearch);
    setTwips(picSearch, pane.x(), pane.y(), position - 90, pane.height());
    const QRect handle = twipsOf(imgSplitter);
    setTwips(imgSplitter, position - 90, handle.y(), handle.width(), handle.height());
    const QRect grid = twipsOf(spdReport);
    setTwips(spdReport, position, grid.y(), widthTwips() - position - 300, grid.height());
    for (QFrame* frame : famCondition) {
        const QRect f = twipsOf(frame);
        setTwips(frame, f.x(), f.y(), position - handle.width() - 100, f.height());
    }
}

int frmReport::widthTwips() const { return PixelsToTwips(width()); }
int frmReport::heightTwips() const { return PixelsToTwips(height()); }

// The banner goes flush right, and the title goes two of its widths in from the right edge. The
// bar sits two of its heights above the bottom, and the pane, grid and handle stretch down to it.
// With h = 8000 and a 630 bar, the bar's top is 6740 and the three heights become 6740 − 735 =
// 6005.
void frmReport::Form_Resize() {
    const int w = widthTwips();
    const int h = heightTwips();
    QRect title = twipsOf(lblTitle);
    const QRect banner = twipsOf(Image2);
    setTwips(Image2, w - banner.width(), banner.y(), banner.width(), banner.height());
    setTwips(lblTitle, w - 2 * title.width(), 225, title.width(), title.height());

    const QRect grid = twipsOf(spdReport);
    // Skipped when the window is too narrow to leave the grid a positive width.
    if (w - grid.x() - 300 > 0) setTwips(spdReport, grid.x(), grid.y(), w - grid.x() - 300, grid.height());
    QRect bar = twipsOf(Frame3);
    bar.moveTop(h - 2 * bar.height());
    setTwips(Frame3, bar.x(), bar.y(), bar.width(), bar.height());
    const QRect pane = twipsOf(picSearch);
    if (bar.y() - pane.y() > 0) {
        const int height = bar.y() - pane.y();
        setTwips(picSearch, pane.x(), pane.y(), pane.width(), height);
        const QRect g = twipsOf(spdReport);
        setTwips(spdReport, g.x(), g.y(), g.width(), height);
        const QRect handle = twipsOf(imgSplitter);
        setTwips(imgSplitter, handle.x(), handle.y(), handle.width(), height);
    }
    setTwips(Frame3, bar.x(), bar.y(), w - bar.x() - 300, bar.height());
    const QRect buttons = twipsOf(Frame1);
    // Frame1 is placed in Frame3's coordinates: the bar's width less the buttons' width less 300,
    // so the buttons stay 300 twips from the bar's right end.
    setTwips(Frame1, w - bar.x() - 300 - buttons.width() - 300, 180, buttons.width(), buttons.height());
    lblTitle->raise();
}

void frmReport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The first show only. Later shows, such as after restoring from minimised, leave focus and window
// state alone.
void frmReport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A report opens maximised in the main window, in its first date box.
    if (!m_shown) {
        m_shown = true;
        reports::OpenAtFirstDate(this, dtpBegin);
    }
}

// Converts the handle's mouse position to twips and its buttons and modifiers to the handlers'
// codes. The event is consumed so the label does nothing more with it. All other events go on as
// usual.
bool frmReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgSplitter) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int x = PixelsToTwips(qRound(mouse->position().x()));
            const int y = PixelsToTwips(qRound(mouse->position().y()));
            const int shift = qv::ui::ShiftCode(mouse->modifiers());
            if (type == QEvent::MouseButtonPress) imgSplitter_MouseDown(qv::ui::ButtonsCode(mouse->buttons()), shift, x, y);
            else if (type == QEvent::MouseMove) imgSplitter_MouseMove(qv::ui::ButtonsCode(mouse->buttons()), shift, x, y);
            else imgSplitter_MouseUp(qv::ui::ButtonCode(mouse->button()), shift, x, y);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Merges runs of equal text in column 1 across columns 1..joinedCols. For texts A, A, B, B, B, C,
// rows 1–2 are joined from row 1 with a span of 2, rows 3–5 from row 3 with a span of 3, and C
// stays single. A run reaching the last row is joined inside the loop, because no differing row
// follows to close it.
void frmReport::MergeBillCells(clsSpread& spread, std::int32_t joinedCols) {
    const std::int32_t rows = spread.MaxRows();
    auto join = [&](std::int32_t first, std::int32_t count) {
        for (std::int32_t col = 1; col <= joinedCols; ++col) spread.SetCellSpan(col, first, 1, count);
    };
    QString last;
    std::int32_t first = 0;
    std::int32_t count = 1;
    bool inRun = false;
    for (std::int32_t row = 1; row <= rows; ++row) {
        const QString text = spread.GetText(row, 1);
        // The first row always starts a run: a run never reaches the header.
        if (row == 1 || text != last) {
            last = text;
            if (inRun) join(first, count);
            first = 0;
            count = 1;
            inRun = false;
        } else {
            if (!inRun) first = row - 1;
            ++count;
            inRun = true;
            if (row == rows) join(first, count);
        }
    }
}

// Sums column 6 alone.
void frmReport::AddTotalRow(clsSpread& spread, const ColumnSums& sums) { AddTotals(spread, sums, 6, 6); }

// Appends one row with "总计：" in column 1 and the shown text of each sum from first to last.
// Columns outside that range stay empty.
void frmReport::AddTotals(clsSpread& spread, const ColumnSums& sums, std::int32_t first, std::int32_t last) {
    const std::int32_t row = spread.MaxRows() + 1;
    spread.setMaxRows(row);
    spread.SetText(row, 1, QStringLiteral("总计："));
    for (std::int32_t col = first; col <= last; ++col) spread.SetText(row, col, sums.Of(col).toText());
}

// Form_Load runs at once so the grid and row reader exist before the window is shown or searched.
QWidget* NewReportWindow(const ReportMember& member, QWidget* parent) {
    auto* window = new frmReport(member, parent);
    window->Form_Load();
    return window;
}

} // namespace reports
