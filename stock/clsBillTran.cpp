#include "stock/clsBillTran.h"

#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "stock/TransBracket.h"
#include "stock/clsBillTranSQL.h"
#include "stock/modCircSQL.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

namespace stock {

using records::PropType;

namespace {

// Properties in interface order; the numbers give the save order.
const records::RecordLayout kLayout("clsBillTran", "", {
    {"intTranType", PropType::Long, 26, "TranType"},
    {"intBillType", PropType::Long, 27, "BillType"},
    {"curCostSum", PropType::Currency, 1},
    {"curPaySum", PropType::Currency, 2},
    {"curShouPaySum", PropType::Currency, 3},
    {"curTaxSum", PropType::Currency, 4},
    {"dblTaxRate", PropType::Double, 5},
    {"dtmBillDate", PropType::String, 6},
    {"dtmChecDate", PropType::String, 8},
    {"ID", PropType::Long, 0},
    {"intNowMont", PropType::Integer, 9},
    {"intNowYear", PropType::Integer, 10},
    {"intState", PropType::Integer, 11},
    {"lngDepotId", PropType::Long, 12},
    {"lngBuddId", PropType::Long, 13},
    {"dtmimpoDate", PropType::String, 7},
    {"strBuddName", PropType::String, 14},
    {"strChecker", PropType::String, 15},
    {"strRemark", PropType::String, 16},
    {"strSelfName", PropType::String, 17},
    {"strSeqWater", PropType::String, 18},
    {"strType", PropType::String, 19},
    {"strValue1", PropType::String, 20},
    {"strValue2", PropType::String, 21},
    {"strValue3", PropType::String, 22},
    {"strValue4", PropType::String, 23},
    {"strValue5", PropType::String, 24},
    {"strVoucher", PropType::String, 25},
    {"lngInvoId", PropType::Long, 28},
    {"strInvoice", PropType::String, 29},
});

const QString CrLf = QStringLiteral("\r\n");

} // namespace

clsBillTran::clsBillTran() : RecordBase(kLayout) {}

void clsBillTran::setBillType(std::int32_t value) {
    setLngAt(c_BillType, value);
    switch (value) {
    case 1:
    case 4:
        m_headTable = QStringLiteral("tb_Bill_In");
        m_lineTable = QStringLiteral("tb_Bill_InList");
        break;
    case 2:
    case 3:
        m_headTable = QStringLiteral("tb_Bill_Out");
        m_lineTable = QStringLiteral("tb_Bill_OutList");
        break;
    case 5:
        m_headTable = QStringLiteral("tb_Bill_Move");
        m_lineTable = QStringLiteral("tb_Bill_MoveList");
        break;
    default: break;
    }
}

qv::ComPtr<qdb::Recordset> clsBillTran::QueryById(std::int32_t id) {
    return clsBillTranSQL().GetBillTranById(m_headTable, id);
}

std::int32_t clsBillTran::AddRow(const records::FieldLists& lists) {
    return clsBillTranSQL().Add(m_headTable, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsBillTran::EditRow(std::int32_t id, const records::FieldLists& lists) {
    return clsBillTranSQL().Edit(m_headTable, id, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsBillTran::DeleteRow(std::int32_t id) {
    return clsBillTranSQL().Delete(m_headTable, QString::number(id));
}

QString clsBillTran::PlaceLine(const QString& member) const {
    if (member.startsWith(QStringLiteral("Save("))) return QStringLiteral("位置: cBillTran.") + member;
    return FixedPlaceLine(member);
}

bool clsBillTran::IsHaveDetaInfo(std::int32_t nIdBill) {
    GetObjById(nIdBill);
    return clsBillTranSQL().IsHaveDetaInfoById(m_lineTable, nIdBill);
}

std::int32_t clsBillTran::DelBill(std::int32_t nIdBill, records::RowAsRead* asRead) {
    // Moved on since the list read it: no question for a delete that would be refused.
    const bool listed = asRead && asRead->Holds(nIdBill);
    if (listed && asRead->Compare() != records::RowClash::None) return -1;
    GetObjById(nIdBill);
    // A bill that is gone must not leave an earlier load's ID to delete.
    if (RecordCount() == 0) setID(nIdBill);
    if (intState() == 2) {
        modCommon::ShowMessage(QStringLiteral("单据已审核不可删除。"), 64, QStringLiteral("提示"));
        return -1;
    }
    if (modCommon::ShowMessage(QStringLiteral("单据删除不可恢复，您确实要删除本单据吗？"), 292, QStringLiteral("提示")) == 7)
        return 0;

    std::int32_t deleted = 0;
    {
        // With the write lock held the header is compared again, as the
        // list read it and as loaded for the question (Save): audited
        // while the question was up, it stays with its lines.
        TransBracket bracket;
        const auto remove = [&]() -> std::int32_t {
            deleted = Save(3);
            if (deleted < 1) return deleted;
            return clsBillTranSQL().DeleteDetail(m_lineTable, QString::number(nIdBill)) == -1 ? -1 : deleted;
        };
        SetSayClash(false);
        const std::int32_t done = listed ? asRead->WriteOver(remove, true) : remove();
        SetSayClash(true);
        if (done < 1) {
            // Said once the bracket has let go of the file.
            bracket.Cancel();
            const bool listTells = listed && asRead->Clash() != records::RowClash::None;
            if (!listTells && AsRead().Clash() != records::RowClash::None)
                records::SayClash(AsRead(), false, true, QStringLiteral("没有删除"));
            return done < 0 ? -1 : done;
        }
        if (!bracket.Commit()) return -1;
    }
    common::DocumentChanged(m_headTable, nIdBill, common::DocumentChange::Deleted);
    return deleted;
}

std::int32_t clsBillTran::Audit(std::int32_t nIdBill, records::RowAsRead* asRead) {
    if (asRead && asRead->Holds(nIdBill) && asRead->Compare() != records::RowClash::None) return -1;
    if (!IsHaveDetaInfo(nIdBill)) {
        modCommon::ShowMessage(QStringLiteral("该配件单据未包含任何配件明细数据，不可审核。"), 64, QStringLiteral("提示"));
        return -1;
    }
    try {
        GetObjById(nIdBill);
        if (intState() == 2) {
            modCommon::ShowMessage(QStringLiteral("本单据已经审核，您不能再次审核！"), 64, QStringLiteral("提示"));
            return -1;
        }
        // A part deleted meanwhile, or a line holding a fraction of a piece,
        // is named before the questions; the audit looks again once it
        // holds the write lock.
        if (clsBillTranSQL().RefuseMissingPart(m_lineTable, ID())) return -1;
        if (clsBillTranSQL().RefuseFractionLine(m_headTable, m_lineTable, ID())) return -1;
        std::int16_t year = 0, month = 0;
        // The questions are asked of this open month: the posting goes into it or nowhere.
        records::RowAsRead depot;
        modCircSQL::TakeDepotCurrMonth(lngDepotId(), year, month, depot);
        const auto billDate = qv::ParseDate(dtmBillDate());
        if (!billDate) throw qv::TypeMismatch();
        if (billDate->date().year() != year || billDate->date().month() != month) {
            if (modCommon::ShowMessage(QStringLiteral("单据日期月份与单据库房当前会计月份不相符，您确实要审核本单据吗？"), 292) == 7)
                return -1;
        }
        if (modCommon::ShowMessage(QStringLiteral("单据审核不可恢复，您确实要审核本单据吗？"), 292, QStringLiteral("提示")) == 7)
            return -1;
        // Out-bills and transfers draw on the stock: checked with the write
        // lock held, once the bill is known to stand as read.
        const auto stockCovers = [this] {
            if (BillType() == 1 || BillType() == 4 || AuditValid(ID(), lngDepotId())) return true;
            modCommon::ShowMessage(QStringLiteral("单据禁止审核：因为库存不符，请打开单据明细核实！"), 16);
            return false;
        };
        // With the write lock held the header is compared again, as the
        // caller read it or else as loaded for the questions: audited
        // elsewhere while a question was up, it is not posted twice.
        const bool callerTells = asRead && asRead->Holds(nIdBill);
        records::RowAsRead& read = callerTells ? *asRead : AsRead();
        if (!clsBillTranSQL().Audit(ID(), lngBuddId(), TranType(), lngDepotId(), &read, &depot, stockCovers)) {
            if (!callerTells && read.Clash() != records::RowClash::None)
                records::SayClash(read, false, true, QStringLiteral("没有审核"));
            // The bill stands as read: the refusal names the month.
            else if (read.Clash() == records::RowClash::None && depot.Clash() != records::RowClash::None)
                records::SayClash(depot);
            return -1;
        }
        common::DocumentChanged(m_headTable, ID(), common::DocumentChange::Audited);
        return 1;
    } catch (...) {
        records::ShowMessage(QStringLiteral("审核未成功：因为数据错误或系统异常的原因，请联系系统管理员！"), 16);
        return 0;
    }
}

bool clsBillTran::AuditValid(std::int32_t nIdBill, std::int32_t nDepotId) {
    try {
        return clsBillTranSQL().AuditValid(m_lineTable, nIdBill, nDepotId);
    } catch (...) {
        records::ShowMessage(records::ErrorText(records::CurrentError(), QStringLiteral("位置: cCircBillTran.AuditValid")), 48);
        return false;
    }
}

void clsBillTran::GetDetaInfoById(std::int32_t nIdBill, std::int32_t& nCounDeta, qv::Currency& nSumA,
                                  qv::Currency& nSumB) {
    records::WaitCursor wait;
    try {
        auto rs = clsBillTranSQL().GetDetaInfoById(m_lineTable, nIdBill);
        if (!rs) records::RaiseObjectNotSet();
        const auto money = [&](int column) {
            const qv::Variant v = rs->Value(column);
            return v.isNull() ? qv::Currency() : v.toCurrency();
        };
        const std::int32_t count = rs->Value(0).toLong();
        const qv::Currency sumA = money(1);
        const qv::Currency sumB = money(2);
        nCounDeta = count;
        nSumA = sumA;
        nSumB = sumB;
    } catch (...) {
        wait.restore();
        records::ShowMessage(records::ErrorText(records::CurrentError(), QStringLiteral("位置: cCircBillTran.GetDetaInfoById")),
                             48);
    }
}

} // namespace stock
