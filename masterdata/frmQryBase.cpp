/*
 * Implements the shared pick window. The constructor lays out the search box, the match check box,
 * the grid and the OK button from a PickMember, and every query reuses that grid's columns. Each
 * edit of the search text or click of the check box builds a condition from the typed text
 * (SearchCondition). ListSql combines it with the member's fixed condition and the call's
 * restriction, and PickListRows loads the rows. OK, a double-click and the grid's pick key pass
 * the member's guard into PickRow, which stores the row. Run builds one window per call, or takes
 * a scripted answer, and copies the stored fields out after exec.
 */
#include "masterdata/frmQryBase.h"

#include "common/modCommon.h"
#include "controls/proxies/TabOrder.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkFlagProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/ListAmounts.h"
#include "masterdata/PickGridKeys.h"
#include "masterdata/PickListRows.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/LookupFocus.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/modGlobals.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Window and control places in twips.
constexpr int kWidth = 9000;
constexpr int kHeight = 5400;
constexpr int kRowTop = 480;
constexpr int kGridTop = 900;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 375;

constexpr std::int32_t kRed = 255;
constexpr int kLockedRows = 3;   // clsSpread::OperateMode: whole rows, read-only

// Key codes as the grid reports them.
constexpr int kUp = 38;
constexpr int kDown = 40;

// True when the text holds a LIKE wildcard or the escape character itself. SearchCondition then
// adds the ESCAPE clause; otherwise the plain pattern keeps the index usable.
bool NeedsEscape(const QString& text) {
    return text.contains(u'\\') || text.contains(u'%') || text.contains(u'_');
}

// Converts a grid cell to an id. Anything outside the open int32 range gives 0, as does NaN, since
// the negated comparison is true for it. Values inside are truncated toward zero, so 12.9 gives 12
// and -3.5 gives -3.
std::int32_t IdOf(double value) {
    if (!(value > std::numeric_limits<std::int32_t>::min() && value < std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace

// A LIKE pattern in which the typed text matches itself (ESCAPE '\').
QString LikeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Each \, % and _ gets a backslash before it, so a_b% becomes a\_b\%.
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

// m_member is a reference, so the PickMember passed in must live as long as the window.
frmQryBase::frmQryBase(const PickMember& member, QWidget* parent) : TitleStripDialog(parent), m_member(member) {
    using qv::ui::TwipsRect;
    setObjectName(member.name);
    setSizeTwips(kWidth, kHeight);

    m_label1 = new QLabel(QStringLiteral("关键字："), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(TwipsRect(120, kRowTop + 30, 800, 255));

    m_txtIndex = new qv::ctl::vkEntryProxy(this, QStringLiteral("txtIndex"), &qv::com::StoredDefaults());
    m_txtIndex->move(900, kRowTop, 2400, 300);
    m_txtIndex->setKeyboardOperate(false);
    // The start text shows until Form_Activate, which overwrites it with the start key on members
    // that have one.
    m_txtIndex->setText(member.startText);

    const QString matchCaption = QStringLiteral("左右匹配");
    // Only one of the two check box and button pairs is created; the other pair's pointers stay
    // null. chkMatch, cmdOK and MatchTicked test the plain pointer to decide which to use.
    if (member.ownControls) {
        m_chkFlag = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkMatch"), &qv::com::StoredDefaults());
        m_chkFlag->setCaption(matchCaption);
        m_chkFlag->setValue(0);
        m_chkFlag->move(3480, kRowTop, 1400, 300);
        qv::ui::Connect(m_chkFlag, &qv::ctl::vkFlagProxy::Click, this, &frmQryBase::chkMatch_Click);
    } else {
        m_chkPlain = new QCheckBox(matchCaption, this);
        m_chkPlain->setObjectName(QStringLiteral("chkMatch"));
        m_chkPlain->setGeometry(TwipsRect(3480, kRowTop, 1400, 300));
        qv::ui::Connect(m_chkPlain, &QCheckBox::clicked, this, &frmQryBase::chkMatch_Click);
    }

    m_spd = new vaSpread(this);
    m_spd->setObjectName(QStringLiteral("spdList"));
    // The grid keeps 120-twip side margins and ends 240 twips above the button row: its height is
    // 5400 - 900 - 375 - 240 = 3885 twips.
    m_spd->setGeometry(TwipsRect(120, kGridTop, kWidth - 240, kHeight - kGridTop - kButtonHeight - 240));
    // The filter passes keypad keys on the grid to spdList_KeyDown (eventFilter).
    m_spd->installEventFilter(this);
    m_spdList = std::make_unique<clsSpread>();
    m_spdList->Attach(m_spd);
    m_rows = std::make_unique<masterdata::PickListRows>(*m_spdList, *m_spd);
    qv::ui::Connect(m_spd, &vaSpread::KeyDown, this, &frmQryBase::spdList_KeyDown);
    qv::ui::Connect(m_spdList.get(), &clsSpread::DblClick, this, &frmQryBase::m_spdList_DblClick);
    // SetUpGrid needs m_spdList attached to the grid first.
    SetUpGrid();

    const QString okCaption = QStringLiteral("确定(&O)");
    // OK sits 120 twips from the right edge and 90 from the bottom: left 9000 - 1100 - 120 = 7780,
    // top 5400 - 375 - 90 = 4935.
    const int okLeft = kWidth - kButtonWidth - 120, okTop = kHeight - kButtonHeight - 90;
    if (member.ownControls) {
        m_cmdPress = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdOK"), &qv::com::StoredDefaults());
        m_cmdPress->setCaption(okCaption);
        m_cmdPress->move(okLeft, okTop, kButtonWidth, kButtonHeight);
        qv::ui::Connect(m_cmdPress, &qv::ctl::vkPressProxy::Click, this, &frmQryBase::cmdOK_Click);
    } else {
        m_cmdPlain = new QPushButton(okCaption, this);
        m_cmdPlain->setObjectName(QStringLiteral("cmdOK"));
        m_cmdPlain->setGeometry(TwipsRect(okLeft, okTop, kButtonWidth, kButtonHeight));
        // Enter clicks no button: the grid's Enter picks under the member's guard.
        m_cmdPlain->setAutoDefault(false);
        m_cmdPlain->setDefault(false);
        qv::ui::Connect(m_cmdPlain, &QPushButton::clicked, this, &frmQryBase::cmdOK_Click);
    }

    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::Change, this, &frmQryBase::txtIndex_Change);
    qv::ui::Connect(m_txtIndex, &qv::ctl::vkEntryProxy::KeyDown, this, &frmQryBase::txtIndex_KeyDown);

    QWidget* check = chkMatch();
    QWidget* ok = cmdOK();
    // The tab cycle starts where showEvent puts the first focus: the grid with gridFirst,
    // otherwise the search box.
    if (member.gridFirst) qv::ctl::SetTabOrder({m_spd, m_txtIndex, check, ok});
    else qv::ctl::SetTabOrder({m_txtIndex, check, m_spd, ok});
}

frmQryBase::~frmQryBase() = default;

QWidget* frmQryBase::chkMatch() const {
    // The constructor creates exactly one of the pair, so a null plain pointer means the
    // control-library widget exists.
    return m_chkPlain ? static_cast<QWidget*>(m_chkPlain) : m_chkFlag->widget();
}

QWidget* frmQryBase::cmdOK() const {
    return m_cmdPlain ? static_cast<QWidget*>(m_cmdPlain) : m_cmdPress->widget();
}

// The control-library check box counts as ticked only at value 1.
bool frmQryBase::MatchTicked() const { return m_chkPlain ? m_chkPlain->isChecked() : m_chkFlag->Value() == 1; }

void frmQryBase::setRestriction(const QString& condition, const vkStore::Params& params) {
    m_restriction = condition;
    m_restrictionParams = params;
}

// One wrapper serves every query: the columns, their titles, widths,
// colours and hiding are the member's and stay; each query only replaces
// the rows.
void frmQryBase::SetUpGrid() {
    clsSpread& s = *m_spdList;
    // setMaxRows(0) leaves no data rows. Titles go in row 0 at columns 1..n, and a width of 0
    // keeps the grid's own column width.
    s.LaySpd(0, 9, false);
    s.setMaxCols(static_cast<std::int32_t>(m_member.columns.size()));
    s.setMaxRows(0);
    for (std::size_t i = 0; i < m_member.columns.size(); ++i) {
        const auto col = static_cast<std::int32_t>(i + 1);
        s.SetText(0, col, m_member.columns[i].title);
        if (m_member.columns[i].width > 0) s.SetColWidth(col, m_member.columns[i].width);
    }
    if (m_member.rowHeaderWidth > 0) s.SetColWidth(0, m_member.rowHeaderWidth);
    s.ClearData(true, 1, 1, 0, 0, false);
    s.setOperateMode(kLockedRows);
    masterdata::ShowAmounts(s, m_member.select);
    if (m_member.editColumn > 0) s.SetCellType(-1, m_member.editColumn, 1);
    for (int col : m_member.redColumns) s.SetForeColor(-1, col, kRed);
    if (m_member.frozenColumns > 0) s.SetFrozen(m_member.frozenColumns, 0);
    for (int col : m_member.hiddenColumns) s.HideCol(col);
}

void frmQryBase::Form_Load() {
    // Members with rowsAtLoad show every row at once through the empty condition. The others keep
    // an empty grid until the first search.
    if (m_member.rowsAtLoad) LoadList(QString());
    modCommon::SetFormCaption(this, m_member.title);
}

// The start key goes into the search box once per showing: a repeated
// activation (after a message box, say) must not put it back over what
// the user typed since.
void frmQryBase::Form_Activate() {
    if (m_activated) return;
    m_activated = true;
    if (m_member.hasStartKey) m_txtIndex->setText(m_sKey);
}

// Wider than drawn (to show every column of its list), the window gives the
// room to the grid; the button keeps to the right edge.
void frmQryBase::resizeEvent(QResizeEvent* event) {
    TitleStripDialog::resizeEvent(event);
    if (!m_spd) return;
    using qv::ui::TwipsRect;
    // The width never drops below the designed 9000 twips, and the height stays the designed one,
    // so only extra width moves anything.
    const int width = std::max(kWidth, qv::ui::PixelsToTwips(this->width()));
    m_spd->setGeometry(TwipsRect(120, kGridTop, width - 240, kHeight - kGridTop - kButtonHeight - 240));
    const QRect ok = TwipsRect(width - kButtonWidth - 120, kHeight - kButtonHeight - 90, kButtonWidth, kButtonHeight);
    if (m_cmdPlain) m_cmdPlain->setGeometry(ok);
    if (m_cmdPress) m_cmdPress->move(width - kButtonWidth - 120, kHeight - kButtonHeight - 90, kButtonWidth, kButtonHeight);
}

void frmQryBase::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    Form_Activate();
    // Form_Activate runs before focus is given, so the start key is already in the search box.
    if (m_member.gridFirst) m_spd->setFocus();
    else m_txtIndex->SetFocus();
}

// The fixed conditions and the call's restriction hold for every row, the
// search's condition within them.
QString frmQryBase::ListSql(const QString& condition) const {
    // With fixed condition F, no restriction and search condition "a like ? or b like ?", the
    // result is select + " Where F And (a like ? or b like ?)" + order. The parentheses keep the
    // search's or inside the And.
    QStringList conditions;
    if (!m_member.fixedCondition.isEmpty()) conditions << m_member.fixedCondition;
    if (!m_restriction.isEmpty()) conditions << QStringLiteral("(") + m_restriction + QStringLiteral(")");
    if (!condition.isEmpty()) conditions << QStringLiteral("(") + condition + QStringLiteral(")");
    QString sql = m_member.select;
    if (!conditions.isEmpty()) sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
    return sql + m_member.order;
}

void frmQryBase::LoadList(const QString& condition, const vkStore::Params& params) {
    // The restriction's values come first because its placeholders precede the search condition's
    // in the statement ListSql builds.
    vkStore::Params all = m_restrictionParams;
    all.insert(all.end(), params.begin(), params.end());
    m_rows->Start(ListSql(condition), all);
}

void frmQryBase::LoadRest() { m_rows->ReadAll(); }

bool frmQryBase::ListComplete() const { return m_rows->Complete(); }

QString frmQryBase::SearchCondition(vkStore::Params& params) const {
    const QString text = m_txtIndex->Text();
    // The engine finds a prefix through the column's index only without an
    // escape clause: text without \ % and _ needs none.
    const bool escaped = NeedsEscape(text);
    const QString typed = escaped ? LikeLiteral(text) : text;
    const QString like = escaped ? QStringLiteral(" like ? ESCAPE '\\'") : QStringLiteral(" like ?");
    const bool anywhere = MatchTicked();
    // Example: text ab, unticked, two search columns gives "c1 like ? or c2 like ?" with ab% and
    // ab%. Ticked with prefixOnlyColumns 1, the second pattern becomes %ab%. Empty text binds %,
    // and no search columns give an empty condition.
    QStringList parts;
    for (int i = 0; i < m_member.searchColumns.size(); ++i) {
        const bool inside = anywhere && i >= m_member.prefixOnlyColumns;
        parts << m_member.searchColumns[i] + like;
        params.emplace_back((inside ? QStringLiteral("%") : QString()) + typed + QStringLiteral("%"));
    }
    return parts.join(QStringLiteral(" or "));
}

// Every change of the text reruns the query from the start with new bound values; the call's
// restriction stays in force.
void frmQryBase::txtIndex_Change() {
    vkStore::Params params;
    const QString condition = SearchCondition(params);
    LoadList(condition, params);
}

// The tick changes the patterns, so the same text is queried again.
void frmQryBase::chkMatch_Click() { txtIndex_Change(); }

// A member with a start key goes down into the grid. The others keep the
// caret in the search box, where the clerk types, and move the highlighted
// row with Down and Up, so that the row the arrows reached is the one 确定
// picks.
void frmQryBase::txtIndex_KeyDown(int& keyCode, int& shift) {
    if (keyCode != kDown && keyCode != kUp) return;
    if (m_member.hasStartKey) {
        if (keyCode == kDown) m_spd->setFocus();
        return;
    }
    const int step = keyCode == kDown ? 1 : -1;
    // The key is zeroed so the search box does not act on the arrow as well.
    keyCode = 0;
    clsSpread& s = *m_spdList;
    m_rows->BeforeKey(kDown, shift);
    const std::int32_t row = s.NowRow() + step;
    // The move stops at the ends: Up on row 1 and Down on the last row leave the row unchanged.
    if (row >= 1 && row <= s.MaxRows()) s.GotoCell(row, s.NowCol());
}

double frmQryBase::CurrentId() const {
    const std::int32_t row = m_spdList->NowRow();
    // Without a current row, as on an empty list, the id is 0, so the Id guards refuse.
    if (row < 1 || row > m_spdList->MaxRows()) return 0;
    return m_spdList->GetDouble(row, m_member.idColumn);
}

bool frmQryBase::Allowed(PickGuard guard, int row) const {
    // Row and IdAndRow judge the row passed in: the clicked row for a double-click, the current
    // row for OK. The Id check always reads the current row. Header row 0 is refused.
    switch (guard) {
    case PickGuard::None: return true;
    case PickGuard::Id: return CurrentId() != 0;
    case PickGuard::Row: return row >= 1;
    case PickGuard::IdAndRow: return CurrentId() != 0 && row > 0;
    }
    return false;
}

void frmQryBase::PickRow() {
    clsSpread& s = *m_spdList;
    const std::int32_t row = s.NowRow();
    // No current row (an empty list): nothing is read, the window still closes.
    if (row >= 1 && row <= s.MaxRows()) {
        m_nID = IdOf(s.GetDouble(row, m_member.idColumn));
        m_sName = s.GetText(row, m_member.textColumn);
        if (m_member.makeIdColumn > 0) {
            m_nMakeId = IdOf(s.GetDouble(row, m_member.makeIdColumn));
            m_sMakeName = s.GetText(row, m_member.makeNameColumn);
        }
    }
    // m_bOK is only ever set here and never cleared, and each window starts it false. accept
    // closes the window either way, so an unguarded pick on an empty list ends without a result.
    if (m_nID > 0) m_bOK = true;
    accept();
}

void frmQryBase::cmdOK_Click() {
    // OK judges the current row, since it has no clicked row of its own.
    if (Allowed(m_member.okGuard, m_spdList->NowRow())) PickRow();
}

void frmQryBase::m_spdList_DblClick(int, int row) {
    if (Allowed(m_member.dblClickGuard, row)) PickRow();
}

void frmQryBase::spdList_KeyDown(int& keyCode, int shift) {
    const masterdata::GridKey key = masterdata::ClassifyGridKey(keyCode);
    // Keys the classifier leaves alone go through PickListRows and on to the grid. A claimed key
    // is zeroed so the grid does not handle it too.
    if (key.kind == masterdata::GridKey::None) {
        m_rows->BeforeKey(keyCode, shift);
        return;
    }
    keyCode = 0;
    switch (key.kind) {
    // The pick key behaves as a double-click on the current cell and passes the double-click
    // guard.
    case masterdata::GridKey::Pick: m_spdList_DblClick(m_spdList->NowCol(), m_spdList->NowRow()); break;
    case masterdata::GridKey::Backspace: masterdata::TypeIntoSearch(*m_txtIndex, nullptr, true); break;
    case masterdata::GridKey::Replace: masterdata::TypeIntoSearch(*m_txtIndex, &key.text, false); break;
    default: masterdata::TypeIntoSearch(*m_txtIndex, nullptr, false); break;
    }
}

bool frmQryBase::eventFilter(QObject* watched, QEvent* event) {
    // A keypad key on the grid that ForwardKeypadKey takes goes to spdList_KeyDown and is
    // consumed. Every other event takes the dialog's usual path.
    if (watched == m_spd &&
        masterdata::ForwardKeypadKey(*event, [this](int& code, int shift) { spdList_KeyDown(code, shift); }))
        return true;
    return TitleStripDialog::eventFilter(watched, event);
}

// Enter clicks no button and does not close the window. Esc clicks none
// either: it closes the window without a pick, as its close box does.
void frmQryBase::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: TitleStripDialog::keyPressEvent(event);
    }
}

masterdata::PickAnswer frmQryBase::Run(const masterdata::PickCall& call,
                                       const std::function<std::unique_ptr<frmQryBase>()>& make) {
    masterdata::PickAnswer answer;
    // A scripted answer builds no window at all.
    if (auto scripted = masterdata::AskPickHook(call)) {
        answer = *scripted;
    } else {
        // Each call builds its own window, destroyed on return, so nothing carries over to the
        // next call. The start key is set before Form_Load so the first activation can put it in
        // the search box.
        const std::unique_ptr<frmQryBase> window = make();
        window->setStartKey(call.startKey);
        window->Form_Load();
        window->exec();
        answer = {window->m_bOK, window->m_sName, window->m_nID, window->m_sMakeName, window->m_nMakeId};
    }
    // LookupEnded gets the result on both paths, scripted or shown.
    qv::ui::LookupEnded(answer.result);
    return answer;
}

bool frmQryBase::Pick(const masterdata::PickCall& call, const std::function<std::unique_ptr<frmQryBase>()>& make,
                      QString& text, std::int32_t& id) {
    const masterdata::PickAnswer answer = Run(call, make);
    // Both outputs are overwritten on every call, even when the result is false.
    text = answer.text;
    id = answer.id;
    return answer.result;
}
