#pragma once
// The SQL of stock bills: header add, change and delete, line delete, the
// reads of a header, its lines and their totals, the audit driver that
// posts a bill in one transaction, and the stock check before an issue is
// audited. Every member takes the table it works on (one of the six bill
// tables; any other name is refused); every value is a bound parameter.
// Created by the bill header record for one call; no state.
//
// Members report their own errors (style 16, "位置: cBillTranSQL." +
// member, "SQL: " + the statement's text form) and return their failure
// value; Audit shows nothing of its own beyond the refusal of a bill whose
// depot, order or a line's part is gone or whose line holds a fraction of a
// piece, the routines it calls show theirs.

#include "platform/db/Recordset.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace stock {

class TransBracket;

class clsBillTranSQL {
public:
    // The new header's ID; -1 when nothing was inserted or on error.
    std::int32_t Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV, const qv::Args& colT);
    std::int32_t Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF, const qv::Args& colV,
                      const qv::Args& colT);
    std::int32_t Delete(const QString& sTableName, const QString& sId);
    std::int32_t DeleteDetail(const QString& sTableName, const QString& sIdBill);
    qv::ComPtr<qdb::Recordset> GetBillTranById(const QString& sTableName, std::int32_t nId);
    qv::ComPtr<qdb::Recordset> GetBillTranByOrder(const QString& sTableName, const QString& sOrderNo);
    // One row: line count, Sum(curSum), Sum(curTaxSum) (Null sums without lines).
    qv::ComPtr<qdb::Recordset> GetDetaInfoById(const QString& sTableName, std::int32_t nIdBill);
    bool IsHaveDetaInfoById(const QString& sTableName, std::int32_t nIdBill);
    // Posts the bill and marks it audited, all in one transaction; false
    // after a refusal or a failure, with nothing of the bill left written.
    // The depot's period and the type are read before the bracket: a
    // failure there reaches the caller.
    // With the row as a list read it, nothing is posted when the stored
    // header differs (asRead then tells the clash).
    // With the depot's open month as the audit's questions read it, nothing
    // is posted when a month-end has moved it since (depotAsRead tells it).
    // Once the write lock is held the bill is looked at first: audited
    // meanwhile (another copy of the program), that is said, before any
    // other check. stockCovers, when given, is the stock check, run with
    // the lock held after the bill's own checks: false refuses the audit
    // (it has said why).
    bool Audit(std::int32_t nIdBill, std::int32_t lngBuddId, std::int32_t nTranType, std::int32_t lngDepotId,
               records::RowAsRead* asRead = nullptr, records::RowAsRead* depotAsRead = nullptr,
               const std::function<bool()>& stockCovers = {});
    // The bill's lines in ID order.
    qv::ComPtr<qdb::Recordset> Detail(const QString& sTableName, std::int32_t nIdBill);
    // A transfer's lines as the receiving depot takes them in, once they
    // left the bill's depot: each at the value it took out of it where the
    // line kept one (the last pieces out), else at its amount.
    qv::ComPtr<qdb::Recordset> ReceivedLines(const QString& sTableName, std::int32_t nIdBill);
    // The first of the bill's lines whose part is gone from the dictionary,
    // in the clerk's words ("第2行配件[ P-9 火花塞 ]已被删除"); empty when
    // every line's part is there. Errors reach the caller.
    QString MissingPart(const QString& sTableName, std::int32_t nIdBill);
    // Refuses the audit of a bill with such a line, naming it (after
    // rolling the bracket back, when one is given): true when refused.
    bool RefuseMissingPart(const QString& sTableName, std::int32_t nIdBill, TransBracket* bracket = nullptr);
    // The first of the bill's lines whose quantity is no whole number of
    // pieces (modCircSQL::IsWholeQuantity), in the clerk's words ("第2行配件[
    // P-9 火花塞 ]的数量2.5"); empty when every line is whole. Errors reach
    // the caller.
    QString FractionLine(const QString& sTableName, std::int32_t nIdBill);
    // The first line of the bill whose fraction of a piece may not post, in
    // the same words: any such line, but on a stock-take bill the one that
    // brings a book an older file kept with a fraction to whole pieces.
    QString UnpostedFractionLine(const QString& sHeadTable, const QString& sTableName, std::int32_t nIdBill);
    // Refuses the audit of a bill with such a line, naming the bill (its
    // number, read from sHeadTable) and the line, after rolling the bracket
    // back when one is given: true when refused. Nothing of it posts.
    bool RefuseFractionLine(const QString& sHeadTable, const QString& sTableName, std::int32_t nIdBill,
                            TransBracket* bracket = nullptr);
    // True when the depot's stock covers every line (a part's earlier lines
    // in the bill counted with it). Errors reach the caller.
    bool AuditValid(const QString& sTableName, std::int32_t nIdBill, std::int32_t nDepotId);

private:
    bool CheckStore(const QString& sTableName, qdb::Recordset* lines, std::int32_t nDepotId);
};

} // namespace stock
