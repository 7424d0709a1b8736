#include "workshop/frmPrtAssi.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/modGlobals.h"
#include "workshop/PrinterSheetSurface.h"

#include <algorithm>
#include <array>
#include <vector>

namespace workshop {

using qv::ui::TwipsRect;

namespace {

constexpr int TickCol = 4;

qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int top) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(4560, top, 1200, 390);
    return button;
}

int LineY(int line) { return frmPrtAssi::LineTwips * line; }

// The table's rules: the top rule of a row across the table, the cells'
// vertical rules down to the next line.
constexpr int TableLeft = 600;
constexpr int TableRight = 9300;
constexpr std::array<int, 7> VehicleRules{600, 1410, 2430, 3150, 5610, 7400, 9300};
constexpr std::array<int, 7> ItemRules{600, 1020, 1920, 5610, 6510, 8400, 9300};

void RowRules(SheetSurface& s, int line, const std::array<int, 7>& rules, int lines = 1) {
    s.Line(TableLeft, LineY(line), TableRight, LineY(line));
    for (int x : rules) s.Line(x, LineY(line), x, LineY(line + lines));
}

void Text(SheetSurface& s, int x, int y, const QString& text) {
    s.SetPosition(x, y);
    s.Print(text);
}

// A value in its field, which ends `end` twips from the left, off the next
// caption or the table's rule.
int FieldWidth(int x, int end) { return end - 60 - x; }
void Field(SheetSurface& s, int x, int end, int y, const QString& text) {
    s.SetPosition(x, y);
    s.PrintWithin(text, FieldWidth(x, end));
}

struct FieldText {
    int x, end;
    QString text;
};

// The lines beyond its first that a line of fields takes: a value wrapped
// in its field pushes what follows down by whole lines, keeping `clear`
// twips off the next line's texts or the rule below.
int GrownLines(SheetSurface& s, const std::vector<FieldText>& fields, int clear) {
    int tallest = 0;
    for (const FieldText& f : fields) tallest = std::max(tallest, s.HeightWithin(f.text, FieldWidth(f.x, f.end)));
    // One line of the font, as every line of the sheet holds it.
    if (tallest <= s.HeightWithin(QStringLiteral("0"), TableRight)) return 0;
    return std::max(0, (tallest + clear + frmPrtAssi::LineTwips - 1) / frmPrtAssi::LineTwips - 1);
}

// A header line's caption and the field of its value beside it.
struct HeaderField {
    int captionX;
    const char* caption;
    int x, end;
    const char* column;
};
const HeaderField HeaderLines[2][3] = {
    {{600, "检修人：", 1500, 2700, "strWkrName"},
     {2700, "维修类型：", 3600, 6300, "strRepaType"},
     {6300, "接待员：", 7200, TableRight + 60, "strAccepter"}},
    {{600, "委托书号：", 1500, 2700, "strWorkNumb"},
     {2700, "客户名称：", 3600, 6300, "strCustom"},
     {6300, "进厂日期：", 7200, TableRight + 60, "dtmAccept"}},
};

// Texts written 60 twips below a row's top rule keep as far off its bottom one.
constexpr int RowClear = 120;
// A header line's texts keep 60 twips off the next line's.
constexpr int LineClear = 60;

} // namespace

frmPrtAssi::frmPrtAssi(QWidget* parent) : TitleStripDialog(parent) {
    setObjectName(QStringLiteral("frmPrtAssi"));
    setSizeTwips(6000, 4800);

    spdWorker = new vaSpread(this);
    spdWorker->setObjectName(QStringLiteral("spdWorker"));
    spdWorker->setGeometry(TwipsRect(180, 525, 4200, 4095));
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(spdWorker);
    // The 打印 ticks in view beside a vertical scroll bar, without scrolling
    // across: no row numbers, and a name column of a long worker's name.
    LayColumns(*m_cSpread, {
                               {QStringLiteral("ID"), 0},
                               {QStringLiteral("工人代码"), 10},
                               {QStringLiteral("工人名称"), 12},
                               {QStringLiteral("打印"), 6, grid::CellTypeCheckBox},
                           });
    m_cSpread->SetRowHeader(false);
    m_cSpread->setMaxRows(1);
    m_cSpread->HideCol(1);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::Click, this, &frmPrtAssi::spdWorker_Click);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, &frmPrtAssi::spdWorker_DblClick);

    cmdSelectAll = Button(this, QStringLiteral("cmdSelectAll"), QStringLiteral("全选"), 600);
    cmdSelectDiff = Button(this, QStringLiteral("cmdSelectDiff"), QStringLiteral("反选"), 1080);
    cmdPrintAll = Button(this, QStringLiteral("cmdPrintAll"), QStringLiteral("打印全部"), 1800);
    cmdPrintSelect = Button(this, QStringLiteral("cmdPrintSelect"), QStringLiteral("选择打印"), 2280);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("关闭(&C)"), 4230);
    qv::ui::Connect(cmdSelectAll, &qv::ctl::vkPressProxy::Click, this, &frmPrtAssi::cmdSelectAll_Click);
    qv::ui::Connect(cmdSelectDiff, &qv::ctl::vkPressProxy::Click, this, &frmPrtAssi::cmdSelectDiff_Click);
    qv::ui::Connect(cmdPrintAll, &qv::ctl::vkPressProxy::Click, this, &frmPrtAssi::cmdPrintAll_Click);
    qv::ui::Connect(cmdPrintSelect, &qv::ctl::vkPressProxy::Click, this, &frmPrtAssi::cmdPrintSelect_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &QDialog::reject);

    modCommon::SetFormCaption(this, QStringLiteral("打印选定"));
}

frmPrtAssi::~frmPrtAssi() = default;

void frmPrtAssi::setWorkNumb(const QString& value) {
    m_workNumb = value;
    LoadWorkers();
}

void frmPrtAssi::LoadWorkers() {
    clsSpread& s = *m_cSpread;
    s.LaySpd(0, 9, false);
    s.LockAll();
    s.ClearData(true, 1, 1, 0, 0, false);
    s.setMaxRows(0);
    const auto rs = records::Db().CreaRS(
        QStringLiteral("select distinct dict_worker_ID,strWkrName,strWkrCode from View_assiForm where strWorkNumb=?"),
        0, {qv::Variant(m_workNumb)});
    if (!rs) return;   // the database object has shown why; the list stays empty
    for (int i = 1; !rs->Eof(); ++i, rs->MoveNext()) {
        s.AddRow(false);
        s.SetText(i, 1, rs->Value(QStringLiteral("dict_worker_ID")).toTextOrEmpty());
        s.SetText(i, 2, rs->Value(QStringLiteral("strWkrCode")).toTextOrEmpty());
        s.SetText(i, 3, rs->Value(QStringLiteral("strWkrName")).toTextOrEmpty());
        s.SetText(i, TickCol, QStringLiteral("0"));
    }
}

bool frmPrtAssi::Ticked(int row) { return m_cSpread->GetText(row, TickCol) == QLatin1String("1"); }

void frmPrtAssi::SetTicked(int row, bool ticked) {
    m_cSpread->SetText(row, TickCol, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmPrtAssi::cmdSelectAll_Click() {
    for (int row = 1; row <= m_cSpread->MaxRows(); ++row) SetTicked(row, true);
}

void frmPrtAssi::cmdSelectDiff_Click() {
    for (int row = 1; row <= m_cSpread->MaxRows(); ++row) SetTicked(row, !Ticked(row));
}

void frmPrtAssi::cmdPrintAll_Click() {
    cmdSelectAll_Click();
    cmdPrintSelect_Click();
}

void frmPrtAssi::cmdPrintSelect_Click() {
    bool any = false;
    for (int row = 1; row <= m_cSpread->MaxRows() && !any; ++row) any = Ticked(row);
    if (!any) {
        modCommon::ShowMessage(QStringLiteral("您还没有选择需要打印派工单的工人!"), 64, QStringLiteral("提示"));
        return;
    }
    PrinterSheetSurface surface(m_printJob);
    PrintSheets(surface);
    accept();
}

void frmPrtAssi::spdWorker_Click(int col, int row) {
    if (row > 0 && col == TickCol) SetTicked(row, !Ticked(row));
}

void frmPrtAssi::spdWorker_DblClick(int, int row) {
    if (row > 0) SetTicked(row, !Ticked(row));
}

bool frmPrtAssi::PrintSheets(SheetSurface& surface) {
    try {
        // Lines of 300 twips down the job's printable area: what a page holds.
        const int pageLines = surface.PageHeight() / LineTwips;
        int counter = 1;
        bool first = true;
        for (int row = 1; row <= m_cSpread->MaxRows(); ++row) {
            if (!Ticked(row)) continue;
            int L = counter + 1;
            const auto rs = records::Db().CreaRS(
                QStringLiteral("select * from View_assiForm where strWorkNumb=? and dict_worker_ID=?"), 0,
                {qv::Variant(m_workNumb), qv::Variant(qv::Val(m_cSpread->GetText(row, 1)))});
            // No rows (the worker's dispatch was removed meanwhile) is a failed run too.
            if (!rs || rs->RecordCount() == 0) throw qv::ValueError(3021, QStringLiteral("没有当前记录"));
            const int n = rs->RecordCount();
            const auto value = [&rs](const char* name) { return rs->Value(QLatin1String(name)).toTextOrEmpty(); };
            const QString model =
                value("strMake") + QLatin1Char(' ') + value("strModel") + QLatin1Char(' ') + value("strModeYear");
            // A value too long for its field even at reading size wraps
            // there: its line or row grows by whole lines, and what follows
            // moves down.
            surface.SetFont(QStringLiteral("宋体"), 9, false);
            const auto headerLine = [&value](const HeaderField (&line)[3]) {
                std::vector<FieldText> fields;
                for (const HeaderField& f : line) fields.push_back({f.x, f.end, value(f.column)});
                return fields;
            };
            const int grown1 = GrownLines(surface, headerLine(HeaderLines[0]), LineClear);
            const int grown2 = GrownLines(surface, headerLine(HeaderLines[1]), LineClear);
            const int grown3 = GrownLines(surface,
                                          {{1470, VehicleRules[2], value("strLicense")},
                                           {3210, VehicleRules[4], value("strVin")},
                                           {7460, VehicleRules[6], model}},
                                          RowClear);
            const int grown = grown1 + grown2 + grown3;
            if (L + 7 + grown + n > pageLines && !first) {
                surface.NewPage();
                L = 1;
            }
            first = false;

            surface.SetFont(QStringLiteral("黑体"), 14, true);
            Text(surface, 4500, LineY(L), QStringLiteral("派  工  单"));
            surface.SetFont(QStringLiteral("宋体"), 9, false);
            const int line1 = L + 2, line2 = line1 + 1 + grown1, vehicle = line2 + 1 + grown2;
            for (int i = 0; i < 2; ++i)
                for (const HeaderField& f : HeaderLines[i]) {
                    const int y = LineY(i == 0 ? line1 : line2);
                    Text(surface, f.captionX, y, QString::fromUtf8(f.caption));
                    Field(surface, f.x, f.end, y, value(f.column));
                }

            RowRules(surface, vehicle, VehicleRules, 1 + grown3);
            const int vehicleY = LineY(vehicle) + 60;
            Text(surface, 660, vehicleY, QStringLiteral(" 车牌号"));
            Field(surface, 1470, VehicleRules[2], vehicleY, value("strLicense"));
            Text(surface, 2490, vehicleY, QStringLiteral(" VIN码"));
            Field(surface, 3210, VehicleRules[4], vehicleY, value("strVin"));
            Text(surface, 5670, vehicleY, QStringLiteral("  车型/年款"));
            Field(surface, 7460, VehicleRules[6], vehicleY, model);

            const auto headings = [&surface](int line) {
                RowRules(surface, line, ItemRules);
                const int headY = LineY(line) + 60;
                const char* heads[] = {"序号", "维修编码", "               维修项目", "派工工时", "      派工时间", " 质检员"};
                for (std::size_t i = 0; i < 6; ++i) Text(surface, ItemRules[i] + 60, headY, QString::fromUtf8(heads[i]));
            };
            const auto itemLines = [&surface, &value] {
                return 1 + GrownLines(surface,
                                      {{1080, ItemRules[2], value("strCode")},
                                       {1980, ItemRules[3], value("strItem")},
                                       {5670, ItemRules[4], value("dblGetTime")},
                                       {6570, ItemRules[5], value("dtmAssign")}},
                                      RowClear);
            };
            // The column headings stand over the sheet's first row (and a
            // lone row's footer line): where the page has no room for it,
            // they go to the next page with it, and the rule under the
            // vehicle row closes its box here.
            const int headLine = L + 5 + grown;
            if (headLine + 1 + itemLines() + (n == 1 ? 1 : 0) <= pageLines) {
                headings(headLine);
            } else {
                surface.Line(TableLeft, LineY(headLine), TableRight, LineY(headLine));
            }

            int r = headLine;   // the line of the row above the next
            int rowLines = 1;
            for (int k = 1; k <= n; ++k, rs->MoveNext()) {
                r += rowLines;
                rowLines = itemLines();
                // A sheet taller than a page goes on with its rows on the
                // next one, under its title, number, worker and headings;
                // the last row takes the footer line below it along.
                if (r + rowLines + (k == n ? 1 : 0) > pageLines) {
                    surface.NewPage();
                    surface.SetFont(QStringLiteral("黑体"), 14, true);
                    Text(surface, 4500, LineY(1), QStringLiteral("派  工  单"));
                    surface.SetFont(QStringLiteral("宋体"), 9, false);
                    const int grownTop = GrownLines(
                        surface, {{1500, 2700, value("strWorkNumb")}, {3600, 6300, value("strWkrName")}}, LineClear);
                    Text(surface, 600, LineY(3), QStringLiteral("委托书号："));
                    Field(surface, 1500, 2700, LineY(3), value("strWorkNumb"));
                    Text(surface, 2700, LineY(3), QStringLiteral("检修人："));
                    Field(surface, 3600, 6300, LineY(3), value("strWkrName"));
                    headings(4 + grownTop);
                    r = 5 + grownTop;
                }
                RowRules(surface, r, ItemRules, rowLines);
                surface.Line(TableLeft, LineY(r + rowLines), TableRight, LineY(r + rowLines));
                const int y = LineY(r) + 60;
                Text(surface, 660, y, QString::number(k));
                Field(surface, 1080, ItemRules[2], y, value("strCode"));
                Field(surface, 1980, ItemRules[3], y, value("strItem"));
                Field(surface, 5670, ItemRules[4], y, value("dblGetTime"));
                Field(surface, 6570, ItemRules[5], y, value("dtmAssign"));
            }
            r += rowLines - 1;
            // The footer line below the last row stays on the paper too.
            int footer = r + 1;
            if (footer + 1 > pageLines) {
                surface.NewPage();
                footer = 1;
            }
            Text(surface, 7460, LineY(footer) + 60, QStringLiteral("制单员：") + gstrUserName);
            counter = footer + 1;
        }
        surface.EndDoc();
    } catch (const std::exception&) {
        surface.KillDoc();
        modCommon::ShowMessage(QStringLiteral("打印机出错，请检查!"), 64, QStringLiteral("错误提示"));
        return false;
    }
    modCommon::ShowMessage(QStringLiteral("打印输出完毕，请检查打印机状态。"), 64);
    return true;
}

QORVANE_REGISTER_WINDOW(frmPrtAssi);

} // namespace workshop
