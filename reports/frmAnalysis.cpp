/*
 * Builds a period analysis window from one AnalysisMember: its source table, date column, measure
 * and categories. The members are registered with the window registry when the program starts, and
 * each factory calls Form_Load before it returns the window. cboType_Click sets m_sFieldName, and
 * cmdSearch_Click then runs the statement from GetStatSql, reads the category's dictionary for the
 * column heads and lays out the grid. FillSpread writes one row per period, and AddSumRow appends
 * the totals. The grid then feeds the row chart (bar or pie) and, for members that have one, the
 * trend chart. SetSpreadHead sets m_columnOf, m_nUnknownCol and m_nTotalCol, which FillSpread,
 * AddSumRow and Form_Resize rely on.
 */
#include "reports/frmAnalysis.h"

#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/ColumnFit.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"
#include "reports/DateRange.h"
#include "reports/MSChart.h"

#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <cmath>
#include <limits>

namespace reports {

using qv::ui::PixelsToTwips;

namespace {
// The table's font: 宋体 of this size, as LaySpd sets it.
constexpr int ListFontSize = 9;
// The most lines a category's heading wraps in.
constexpr int HeadingLines = 3;
}
using qv::ui::TwipsRect;
using qv::ui::TwipsToPixels;

namespace {

// Catches every category that has no dictionary column of its own, including a null category. 合计
// heads the last column, which holds each row's running total.
const QString Unknown = QStringLiteral("未明");
const QString Total = QStringLiteral("合计");
const QString CornerHead = QStringLiteral("日期/项目");

// Orders and parts lines alike name their make and model by ID.
const AnalysisCategory Make{"车系", "strMake", "tb_sys_make", "strMake", "", "lngMakeID"};
// Make and Model carry an ID column, so the statement counts each record under its entry's present
// name. The tb_sys_tran categories have none and group by the copied text.
const AnalysisCategory Model{"车型", "strModel", "tb_sys_Model", "strModel", "", "lngModelID"};

} // namespace

const std::vector<AnalysisMember>& AnalysisMembers() {
    // A function-local static is built on first use. RegisterMembers calls this during static
    // initialisation, when a namespace-scope vector in this file might not be constructed yet.
    static const std::vector<AnalysisMember> members{
        {"frmAnalAccept", "接车业务分析", "接车业务统计报表", "tb_Work_Main", "dtmAccept", "Count(*)", false, true, false,
         {AnalysisCategory{"维修类型", "strRepaType", "tb_sys_RepaType", "strType", "", "sys_RepaType_ID"}, Make, Model}},
        {"frmAnalRepair", "维修业务分析", "维修业务统计报表", "tb_Work_Item", "dtmFinsTime", "Count(*)", false, false, false,
         {AnalysisCategory{"故障描述", "strAbort", "tb_dict_abort", "strAbort", "", "lngAbortID"},
          AnalysisCategory{"项目类型", "strItemType", "tb_sys_itemType", "strItemType", "", "lngItemTypeID"},
          AnalysisCategory{"项目名称", "strItem", "tb_dict_item", "strItem", "", "lngItemId"}}},
        {"frmAnalPartIn", "配件入库分析", "配件入库分析报表", "View_PartInLines", "dtmBillDate", "Sum(curSum)", true, true, false,
         {AnalysisCategory{"入库类型", "strName", "tb_sys_tran", "strName", " Where intDirection=1"}, Make, Model}},
        {"frmAnalPartOut", "配件出库分析", "配件出库分析报表", "View_PartOutLines", "dtmBillDate", "Sum(curSum)", true, true, true,
         {AnalysisCategory{"出库类型", "strName", "tb_sys_tran", "strName", " Where intDirection=2"}, Make, Model}},
    };
    return members;
}

// Linear search by window name; null for an unknown name. The pointer stays valid because the
// static vector never changes.
const AnalysisMember* FindAnalysisMember(const QString& name) {
    for (const AnalysisMember& m : AnalysisMembers())
        if (name == QLatin1String(m.name)) return &m;
    return nullptr;
}

namespace {

// The registry knows each member by its window name.
struct RegisterMembers {
    // Each factory captures a pointer into the static member list, which lives as long as the
    // program. Form_Load runs inside the factory because m_clsSpread only exists after it.
    RegisterMembers() {
        for (const AnalysisMember& m : AnalysisMembers()) {
            const AnalysisMember* member = &m;
            common::RegisterWindow(QString::fromLatin1(m.name), [member](QWidget* parent) -> QWidget* {
                auto* window = new frmAnalysis(*member, parent);
                window->Form_Load();
                return window;
            });
        }
    }
};
// A namespace-scope object, so the registration runs during static initialisation, before main.
const RegisterMembers registerMembers;

// The banner at the top right, drawn rather than shipped.
QPixmap Banner(int width, int height) {
    // Fades from the window's own face colour at the left, so the banner blends into the form, to
    // a deeper blue, with a one-pixel rule along the bottom.
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient fade(0, 0, width, 0);
    fade.setColorAt(0, QColor(0xF1, 0xF0, 0xFE));
    fade.setColorAt(1, QColor(0x9E, 0xA8, 0xD8));
    p.fillRect(pixmap.rect(), fade);
    p.setPen(QColor(0x70, 0x7C, 0xB8));
    p.drawLine(0, height - 1, width, height - 1);
    return pixmap;
}

// Positions and width are in twips; every caption is 270 twips high.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(left, top, width, 270));
    return label;
}

} // namespace

// Geometry is given in twips and turned into pixels by TwipsRect; the proxies' move takes twips
// too.
frmAnalysis::frmAnalysis(const AnalysisMember& member, QWidget* parent) : QWidget(parent), m_member(member) {
    const QString name = QString::fromLatin1(member.name);
    setObjectName(name);
    // The dispatcher finds an open member by its tag.
    setProperty("Tag", name);
    setWindowTitle(QString::fromUtf8(member.caption));
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xF1, 0xF0, 0xFE));
    setPalette(face);
    resize(qv::ui::TwipsSize(11520, 7250));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(TwipsRect(330, 0, 11385, 630));
    // The pixmap is drawn at the label's pixel size, so the geometry must be set first.
    Image2->setPixmap(Banner(Image2->width(), Image2->height()));

    lblTitle = new QLabel(QString::fromUtf8(member.caption), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("楷体_GB2312"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color:#404040; background:transparent"));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setGeometry(TwipsRect(9555, 195, 1890, 285));

    Frame1 = new QGroupBox(QStringLiteral("接车日期"), this);
    Frame1->setGeometry(TwipsRect(75, 675, 3225, 1065));
    Label1 = Caption(Frame1, QStringLiteral("开始日期："), 195, 270, 1000);
    dtpBegin = new qv::ctl::DTPickerProxy(Frame1, QStringLiteral("dtpBegin"), &qv::com::StoredDefaults());
    dtpBegin->move(1200, 195, 1485, 330);
    Label2 = Caption(Frame1, QStringLiteral("结束日期："), 195, 660, 1000);
    dtpEnd = new qv::ctl::DTPickerProxy(Frame1, QStringLiteral("dtpEnd"), &qv::com::StoredDefaults());
    dtpEnd->move(1200, 600, 1485, 330);

    Label3 = Caption(this, QStringLiteral("统计类型"), 180, 1890, 1065);
    cboType = new qv::ctl::uComboBoxProxy(this, QStringLiteral("cboType"), &qv::com::StoredDefaults());
    cboType->move(1260, 1845, 2025, 300);
    qv::ui::Connect(cboType, &qv::ctl::uComboBoxProxy::Click, this, &frmAnalysis::cboType_Click);

    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(TwipsRect(75, 2205, 3225, 495));
    // The tags are what cmdSearch_Click copies into m_sDatePart, and GetStatSql and FillSpread
    // compare against these exact spellings. A tag changed here falls through to the year-only
    // grouping and the day label.
    const char* periods[] = {"年", "季", "月", "周", "日"};
    const char* tags[] = {"Year", "Quarter", "Month", "Week", "Day"};
    const int lefts[] = {90, 723, 1356, 1989, 2625};
    for (int i = 0; i < 5; ++i) {
        optDatePart[i] = new qv::ctl::XPOptionProxy(Frame2, QStringLiteral("optDatePart(%1)").arg(i),
                                                    &qv::com::StoredDefaults());
        optDatePart[i]->setCaption(QString::fromUtf8(periods[i]));
        optDatePart[i]->setTag(QString::fromLatin1(tags[i]));
        optDatePart[i]->move(lefts[i], 210, 500, 225);
    }
    // Month is the period chosen when the window opens.
    optDatePart[2]->setValue(true);

    Frame4 = new QGroupBox(this);
    Frame4->setGeometry(TwipsRect(75, 2685, 3225, 555));
    const char* kinds[] = {"柱型图", "饼型图", "线型走势图"};
    // Only a member with trendChart gets the third option and MSChart1. Otherwise optReportType
    // has two entries and MSChart1 stays null, which optReportType_Click and Form_Resize check.
    const int kindCount = member.trendChart ? 3 : 2;
    for (int i = 0; i < kindCount; ++i) {
        auto* option = new qv::ctl::XPOptionProxy(Frame4, QStringLiteral("optReportType(%1)").arg(i),
                                                  &qv::com::StoredDefaults());
        option->setCaption(QString::fromUtf8(kinds[i]));
        option->move(90 + 900 * i, 225, i == 2 ? 1215 : 795, 225);
        qv::ui::Connect(option, &qv::ctl::XPOptionProxy::Click, this, [this, i] { optReportType_Click(i); });
        optReportType.push_back(option);
    }
    optReportType[0]->setValue(true);

    fpList = new vaSpread(this);
    fpList->setObjectName(QStringLiteral("fpList"));
    fpList->setGeometry(TwipsRect(3330, 750, 8085, 2475));

    // Stays hidden until the first search that fills the grid.
    mscRecieve = new MSChart(this);
    mscRecieve->setObjectName(QStringLiteral("mscRecieve"));
    mscRecieve->setGeometry(TwipsRect(75, 3270, 11355, 3195));
    mscRecieve->hide();
    if (member.trendChart) {
        MSChart1 = new MSChart(this);
        MSChart1->setObjectName(QStringLiteral("MSChart1"));
        // Both charts occupy the same rectangle; the code shows one and hides the other.
        MSChart1->setGeometry(mscRecieve->geometry());
        MSChart1->setChartType(MSChart::Line2d);
        MSChart1->hide();
    }

    Frame3 = new QFrame(this);
    Frame3->setFrameShape(QFrame::Box);
    Frame3->setFrameShadow(QFrame::Sunken);
    Frame3->setGeometry(TwipsRect(45, 6495, 11400, 630));
    Frame5 = new QFrame(Frame3);
    Frame5->setGeometry(TwipsRect(7695, 180, 3405, 330));
    auto button = [this](const QString& objectName, const QString& caption, int left) {
        auto* b = new qv::ctl::vkPressProxy(Frame5, objectName, &qv::com::StoredDefaults());
        b->setCaption(caption);
        b->setBackColor(0xF4FAFA);
        b->move(left, 0, 1110, 330);
        return b;
    };
    cmdSearch = button(QStringLiteral("cmdSearch"), QStringLiteral("查询(&Q)"), 15);
    cmdPreview = button(QStringLiteral("cmdPreview"), QStringLiteral("打印(&P)"), 1155);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("关闭(&C)"), 2295);
    qv::ui::Connect(cmdSearch, &qv::ctl::vkPressProxy::Click, this, &frmAnalysis::cmdSearch_Click);
    qv::ui::Connect(cmdPreview, &qv::ctl::vkPressProxy::Click, this, &frmAnalysis::cmdPreview_Click);
    qv::ui::Connect(cmdClose, &qv::ctl::vkPressProxy::Click, this, &frmAnalysis::cmdClose_Click);
    // The title overlaps the banner and must stay above it; Form_Resize raises it again after
    // moving both.
    lblTitle->raise();
}

frmAnalysis::~frmAnalysis() = default;

// Must run before anything that touches m_clsSpread, which is created here rather than in the
// constructor.
void frmAnalysis::Form_Load() {
    const QDate today = modMiniTools::Today();
    dtpBegin->setValue(today);
    dtpEnd->setValue(today);

    for (const AnalysisCategory& category : m_member.categories) cboType->AddItem(QString::fromUtf8(category.caption));
    // Whether a category counts as chosen depends on cboType_Click, which sets m_sFieldName. While
    // it is empty, the search refuses to run.
    cboType->setListIndex(0);

    m_clsSpread = new clsSpread(this);
    m_clsSpread->Attach(fpList);
    m_clsSpread->LaySpd(0, ListFontSize, false);
    m_clsSpread->setOperateMode(1);
    // The grid starts with no data rows; the head is laid only when a search returns data.
    m_clsSpread->setMaxRows(0);
    qv::ui::Connect(m_clsSpread, &clsSpread::Click, this, &frmAnalysis::m_clsSpread_Click);
    // The row chart follows the current row, moved by the keys as by a click.
    qv::ui::Connect(m_clsSpread, &clsSpread::EnterRow, this, [this](int row) { ShowHoriReport(row); });

    // Needs the filled combo because the header names the current category. cmdSearch_Click calls
    // it again after each search so the printout names the category actually shown.
    SetPrintHeader();
    m_clsSpread->SetPageOrientation(2);
    m_clsSpread->SetPageMargin(2, 2, 2, 2);
    m_clsSpread->SetPageFooter(QStringLiteral("报表打印日期：") + today.toString(QStringLiteral("yyyy-MM-dd")),
                               QStringLiteral("打印人：") + gstrUserName, QStringLiteral("Page"), QStringLiteral("宋体"),
                               9.75f, false);
}

// Title in 黑体 14.25, with the category on the left of the second line; the text uses the combo's
// caption at the time of the call.
void frmAnalysis::SetPrintHeader() {
    m_clsSpread->SetPageHeader(QString::fromUtf8(m_member.printTitle), QString(), QString(), QStringLiteral("黑体"),
                               14.25f, QString(), QStringLiteral("统计类型： ") + cboType->Text(), QString(),
                               QStringLiteral("宋体"), 9.75f);
    // The category line ends where the table's top rule begins: an empty
    // line of a small size keeps it off the rule.
    fpList->setPrintHeader(fpList->PrintHeader() + QStringLiteral("/fz\"5\"/n"));
}

// An index outside the list, such as -1 when nothing is picked, leaves m_sFieldName empty, and
// cmdSearch_Click then shows its prompt instead of querying.
void frmAnalysis::cboType_Click() {
    m_sFieldName.clear();
    const int index = cboType->ListIndex();
    if (index >= 0 && index < int(m_member.categories.size()))
        m_sFieldName = QString::fromLatin1(m_member.categories[index].column);
}

// Static, so the same statement can be built outside a window. For Month on dtmAccept it selects
// the category, DatePart('yyyy',dtmAccept) as TimeYear, DatePart('m',dtmAccept) as TimeMonth and
// the measure as SumCount. It groups by the category, then year, then month, and orders by year,
// then month. Year, or any unknown tag, groups by the year alone.
frmAnalysis::StatStatement frmAnalysis::GetStatSql(const AnalysisMember& member, const QString& fieldName,
                                                   const QString& datePart, const QString& beginDate,
                                                   const QString& endDate) {
    const QString date = QString::fromLatin1(member.dateColumn);
    auto part = [&date](const char* interval) {
        return QStringLiteral("DatePart('%1',%2)").arg(QLatin1String(interval), date);
    };
    // The selected period pieces and the grouping, by the period.
    QString selected;
    // Starts with a comma because it follows the category in the group by; mid(1) drops that comma
    // for the order by. The order by year then period is what lets FillSpread gather one period's
    // rows into one grid row.
    QString grouping = QStringLiteral(",") + part("yyyy");
    if (datePart == QLatin1String("Quarter")) {
        selected = QStringLiteral(",") + part("q") + QStringLiteral(" as TimeQuarter");
        grouping += QStringLiteral(",") + part("q");
    } else if (datePart == QLatin1String("Month")) {
        selected = QStringLiteral(",") + part("m") + QStringLiteral(" as TimeMonth");
        grouping += QStringLiteral(",") + part("m");
    } else if (datePart == QLatin1String("Week")) {
        selected = QStringLiteral(",") + part("ww") + QStringLiteral(" as TimeWeek");
        grouping += QStringLiteral(",") + part("ww");
    } else if (datePart == QLatin1String("Day")) {
        // Day still groups by year, so the same day in two years stays two groups. Its label shows
        // only month and day, which the 30-day limit in cmdSearch_Click keeps from meeting twice.
        selected = QStringLiteral(",") + part("m") + QStringLiteral(" as TimeMonth,") + part("d") +
                   QStringLiteral(" as TimeDay");
        grouping += QStringLiteral(",") + part("m") + QStringLiteral(",") + part("d");
    }
    // The category as counted: the entry's present name by its ID.
    QString category = fieldName;
    // The same expression is used in both select and group by, so records whose IDs now name the
    // same entry count together. coalesce falls back to the copied text when the ID finds no
    // entry. With no break, the last category matching fieldName decides.
    for (const AnalysisCategory& c : member.categories)
        if (fieldName == QLatin1String(c.column) && c.idColumn)
            category = QStringLiteral("coalesce((Select e.%1 From %2 e Where e.ID = %3), %4)")
                           .arg(QLatin1String(c.dictField), QLatin1String(c.dictTable), QLatin1String(c.idColumn), fieldName);
    StatStatement st;
    st.sql = QStringLiteral("Select  ") + category + QStringLiteral(",") + part("yyyy") +
             QStringLiteral(" as TimeYear") + selected + QStringLiteral(",") + QLatin1String(member.measure) +
             QStringLiteral(" as SumCount From ") + QLatin1String(member.source) + QStringLiteral(" where ") + date +
             QStringLiteral(" BETWEEN ? and ? group by ") + category + grouping + QStringLiteral(" order by ") +
             grouping.mid(1);
    // The range covers the whole end day: 2024-12-01 becomes 2024-12-01 23:59:59.
    st.params = {qv::Variant(beginDate + QStringLiteral(" 00:00:00")), qv::Variant(endDate + QStringLiteral(" 23:59:59"))};
    return st;
}

// A zero row total becomes 1 so the division is defined; ShowHoriReport does the same before
// passing the total.
QString frmAnalysis::ChartColumnLabel(const QString& header, double value, double rowTotal) {
    const qv::Currency v = qv::Currency::fromDouble(value);
    qv::Currency total = qv::Currency::fromDouble(rowTotal);
    if (total.isZero()) total = qv::Currency::fromInt(1);
    // The share in hundredths of a per cent, v × 10000 ÷ T, rounded half
    // to even in whole numbers: exact, where a double would put 0.125 on
    // either side of the half.
    QString share;
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10000;
    // Multiplying by 10000 past this bound would overflow int64. Larger values take the double
    // path, where nearbyint rounds half to even in the default rounding mode.
    if (std::llabs(v.raw()) <= limit) {
        const std::int64_t num = v.raw() * 10000;
        const std::int64_t den = total.raw();
        // Integer division truncates toward zero, so rounding moves q away from zero on the
        // quotient's sign. Example: 3 of 20000 gives 30000 ÷ 20000 = 1 with a half remainder; 1 is
        // odd, so q becomes 2, that is 0.02 per cent. Likewise 1 of 20000 gives 0 with a half
        // remainder and stays 0.
        std::int64_t q = num / den;
        const std::int64_t r = num % den;
        const std::int64_t twice = std::llabs(r) * 2;
        const std::int64_t absDen = std::llabs(den);
        const bool negative = (num < 0) != (den < 0);
        if (twice > absDen || (twice == absDen && q % 2 != 0)) q += negative ? -1 : 1;
        // q counts hundredths of a per cent; q × 100 is the raw value the code passes to stand for
        // q ÷ 100 per cent.
        share = qv::Currency::fromRaw(q * 100).toText();
    } else {
        share = qv::Currency::fromDouble(std::nearbyint(value / rowTotal * 10000) / 100).toText();
    }
    // The value in its shortest form, an amount too (奔驰共193479, 保养共122.2).
    return header + QStringLiteral("共") + v.toText() + QStringLiteral(" 占") + share
           + QStringLiteral("%");
}

// Forward-only and read-only: FillSpread reads it once, from start to end.
qv::ComPtr<qdb::Recordset> frmAnalysis::GetStatData(const QString& fieldName, const QString& datePart,
                                                     const QString& beginDate, const QString& endDate) {
    const StatStatement st = GetStatSql(m_member, fieldName, datePart, beginDate, endDate);
    return records::Db().CreaRS(st.sql, vkStore::WwForwardReadOnly, st.params);
}

// Returns nullopt when m_sFieldName matches no category or the dictionary query fails;
// cmdSearch_Click then leaves the grid unchanged. The heads are the corner, the distinct entries
// in read order, 未明, then 合计.
std::optional<QStringList> frmAnalysis::ReadColumnHeads() {
    const AnalysisCategory* category = nullptr;
    for (const AnalysisCategory& c : m_member.categories)
        if (m_sFieldName == QLatin1String(c.column)) category = &c;
    if (!category) return std::nullopt;
    const auto rs = records::Db().CreaRS(QStringLiteral("Select ") + QLatin1String(category->dictField) +
                                             QStringLiteral(" From ") + QLatin1String(category->dictTable) +
                                             QLatin1String(category->dictFilter),
                                         vkStore::WwForwardReadOnly);
    if (!rs) return std::nullopt;
    // A list, not a joined text: an entry holding ";" stays one column,
    // and an entry listed twice gets one column.
    QStringList heads{CornerHead};
    QSet<QString> seen;
    for (; !rs->Eof(); rs->MoveNext()) {
        // A null entry reads as empty text and, like any repeat, takes a column only once.
        const QString entry = rs->Value(0).toTextOrEmpty();
        if (seen.contains(entry)) continue;
        seen.insert(entry);
        heads << entry;
    }
    heads << Unknown << Total;
    return heads;
}

// Column 1 holds the period label, columns 2 to n-2 the entries, n-1 未明 and n 合计. For entries A
// and B, n is 5: A→2, B→3, 未明 4, 合计 5.
void frmAnalysis::SetSpreadHead(const QStringList& heads) {
    const int n = int(heads.size());
    m_clsSpread->setMaxCols(n);
    m_columnOf.clear();
    for (int i = 1; i <= n; ++i) {
        m_clsSpread->SetText(0, i, heads[i - 1]);
        // Only the dictionary's columns take a category by name: one called
        // 合计 or 未明 counts under 未明 like any unknown one.
        if (i >= 2 && i <= n - 2) m_columnOf.insert(heads[i - 1], i);
    }
    // FillSpread and AddSumRow depend on these two indexes and on m_columnOf, so the head must be
    // laid before the rows.
    m_nUnknownCol = n - 1;
    m_nTotalCol = n;
    m_clsSpread->SetColWidth(1, vaSpread::TwipsToColWidth(1000));
    for (int i = 2; i < n; ++i) m_clsSpread->SetColWidth(i, vaSpread::TwipsToColWidth(1500));
    m_clsSpread->SetColWidth(n, vaSpread::TwipsToColWidth(2200));
    for (int i = 1; i <= n; ++i) m_clsSpread->SetCellType(-1, i, 5);
    // Counts and sums stand digit under digit, on screen and on paper.
    for (int i = 2; i <= n; ++i) m_clsSpread->SetHAlign(-1, i, grid::HAlignRight);
}

QString frmAnalysis::CellText(qv::Currency value) const {
    return m_member.amounts ? qv::FormatMoney(value) : value.toText();
}

// Relies on the statement's order by: consecutive records with the same period label go into one
// grid row. If a period's records were not adjacent, it would get a second row.
void frmAnalysis::FillSpread(qdb::Recordset& rs) {
    m_clsSpread->ClearData(true, 0, 0, 0, 0, false);
    m_clsSpread->setMaxRows(0);
    const int n = m_nTotalCol;
    const int year = rs.FieldIndex(QStringLiteral("TimeYear"));
    const int quarter = rs.FieldIndex(QStringLiteral("TimeQuarter"));
    const int month = rs.FieldIndex(QStringLiteral("TimeMonth"));
    const int week = rs.FieldIndex(QStringLiteral("TimeWeek"));
    const int day = rs.FieldIndex(QStringLiteral("TimeDay"));
    const int sum = rs.FieldIndex(QStringLiteral("SumCount"));
    auto number = [&rs](int field) { return rs.Value(field).toTextOrEmpty(); };

    QString previous;
    int row = 0;
    qv::Currency unknown;
    qv::Currency total;
    // The set is rewound only when there is a record to rewind to.
    if (!rs.Eof()) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        QString label;
        if (m_sDatePart == QLatin1String("Year")) label = number(year) + QStringLiteral("年");
        else if (m_sDatePart == QLatin1String("Quarter"))
            label = number(year) + QStringLiteral("年第") + number(quarter) + QStringLiteral("季");
        else if (m_sDatePart == QLatin1String("Month"))
            label = number(year) + QStringLiteral("年") + number(month) + QStringLiteral("月");
        else if (m_sDatePart == QLatin1String("Week"))
            label = number(year) + QStringLiteral("年第") + number(week) + QStringLiteral("周");
        else label = number(month) + QStringLiteral("月") + number(day) + QStringLiteral("日");

        // A new period writes zero into every figure column so the sums and charts read 0 rather
        // than empty, and resets 未明 and 合计 for the row. Labels are compared trimmed.
        if (row == 0 || label.trimmed() != previous.trimmed()) {
            m_clsSpread->AddRow(false);
            row = m_clsSpread->MaxRows();
            m_clsSpread->SetText(row, 1, label);
            for (int col = 2; col <= n; ++col) m_clsSpread->SetText(row, col, CellText(qv::Currency()));
            unknown = total = qv::Currency();
        }
        // An empty sum (no amounts in the group) counts 0.
        const qv::Variant measure = rs.Value(sum);
        qv::Currency value = measure.isNull() || measure.isEmpty() ? qv::Currency() : measure.toCurrency();
        // An amount counts as its cell shows it, so 未明 and 合计 are the sums of the cells beside them.
        if (m_member.amounts) value = value.rounded(2, qv::Currency::Rounding::HalfAwayFromZero);
        const qv::Variant category = rs.Value(0);
        // A category that is null, or whose text matches no dictionary column, is added into 未明.
        // For example, in one month A 5, null 2 and X 1 give A 5, 未明 3 and 合计 8.
        const auto column = category.isNull() ? m_columnOf.cend() : m_columnOf.constFind(category.toText());
        if (column != m_columnOf.cend()) {
            // The cell is set rather than added to, because the group by yields at most one record
            // per category name per period.
            m_clsSpread->SetText(row, *column, CellText(value));
        } else {
            unknown += value;
            m_clsSpread->SetText(row, m_nUnknownCol, CellText(unknown));
        }
        total += value;
        // The total is rewritten after each record, so it always holds the running sum of the row.
        m_clsSpread->SetText(row, m_nTotalCol, CellText(total));
        previous = label;
    }
}

// The label reads 金额合计 for amounts and 数量合计 for counts. Each figure column is summed over rows 1
// to last, the rows FillSpread wrote. ShowTrendReport leaves this last row out.
void frmAnalysis::AddSumRow() {
    const int last = m_clsSpread->MaxRows();
    m_clsSpread->AddRow(false);
    const int row = last + 1;
    m_clsSpread->SetText(row, 1, m_member.amounts ? QStringLiteral("金额合计") : QStringLiteral("数量合计"));
    for (int col = 2; col <= m_nTotalCol; ++col) m_clsSpread->SetText(row, col, CellText(m_clsSpread->GetSumByCol(col, 1, last)));
}

void frmAnalysis::cmdSearch_Click() {
    if (m_sFieldName.isEmpty()) {
        modCommon::ShowMessage(QStringLiteral("请选择查询条件。"), 64, QStringLiteral("提示"));
        return;
    }
    // Only the first ten characters are parsed; a date that fails to parse becomes empty text.
    const QString begin = QDate::fromString(dtpBegin->Value().left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy-MM-dd"));
    const QString end = QDate::fromString(dtpEnd->Value().left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyy-MM-dd"));
    // For example, 2024-11-01 to 2024-12-01 is 30 days and is allowed for Day; one more day is
    // refused.
    const qint64 days = QDate::fromString(begin, QStringLiteral("yyyy-MM-dd")).daysTo(QDate::fromString(end, QStringLiteral("yyyy-MM-dd")));
    if (RangeRefused(begin, end)) return;
    // The first checked option wins. With none checked, m_sDatePart keeps the previous search's
    // value.
    for (qv::ctl::XPOptionProxy* option : optDatePart) {
        if (option->Value()) {
            m_sDatePart = option->tag();
            break;
        }
    }
    if (m_sDatePart == QLatin1String("Day") && days > 30) {
        modCommon::ShowMessage(
            QStringLiteral("当查询报表以日为时间段时，所选择日期范围不能超过三十天，请重新选择日期范围。"), 48,
            QStringLiteral("错误"));
        dtpBegin->SetFocus();
        return;
    }

    modMiniTools::BeginWait();
    qv::ComPtr<qdb::Recordset> rs;
    std::optional<QStringList> heads;
    // The dictionary is read only when the query returned a record. Any exception ends the wait
    // cursor before the message; plainQueryError picks the plain box over ShowMessage.
    try {
        rs = GetStatData(m_sFieldName, m_sDatePart, begin, end);
        if (rs && !rs->Eof()) heads = ReadColumnHeads();
    } catch (...) {
        const QString description = records::CurrentError().description;
        modMiniTools::EndWait();
        if (m_member.plainQueryError)
            records::ShowPlainMessage(QStringLiteral("数据查询函数出错，原因：。") + description);
        else
            modCommon::ShowMessage(QStringLiteral("数据查询函数出错。") + description, 16);
        return;
    }
    // A statement the database refused has been reported by the database
    // object already: nothing changes.
    if (!rs) {
        modMiniTools::EndWait();
        return;
    }
    if (rs->Eof()) {
        modMiniTools::EndWait();
        modCommon::ShowMessage(QStringLiteral("无查询结果。"), 64, QStringLiteral("提示"));
        return;
    }
    // The category matched no dictionary entry list or its query failed; the grid keeps its
    // earlier contents.
    if (!heads) {
        modMiniTools::EndWait();
        return;
    }

    // The bar chart is shown again because a search always ends on the bar view, matching
    // optReportType[0].
    mscRecieve->show();
    if (MSChart1) MSChart1->hide();
    // Redraw stays off while every cell is written. The head comes first because FillSpread uses
    // its indexes; FitColumns runs last so it measures the final texts, the sum row included.
    fpList->setReDraw(false);
    SetSpreadHead(*heads);
    FillSpread(*rs.get());
    AddSumRow();
    FitColumns();
    fpList->setReDraw(true);
    optReportType[0]->setValue(true);
    modMiniTools::EndWait();
    mscRecieve->setChartType(MSChart::Bar2d);
    // Row 1 is the first period, so the row chart shows data as soon as the search ends.
    ShowHoriReport(1);
    SetPrintHeader();
}

void frmAnalysis::FitColumns() {
    // Every period, figure, 未明 and 合计 seen in the grid as it stands: the
    // categories' headings wrap, or show their start, where many share it.
    grid::FitColumnsToGrid(*fpList, HeadingLines);
}

// Row 0 (the heads) and below is ignored. The chart takes columns 2 to n-1, the entries and 未明,
// not 合计, as one series named after the category. Each label carries the value and its share of
// the row's 合计.
void frmAnalysis::ShowHoriReport(int intRow) {
    if (intRow <= 0) return;
    const int n = m_clsSpread->MaxCols();
    QStringList labels;
    QList<double> values;
    double total = m_clsSpread->GetDouble(intRow, n);
    if (total == 0) total = 1;
    for (int j = 1; j <= n - 2; ++j) {
        const double v = m_clsSpread->GetDouble(intRow, j + 1);
        labels << ChartColumnLabel(m_clsSpread->GetText(0, j + 1), v, total);
        values << v;
    }
    mscRecieve->setData({cboType->Text()}, labels, {values});
    mscRecieve->setShowLegend(true);
}

// Covers every data row except the sum row added last, and columns 2 to the last, 合计 included.
// m_nTotalCol is 0 until a head is laid, which gives an empty chart.
void frmAnalysis::ShowTrendReport() {
    // Before the first search there is no analysis to draw.
    const int rows = m_nTotalCol > 0 ? std::max(0, m_clsSpread->MaxRows() - 1) : 0;
    const int cols = m_nTotalCol > 0 ? std::max(0, m_clsSpread->MaxCols() - 1) : 0;
    QStringList rowLabels;
    QStringList columnLabels;
    QList<QList<double>> values;
    for (int j = 1; j <= cols; ++j) columnLabels << m_clsSpread->GetText(0, j + 1);
    for (int i = 1; i <= rows; ++i) {
        rowLabels << m_clsSpread->GetText(i, 1);
        QList<double> line;
        for (int j = 1; j <= cols; ++j) line << m_clsSpread->GetDouble(i, j + 1);
        values << line;
    }
    MSChart1->setData(rowLabels, columnLabels, values);
}

// Bar and pie share mscRecieve; only the trend uses MSChart1. A member without MSChart1 ignores
// index 2.
void frmAnalysis::optReportType_Click(int index) {
    switch (index) {
    case 0:
        mscRecieve->show();
        if (MSChart1) MSChart1->hide();
        mscRecieve->setChartType(MSChart::Bar2d);
        break;
    case 1:
        mscRecieve->setShowLegend(true);
        if (MSChart1) MSChart1->setShowLegend(true);
        mscRecieve->show();
        if (MSChart1) MSChart1->hide();
        mscRecieve->setChartType(MSChart::Pie2d);
        break;
    case 2:
        if (!MSChart1) return;
        mscRecieve->hide();
        MSChart1->show();
        MSChart1->setChartType(MSChart::Line2d);
        // The trend names its lines whichever chart was shown before it.
        MSChart1->setShowLegend(true);
        ShowTrendReport();
        break;
    default: break;
    }
}

// The column is not used; the row picks the chart's data, and ShowHoriReport ignores a click on
// the heads.
void frmAnalysis::m_clsSpread_Click(int, int row) { ShowHoriReport(row); }

void frmAnalysis::cmdPreview_Click() {
    // The paper setting reports its own failures; without a printer nothing opens.
    if (modAPI::SetPrinterPaper(m_clsSpread->PrintJob(), 2, modCommon::GetPaperIndex(1)) == -2) return;
    m_clsSpread->spdMain()->setPrintRowsWhole(true);
    // Its columns share the page by what their texts need, as a bill's do:
    // a maker or a month stays on one line while a long name wraps.
    m_clsSpread->spdMain()->setPrintWidthsByNeed(true);
    frmSpdPreview preview(this);
    preview.setClsspdToPreview(m_clsSpread);
    preview.exec();
}

void frmAnalysis::cmdClose_Click() {
    // Closes the hosting MDI sub-window when there is one, otherwise the widget itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmAnalysis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmAnalysis::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A child of the main window opens maximised.
    if (m_maximised) return;
    m_maximised = true;
    reports::OpenAtFirstDate(this, dtpBegin);
}

void frmAnalysis::Form_Resize() {
    // Skips any resize that arrives before the constructor has created lblTitle. The method works
    // in twips and converts back to pixels for each move.
    if (!lblTitle) return;
    const int w = PixelsToTwips(width());
    const int h = PixelsToTwips(height());
    auto twips = [](int pixels) { return PixelsToTwips(pixels); };
    lblTitle->move(TwipsToPixels(w - 2 * twips(lblTitle->width())), TwipsToPixels(225));
    Image2->move(TwipsToPixels(w - twips(Image2->width())), Image2->y());

    // The grid stretches to 300 twips short of the right edge. Columns are re-fitted only when the
    // width really changes and a head has been laid.
    const int gridWidth = w - twips(fpList->x()) - 300;
    if (gridWidth > 0 && TwipsToPixels(gridWidth) != fpList->width()) {
        fpList->resize(TwipsToPixels(gridWidth), fpList->height());
        if (m_nTotalCol > 0) FitColumns();
    }
    const int chartWidth = w - twips(mscRecieve->x()) - 300;
    // The button bar sits twice its own height above the bottom. The charts fill the space from
    // their top down to it and keep their old size in any dimension that would not be positive.
    const int frame3Top = h - 2 * twips(Frame3->height());
    const int chartHeight = frame3Top - twips(mscRecieve->y());
    for (MSChart* chart : {mscRecieve, MSChart1}) {
        if (!chart) continue;
        if (chartWidth > 0) chart->resize(TwipsToPixels(chartWidth), chart->height());
        if (chartHeight > 0) chart->resize(chart->width(), TwipsToPixels(chartHeight));
    }
    Frame3->setGeometry(Frame3->x(), TwipsToPixels(frame3Top), TwipsToPixels(w - twips(Frame3->x()) - 300),
                        Frame3->height());
    // Keeps the button frame right-aligned inside the bar, 300 twips from its right edge.
    Frame5->move(TwipsToPixels(twips(Frame3->width()) - twips(Frame5->width()) - 300), TwipsToPixels(180));
    lblTitle->raise();
}

} // namespace reports
