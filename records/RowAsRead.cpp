#include "records/RowAsRead.h"
#include "records/StoredValue.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "records/RecordSupport.h"

namespace records {

namespace {

// The savepoint of one write over a row: outside a bracket it is a bracket
// of its own, so the compare and the write see one state of the file.
const QString Savepoint = QStringLiteral("SAVEPOINT row_as_read");
const QString Release = QStringLiteral("RELEASE row_as_read");

// Two values of a column: the same text, or the same number (a view or
// another query may hand a number back in another numeric type).
bool Equal(const qv::Variant& a, const qv::Variant& b)
{
    const bool aNone = a.isNull() || a.isEmpty();
    const bool bNone = b.isNull() || b.isEmpty();
    if (aNone || bNone) return aNone == bNone;
    if (a.isNumeric() && b.isNumeric()) return a.toDouble() == b.toDouble();
    return a.toTextOrEmpty() == b.toTextOrEmpty();
}

// A value against the one an input was filled from: a blank box writes
// empty text where it showed a Null.
bool AsShown(const qv::Variant& written, const qv::Variant& shown)
{
    const auto blank = [](const qv::Variant& v) { return v.isNull() || v.isEmpty() || v.toTextOrEmpty().isEmpty(); };
    return blank(written) ? blank(shown) : Equal(written, shown);
}

const qv::Variant* Find(const RowAsRead::Values& values, const QString& column)
{
    for (const auto& [name, value] : values)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return &value;
    return nullptr;
}

// The columns a later step owns: an order's or estimate's status, a bill's
// audit. A window keeps typed text over them only when it follows them.
bool LaterStep(const QString& column)
{
    for (const char* owned : {"intStatus", "intState", "strChecker"})
        if (column.compare(QLatin1String(owned), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString StatusName(std::int32_t status)
{
    switch (status) {
    case 10: return QStringLiteral("诊断");
    case 20: return QStringLiteral("在修");
    case 30: return QStringLiteral("竣工");
    case 40: return QStringLiteral("结算");
    case 60: return QStringLiteral("交车");
    default: return QString::number(status);
    }
}

} // namespace

bool SameValue(const qv::Variant& a, const qv::Variant& b)
{
    return Equal(a, b);
}

void RowAsRead::Take(const QString& table, std::int32_t id, const qdb::Recordset& row, const QStringList& columns)
{
    Clear();
    m_table = table;
    m_id = id;
    for (int i = 0; i < row.FieldCount(); ++i) {
        const QString name = row.FieldName(i);
        if (!columns.isEmpty() && !columns.contains(name, Qt::CaseInsensitive)) continue;
        m_read.emplace_back(name, row.Value(i));
    }
}

void RowAsRead::Take(const QString& table, std::int32_t id, Values values)
{
    Clear();
    m_table = table;
    m_id = id;
    m_read = std::move(values);
}

bool RowAsRead::TakeStored(const QString& table, std::int32_t id)
{
    Clear();
    bool failed = false;
    bool found = false;
    Values stored = ReadStored(table, id, failed, found);
    if (failed || !found) return false;
    m_table = table;
    m_id = id;
    m_read = std::move(stored);
    return true;
}

void RowAsRead::Clear()
{
    *this = RowAsRead();
}

RowAsRead::Values RowAsRead::ReadStored(const QString& table, std::int32_t id, bool& failed, bool& found)
{
    Values values;
    failed = false;
    found = false;
    const auto rs = Db().CreaRS(QStringLiteral("Select * From ") + table + QStringLiteral(" Where ID=?"), 0,
                                {qv::Variant(id)});
    if (!rs) {
        failed = true;
        return values;
    }
    if (rs->Eof()) return values;
    found = true;
    for (int i = 0; i < rs->FieldCount(); ++i) values.emplace_back(rs->FieldName(i), rs->Value(i));
    return values;
}

bool RowAsRead::Same(const Values& stored, const Values& read, QStringList* changed)
{
    bool same = true;
    for (const auto& [name, value] : read) {
        // A column the table does not have (a view's own) is not compared.
        const qv::Variant* now = Find(stored, name);
        if (!now || Equal(*now, value)) continue;
        same = false;
        if (changed) changed->append(name);
    }
    return same;
}

qv::Variant RowAsRead::StoredValue(const QString& column) const
{
    const qv::Variant* value = Find(m_stored, column);
    return value ? *value : qv::Variant();
}

qv::Variant RowAsRead::ReadValue(const QString& column) const
{
    const qv::Variant* value = Find(m_read, column);
    return value ? *value : qv::Variant();
}

RowClash RowAsRead::Compare()
{
    m_changed.clear();
    m_clash = RowClash::None;
    bool found = false;
    m_stored = ReadStored(m_table, m_id, m_failed, found);
    if (m_failed) return m_clash;
    if (!found) return m_clash = RowClash::Deleted;
    if (Same(m_stored, m_read, &m_changed)) return m_clash;
    // This object's last write was undone with its bracket: the row is
    // back as it was read before.
    if (!m_before.empty() && qdb::Connection::Rollbacks() != m_rollbacksAtWrite && Same(m_stored, m_before, nullptr)) {
        m_changed.clear();
        m_read = m_before;
        m_shown = m_shownBefore;
        m_before.clear();
        m_shownBefore.clear();
        return m_clash;
    }
    return m_clash = RowClash::Changed;
}

QString RowAsRead::ClashText() const
{
    if (m_clash == RowClash::Deleted) return QStringLiteral("该记录已被删除");
    const auto moved = [this](const char* column) { return m_changed.contains(QLatin1String(column), Qt::CaseInsensitive); };
    if (moved("intStatus"))
        return QStringLiteral("该单据的状态已改为“") + StatusName(StoredValue(QStringLiteral("intStatus")).toLong()) +
               QStringLiteral("”");
    if (moved("intState") || moved("strChecker"))
        return QStringLiteral("该单据已被审核");
    // A depot's open month, moved on by a month-end.
    if (moved("intCurrYear") || moved("intCurrMont"))
        return QStringLiteral("该库房的当前会计月份已改为“") + StoredValue(QStringLiteral("intCurrYear")).toTextOrEmpty() +
               QStringLiteral("年") + StoredValue(QStringLiteral("intCurrMont")).toTextOrEmpty() + QStringLiteral("月”");
    return QStringLiteral("该记录已被其他操作员或程序修改");
}

bool RowAsRead::StoredStateIn(const QString& table, std::int32_t id, const QString& column,
                              std::initializer_list<std::int32_t> states)
{
    bool found = false;
    Values stored = ReadStored(table, id, m_failed, found);
    if (m_failed) return false;
    if (found) {
        const qv::Variant* state = Find(stored, column);
        const std::int32_t now = state ? state->toLong() : 0;
        for (const std::int32_t allowed : states)
            if (now == allowed) return true;
    }
    m_stored = std::move(stored);
    m_changed.clear();
    if (!found) {
        m_clash = RowClash::Deleted;
        return false;
    }
    m_changed << column;
    m_clash = RowClash::Changed;
    return false;
}

std::int32_t RowAsRead::WriteOver(const std::function<std::int32_t()>& write, bool deletes)
{
    auto& db = Db();
    if (db.ExecCommand(Savepoint) < 0) return -1;
    std::int32_t result = -1;
    try {
        if (Compare() == RowClash::None && !m_failed) {
            const Values before = m_read;
            result = write();
            QStringList putBack;
            if (result >= 1 && !deletes && !PutBackUntyped(putBack)) result = -1;
            if (result >= 1) {
                if (deletes) {
                    Clear();
                } else {
                    bool failed = false;
                    bool found = false;
                    Values now = ReadStored(m_table, m_id, failed, found);
                    if (found) {
                        m_before = before;
                        m_shownBefore = m_shown;
                        m_rollbacksAtWrite = qdb::Connection::Rollbacks();
                        // Only the columns taken as read stay compared.
                        for (auto& [name, value] : m_read)
                            if (const qv::Variant* stored = Find(now, name)) value = *stored;
                        RenewShown(putBack);
                    }
                }
            }
        }
    } catch (...) {
        db.ExecCommand(Release);
        throw;
    }
    // Outside a bracket the release commits: a commit that failed kept nothing.
    if (db.ExecCommand(Release) < 0) result = -1;
    return result;
}

bool RowAsRead::KeepTyped(const QStringList& follows)
{
    if (m_clash != RowClash::Changed) return false;
    for (const QString& column : m_changed)
        if (LaterStep(column) && !follows.contains(column, Qt::CaseInsensitive)) return false;
    // What the inputs show stays what they were filled from, over any
    // number of kept clashes, until the window reads the row again.
    if (m_shown.empty()) m_shown = m_read;
    for (auto& [name, value] : m_read)
        if (const qv::Variant* stored = Find(m_stored, name)) value = *stored;
    for (auto& [name, value] : m_shown)
        if (follows.contains(name, Qt::CaseInsensitive))
            if (const qv::Variant* stored = Find(m_stored, name)) value = *stored;
    m_before.clear();
    m_shownBefore.clear();
    return true;
}

void RowAsRead::RenewShown(const QStringList& putBack)
{
    // A column the write put back still shows as first read; every other
    // one shows what was written, which is stored now.
    bool differs = false;
    for (auto& [name, shown] : m_shown) {
        if (putBack.contains(name, Qt::CaseInsensitive)) {
            differs = true;
            continue;
        }
        if (const qv::Variant* stored = Find(m_read, name)) shown = *stored;
    }
    if (!differs) m_shown.clear();
}

bool RowAsRead::PutBackUntyped(QStringList& putBack)
{
    if (m_shown.empty()) return true;
    bool failed = false;
    bool found = false;
    const Values now = ReadStored(m_table, m_id, failed, found);
    if (failed) return false;
    QStringList columns;
    qdb::Params values;
    for (const auto& [name, shown] : m_shown) {
        // A later step's column is the window's own command's (or one it
        // follows): what it writes there is never put back.
        if (LaterStep(name)) continue;
        const qv::Variant* stored = Find(m_read, name);
        const qv::Variant* written = Find(now, name);
        if (!stored || !written || AsShown(*stored, shown) || !AsShown(*written, shown)) continue;
        columns << name + QStringLiteral("=?");
        putBack << name;
        values.emplace_back(*stored);
    }
    if (columns.isEmpty()) return true;
    values.emplace_back(m_id);
    return Db().ExecCommand(QStringLiteral("Update ") + m_table + QStringLiteral(" Set ") + columns.join(u',') +
                                QStringLiteral(" Where ID=?"),
                            vkStore::WwCmdText, values) >= 0;
}

bool SayClash(const RowAsRead& row, bool canReadAgain, bool edited, const QString& undone)
{
    const QString what = row.ClashText() + QStringLiteral("，本窗口中的内容是在此之前读取的");
    bool readAgain = false;
    if (!canReadAgain || row.Clash() == RowClash::Deleted) {
        ShowMessage(what + QStringLiteral("，") + undone + QStringLiteral("。"), 48, QStringLiteral("提示"));
        readAgain = row.Clash() == RowClash::Deleted && canReadAgain;
    } else if (!edited) {
        ShowMessage(what + QStringLiteral("。窗口现在显示保存的记录。"), 64, QStringLiteral("提示"));
        readAgain = true;
    } else {
        readAgain = ShowMessage(what + QStringLiteral("，修改没有保存。\r\n是否重新读取该记录？（选“否”保留窗口中输入的内容）"),
                                36, QStringLiteral("提示")) == 6;
    }
    // This box is the one the refusal shows: a caller's own failure message
    // after it is left out.
    qdb::NoteRefusalTold();
    return readAgain;
}

void SayClashDropping(const RowAsRead& row, const QStringList& typed)
{
    QString text = row.ClashText() + QStringLiteral("，本窗口中的内容是在此之前读取的，没有保存");
    if (!typed.isEmpty()) text += QStringLiteral("：") + typed.join(QStringLiteral("、"));
    ShowMessage(text + QStringLiteral("。窗口现在显示保存的记录。"), 48, QStringLiteral("提示"));
    qdb::NoteRefusalTold();
}

bool AnswerClash(RowAsRead& row, bool edited, const std::function<void()>& readAgain,
                 const std::function<void()>& gone, const QStringList& follows, const std::function<void()>& kept,
                 const QString& undone)
{
    if (row.Clash() == RowClash::None) return false;
    if (!SayClash(row, true, edited, undone)) {
        if (row.KeepTyped(follows) && kept) kept();
    } else if (row.Clash() == RowClash::Deleted) {
        gone();
    } else {
        readAgain();
    }
    return true;
}

bool AnswerClashFirst(RowAsRead& row, bool edited, const std::function<void()>& readAgain,
                      const std::function<void()>& gone, const QStringList& follows,
                      const std::function<void()>& kept)
{
    if (!row.Holds(row.Id())) return false;
    if (row.Compare() == RowClash::None) return row.Failed();
    return AnswerClash(row, edited, readAgain, gone, follows, kept);
}

bool AnswerClash(bool first, RowAsRead& row, bool edited, const std::function<void()>& readAgain,
                 const std::function<void()>& gone, const QStringList& follows, const std::function<void()>& kept)
{
    return first ? AnswerClashFirst(row, edited, readAgain, gone, follows, kept)
                 : AnswerClash(row, edited, readAgain, gone, follows, kept);
}

} // namespace records
