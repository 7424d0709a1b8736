/*
 * Keeps a snapshot of an order's stored rows and later rereads them to tell whether someone else
 * changed the order. The snapshot covers the tb_Work_Main row, its items, parts, other costs and
 * worker hours, and any sources a caller adds. Take reads the snapshot and Renew replaces or adds
 * one source. Unchanged compares the stored rows with the snapshot, setting m_failed on a read
 * failure and m_changed to the label of the first differing part for ChangeText and SayChanged.
 * Take also keeps the previous snapshot of the same order with the connection's rollback count, so
 * that a write later rolled back still reads as unchanged.
 */
#include "records/OrderAsRead.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "records/RecordSupport.h"
#include "records/StoredValue.h"

#include <utility>

namespace records {

namespace {

const QString Header = QStringLiteral("委托书");

// The order's own rows, each kind in the order it was stored.
std::vector<OrderAsRead::Source> OrderSources(std::int32_t orderId)
{
    const std::vector<qv::Variant> id{qv::Variant(orderId)};
    return {{Header, QStringLiteral("Select * From tb_Work_Main Where ID=?"), id},
            {QStringLiteral("维修项目"), QStringLiteral("Select * From tb_Work_Item Where work_main_ID=? Order By ID"), id},
            {QStringLiteral("维修配件"), QStringLiteral("Select * From tb_Work_Part Where lngWorkMainID=? Order By ID"), id},
            {QStringLiteral("其它费用"), QStringLiteral("Select * From tb_Work_OtheCost Where lngWorkMainID=? Order By ID"),
             id},
            {QStringLiteral("派工工时"), QStringLiteral("Select * From tb_work_worker Where lngWorkMainId=? Order By ID"),
             id}};
}

bool SameRows(const std::vector<std::vector<qv::Variant>>& a, const std::vector<std::vector<qv::Variant>>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) return false;
        for (std::size_t c = 0; c < a[r].size(); ++c)
            if (!SameValue(a[r][c], b[r][c])) return false;
    }
    return true;
}

} // namespace

bool OrderAsRead::Read(const Source& source, std::vector<std::vector<qv::Variant>>& rows)
{
    // Rows are cleared first, so a failed open or an empty result leaves them empty.
    rows.clear();
    const auto rs = Db().CreaRS(source.sql, 0, source.params);
    if (!rs) return false;
    if (rs->RecordCount() == 0) return true;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        std::vector<qv::Variant> row;
        row.reserve(static_cast<std::size_t>(rs->FieldCount()));
        for (int i = 0; i < rs->FieldCount(); ++i) row.push_back(rs->Value(i));
        rows.push_back(std::move(row));
    }
    return true;
}

bool OrderAsRead::Take(std::int32_t orderId, std::vector<Source> more)
{
    // Taken again after a write: what was held stays at hand, for a bracket
    // rolled back after all.
    std::vector<Part> before = Holds() && m_orderId == orderId ? std::move(m_parts) : std::vector<Part>();
    Clear();
    // An order ID of zero or below leaves nothing held and counts as success.
    if (orderId <= 0) return true;
    std::vector<Source> sources = OrderSources(orderId);
    for (Source& source : more) sources.push_back(std::move(source));
    std::vector<Part> parts;
    for (Source& source : sources) {
        Part part{std::move(source), {}};
        // A failed read returns false before any member is set, so only what Clear left remains.
        if (!Read(part.source, part.rows)) return false;
        parts.push_back(std::move(part));
    }
    m_orderId = orderId;
    m_parts = std::move(parts);
    m_before = std::move(before);
    m_rollbacksAtTake = qdb::Connection::Rollbacks();
    return true;
}

bool OrderAsRead::Renew(Source source)
{
    if (!Holds()) return true;
    // Another input chosen: the order held before the last take is no
    // longer the window's.
    m_before.clear();
    // Parts are matched by label: a known label is replaced and reread, and a new one is appended.
    for (Part& part : m_parts)
        if (part.source.what == source.what) {
            part.source = std::move(source);
            return Read(part.source, part.rows);
        }
    m_parts.push_back({std::move(source), {}});
    return Read(m_parts.back().source, m_parts.back().rows);
}

bool OrderAsRead::AllStored(const std::vector<Part>& parts, bool& failed, QString* changed)
{
    for (const Part& part : parts) {
        std::vector<std::vector<qv::Variant>> stored;
        if (!Read(part.source, stored)) {
            failed = true;
            return false;
        }
        // The first differing part stops the comparison, and its label is reported through
        // changed.
        if (!SameRows(stored, part.rows)) {
            if (changed) *changed = part.source.what;
            return false;
        }
    }
    return true;
}

bool OrderAsRead::Unchanged()
{
    m_failed = false;
    m_changed.clear();
    if (AllStored(m_parts, m_failed, &m_changed)) return true;
    // The older snapshot is tried only after a rollback has happened on the connection since the
    // take.
    if (m_failed || m_before.empty() || qdb::Connection::Rollbacks() == m_rollbacksAtTake) return false;
    // The bracket of the last take was undone: the order is as held before it.
    bool failed = false;
    if (!AllStored(m_before, failed, nullptr)) {
        m_failed = failed;
        return false;
    }
    // On a match the older snapshot becomes the current one, so later checks compare against it.
    m_parts = std::move(m_before);
    m_before.clear();
    m_changed.clear();
    return true;
}

QString OrderAsRead::ChangeText() const
{
    if (m_changed == Header) return QStringLiteral("该委托书已被其他操作员或程序修改");
    // For example, a changed parts source gives "该委托书的维修配件已被其他操作员或程序修改".
    return QStringLiteral("该委托书的") + m_changed + QStringLiteral("已被其他操作员或程序修改");
}

void OrderAsRead::SayChanged() const
{
    ShowMessage(ChangeText() + QStringLiteral("，本窗口中的内容是在此之前读取的，没有保存。窗口现在显示保存的记录。"), 48,
                QStringLiteral("提示"));
    // This box is the refusal's one: a caller's failure message is left out.
    qdb::NoteRefusalTold();
}

bool OrderAsRead::StatusStored(std::int32_t orderId, std::int32_t status)
{
    const auto rs = Db().CreaRS(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), 0,
                                {qv::Variant(orderId)});
    // A missing row or a failed read gives false; a Null status throws InvalidUseOfNull from
    // toLong.
    return rs && !rs->Eof() && rs->Value(0).toLong() == status;
}

void OrderAsRead::SayStatusNotStored()
{
    ShowMessage(QStringLiteral("维修状态保存失败。"), 48);
    qdb::NoteRefusalTold();
}

} // namespace records
