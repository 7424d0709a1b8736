#include "stock/clsBillTranSQL.h"

#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "grid/cTran.h"
#include "records/modGlobals.h"
#include "stock/TransBracket.h"
#include "stock/modCircSQL.h"

#include "platform/db/DbError.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <map>
#include <vector>

namespace stock {

using records::Statement;

namespace {

QString Place(const char* member) { return QStringLiteral("位置: cBillTranSQL.") + QLatin1String(member); }

Statement ById(const QString& head, const QString& table, const QString& column, const qv::Variant& id,
               const QString& tail = QString()) {
    return modCircSQL::BoundStatement(head + modCircSQL::BillTable(table) + QStringLiteral(" Where ") + column
                                          + QStringLiteral("=?") + tail,
                                      {id});
}

// The bill's depot, a transfer's receiving depot or a repair bill's order
// is gone: posting would go into a period or an order that does not exist.
// Said once the bracket has let go of the file.
bool RefuseMissing(TransBracket& bracket) {
    bracket.Cancel();
    modCommon::ShowMessage(QStringLiteral("单据禁止审核：单据的库房或委托书已不存在，请核实！"), 16);
    return false;
}

// The bill's state as stored now; 0 when the bill is gone.
std::int32_t StoredState(const QString& headTable, std::int32_t billId) {
    auto rs = records::OpenSet(ById(QStringLiteral("Select intState From "), headTable, QStringLiteral("Id"),
                                    qv::Variant(billId)));
    if (!rs) records::RaiseObjectNotSet();
    return rs->Eof() ? 0 : rs->Value(0).toLong();
}

bool OrderExists(std::int32_t orderId) {
    auto rs = records::OpenSet(modCircSQL::BoundStatement(QStringLiteral("Select ID From tb_Work_Main Where ID=?"),
                                                          {qv::Variant(orderId)}));
    if (!rs) records::RaiseObjectNotSet();
    return !rs->Eof();
}

// A part back from a repair order comes back at the cost it went out at
// (the window fills it and keeps it from being typed over): a line holding
// another price, written before that or by another program, would move the
// stock value by the difference, so it is named and the audit refused. A
// part never issued to the order is refused by the order's parts.
bool ReturnsAtIssueCost(qdb::Recordset& lines, std::int32_t orderId, std::int32_t depotId, TransBracket& bracket) {
    int n = 0;
    for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
        ++n;
        qv::Currency cost;
        if (!modCircSQL::IssueCost(orderId, lines.Value(QStringLiteral("lngPartId")).toLong(), depotId, cost)) continue;
        const qv::Variant price = lines.Value(QStringLiteral("curPrice"));
        if (!price.isNull() && price.toCurrency() == cost) continue;
        const auto shown = [](const qv::Variant& v) { return v.isNull() ? QString() : qv::FormatFixed(v.toCurrency(), 4); };
        // Said once the bracket has let go of the file.
        bracket.Cancel();
        modCommon::ShowMessage(QStringLiteral("单据禁止审核：第%1行配件[ %2]退料价%3不等于领料成本%4，请核实！")
                                   .arg(n)
                                   .arg(lines.Value(QStringLiteral("strPartName")).toTextOrEmpty(), shown(price),
                                        shown(qv::Variant(cost))),
                               16);
        return false;
    }
    return true;
}

// A line taking pieces back (a 入库冲红) takes them and their value off
// what the depot holds, and the cost of what stays is the value left over
// the pieces left. More pieces, or more value, than the depot holds would
// leave pieces below none or value without pieces: such a line is named
// with what the depot holds and the audit refused; the clerk corrects the
// quantity or the price. A reversal that leaves the pieces at no value (a
// cost of 0) takes no more than the depot holds and is audited.
bool ReversalWithinHoldings(qdb::Recordset& lines, std::int32_t depotId, std::int16_t year, std::int16_t month,
                            TransBracket& bracket) {
    struct Taken {
        double pieces = 0;
        qv::Currency value;
    };
    std::map<std::int32_t, Taken> taken;
    int n = 0;
    for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
        ++n;
        const std::int32_t q = qv::CLng(modCircSQL::Number(lines.Value(QStringLiteral("dblAmount"))));
        const qv::Currency sum = lines.Value(QStringLiteral("curSum")).toCurrency();
        if (q >= 0 && sum >= qv::Currency()) continue;
        const std::int32_t partId = lines.Value(QStringLiteral("lngPartId")).toLong();
        Taken& t = taken[partId];
        t.pieces -= q;
        t.value -= sum.rounded(2, qv::Currency::Rounding::HalfAwayFromZero);
        const modCircSQL::Holding held = modCircSQL::Held(depotId, partId, year, month);
        if (t.pieces <= held.pieces && t.value <= held.value) continue;
        bracket.Cancel();
        modCommon::ShowMessage(QStringLiteral("单据禁止审核：第%1行配件[ %2]冲红后超出库房现有的%3件、价值%4元，请核实冲红的数量或金额！")
                                   .arg(n)
                                   .arg(lines.Value(QStringLiteral("strPartName")).toTextOrEmpty(),
                                        qv::FormatGeneral(held.pieces), qv::FormatMoney(held.value)),
                               16);
        return false;
    }
    return true;
}

// A part back from a repair order brings back what went out with it: its
// share of the value the order's issues took from the depot (all that is
// still out with the last pieces), kept on the line where its amount does
// not give it. The lines are read again afterwards.
bool ValueReturns(const QString& lineTable, qdb::Recordset& lines, std::int32_t orderId, std::int32_t depotId) {
    struct Back {
        double pieces = 0;
        qv::Currency value;
    };
    std::map<std::int32_t, Back> back;
    for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
        const double q = modCircSQL::Number(lines.Value(QStringLiteral("dblAmount")));
        const std::int32_t partId = lines.Value(QStringLiteral("lngPartId")).toLong();
        Back& b = back[partId];
        qv::Currency value;
        // Nothing went out: the order's parts refuse the line.
        if (!modCircSQL::ReturnValue(orderId, partId, depotId, q, b.pieces, b.value, value)) continue;
        b.pieces += q;
        b.value += value;
        const qv::Currency amount =
            lines.Value(QStringLiteral("curSum")).toCurrency().rounded(2, qv::Currency::Rounding::HalfAwayFromZero);
        const Statement kept = modCircSQL::BoundStatement(
            QStringLiteral("Update ") + modCircSQL::BillTable(lineTable) + QStringLiteral(" Set curCostSum=? Where ID=?"),
            {value == amount ? qv::Variant::null() : qv::Variant(value), lines.Value(QStringLiteral("ID"))});
        if (records::Execute(kept) == -1) return false;
    }
    return true;
}

} // namespace

std::int32_t clsBillTranSQL::Add(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                 const qv::Args& colT) {
    return records::TrappedWrite(Place("Add"), [&] {
        return records::InsertStatement(modCircSQL::BillTable(sTableName), records::FieldLists{colF, colV, colT});
    }, true);
}

std::int32_t clsBillTranSQL::Edit(const QString& sTableName, std::int32_t nId, const QStringList& colF,
                                  const qv::Args& colV, const qv::Args& colT) {
    return records::TrappedWrite(Place("Edit"), [&] {
        return records::UpdateStatement(modCircSQL::BillTable(sTableName), records::FieldLists{colF, colV, colT},
                                        records::WithValue(QStringLiteral("Id = "), qv::Variant(nId), false));
    });
}

std::int32_t clsBillTranSQL::Delete(const QString& sTableName, const QString& sId) {
    return records::TrappedWrite(Place("Delete"), [&] {
        return ById(QStringLiteral("Delete From "), sTableName, QStringLiteral("Id"), qv::Variant(qv::Val(sId)));
    });
}

std::int32_t clsBillTranSQL::DeleteDetail(const QString& sTableName, const QString& sIdBill) {
    return records::TrappedWrite(Place("DeleteDetail"), [&] {
        return ById(QStringLiteral("Delete From "), sTableName, QStringLiteral("lngBillId"),
                    qv::Variant(qv::Val(sIdBill)));
    });
}

qv::ComPtr<qdb::Recordset> clsBillTranSQL::GetBillTranById(const QString& sTableName, std::int32_t nId) {
    return records::TrappedRead(Place("GetBillTranById"), [&] {
        return ById(QStringLiteral("Select * From "), sTableName, QStringLiteral("Id"), qv::Variant(nId));
    });
}

qv::ComPtr<qdb::Recordset> clsBillTranSQL::GetBillTranByOrder(const QString& sTableName, const QString& sOrderNo) {
    return records::TrappedRead(Place("GetBillTranByOrder"), [&] {
        return ById(QStringLiteral("Select * From "), sTableName, QStringLiteral("strOrdeNo"), qv::Variant(sOrderNo));
    });
}

qv::ComPtr<qdb::Recordset> clsBillTranSQL::GetDetaInfoById(const QString& sTableName, std::int32_t nIdBill) {
    return records::TrappedRead(Place("GetDetaInfoById"), [&] {
        return ById(QStringLiteral("SELECT Count(*),Sum(curSum),Sum(curTaxSum) from "), sTableName,
                    QStringLiteral("lngBillId"), qv::Variant(nIdBill));
    });
}

bool clsBillTranSQL::IsHaveDetaInfoById(const QString& sTableName, std::int32_t nIdBill) {
    Statement st;
    try {
        st = ById(QStringLiteral("Select * From "), sTableName, QStringLiteral("lngBillId"), qv::Variant(nIdBill));
        auto rs = records::OpenSet(st);
        if (!rs) records::RaiseObjectNotSet();
        return !rs->Eof();
    } catch (...) {
        records::ReportSqlError(Place("IsHaveDetaInfoById"), st.text);
        return false;
    }
}

qv::ComPtr<qdb::Recordset> clsBillTranSQL::Detail(const QString& sTableName, std::int32_t nIdBill) {
    return records::TrappedRead(Place("Detail"), [&] {
        return ById(QStringLiteral("Select * From "), sTableName, QStringLiteral("lngBillId"), qv::Variant(nIdBill),
                    QStringLiteral(" Order By Id"));
    });
}

qv::ComPtr<qdb::Recordset> clsBillTranSQL::ReceivedLines(const QString& sTableName, std::int32_t nIdBill) {
    return records::TrappedRead(Place("ReceivedLines"), [&] {
        return ById(QStringLiteral("Select ID,lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strProdPlac,strMake,"
                                   "strModel,strUnit,strShelf,dblAmount,curPrice,coalesce(curCostSum,curSum) As curSum,"
                                   "curTaxRate,curTaxSum,curCostPric From "),
                    sTableName, QStringLiteral("lngBillId"), qv::Variant(nIdBill), QStringLiteral(" Order By Id"));
    });
}

QString clsBillTranSQL::MissingPart(const QString& sTableName, std::int32_t nIdBill) {
    const QString table = modCircSQL::BillTable(sTableName);
    auto rs = records::OpenSet(modCircSQL::BoundStatement(
        QStringLiteral("Select (Select Count(*) From ") + table
            + QStringLiteral(" c Where c.lngBillId=l.lngBillId And c.ID<=l.ID),l.strPartCode,l.strPartName From ") + table
            + QStringLiteral(" l Where l.lngBillId=? And Not Exists (Select 1 From tb_dict_part p Where p.ID=l.lngPartId)"
                             " Order By l.ID"),
        {qv::Variant(nIdBill)}));
    if (!rs) records::RaiseObjectNotSet();
    if (rs->Eof()) return QString();
    return QStringLiteral("第") + rs->Value(0).toTextOrEmpty() + QStringLiteral("行配件[ ") + rs->Value(1).toTextOrEmpty()
           + QLatin1Char(' ') + rs->Value(2).toTextOrEmpty() + QStringLiteral(" ]已被删除");
}

bool clsBillTranSQL::RefuseMissingPart(const QString& sTableName, std::int32_t nIdBill, TransBracket* bracket) {
    const QString missing = MissingPart(sTableName, nIdBill);
    if (missing.isEmpty()) return false;
    if (bracket) bracket->Cancel();
    modCommon::ShowMessage(QStringLiteral("单据禁止审核：") + missing + QStringLiteral("，请核实！"), 16);
    return true;
}

QString clsBillTranSQL::FractionLine(const QString& sTableName, std::int32_t nIdBill) {
    auto lines = records::OpenSet(ById(QStringLiteral("Select strPartCode,strPartName,dblAmount From "), sTableName,
                                       QStringLiteral("lngBillId"), qv::Variant(nIdBill), QStringLiteral(" Order By Id")));
    if (!lines) records::RaiseObjectNotSet();
    int n = 0;
    for (; !lines->Eof(); lines->MoveNext()) {
        ++n;
        const double quantity = modCircSQL::Number(lines->Value(2));
        if (modCircSQL::IsWholeQuantity(quantity)) continue;
        return QStringLiteral("第") + QString::number(n) + QStringLiteral("行配件[ ") + lines->Value(0).toTextOrEmpty()
               + QLatin1Char(' ') + lines->Value(1).toTextOrEmpty() + QStringLiteral(" ]的数量")
               + qv::FormatGeneral(quantity);
    }
    return QString();
}

QString clsBillTranSQL::UnpostedFractionLine(const QString& sHeadTable, const QString& sTableName,
                                             std::int32_t nIdBill) {
    auto head = records::OpenSet(ById(QStringLiteral("Select intTranType,lngDepotId From "), sHeadTable,
                                      QStringLiteral("Id"), qv::Variant(nIdBill)));
    if (!head) records::RaiseObjectNotSet();
    const std::int32_t type = head->Eof() ? 0 : head->Value(0).toLong();
    if (type != 4 && type != 5) return FractionLine(sTableName, nIdBill);
    // A stock-take counts a book an older file kept with a fraction back to
    // whole pieces: its line of a fraction posts when the part's book in
    // the depot, moved by all of the part's lines in the bill, comes out
    // whole. Any other fraction is refused as on every bill.
    const std::int32_t depotId = head->Value(1).toLong();
    auto lines = records::OpenSet(ById(QStringLiteral("Select strPartCode,strPartName,dblAmount,lngPartId From "),
                                       sTableName, QStringLiteral("lngBillId"), qv::Variant(nIdBill),
                                       QStringLiteral(" Order By Id")));
    if (!lines) records::RaiseObjectNotSet();
    struct Line {
        QString code, name;
        double quantity;
        std::int32_t partId;
    };
    std::vector<Line> read;
    std::map<std::int32_t, double> moved;
    for (; !lines->Eof(); lines->MoveNext()) {
        read.push_back({lines->Value(0).toTextOrEmpty(), lines->Value(1).toTextOrEmpty(),
                        modCircSQL::Number(lines->Value(2)), lines->Value(3).toLong()});
        moved[read.back().partId] += read.back().quantity;
    }
    int n = 0;
    for (const Line& line : read) {
        ++n;
        const double quantity = line.quantity;
        if (modCircSQL::IsWholeQuantity(quantity)) continue;
        if (modCircSQL::LeavesBookWhole(depotId, line.partId, (type == 4 ? 1 : -1) * moved[line.partId])) continue;
        return QStringLiteral("第") + QString::number(n) + QStringLiteral("行配件[ ") + line.code + QLatin1Char(' ')
               + line.name + QStringLiteral(" ]的数量") + qv::FormatGeneral(quantity);
    }
    return QString();
}

bool clsBillTranSQL::RefuseFractionLine(const QString& sHeadTable, const QString& sTableName, std::int32_t nIdBill,
                                        TransBracket* bracket) {
    const QString line = UnpostedFractionLine(sHeadTable, sTableName, nIdBill);
    if (line.isEmpty()) return false;
    auto head = records::OpenSet(ById(QStringLiteral("Select strSeqWater From "), sHeadTable, QStringLiteral("Id"),
                                      qv::Variant(nIdBill)));
    if (!head) records::RaiseObjectNotSet();
    const QString number = head->Eof() ? QString() : head->Value(0).toTextOrEmpty().trimmed();
    // Said once the bracket has let go of the file.
    if (bracket) bracket->Cancel();
    modCommon::ShowMessage(QStringLiteral("单据") + number + QStringLiteral("禁止审核：") + line
                               + QStringLiteral("不是整数，配件只能按整件出入库，请核实！"),
                           16);
    return true;
}

bool clsBillTranSQL::Audit(std::int32_t nIdBill, std::int32_t lngBuddId, std::int32_t nTranType,
                           std::int32_t lngDepotId, records::RowAsRead* asRead, records::RowAsRead* depotAsRead,
                           const std::function<bool()>& stockCovers) {
    std::int16_t year = 0, month = 0;
    const bool depotFound = !modCircSQL::GetDepotCurrMonth(lngDepotId, year, month).isEmpty();
    grid::cTran tran;
    tran.GetTranById(nTranType);
    const QString headTable = tran.strPrimTable();
    const QString lineTable = tran.strSubTable();
    const std::int16_t direction = tran.Direction();

    try {
        // The lines as they stand once the write lock is held: posted as read.
        TransBracket bracket;
        auto lines = Detail(lineTable, nIdBill);
        if (!lines) return false;
        // Audited by another copy while the questions were up: said as the
        // audit's own refusal, before the stock that audit took is looked at.
        if (StoredState(headTable, nIdBill) == 2) {
            // Said once the bracket has let go of the file.
            bracket.Cancel();
            modCommon::ShowMessage(QStringLiteral("本单据已经审核，您不能再次审核！"), 64, QStringLiteral("提示"));
            qdb::NoteRefusalTold();
            return false;
        }
        // Otherwise changed or deleted since it was read: asRead tells it.
        if (asRead && asRead->Holds(nIdBill) && asRead->Compare() != records::RowClash::None) {
            bracket.Cancel();
            return false;
        }
        if (!depotFound) return RefuseMissing(bracket);
        if (depotAsRead && depotAsRead->Holds(lngDepotId) && depotAsRead->Compare() != records::RowClash::None) {
            bracket.Cancel();
            return false;
        }
        std::int16_t budYear = 0, budMonth = 0;
        if (nTranType == 6 && modCircSQL::GetDepotCurrMonth(lngBuddId, budYear, budMonth).isEmpty())
            return RefuseMissing(bracket);
        if ((nTranType == 3 || nTranType == 7) && !OrderExists(lngBuddId)) return RefuseMissing(bracket);
        // A part deleted since the lines were saved gets no stock or ledger
        // row: said once the bracket has let go of the file.
        if (RefuseMissingPart(lineTable, nIdBill, &bracket)) return false;
        // A fraction of a piece would move its money without it: whoever
        // wrote the line, nothing of the bill posts.
        if (RefuseFractionLine(headTable, lineTable, nIdBill, &bracket)) return false;
        if (nTranType == 7 && !ReturnsAtIssueCost(*lines.get(), lngBuddId, lngDepotId, bracket)) return false;
        if (direction == 1 && nTranType != 4 && nTranType != 6 && nTranType != 7
            && !ReversalWithinHoldings(*lines.get(), lngDepotId, year, month, bracket))
            return false;
        // The stock as it stands with the lock held: no other audit takes it
        // between the check and the posting.
        if (stockCovers && !stockCovers()) {
            bracket.Cancel();
            return false;
        }

        const auto post = [&]() -> std::int32_t {
            if (!modCircSQL::UpdateBillNowMont(nIdBill, year, month, headTable)) return -1;
            if (nTranType == 6) {
                // Out of the bill's depot, then into the receiving depot in
                // its own open month at the value that left: the last pieces
                // out take the value left, which their count times their cost
                // need not give.
                if (!modCircSQL::UpdateStruStore(2, lngDepotId, year, month, lines.get())) return -1;
                if (!modCircSQL::UpdateIOS(lngDepotId, year, month, 2, lines.get(), lineTable)) return -1;
                auto received = ReceivedLines(lineTable, nIdBill);
                if (!received) return -1;
                if (!modCircSQL::UpdateStruStore(1, lngBuddId, budYear, budMonth, received.get())) return -1;
                if (!modCircSQL::UpdateIOS(lngBuddId, budYear, budMonth, 1, received.get())) return -1;
                // Each depot's cost is its value over its pieces, as they now stand.
                if (!modCircSQL::FollowValue(lngDepotId, year, month, lines.get())) return -1;
                if (!modCircSQL::FollowValue(lngBuddId, budYear, budMonth, received.get())) return -1;
            } else {
                // A part back from a repair order comes in at the value it
                // went out at, a stock-take surplus at the part's own cost.
                const std::int16_t posting = nTranType == 7   ? modCircSQL::DirectionReturn
                                           : nTranType == 4 ? modCircSQL::DirectionSurplus
                                                            : direction;
                if (nTranType == 7) {
                    if (!ValueReturns(lineTable, *lines.get(), lngBuddId, lngDepotId)) return -1;
                    lines = Detail(lineTable, nIdBill);
                    if (!lines) return -1;
                }
                if (!modCircSQL::UpdateStruStore(posting, lngDepotId, year, month, lines.get())) return -1;
                if (!modCircSQL::UpdateIOS(lngDepotId, year, month, posting, lines.get(), lineTable)) return -1;
                // The value goes with the pieces: after anything but a
                // purchase the cost is the value on hand over the pieces on
                // hand; after a purchase, for the lines taking pieces back.
                if (!modCircSQL::FollowValue(lngDepotId, year, month, lines.get(), posting == 1)) return -1;
            }
            if ((nTranType == 3 || nTranType == 7) && !modCircSQL::UpdateWorkPart(lngBuddId, direction, lines.get()))
                return -1;
            if (nTranType == 2 && !modCircSQL::AddSaleSett(nIdBill)) return -1;

            const Statement stamp = modCircSQL::BoundStatement(
                QStringLiteral("Update ") + modCircSQL::BillTable(headTable)
                    + QStringLiteral(" Set intState=2,dtmChecDate=?,strChecker=? Where Id=?"),
                {qv::Variant(qv::DateText(modMiniTools::Today())), qv::Variant(gstrUserName), qv::Variant(nIdBill)});
            return records::Execute(stamp) == -1 ? -1 : 1;
        };
        // Over the header as a list read it: compared first, posted only when it stands.
        if ((asRead && asRead->Holds(nIdBill) ? asRead->WriteOver(post) : post()) < 1) return false;
        return bracket.Commit();
    } catch (...) {
        // The bracket has rolled back; the routines called have shown their reports.
        return false;
    }
}

bool clsBillTranSQL::AuditValid(const QString& sTableName, std::int32_t nIdBill, std::int32_t nDepotId) {
    auto lines = Detail(sTableName, nIdBill);
    return CheckStore(sTableName, lines.get(), nDepotId);
}

bool clsBillTranSQL::CheckStore(const QString&, qdb::Recordset* lines, std::int32_t nDepotId) {
    try {
        if (!lines) records::RaiseObjectNotSet();
        if (lines->RecordCount() == 0) return true;
        // Lines of one part draw on the same stock: each is checked against
        // the bill's running total of that part.
        std::map<std::int32_t, std::int64_t> drawn;
        int n = 0;
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            ++n;
            const std::int32_t q = qv::CLng(modCircSQL::Number(lines->Value(QStringLiteral("dblAmount"))));
            const std::int32_t partId = lines->Value(QStringLiteral("lngPartId")).toLong();
            const qv::Variant name = lines->Value(QStringLiteral("strPartName"));
            if (name.isNull()) throw qv::InvalidUseOfNull();
            const std::int64_t total = drawn[partId] += q;
            const std::int32_t onHand = modCircSQL::GetQuanLeft(partId, nDepotId);
            if (onHand < total) {
                modCommon::ShowMessage(QStringLiteral("审核单据时出错，第") + QString::number(n) + QStringLiteral("行配件[ ")
                                           + name.toText() + QStringLiteral("]出库数量大于现存数，请检查相应出库明细"),
                                       48, QStringLiteral("错误"));
                return false;
            }
        }
        return true;
    } catch (...) {
        records::ShowMessage(records::ErrorText(records::CurrentError(), Place("CheckStore")) + QStringLiteral("\r\n"), 0);
        return false;
    }
}

} // namespace stock
