#include "masterdata/frmQryPart.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "common/modPopPart.h"
#include "common/modVar.h"
#include "controls/proxies/TabOrder.h"
#include "controls/proxies/XPOptionProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/PickGridKeys.h"
#include "masterdata/PickListHook.h"
#include "platform/com/PropertyBag.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueError.h"
#include "records/EntryInUse.h"
#include "records/modGlobals.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A code as the finder compares it: composed. A code of ASCII alone is
// composed as it is, and most are, so the catalogue reads at its pace.
QString SearchedCode(const QString& code) {
    for (QChar c : code)
        if (c.unicode() >= 0x80) return qv::Composed(code);
    return code;
}

constexpr int kWidth = 9060;
constexpr int kHeight = 4320;
constexpr int kRowTop = 480;
constexpr int kGridTop = 900;
constexpr int kCountTop = 3960;
constexpr int kLockedRows = 1;   // clsSpread::OperateMode: whole rows, read-only

constexpr int kEnter = 13;
constexpr int kEnd = 35;
constexpr int kDown = 40;
constexpr int kF4 = 115;
constexpr int kCtrl = 2;   // in the shift state the grid reports

// Read and shown at once: more than the grid shows. The rest goes in idle
// time, in slices short enough that a keystroke waits for no more than one.
constexpr int kFirstRows = 100;
constexpr int kReadBlock = 1000;
constexpr int kShowBlock = 500;
constexpr std::size_t kScanBlock = 20000;
constexpr qint64 kIdleSliceMs = 15;
// The most stock rows of a depot read by the depot and sorted by code.
constexpr std::int32_t kSortedDepotRows = 30000;

constexpr int kColumns = 14;
// Fields of the loaded rows (0-based), as the grid's columns 1 to 14.
constexpr int kFieldCode = 2;
constexpr int kFieldAbbr = 3;
constexpr int kFieldStock = 5;

const QStringList& Titles() {
    static const QStringList titles{
        QStringLiteral("Id"),     QStringLiteral("名称"),   QStringLiteral("编 码"),   QStringLiteral("拼音码"),
        QStringLiteral("产地"),   QStringLiteral("库存"),   QStringLiteral("单位"),    QStringLiteral("入库价"),
        QStringLiteral("领料价"), QStringLiteral("销售价"), QStringLiteral("成本价"),  QStringLiteral("估价价格"),
        QStringLiteral("供货价格"), QStringLiteral("车型")};
    return titles;
}

// The price and stock columns each scheme hides.
std::vector<int> HiddenByScheme(std::int32_t scheme) {
    switch (scheme) {
    case 0: return {9, 10, 11, 12, 13};
    case 1: return {8, 10, 11, 12, 13};
    case 2: return {8, 9, 11, 12, 13};
    case 3: return {8, 9, 10, 12, 13};
    case 4: return {6, 8, 9, 10, 11, 13};
    case 5: return {6, 8, 9, 10, 11, 12};
    default: return {};
    }
}

std::int32_t RoundedId(double value) {
    const double r = std::round(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw qv::OverflowError();
    return static_cast<std::int32_t>(r);
}

} // namespace

frmQryPart::frmQryPart(QWidget* parent) : TitleStripDialog(parent) {
    using qv::ui::TwipsRect;
    setObjectName(QStringLiteral("frmQryPart"));
    setSizeTwips(kWidth, kHeight);

    m_label1 = new QLabel(QStringLiteral("关键字："), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(TwipsRect(120, kRowTop + 30, 800, 255));

    m_txtIndex = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtIndex"), &qv::com::StoredDefaults());
    m_txtIndex->move(900, kRowTop, 2200, 300);
    m_txtIndex->setKeyboardOperate(false);

    const QString captions[2] = {QStringLiteral("代码(&C)"), QStringLiteral("拼音(&P)")};
    for (int i = 0; i < 2; ++i) {
        m_optInput[i] = new qv::ctl::XPOptionProxy(this, QStringLiteral("optInput(%1)").arg(i), &qv::com::StoredDefaults());
        m_optInput[i]->setCaption(captions[i]);
        m_optInput[i]->move(3250 + i * 1150, kRowTop, 1100, 300);
        qv::ui::Connect(m_optInput[i], &qv::ctl::XPOptionProxy::Click, this, [this, i] { optInput_Click(i); });
    }

    m_chkHide = new QCheckBox(QStringLiteral("隐藏零库存"), this);
    m_chkHide->setObjectName(QStringLiteral("chkHide"));
    m_chkHide->setGeometry(TwipsRect(5650, kRowTop, 1500, 300));
    qv::ui::Connect(m_chkHide, &QCheckBox::clicked, this, &frmQryPart::chkHide_Click);

    // Not read: the finder always matches anywhere in the field.
    m_chkMatch = new QCheckBox(QStringLiteral("左右匹配"), this);
    m_chkMatch->setObjectName(QStringLiteral("chkMatch"));
    m_chkMatch->setGeometry(TwipsRect(7250, kRowTop, 1300, 300));

    m_spd = new vaSpread(this);
    m_spd->setObjectName(QStringLiteral("spdPartIndex"));
    m_spd->setGeometry(TwipsRect(120, kGridTop, kWidth - 240, kCountTop - kGridTop - 60));
    m_spd->installEventFilter(this);

    m_lblCount = new QLabel(QStringLiteral("结果"), this);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_lblCount->setGeometry(TwipsRect(120, kCountTop, 6000, 255));

    // The cancel button lies outside the window: Esc is its only way in.
    m_cmdCancel = new QPushButton(QStringLiteral("Command1"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(TwipsRect(kWidth + 600, 0, 1000, 375));
    m_cmdCancel->setAutoDefault(false);
    qv::ui::Connect(m_cmdCancel, &QPushButton::clicked, this, &frmQryPart::cmdCancel_Click);

    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::Change, this, &frmQryPart::txtIndex_Change);
    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::KeyDown, this, &frmQryPart::txtIndex_KeyDown);
    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::KeyPress, this, &frmQryPart::txtIndex_KeyPress);
    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::GotFocus, this, &frmQryPart::txtIndex_GotFocus);
    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::LostFocus, this, &frmQryPart::txtIndex_LostFocus);
    qv::ui::Connect(m_spd, &vaSpread::KeyDown, this, &frmQryPart::m_cSpread_KeyDown);
    // Scrolling keeps a screenful of matches shown beyond the top row.
    qv::ui::Connect(m_spd, &vaSpread::TopLeftChange, this, [this](int, int, int, int newTop) { ShowUpTo(newTop + kFirstRows); });

    m_idle = new QTimer(this);
    m_idle->setInterval(0);
    qv::ui::Connect(m_idle, &QTimer::timeout, this, &frmQryPart::ReadInIdleTime);

    qv::ctl::SetTabOrder({m_txtIndex, m_optInput[0], m_optInput[1], m_chkHide, m_chkMatch, m_spd});
}

frmQryPart::~frmQryPart() = default;

void frmQryPart::Form_Load() {
    m_cSpread = std::make_unique<clsSpread>();
    m_cSpread->Attach(m_spd);
    m_cSpread->LaySpd(0, 9, false);
    m_cSpread->setOperateMode(kLockedRows);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::DblClick, this, &frmQryPart::m_cSpread_DblClick);
    qv::ui::Connect(m_cSpread.get(), &clsSpread::LeaveRow, this, [this] { m_cSpread_LeaveRow(); });
    m_loaded = true;
    LoadParts();
    m_currInput = gintQueryMode == 0 ? 0 : 1;
    m_optInput[m_currInput]->setValue(true);
    optInput_Click(m_currInput);
    // Zero stock is a stock row's notion; the dictionary has none.
    m_chkHide->setEnabled(IsStockScheme());
    modCommon::SetFormCaption(this, QStringLiteral("配件查询"));
}

// The depot is a bound value; the price columns depend on the scheme.
// A depot that holds a good share of the parts is read in code order
// straight from the code's index (the CROSS JOIN keeps the parts the outer
// loop), so that the first screenful follows at once instead of after a
// sort of the whole depot; one that holds few of them (a second store, a
// new one) would have that walk pass the whole dictionary for its few
// rows: its stock rows are read by their own index and sorted. The order
// names every key of the code's index, so that both give the same rows in
// the same order (a part's second stock row in one depot, which the
// program never writes, aside).
void frmQryPart::OpenPartCursor(std::int32_t scheme) {
    QString sql;
    vkStore::Params params;
    if (scheme < 4 || scheme > 5) {
        const bool fewParts = DepotHoldsFewParts();
        const QString fields = QStringLiteral(" x1.Id, x1.strName,x1.strCode, x1.strAbbr, x1.strProducer, ") +
                               QStringLiteral(" dblQuanLeft, ") +
                               QStringLiteral(" x1.strUnit, x3.curPricIn,x3.curPricOut,x3.curPricSale,x3.curPricCost,"
                                              "x1.curValuPric,x1.curPrice,x2.strModel");
        // A retired part is no longer offered.
        const QString where = QStringLiteral(" Where  x3.lngDepoID = ?  And x1.sys_model_ID=x2.ID And x1.ID=x3.lngPartID And ")
                            + records::InUseOnly(QStringLiteral("x1"));
        if (fewParts) {
            // The part's id and its stock row's fields name every field
            // shown, so grouping by them leaves the rows Distinct leaves;
            // led by the order's keys, one sort both groups and orders,
            // where Distinct would first pass every row through a set of
            // its own.
            const QString keys = QStringLiteral(" x1.strCode, x1.sys_model_ID, x1.ID, dblQuanLeft, x3.curPricIn, "
                                                "x3.curPricOut, x3.curPricSale, x3.curPricCost");
            sql = QStringLiteral("SELECT") + fields +
                  QStringLiteral(" FROM tb_part_StorStru x3 CROSS JOIN tb_dict_part x1, tb_sys_Model x2 ") + where +
                  QStringLiteral(" GROUP BY") + keys + QStringLiteral(" ORDER BY") + keys;
        } else {
            sql = QStringLiteral("SELECT Distinct") + fields +
                  QStringLiteral(" FROM tb_dict_part x1 CROSS JOIN tb_part_StorStru x3, tb_sys_Model x2 ") + where +
                  QStringLiteral(" ORDER BY x1.strCode, x1.sys_model_ID, x1.ID");
        }
        params.emplace_back(m_depotId);
    } else {
        sql = QStringLiteral("SELECT Distinct x1.Id, x1.strName,x1.strCode, x1.strAbbr, x1.strProducer, ") +
              QStringLiteral("1,") + QStringLiteral(" x1.strUnit,1,1,1,1,x1.curValuPric,x1.curPrice,x2.strModel") +
              QStringLiteral(" FROM tb_Dict_Part x1,tb_sys_Model x2") + QStringLiteral(" WHERE x1.sys_model_ID=x2.ID And ") +
              records::InUseOnly(QStringLiteral("x1")) +
              QStringLiteral(" ORDER BY x1.strCode");
    }
    m_source = gobjDataAccess.as<vkStore::_QoraDataCursor>(vkStore::IID__QoraDataCursor);
    if (m_source) {
        modMiniTools::BeginWait();
        m_cursor = m_source->CreaCursor(sql, params);
        modMiniTools::EndWait();
    }
    // The database object has shown why; there is nothing to read.
    if (!m_cursor) throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

// The walk in code order passes the parts the depot lacks on its way to
// those it holds, all of them when these sort last: a depot holding less
// than half of the parts, up to a number of rows whose sort still keeps the
// first screenful within its goal, is read by its own rows and sorted.
// The parts are reckoned from the highest id, the depot's rows counted
// from their index only as far as that bound.
bool frmQryPart::DepotHoldsFewParts() const {
    if (!gobjDataAccess) return false;
    const qv::ComPtr<qdb::Recordset> parts =
        gobjDataAccess->CreaRS(QStringLiteral("Select Max(ID) From tb_dict_part"), vkStore::WwForwardReadOnly);
    if (!parts || parts->Eof()) return false;
    const double partCount = parts->Value(0).isNull() ? 0.0 : parts->Value(0).toDouble();
    const std::int32_t bound = static_cast<std::int32_t>(std::min(partCount / 2, static_cast<double>(kSortedDepotRows)));
    const qv::ComPtr<qdb::Recordset> rows = gobjDataAccess->CreaRS(
        QStringLiteral("Select Count(*) From (Select 1 From tb_part_StorStru Where lngDepoID = ? Limit ?)"),
        vkStore::WwForwardReadOnly, {qv::Variant(m_depotId), qv::Variant(bound)});
    return rows && !rows->Eof() && rows->Value(0).toDouble() < bound;
}

// The parts read and the search on them go; the grid stays.
void frmQryPart::DropParts() {
    m_idle->stop();
    m_cursor.reset();
    m_blocks.clear();
    m_lines.clear();
    m_codes.clear();
    m_abbrs.clear();
    m_stock.clear();
    m_stocked.clear();
    m_codeIndex.Clear();
    m_abbrIndex.Clear();
    m_matches.clear();
    m_candidates = nullptr;
    m_scanned = 0;
    m_searching = false;
}

// No parts read, none shown.
void frmQryPart::ClearParts() {
    DropParts();
    m_nTotal = 0;
    m_shown = 0;
    m_cSpread->setMaxRows(0);
}

// The parts are read once, the first screenful at once; the search works
// on the copy in memory.
void frmQryPart::LoadParts() {
    ClearParts();
    try {
        OpenPartCursor(m_scheme);
    } catch (const qv::ValueError& e) {
        // Nothing half-read stays to be picked.
        ClearParts();
        LayGrid();
        modCommon::ShowMessage(QStringLiteral("生成数据绑定时出错，错误原因：") + e.description(), 0);
        return;
    }
    if (!ReadParts(kFirstRows)) return;
    Search(QString());
    m_countIsTotal = true;
    ShowCount();
}

bool frmQryPart::ReadParts(int rows) {
    if (!m_cursor) return true;
    const qv::ComPtr<qdb::Recordset> block = m_source->Fetch(*m_cursor, rows);
    if (!block) {
        // The database object has shown why. Half a list would look whole:
        // nothing read stays to be picked.
        ClearParts();
        LayGrid();
        ShowCount();
        return false;
    }
    qdb::Recordset& rs = *block.get();
    const int fields = std::min(rs.FieldCount(), kColumns);
    if (rs.RecordCount() > 0) rs.MoveFirst();
    while (!rs.Eof()) {
        QString line;
        for (int f = 0; f < fields; ++f) {
            if (f > 0) line += u'\t';
            line += rs.Value(f).toTextOrEmpty();
        }
        m_lines.push_back(line);
        // A code is searched composed: one an earlier import stored as E
        // and an accent is found by the CAFÉ a clerk types or pastes.
        m_codes.push_back(SearchedCode(rs.Value(kFieldCode).toTextOrEmpty()));
        m_abbrs.push_back(rs.Value(kFieldAbbr).toTextOrEmpty());
        m_codeIndex.Add(m_codes.back());
        m_abbrIndex.Add(m_abbrs.back());
        const qv::Variant stock = rs.Value(kFieldStock);
        m_stock.push_back(stock.isNull() || stock.isEmpty() ? 0.0 : stock.toDouble());
        if (m_stock.back() > 0) m_stocked.push_back(static_cast<int>(m_stock.size() - 1));
        rs.MoveNext();
    }
    m_blocks.push_back(block);
    m_nTotal = static_cast<std::int32_t>(m_lines.size());
    if (m_cursor->AtEnd()) m_cursor.reset();
    return true;
}

void frmQryPart::LayGrid() {
    clsSpread& s = *m_cSpread;
    if (s.MaxCols() < kColumns) s.setMaxCols(kColumns);
    for (int col = 1; col <= kColumns; ++col) {
        s.SetText(0, col, Titles()[col - 1]);
        s.SetColWidth(col, 10);
        s.ShowCol(col);
    }
    // The stock and the prices stand right-aligned, digit under digit.
    for (int col = 6; col <= 13; ++col)
        if (col != 7) s.SetHAlign(-1, col, grid::HAlignRight);
    s.HideCol(1);
    if (m_currInput != 0) {
        s.HideCol(3);
        s.ShowCol(4);
    } else {
        s.ShowCol(3);
        s.HideCol(4);
    }
    for (int col : HiddenByScheme(m_scheme)) s.HideCol(col);
    if (m_scheme == 5) s.SetColWidth(5, 25);
}

void frmQryPart::AddShownRows(int rows) {
    const int first = m_shown + 1;
    const int count = std::min(rows, static_cast<int>(m_matches.size()) - m_shown);
    if (count <= 0) return;
    // The block in one paste.
    QString block;
    for (int i = 0; i < count; ++i) {
        block += m_lines[static_cast<std::size_t>(m_matches[static_cast<std::size_t>(m_shown + i)])];
        block += u'\r';
    }
    clsSpread& s = *m_cSpread;
    s.setMaxRows(m_shown + count);
    if (s.MaxCols() < kColumns) s.setMaxCols(kColumns);
    m_spd->setRow(first);
    m_spd->setCol(1);
    m_spd->setRow2(m_shown + count);
    m_spd->setCol2(kColumns);
    m_spd->setClip(block);
    m_shown += count;
}

void frmQryPart::ShowCount() {
    if (m_countIsTotal) {
        m_lblCount->setText(QStringLiteral("共") + QString::number(m_nTotal));
        return;
    }
    m_lblCount->setText(QStringLiteral("过滤结果") + QString::number(m_shown) + QStringLiteral("条，配件信息共") +
                        QString::number(m_nTotal) + QStringLiteral("条"));
}

bool frmQryPart::HidesZeroStock() const { return IsStockScheme() && m_chkHide->isChecked(); }

bool frmQryPart::PartsToScan() const { return m_scanned < (m_candidates ? m_candidates->size() : m_lines.size()); }

void frmQryPart::ScanParts(std::size_t rows) {
    const std::vector<QString>& field = m_searchField == 0 ? m_codes : m_abbrs;
    const std::size_t end = std::min(m_candidates ? m_candidates->size() : m_lines.size(), m_scanned + rows);
    for (; m_scanned < end; ++m_scanned) {
        const std::size_t i = m_candidates ? static_cast<std::size_t>((*m_candidates)[m_scanned]) : m_scanned;
        if (m_searchHides && m_stock[i] <= 0) continue;
        if (!m_searchText.isEmpty() && !field[i].contains(m_searchText, Qt::CaseInsensitive)) continue;
        m_matches.push_back(static_cast<int>(i));
    }
}

// Rows of the earlier result go first; the parts read so far that can
// match are tested until a screenful matches, the rest in idle time.
void frmQryPart::Search(const QString& text) {
    m_searching = true;
    m_countIsTotal = false;
    m_searchField = m_currInput == 0 ? 0 : 1;
    m_searchText = m_searchField == 0 ? SearchedCode(text) : text;
    m_searchHides = HidesZeroStock();
    m_candidates = (m_searchField == 0 ? m_codeIndex : m_abbrIndex).Candidates(m_searchText);
    // With zero stock hidden, the parts in stock may be the fewer to test.
    if (m_searchHides && (!m_candidates || m_stocked.size() < m_candidates->size())) m_candidates = &m_stocked;
    m_scanned = 0;
    m_matches.clear();
    m_shown = 0;
    m_cSpread->setMaxRows(0);
    while (PartsToScan() && static_cast<int>(m_matches.size()) < kFirstRows) ScanParts(kShowBlock);
    AddShownRows(kFirstRows);
    LayGrid();
    ShowCount();
    if (!ListComplete()) m_idle->start();
}

void frmQryPart::ShowUpTo(int rows) {
    if (!m_searching) return;
    while (m_shown < rows) {
        if (m_shown < static_cast<int>(m_matches.size())) AddShownRows(std::max(rows - m_shown, kShowBlock));
        else if (PartsToScan()) ScanParts(kScanBlock);
        else if (m_cursor) {
            if (!ReadParts(kReadBlock)) return;
        } else break;
    }
    ShowCount();
}

void frmQryPart::ReadAll() {
    while (m_cursor)
        if (!ReadParts(kReadBlock * 4)) return;
    ShowUpTo(std::numeric_limits<int>::max());
    ShowCount();
}

bool frmQryPart::ListComplete() const {
    return !m_cursor && (!m_searching || (!PartsToScan() && m_shown == static_cast<int>(m_matches.size())));
}

void frmQryPart::ReadInIdleTime() {
    QElapsedTimer slice;
    slice.start();
    while (slice.elapsed() < kIdleSliceMs) {
        if (m_searching && m_shown < static_cast<int>(m_matches.size())) AddShownRows(kShowBlock);
        else if (m_searching && PartsToScan()) ScanParts(kScanBlock / 4);
        else if (m_cursor) {
            if (!ReadParts(kReadBlock)) break;
        } else break;
    }
    ShowCount();
    if (ListComplete()) m_idle->stop();
}

void frmQryPart::ShowAll() { Search(QString()); }

qv::Variant frmQryPart::FilterProcess(const QString& filter) {
    // The criteria work on every part, as read.
    ReadAll();
    m_searching = false;
    m_countIsTotal = false;
    clsSpread& s = *m_cSpread;
    s.setMaxRows(0);
    std::int32_t count = 0;
    for (const qv::ComPtr<qdb::Recordset>& block : m_blocks) {
        const qv::ComPtr<qdb::Recordset> view = block->Clone();
        view->SetFilter(filter.isEmpty() ? qv::Variant() : qv::Variant(filter));
        const std::int32_t rows = view->RecordCount();
        if (rows <= 0) continue;
        s.ClipRecordSet(view.get(), count + 1, 1);
        count += rows;
        s.setMaxRows(count);
    }
    m_shown = count;
    LayGrid();
    ShowCount();
    return qv::Variant();
}

void frmQryPart::txtIndex_Change() {
    const QString text = m_txtIndex->Text();
    if (text == QStringLiteral("-1") || !m_bInInput || text == QStringLiteral("*")) return;
    Search(text);
}

void frmQryPart::setIniMatchKey(const QString& key) {
    m_iniMatchKey = key;
    RunMatch();
}

void frmQryPart::RunMatch() {
    m_hasSelected = false;
    const masterdata::PickCall call{
        .member = QStringLiteral("frmQryPart"), .startKey = m_iniMatchKey, .scheme = m_scheme, .depotId = m_depotId};
    if (auto scripted = masterdata::AskPickHook(call)) {
        m_hasSelected = scripted->result;
        m_idPT = scripted->id;
        m_namePT = scripted->text;
        return;
    }
    m_bInInput = true;
    if (!m_loaded) Form_Load();
    m_txtIndex->setText(m_iniMatchKey);
    m_txtIndex->setSelStart(static_cast<int>(m_txtIndex->Text().size()));
    // One match or more: the parts not read yet may hold a second.
    ShowUpTo(2);
    if (m_shown == 1) {
        SelectCurrent();
        Unload();
        return;
    }
    m_bInInput = false;
    // Every caller waits for the pick: a modeless finder has no one to answer.
    exec();
    Unload();
}

void frmQryPart::SelectCurrent() {
    clsSpread& s = *m_cSpread;
    std::int32_t row = s.NowRow();
    // The grid may not have made a row current yet: the first one is.
    if (row < 1 || row > s.MaxRows()) row = 1;
    m_hasSelected = true;
    m_idPT = RoundedId(s.GetDouble(row, 1));
    m_namePT = s.GetText(row, 2);
    hide();
    m_txtIndex->setText(QStringLiteral("-1"));
}

void frmQryPart::CancelPick() {
    m_hasSelected = false;
    m_txtIndex->setText(QStringLiteral("-1"));
    hide();
}

void frmQryPart::PickIfRows(int keyCode) {
    ShowUpTo(1);
    if (keyCode == kEnter && m_shown >= 1) SelectCurrent();
}

// The loaded parts go; what the run picked stays readable.
void frmQryPart::Unload() {
    hide();
    m_loaded = false;
    DropParts();
}

void frmQryPart::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    m_txtIndex->SetFocus();
    m_bInInput = true;
}

// The grid takes the focus with that column current on its current row.
void frmQryPart::GotoColumn(int col) {
    clsSpread& s = *m_cSpread;
    std::int32_t row = s.NowRow();
    if (row < 1 || row > s.MaxRows()) row = 1;
    s.GotoCell(row, col);
    m_spd->setFocus();
}

void frmQryPart::txtIndex_KeyDown(int& keyCode, int&) {
    if (keyCode == kDown) ShowUpTo(1);
    if (keyCode == kDown && m_shown >= 1) {
        GotoColumn(3);
    }
}

void frmQryPart::txtIndex_KeyPress(int& keyAscii) {
    if (keyAscii != kEnter) return;
    keyAscii = 0;
    ShowUpTo(2);
    if (m_shown == 1) {
        SelectCurrent();
    } else if (m_shown > 1) {
        GotoColumn(2);
    }
}

void frmQryPart::optInput_Click(int index) {
    m_currInput = index;
    if (index == 1) {
        m_cSpread->ShowCol(4);
        m_cSpread->HideCol(3);
    } else {
        m_cSpread->ShowCol(3);
        m_cSpread->HideCol(4);
    }
}

// Ticking or clearing applies the current search again.
void frmQryPart::chkHide_Click() {
    const QString text = m_txtIndex->Text();
    if (text == QStringLiteral("-1") || text == QStringLiteral("*")) return;
    Search(text);
}

void frmQryPart::m_cSpread_DblClick(int, int) { PickIfRows(kEnter); }

void frmQryPart::TypeIntoSearch(const QString* text, bool backspace) {
    m_bInInput = true;
    masterdata::TypeIntoSearch(*m_txtIndex, text, backspace);
}

void frmQryPart::m_cSpread_KeyDown(int& keyCode, int shift) {
    const int code = keyCode;
    const masterdata::GridKey key = masterdata::ClassifyGridKey(code);
    if (key.kind == masterdata::GridKey::None) {
        // Ctrl+End goes to the last match, so all of them come first; any
        // other move gets a screenful beyond where it is.
        if (code == kEnd && (shift & kCtrl)) ReadAll();
        else ShowUpTo(std::max(m_cSpread->NowRow(), m_spd->TopRow()) + kFirstRows);
        return;
    }
    keyCode = 0;
    switch (key.kind) {
    case masterdata::GridKey::Pick: m_cSpread_DblClick(m_cSpread->NowCol(), m_cSpread->NowRow()); break;
    case masterdata::GridKey::Backspace: TypeIntoSearch(nullptr, true); break;
    case masterdata::GridKey::Replace: TypeIntoSearch(&key.text, false); break;
    default:
        TypeIntoSearch(nullptr, false);
        Form_KeyDown(code);
        break;
    }
}

void frmQryPart::Form_KeyDown(int keyCode) {
    if (keyCode != kF4) return;
    const int other = m_optInput[0]->Value() ? 1 : 0;
    m_optInput[other]->setValue(true);
    optInput_Click(other);
    m_bInInput = true;
    // An already empty box raises no change: the list is made whole here.
    if (m_txtIndex->Text().isEmpty()) ShowAll();
    else m_txtIndex->setText(QString());
    m_txtIndex->SetFocus();
}

// Leaving a row shows its key in the box without searching.
void frmQryPart::m_cSpread_LeaveRow() {
    if (m_bInInput) return;
    const std::int32_t row = m_cSpread->NowRow();
    if (row < 1 || row > m_cSpread->MaxRows()) return;
    m_txtIndex->setText(m_cSpread->GetText(row, m_currInput == 0 ? 3 : 4).trimmed());
    m_txtIndex->setSelStart(static_cast<int>(m_txtIndex->Text().size()));
}

bool frmQryPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_spd &&
        masterdata::ForwardKeypadKey(*event, [this](int& code, int shift) { m_cSpread_KeyDown(code, shift); }))
        return true;
    return TitleStripDialog::eventFilter(watched, event);
}

// Esc clicks the cancel button; Enter clicks none.
void frmQryPart::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: event->accept(); m_cmdCancel->click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: TitleStripDialog::keyPressEvent(event);
    }
}

namespace {

// modPopPart reaches the finder through this: the shell does not link the
// master data.
const bool g_finderRegistered = [] {
    modPopPart::SetPartFinder([](const QString& start, std::int32_t scheme, std::int32_t depotId, bool showModal) {
        frmQryPart finder;
        finder.setScheme(scheme);
        finder.setDepotId(depotId);
        finder.setShowModal(showModal);
        finder.setIniMatchKey(start);
        return modPopPart::PartChoice{finder.HasSelected(), finder.IdPT(), finder.NamePT()};
    });
    return true;
}();

} // namespace

QORVANE_REGISTER_WINDOW(frmQryPart);
