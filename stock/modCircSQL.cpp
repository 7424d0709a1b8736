#include "stock/modCircSQL.h"

#include "common/modCommon.h"
#include "common/modGlobal.h"
#include "common/modMiniTools.h"
#include "grid/cTran.h"
#include "records/RecordSupport.h"
#include "records/clsFinaSett.h"
#include "records/clsPart.h"
#include "records/clsSysMain.h"
#include "records/modGlobals.h"
#include "stock/TransBracket.h"
#include "stock/clsBillTran.h"

#include "platform/value/ValueError.h"
#include "platform/value/MoneyTimes.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueRules.h"

#include <QCoreApplication>
#include <QSet>
#include <cmath>
#include <optional>

namespace modCircSQL {

using records::Statement;
using qv::Variant;

namespace {

// What using a record set the database object could not give raises.
[[noreturn]] void ThrowNoRecordset() {
    throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

} // namespace

namespace {

// The text form: each ? replaced by its value (texts quoted).
QString TextForm(const QString& sql, const qdb::Params& params) {
    QString text;
    std::size_t next = 0;
    for (const QChar c : sql) {
        if (c != u'?' || next >= params.size()) {
            text += c;
            continue;
        }
        const Variant& v = params[next++];
        if (v.type() == qv::VarType::String) text += u'\'' + v.toTextOrEmpty() + u'\'';
        else text += v.isNull() ? QStringLiteral("Null") : v.toText();
    }
    return text;
}

// A statement whose text form is written only when a report needs it:
// posting runs thousands of them and reports at most one.
Statement Bound(const QString& sql, qdb::Params params) {
    Statement s;
    s.sql = sql;
    s.params = std::move(params);
    return s;
}

} // namespace

Statement BoundStatement(const QString& sql, qdb::Params params) {
    Statement s = Bound(sql, std::move(params));
    s.text = TextForm(s.sql, s.params);
    return s;
}

namespace {

qv::ComPtr<qdb::Recordset> Open(const Statement& st) {
    auto rs = records::OpenSet(st);
    if (!rs) ThrowNoRecordset();
    return rs;
}

// "位置: mCircSql." + routine, with the statement as far as it was built.
void Report(const char* routine, const Statement& st) {
    QString text = st.text;
    try {
        if (text.isEmpty()) text = TextForm(st.sql, st.params);
    } catch (...) {
        // The report goes out with what could be written.
    }
    records::ReportSqlError(QStringLiteral("位置: mCircSql.") + QLatin1String(routine), text);
}

// ---- reading columns ----

// Read as a number: Null counts as 0, the value of its text.
bool IsNumber(const Variant& v) {
    switch (v.type()) {
    case qv::VarType::Integer:
    case qv::VarType::Long:
    case qv::VarType::Single:
    case qv::VarType::Double:
    case qv::VarType::Currency: return true;
    default: return false;
    }
}
// A stored number is its own value; any other value goes through its text.
double NumOf(const Variant& v) { return IsNumber(v) ? v.toDouble() : qv::Val(v.toTextOrEmpty()); }
double Num(qdb::Recordset& rs, const QString& name) { return NumOf(rs.Value(name)); }
Currency MoneyOf(const Variant& v) {
    switch (v.type()) {
    case qv::VarType::Currency:
    case qv::VarType::Integer:
    case qv::VarType::Long: return v.toCurrency();
    default: break;
    }
    const QString text = v.toTextOrEmpty().trimmed();
    if (const auto exact = Currency::fromText(text)) return *exact;
    return Currency::fromDouble(qv::Val(text));
}
Currency NumMoney(qdb::Recordset& rs, const QString& name) { return MoneyOf(rs.Value(name)); }
// Read as text: Null is the empty text, blanks trimmed at both ends.
QString Text(qdb::Recordset& rs, const QString& name) { return rs.Value(name).toTextOrEmpty().trimmed(); }
// Read directly: a Null is an error.
Variant Direct(qdb::Recordset& rs, const QString& name) {
    Variant v = rs.Value(name);
    if (v.isNull() || v.isEmpty()) throw qv::InvalidUseOfNull();
    return v;
}
Currency DirectMoney(qdb::Recordset& rs, const QString& name) { return MoneyOf(Direct(rs, name)); }
std::int32_t DirectLong(qdb::Recordset& rs, const QString& name) { return Direct(rs, name).toLong(); }

// A line's quantity as posting takes it: whole (the audit refuses a
// fraction before anything posts).
std::int32_t WholeQuantity(qdb::Recordset& rs) { return qv::CLng(Num(rs, QStringLiteral("dblAmount"))); }
// A line's quantity as posting moves it: whole pieces, but for the
// fraction a stock-take line counts an older file's fractional book back
// to whole pieces with (the audit lets no other through); at the four
// decimals a quantity is stored at.
double PostedQuantity(qdb::Recordset& rs) {
    const double q = Num(rs, QStringLiteral("dblAmount"));
    return IsWholeQuantity(q) ? std::nearbyint(q) : Round4(q);
}
// A cost times a quantity: exact for whole pieces, at four decimals for a
// fraction.
Currency Times(Currency cost, double q) {
    return IsWholeQuantity(q) ? cost * static_cast<std::int64_t>(std::nearbyint(q)) : cost * Currency::fromDouble(q);
}

// What a line moves into or out of the stock value, and into the ledger's
// amount in: to the cent, half away from zero, whichever way it goes. A
// stock-take line keeps four decimals on its bill; were its value taken in
// at four and out at two, a loss and the surplus that undoes it would not
// cancel, and the monthly report's rows would not add up as it prints them.
Currency Cents(Currency amount) { return amount.rounded(2, Currency::Rounding::HalfAwayFromZero); }

Variant V(std::int32_t v) { return Variant(v); }
Variant V(std::int16_t v) { return Variant(v); }
Variant V(double v) { return Variant(v); }
Variant V(Currency v) { return Variant(v); }
Variant V(const QString& v) { return Variant(v); }
Variant V(bool v) { return Variant(v); }

// ---- the rows posting reads before it writes ----

struct StockRow {
    std::int32_t id = 0;
    double quanLeft = 0;
    Currency cost;
};

// The part's first stock row in the depot: its ID (0 none, -1 after the
// report of IsHaveStruStore).
std::int32_t ReadStockRow(std::int32_t partId, std::int32_t depotId, StockRow& row) {
    Statement st;
    try {
        st = Bound(QStringLiteral("Select ID,dblQuanLeft,curPricCost From tb_part_StorStru Where lngPartID=? And lngDepoID=?"),
                   {V(partId), V(depotId)});
        auto rs = Open(st);
        if (rs->Eof()) return 0;
        row.id = rs->Value(QStringLiteral("ID")).toLong();
        row.quanLeft = Num(*rs.get(), QStringLiteral("dblQuanLeft"));
        row.cost = NumMoney(*rs.get(), QStringLiteral("curPricCost"));
        return row.id;
    } catch (...) {
        Report("IsHaveStruStore", st);
        return -1;
    }
}

struct LedgerRow {
    std::int32_t id = 0;
    double quanLeft = 0, quanIn = 0, quanOut = 0;
    Currency amouIn, amouOut, amouCostOut, costLeft;
};

// The columns a movement of that direction changes, as posting reads and writes them.
const QString& LedgerColumns(bool in) {
    static const QString inColumns = QStringLiteral("dblQuanLeft,dblQuanIn,curAmouIn,intAmouCostLeft");
    static const QString outColumns = QStringLiteral("dblQuanLeft,dblQuanOut,curAmouOut,curAmouCostOut,intAmouCostLeft");
    return in ? inColumns : outColumns;
}

// The ledger row of the month with the columns a movement into (or out of)
// stock changes: its ID (0 none, -1 after the report of IsHaveIOS).
std::int32_t ReadLedgerRow(std::int32_t depotId, std::int32_t partId, std::int16_t year, std::int16_t month, bool in,
                           LedgerRow& row) {
    Statement st;
    try {
        st = Bound(QStringLiteral("Select ID,") + LedgerColumns(in)
                       + QStringLiteral(" From tb_Part_IOS Where lngDepoId=? And lngPartID=? And intCurrYear=? And intCurrMonth=?"),
                   {V(depotId), V(partId), V(year), V(month)});
        auto rs = Open(st);
        if (rs->Eof()) return 0;
        qdb::Recordset& r = *rs.get();
        row.id = r.Value(QStringLiteral("ID")).toLong();
        row.quanLeft = Num(r, QStringLiteral("dblQuanLeft"));
        row.costLeft = NumMoney(r, QStringLiteral("intAmouCostLeft"));
        if (in) {
            row.quanIn = Num(r, QStringLiteral("dblQuanIn"));
            row.amouIn = NumMoney(r, QStringLiteral("curAmouIn"));
        } else {
            row.quanOut = Num(r, QStringLiteral("dblQuanOut"));
            row.amouOut = NumMoney(r, QStringLiteral("curAmouOut"));
            row.amouCostOut = NumMoney(r, QStringLiteral("curAmouCostOut"));
        }
        return row.id;
    } catch (...) {
        Report("IsHaveIOS", st);
        return -1;
    }
}

struct WorkPartRow {
    std::int32_t id = 0;
    double amount = 0;
    Currency sum;
};

std::int32_t ReadWorkPart(std::int32_t partId, std::int32_t orderId, WorkPartRow& row) {
    Statement st;
    try {
        st = Bound(QStringLiteral("Select ID,dblAmount,curSum From tb_work_part Where dict_part_ID=? And lngWorkMainID=?"),
                   {V(partId), V(orderId)});
        auto rs = Open(st);
        if (rs->Eof()) return 0;
        row.id = rs->Value(QStringLiteral("ID")).toLong();
        row.amount = Direct(*rs.get(), QStringLiteral("dblAmount")).toDouble();
        row.sum = NumMoney(*rs.get(), QStringLiteral("curSum"));
        return row.id;
    } catch (...) {
        Report("IsHaveThisPart", st);
        return -1;
    }
}

} // namespace

double Number(const qv::Variant& value) {
    return NumOf(value);
}

double Round4(double quantity) {
    return std::nearbyint(quantity * 10000.0) / 10000.0;
}

QString BillTable(const QString& tableName) {
    static const char* const tables[] = {"tb_Bill_In",  "tb_Bill_InList",  "tb_Bill_Out",
                                         "tb_Bill_OutList", "tb_Bill_Move", "tb_Bill_MoveList"};
    for (const char* t : tables)
        if (tableName.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return tableName;
    throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数：") + tableName + QStringLiteral(" 不是单据表"));
}

// ---------------------------------------------------------------- period

QString GetDepotCurrMonth(std::int32_t depotId, std::int16_t& year, std::int16_t& month) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select intCurrYear,intCurrMont From tb_sys_depot Where Id=?"),
                                     vkStore::WwForwardReadOnly, {qv::Variant(depotId)});
    if (!rs) ThrowNoRecordset();
    if (rs->Eof()) return QString();

    const double storedYear = qv::Val(rs->Value(QStringLiteral("intCurrYear")).toTextOrEmpty());
    if (storedYear == 0) {
        const QDate today = modMiniTools::Today();
        const std::int16_t thisYear = static_cast<std::int16_t>(today.year());
        const std::int16_t thisMonth = static_cast<std::int16_t>(today.month());
        gobjDataAccess->ExecCommand(QStringLiteral("Update  tb_sys_depot set intCurrYear =?,intCurrMont=? Where Id=?"),
                                    vkStore::WwCmdText,
                                    {qv::Variant(thisYear), qv::Variant(thisMonth), qv::Variant(depotId)});
        year = thisYear;
        month = thisMonth;
    } else {
        year = qv::CInt(storedYear);
        month = qv::CInt(qv::Val(rs->Value(QStringLiteral("intCurrMont")).toTextOrEmpty()));
    }
    return QString::number(year) + QStringLiteral("年 ") + QString::number(month) + QStringLiteral(" 月");
}

QString TakeDepotCurrMonth(std::int32_t depotId, std::int16_t& year, std::int16_t& month, records::RowAsRead& depot) {
    depot.Clear();
    const QString text = GetDepotCurrMonth(depotId, year, month);
    if (text.isEmpty()) return text;
    records::RowAsRead::Values read;
    read.reserve(2);
    read.emplace_back(QStringLiteral("intCurrYear"), qv::Variant(year));
    read.emplace_back(QStringLiteral("intCurrMont"), qv::Variant(month));
    depot.Take(QStringLiteral("tb_sys_Depot"), depotId, std::move(read));
    return text;
}

// ---------------------------------------------------------------- stock rows

bool GetPartStorForTran(std::int32_t depotId, std::int32_t tranType, std::int32_t partId, bool& usable,
                        QString& shelf, double& quanLeft, Currency& price, Currency& cost, double& maxStor,
                        double& minStor) {
    auto rs = Open(Bound(QStringLiteral(
        "Select tb_Part_StorStru.blnIsUse,tb_Part_StorStru.dblQuanLeft,tb_Part_StorStru.strShelf,"
        "tb_Part_StorStru.lngMaxStor,tb_Part_StorStru.lngMinStor,tb_Part_StorStru.curPricCost,"
        "tb_Part_StorStru.curPricIn,tb_Part_StorStru.curPricLastOut,tb_Part_StorStru.curPricOut,"
        "tb_Part_StorStru.curPricLastSale,tb_Part_StorStru.curPricSale,tb_dict_Part.curPrice "
        "From tb_Part_StorStru,tb_dict_Part Where tb_Part_StorStru.lngPartID=? "
        "And tb_Part_StorStru.lngPartID=tb_dict_Part.ID And tb_Part_StorStru.lngDepoID=?"),
        {V(partId), V(depotId)}));
    const int rows = rs->RecordCount();
    if (rows == 0) {
        records::clsPart part;
        part.GetObjById(partId);
        price = part.curPrice();
        usable = true;
        return false;
    }
    grid::cTran tran;
    tran.GetTranById(tranType);
    const QString priceColumn = tran.strPricFielName();
    if (rows != 1) return false;
    rs->MoveFirst();
    usable = rs->Value(QStringLiteral("blnIsUse")).toBool();
    shelf = Text(*rs.get(), QStringLiteral("strShelf"));
    quanLeft = NumOf(Direct(*rs.get(), QStringLiteral("dblQuanLeft")));
    maxStor = Num(*rs.get(), QStringLiteral("lngMaxStor"));
    minStor = Num(*rs.get(), QStringLiteral("lngMinStor"));
    price = Currency::fromDouble(Num(*rs.get(), priceColumn));
    cost = DirectMoney(*rs.get(), QStringLiteral("curPricCost"));
    return true;
}

bool GetPartStor(std::int32_t depotId, std::int32_t partId, double& quanLeft, QString& shelf, Currency& priceIn,
                 Currency& priceOut, Currency& priceSale, Currency& cost) {
    auto rs = Open(Bound(QStringLiteral("Select * From tb_Part_StorStru Where lngDepoID=? And lngPartID=?"),
                         {V(depotId), V(partId)}));
    if (rs->Eof()) return false;
    priceIn = DirectMoney(*rs.get(), QStringLiteral("curPricIn"));
    priceOut = DirectMoney(*rs.get(), QStringLiteral("curPricOut"));
    priceSale = DirectMoney(*rs.get(), QStringLiteral("curPricSale"));
    quanLeft = Direct(*rs.get(), QStringLiteral("dblQuanLeft")).toDouble();
    cost = DirectMoney(*rs.get(), QStringLiteral("curPricCost"));
    shelf = Text(*rs.get(), QStringLiteral("strShelf"));
    return true;
}

std::int32_t GetQuanLeft(std::int32_t partId, std::int32_t depotId) {
    auto rs = Open(Bound(QStringLiteral("Select dblQuanLeft From tb_part_StorStru Where lngPartID=? And lngDepoID=?"),
                         {V(partId), V(depotId)}));
    if (rs->RecordCount() != 1) return -1;
    rs->MoveFirst();
    return qv::CLng(NumOf(Direct(*rs.get(), QStringLiteral("dblQuanLeft"))));
}

std::int32_t IsHaveStruStore(std::int32_t partId, std::int32_t depotId) {
    StockRow row;
    return ReadStockRow(partId, depotId, row);
}

std::int32_t IsHaveIOS(std::int32_t depotId, std::int32_t partId, std::int16_t year, std::int16_t month) {
    Statement st;
    try {
        st = Bound(QStringLiteral("Select lngPartID From tb_Part_IOS "
                                  "Where lngDepoId=? And lngPartID=? And intCurrYear=? And intCurrMonth=?"),
                   {V(depotId), V(partId), V(year), V(month)});
        auto rs = Open(st);
        if (rs->Eof()) return 0;
        return rs->Value(0).toLong();
    } catch (...) {
        Report("IsHaveIOS", st);
        return -1;
    }
}

double GetCostPrice(std::int32_t depotId, std::int32_t partId) {
    try {
        auto rs = Open(Bound(QStringLiteral("Select curPricCost From TB_PART_STORSTRU Where lngDepoID=? And lngPartID=?"),
                             {V(depotId), V(partId)}));
        // A part without a stock row in the depot is an error, as any row read at the end.
        if (rs->Eof()) throw qv::ValueError(3021, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除"));
        return Num(*rs.get(), QStringLiteral("curPricCost"));
    } catch (...) {
        modCommon::ShowMessage(QStringLiteral("获取配件指定库房平均成本价格时出错，请联系软件开发商。"), 16);
        return 0;
    }
}

bool IsNewPrice() {
    records::clsSysMain main;
    main.GetObjById(1);
    return main.blnNewPrice();
}

Currency CalcCostPrice(Currency lineSum, double quantity, std::int32_t partId, std::int16_t year,
                       std::int16_t month, std::int32_t depotId) {
    auto rs = Open(Bound(QStringLiteral("Select dblQuanIn,curAmouIn From tb_Part_IOS "
                                        "Where lngPartID=? And lngDepoId=? And intCurrYear=? And intCurrMonth=?"),
                         {V(partId), V(depotId), V(year), V(month)}));
    Currency sum = lineSum;
    double divisor = quantity;
    if (!rs->Eof()) {
        sum += DirectMoney(*rs.get(), QStringLiteral("curAmouIn"));
        divisor = Round4(divisor + Direct(*rs.get(), QStringLiteral("dblQuanIn")).toDouble());
        // The ledger counts returns among the month's receipts (the monthly
        // report shows them in), but what they came back at is a cost, no
        // price paid: the average is of the receipts alone.
        auto returns = Open(Bound(QStringLiteral("Select l.dblAmount,coalesce(l.curCostSum,l.curSum) As curSum From tb_Bill_In h "
                                                 "Inner Join tb_Bill_InList l On l.lngBillId=h.ID "
                                                 "Where l.lngPartId=? And h.lngDepotId=? And h.intTranType=7 And h.intState=2 "
                                                 "And h.intNowYear=? And h.intNowMont=?"),
                                  {V(partId), V(depotId), V(year), V(month)}));
        for (; !returns->Eof(); returns->MoveNext()) {
            sum -= Cents(NumMoney(*returns.get(), QStringLiteral("curSum")));
            divisor = Round4(divisor - WholeQuantity(*returns.get()));
        }
    }
    // A reversal that takes back every piece the month received leaves no
    // receipt to average: the pieces go back out at the line's own price.
    if (divisor == 0 && quantity != 0) return lineSum / Currency::fromDouble(quantity);
    if (divisor == 0) throw qv::DivisionByZero();
    return sum / Currency::fromDouble(divisor);
}

bool IssueCost(std::int32_t orderId, std::int32_t partId, std::int32_t depotId, Currency& cost) {
    auto rs = Open(Bound(QStringLiteral("Select l.curCostPric From tb_Bill_Out h Inner Join tb_Bill_OutList l "
                                        "On l.lngBillId=h.ID Where h.lngBuddId=? And l.lngPartId=? And h.lngDepotId=? "
                                        "And h.intTranType=3 And h.intState=2 Order By l.ID Desc"),
                         {V(orderId), V(partId), V(depotId)}));
    if (rs->Eof()) return false;
    cost = NumMoney(*rs.get(), QStringLiteral("curCostPric"));
    return true;
}

namespace {

// The depot's two mark-up rates as factors (1 + rate); none without a depot row.
struct Rates {
    bool found = false;
    Currency repair, sale;
};

Rates ReadRates(std::int32_t depotId) {
    auto rs = Open(Bound(QStringLiteral("Select dblRepaRate,dblSaleRate From tb_sys_depot Where ID=?"), {V(depotId)}));
    Rates rates;
    if (rs->Eof()) return rates;
    rates.found = true;
    rates.repair = Currency::fromDouble(1.0 + Direct(*rs.get(), QStringLiteral("dblRepaRate")).toDouble());
    rates.sale = Currency::fromDouble(1.0 + Direct(*rs.get(), QStringLiteral("dblSaleRate")).toDouble());
    return rates;
}

void ApplyRates(Currency cost, const Rates& rates, Currency& priceOut, Currency& priceSale) {
    if (!rates.found) return;
    priceOut = cost * rates.repair;
    priceSale = cost * rates.sale;
}

} // namespace

void CalcOutPrice(Currency cost, std::int32_t depotId, Currency& priceOut, Currency& priceSale) {
    ApplyRates(cost, ReadRates(depotId), priceOut, priceSale);
}

// ---------------------------------------------------------------- posting

bool UpdateBillNowMont(std::int32_t billId, std::int16_t year, std::int16_t month, const QString& tableName) {
    const Statement st = Bound(QStringLiteral("Update ") + BillTable(tableName)
                                   + QStringLiteral(" Set intNowYear=?,intNowMont=? Where ID=?"),
                               {V(year), V(month), V(billId)});
    return records::Execute(st) > 0;
}

bool UpdateStruStore(std::int16_t direction, std::int32_t depotId, std::int16_t year, std::int16_t month,
                     qdb::Recordset* lines) {
    Statement st;
    try {
        if (!lines) ThrowNoRecordset();
        if (lines->RecordCount() == 0) return true;
        // The rates and the new-price switch cannot change inside the
        // audit's transaction: read once for the bill, on first use.
        std::optional<Rates> rates;
        std::optional<bool> newPrice;
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            qdb::Recordset& line = *lines;
            const double q = PostedQuantity(line);
            const std::int32_t partId = DirectLong(line, QStringLiteral("lngPartId"));
            const QString shelf = Text(line, QStringLiteral("strShelf"));
            const Currency price = DirectMoney(line, QStringLiteral("curPrice"));
            const QString unit = Direct(line, QStringLiteral("strUnit")).toText();
            const Currency sum = DirectMoney(line, QStringLiteral("curSum"));
            StockRow row;
            std::int16_t lineDirection = direction;
            if (direction == DirectionSurplus) {
                // Found at the part's own cost, a surplus leaves the cost of
                // the pieces on hand alone; at another price it is averaged
                // in as a receipt.
                const std::int32_t found = ReadStockRow(partId, depotId, row);
                if (found == -1) return false;
                lineDirection = found > 0 && row.cost == price ? DirectionReturn : 1;
            }
            if (lineDirection == DirectionReturn) {
                const std::int32_t found = ReadStockRow(partId, depotId, row);
                if (found == -1) return false;
                if (found > 0) {
                    st = Bound(QStringLiteral("Update tb_part_StorStru Set dblQuanLeft=?,strShelf=? Where ID=?"),
                               {V(Round4(row.quanLeft + q)), V(shelf), V(row.id)});
                } else {
                    // A row removed since the issue: the part comes back at
                    // its line's cost, with the prices that cost gives.
                    Currency priceOut, priceSale;
                    if (!rates) rates = ReadRates(depotId);
                    ApplyRates(price, *rates, priceOut, priceSale);
                    st = Bound(QStringLiteral("Insert Into tb_part_StorStru (lngPartID,dblQuanLeft,lngDepoID,curPricIn,"
                                              "curPricCost,curPricOut,curPricSale,strShelf,strUnit,blnIsUse) "
                                              "Values (?,?,?,?,?,?,?,?,?,?)"),
                               {V(partId), V(q), V(depotId), V(Currency()), V(price), V(priceOut),
                                V(priceSale), V(shelf), V(unit), V(true)});
                }
            } else if (lineDirection == 1) {
                // Averaged at the value the ledger takes in.
                const Currency cost = CalcCostPrice(Cents(sum), q, partId, year, month, depotId);
                Currency priceOut, priceSale;
                if (!rates) rates = ReadRates(depotId);
                ApplyRates(cost, *rates, priceOut, priceSale);
                const std::int32_t found = ReadStockRow(partId, depotId, row);
                if (found == -1) return false;
                if (found > 0) {
                    if (!newPrice) newPrice = IsNewPrice();
                    if (*newPrice)
                        st = Bound(QStringLiteral("Update tb_part_StorStru Set curPricCost=?,dblQuanLeft=?,curPricIn=?,"
                                                  "strShelf=?,curPricOut=?,curPricSale=? Where ID=?"),
                                   {V(cost), V(Round4(row.quanLeft + q)), V(price), V(shelf), V(priceOut), V(priceSale), V(row.id)});
                    else
                        st = Bound(QStringLiteral("Update tb_part_StorStru Set curPricCost=?,dblQuanLeft=?,curPricIn=?,"
                                                  "strShelf=? Where ID=?"),
                                   {V(cost), V(Round4(row.quanLeft + q)), V(price), V(shelf), V(row.id)});
                } else {
                    st = Bound(QStringLiteral("Insert Into tb_part_StorStru (lngPartID,dblQuanLeft,lngDepoID,curPricIn,"
                                              "curPricCost,curPricOut,curPricSale,strShelf,strUnit,blnIsUse) "
                                              "Values (?,?,?,?,?,?,?,?,?,?)"),
                               {V(partId), V(q), V(depotId), V(price), V(cost), V(priceOut),
                                V(priceSale), V(shelf), V(unit), V(true)});
                }
            } else {
                const std::int32_t found = ReadStockRow(partId, depotId, row);
                if (found == -1) return false;
                // Without a row nothing changes: the stock check has refused such lines before.
                if (found == 0) continue;
                st = Bound(QStringLiteral("Update tb_part_StorStru Set dblQuanLeft=?,strShelf=? Where ID=?"),
                           {V(Round4(row.quanLeft - q)), V(shelf), V(row.id)});
            }
            if (records::Execute(st) == -1) return false;
        }
        return true;
    } catch (...) {
        Report("UpdateStruStore", st);
        return false;
    }
}

namespace {

// The last pieces out of a depot's ledger take the value left, not their
// count times the line's cost: otherwise the cents each earlier movement
// rounded stay behind as a value without pieces. The line keeps the value it
// took (no four-decimal cost need give it: 1,234 pieces and 1,000.00 left),
// its cost the nearest unit cost, and its bill's cost total counts the
// value, so the bill says what the ledger did.
bool TakeValueLeft(const QString& lineTable, qdb::Recordset& line, double q, Currency oldValue, Currency left,
                   Statement& st) {
    if (lineTable.isEmpty()) return true;
    const QString lines = BillTable(lineTable);
    const QString head = BillTable(lines.left(lines.size() - 4));
    const Currency cost = left / Currency::fromDouble(q);
    st = Bound(QStringLiteral("Update ") + lines + QStringLiteral(" Set curCostPric=?,curCostSum=? Where ID=?"),
               {V(cost), V(left), V(DirectLong(line, QStringLiteral("ID")))});
    if (records::Execute(st) == -1) return false;
    st = Bound(QStringLiteral("Update ") + head + QStringLiteral(" Set curCostSum=curCostSum+? Where ID=?"),
               {V(left - oldValue), V(DirectLong(line, QStringLiteral("lngBillId")))});
    return records::Execute(st) != -1;
}

} // namespace

bool UpdateIOS(std::int32_t depotId, std::int16_t year, std::int16_t month, std::int16_t direction,
               qdb::Recordset* lines, const QString& lineTable) {
    Statement st;
    try {
        if (!lines) ThrowNoRecordset();
        if (lines->RecordCount() == 0) return true;
        const bool in = direction == 1 || direction == DirectionReturn || direction == DirectionSurplus;
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            qdb::Recordset& line = *lines;
            const double q = PostedQuantity(line);
            const std::int32_t partId = DirectLong(line, QStringLiteral("lngPartId"));
            const Currency sum = DirectMoney(line, QStringLiteral("curSum"));
            // Read though not used: a line without a price fails its posting.
            static_cast<void>(DirectMoney(line, QStringLiteral("curPrice")));
            const Currency costPrice = NumMoney(line, QStringLiteral("curCostPric"));
            // The line's value: its amount into stock, its cost out of it,
            // both to the cent, so that opening + receipts - issues is the
            // closing value as the monthly report prints it.
            Currency value = Cents(in ? sum : Times(costPrice, q));
            // A return brings back the value it was given at the audit.
            if (direction == DirectionReturn) {
                const Variant kept = line.Value(QStringLiteral("curCostSum"));
                if (!kept.isNull() && !kept.isEmpty()) value = MoneyOf(kept);
            }

            LedgerRow row;
            const std::int32_t found = ReadLedgerRow(depotId, partId, year, month, in, row);
            if (found == -1) return false;
            if (!in && found != 0 && q > 0 && Round4(row.quanLeft - q) == 0 && value != row.costLeft) {
                if (!TakeValueLeft(lineTable, line, q, value, row.costLeft, st)) return false;
                value = row.costLeft;
            }
            qdb::Params values;
            if (in) {
                row.quanLeft = Round4(row.quanLeft + q);
                row.quanIn = Round4(row.quanIn + q);
                row.amouIn += value;
                row.costLeft += value;
                values = {V(row.quanLeft), V(row.quanIn), V(row.amouIn), V(row.costLeft)};
            } else {
                row.quanLeft = Round4(row.quanLeft - q);
                row.quanOut = Round4(row.quanOut + q);
                row.amouOut += sum;
                row.amouCostOut += value;
                row.costLeft -= value;
                values = {V(row.quanLeft), V(row.quanOut), V(row.amouOut), V(row.amouCostOut), V(row.costLeft)};
            }
            // Only the columns the movement changes; a new row's others keep their default 0.
            QStringList columns = LedgerColumns(in).split(QLatin1Char(','));
            if (found != 0) {
                values.push_back(V(row.id));
                st = Bound(QStringLiteral("Update tb_Part_IOS Set ") + columns.join(QStringLiteral("=?,"))
                               + QStringLiteral("=? Where ID=?"),
                           std::move(values));
            } else {
                qdb::Params params = {V(partId), V(depotId), V(year), V(month)};
                params.insert(params.end(), values.begin(), values.end());
                st = Bound(QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,")
                               + LedgerColumns(in) + QStringLiteral(") Values (?,?,?,?")
                               + QStringLiteral(",?").repeated(columns.size()) + QStringLiteral(")"),
                           std::move(params));
            }
            if (records::Execute(st) == -1) return false;
        }
        return true;
    } catch (...) {
        Report("UpdateIOS", st);
        return false;
    }
}

// ---------------------------------------------------------------- the value on hand

Holding Held(std::int32_t depotId, std::int32_t partId, std::int16_t year, std::int16_t month) {
    Holding held;
    StockRow stock;
    const std::int32_t found = ReadStockRow(partId, depotId, stock);
    if (found == -1) throw qv::ValueError(3021, QStringLiteral("库存读取失败"));
    if (found == 0) return held;
    held.found = true;
    held.pieces = Round4(stock.quanLeft);
    held.value = Cents(Times(stock.cost, held.pieces));
    LedgerRow ledger;
    const std::int32_t month_ = ReadLedgerRow(depotId, partId, year, month, true, ledger);
    if (month_ == -1) throw qv::ValueError(3021, QStringLiteral("月度帐读取失败"));
    if (month_ > 0 && Round4(ledger.quanLeft) == held.pieces) held.value = ledger.costLeft;
    return held;
}

bool FollowValue(std::int32_t depotId, std::int16_t year, std::int16_t month, qdb::Recordset* lines, bool reversals) {
    Statement st;
    try {
        if (!lines) ThrowNoRecordset();
        if (lines->RecordCount() == 0) return true;
        std::optional<Rates> rates;
        std::optional<bool> newPrice;
        QSet<std::int32_t> followed;
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            qdb::Recordset& line = *lines;
            const std::int32_t partId = DirectLong(line, QStringLiteral("lngPartId"));
            if (reversals && Num(line, QStringLiteral("dblAmount")) >= 0
                && NumMoney(line, QStringLiteral("curSum")) >= Currency())
                continue;
            if (followed.contains(partId)) continue;
            followed.insert(partId);
            StockRow stock;
            const std::int32_t found = ReadStockRow(partId, depotId, stock);
            if (found == -1) return false;
            LedgerRow ledger;
            const std::int32_t inLedger = ReadLedgerRow(depotId, partId, year, month, true, ledger);
            if (inLedger == -1) return false;
            const double pieces = Round4(stock.quanLeft);
            if (found == 0 || inLedger == 0 || pieces <= 0 || Round4(ledger.quanLeft) != pieces) continue;
            const Currency cost = ledger.costLeft / Currency::fromDouble(pieces);
            if (cost == stock.cost) continue;
            if (reversals) {
                if (!newPrice) newPrice = IsNewPrice();
                if (*newPrice) {
                    if (!rates) rates = ReadRates(depotId);
                    Currency priceOut, priceSale;
                    ApplyRates(cost, *rates, priceOut, priceSale);
                    if (rates->found) {
                        st = Bound(QStringLiteral("Update tb_part_StorStru Set curPricCost=?,curPricOut=?,curPricSale=? Where ID=?"),
                                   {V(cost), V(priceOut), V(priceSale), V(stock.id)});
                        if (records::Execute(st) == -1) return false;
                        continue;
                    }
                }
            }
            st = Bound(QStringLiteral("Update tb_part_StorStru Set curPricCost=? Where ID=?"), {V(cost), V(stock.id)});
            if (records::Execute(st) == -1) return false;
        }
        return true;
    } catch (...) {
        Report("UpdateStruStore", st);
        return false;
    }
}

bool ReturnValue(std::int32_t orderId, std::int32_t partId, std::int32_t depotId, double q, double backPieces,
                 Currency backValue, Currency& value) {
    auto out = Open(Bound(QStringLiteral("Select l.dblAmount,l.curCostPric,l.curCostSum From tb_Bill_Out h "
                                         "Inner Join tb_Bill_OutList l On l.lngBillId=h.ID Where h.lngBuddId=? "
                                         "And l.lngPartId=? And h.lngDepotId=? And h.intTranType=3 And h.intState=2"),
                          {V(orderId), V(partId), V(depotId)}));
    if (out->Eof()) return false;
    double pieces = 0;
    Currency went;
    for (; !out->Eof(); out->MoveNext()) {
        const double q_ = PostedQuantity(*out.get());
        pieces = Round4(pieces + q_);
        const Variant kept = out->Value(QStringLiteral("curCostSum"));
        went += kept.isNull() ? Cents(Times(NumMoney(*out.get(), QStringLiteral("curCostPric")), q_)) : MoneyOf(kept);
    }
    auto back = Open(Bound(QStringLiteral("Select l.dblAmount,coalesce(l.curCostSum,l.curSum) As curSum From tb_Bill_In h "
                                          "Inner Join tb_Bill_InList l "
                                          "On l.lngBillId=h.ID Where h.lngBuddId=? And l.lngPartId=? And h.lngDepotId=? "
                                          "And h.intTranType=7 And h.intState=2"),
                           {V(orderId), V(partId), V(depotId)}));
    for (; !back->Eof(); back->MoveNext()) {
        pieces = Round4(pieces - PostedQuantity(*back.get()));
        went -= Cents(NumMoney(*back.get(), QStringLiteral("curSum")));
    }
    pieces = Round4(pieces - backPieces);
    went -= backValue;
    // The last pieces bring back all that is out; a return of more than
    // went out is refused by the order's parts.
    value = Round4(q) >= pieces ? went : qv::MoneyShare(went, q, pieces);
    return true;
}

// ---------------------------------------------------------------- repair-order parts

std::int32_t IsHaveThisPart(std::int32_t partId, std::int32_t orderId, double& quantity) {
    WorkPartRow row;
    const std::int32_t found = ReadWorkPart(partId, orderId, row);
    if (found > 0) quantity = row.amount;
    return found;
}

bool UpdateWorkPart(std::int32_t orderId, std::int16_t direction, qdb::Recordset* lines) {
    Statement st;
    try {
        if (!lines) ThrowNoRecordset();
        if (lines->RecordCount() == 0) return true;
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            qdb::Recordset& line = *lines;
            const QString name = Text(line, QStringLiteral("strPartName"));
            const QString code = qv::Composed(Text(line, QStringLiteral("strPartCode")));
            const QString unit = Text(line, QStringLiteral("strUnit"));
            const double q = Num(line, QStringLiteral("dblAmount"));
            const std::int32_t partId = DirectLong(line, QStringLiteral("lngPartId"));
            WorkPartRow row;
            const std::int32_t found = ReadWorkPart(partId, orderId, row);
            if (found == -1) return false;
            if (direction == 1) {
                if (found == 0) {
                    modCommon::ShowMessage(QStringLiteral("本工单无配件[") + name + QStringLiteral("]领用记录，请核实。"), 64);
                    return false;
                }
                const double remaining = Round4(row.amount - q);
                if (remaining < 0) {
                    modCommon::ShowMessage(QStringLiteral("退库数量大于已经领料数量，请查看出库情况。"), 0);
                    return false;
                }
                if (remaining == 0)
                    st = Bound(QStringLiteral("Delete From tb_work_part Where ID=?"), {V(row.id)});
                else
                    st = Bound(QStringLiteral("Update tb_work_part Set dblAmount=?,curSum=? Where ID=?"),
                               {V(remaining), V(row.sum - qv::MoneyShare(row.sum, q, row.amount)), V(row.id)});
            } else if (found == 0) {
                const Currency sum = DirectMoney(line, QStringLiteral("curSum"));
                st = Bound(QStringLiteral("Insert Into tb_work_part (lngWorkMainID,dict_part_ID,strCode,strPartName,"
                                          "dblAmount,curSum,strUnit) Values (?,?,?,?,?,?,?)"),
                           {V(orderId), V(partId), V(code), V(name), V(q), V(sum), V(unit)});
            } else {
                st = Bound(QStringLiteral("Update tb_work_part Set dblAmount=?,curSum=? Where ID=?"),
                           {V(Round4(row.amount + q)), V(row.sum + DirectMoney(line, QStringLiteral("curSum"))), V(row.id)});
            }
            if (records::Execute(st) == -1) return false;
        }
        return true;
    } catch (...) {
        // Reported, not passed over in silence: the audit is cancelled and
        // the store keeper must learn why.
        Report("UpdateWorkPart", st);
        return false;
    }
}

bool AddSaleSett(std::int32_t billId) {
    stock::clsBillTran bill;
    bill.setBillType(2);
    bill.GetObjById(billId);

    records::clsFinaSett sett;
    sett.setDtmSettTime(qv::DateText(modMiniTools::Today()));
    sett.setStrSettNumb(modMiniTools::NewSerialNumber(QStringLiteral("JS"), QStringLiteral("strSettNumb"),
                                                      QStringLiteral("tb_financy_Sett")));
    sett.setStrSettType(QStringLiteral("销售结算"));
    sett.setStrCustom(bill.strBuddName());
    sett.setWork_Main_ID(bill.ID());
    sett.setStrUser(gstrUserName);
    sett.setLngUserID(glngUserId);
    sett.setCurPartFee(bill.curPaySum());
    sett.setDblSettSum(bill.curPaySum());
    sett.setCurTaxFee(bill.curTaxSum());
    return sett.Save(1) > 0;
}

// ---------------------------------------------------------------- month-end and stock-take

bool CirculateMonth(std::int32_t depotId, std::int16_t oldYear, std::int16_t oldMonth, std::int16_t newYear,
                    std::int16_t newMonth, records::RowAsRead* depotAsRead) {
    struct Step {
        Statement st;
        QString caption;
    };
    const Step steps[] = {
        // The stock value goes with the quantity: posting adds this month's
        // movements to it, so it stays the closing value (opening + receipts
        // - issues), as the quantity does.
        {Bound(QStringLiteral("Insert Into TB_PART_IOS (lngDepoId,lngPartID,intCurrYear,intCurrMonth,dblQuanInit,"
                              "dblQuanLeft,dblQuanFact,intAmouCostLeft) Select ?,lngPartID,?,?,dblQuanLeft,dblQuanLeft,"
                              "dblQuanLeft,intAmouCostLeft "
                              "From TB_PART_IOS Where lngDepoId=? And intCurrYear=? And intCurrMonth=?"),
               {V(depotId), V(newYear), V(newMonth), V(depotId), V(oldYear), V(oldMonth)}),
         QStringLiteral("处理帐本 ... ...")},
        {Bound(QStringLiteral("Update TB_SYS_DEPOT Set intCurrYear=?,intCurrMont=? Where ID=?"),
               {V(newYear), V(newMonth), V(depotId)}),
         QStringLiteral("当前记帐年、月 ... ...")},
    };

    QCoreApplication::processEvents();
    modGlobal::ShowGuage(2, 0, QStringLiteral("准备执行初始化"), 0, true);
    modGlobal::SetGuageVisible(true);
    try {
        stock::TransBracket bracket;
        const auto carry = [&]() -> std::int32_t {
            int number = 0;
            for (const Step& step : steps) {
                modGlobal::SetGuagePrompt(QStringLiteral("正在 ") + step.caption);
                if (records::Execute(step.st) == -1) return -1;   // the bracket rolls back
                modGlobal::SetGuageValue(++number);
            }
            return 1;
        };
        // The open month as the window read it, compared with the write
        // lock held: a month carried over elsewhere is not carried twice.
        if ((depotAsRead && depotAsRead->Holds(depotId) ? depotAsRead->WriteOver(carry) : carry()) < 1) {
            modGlobal::SetGuageVisible(false);
            return false;
        }
        modGlobal::SetGuageVisible(false);
        return bracket.Commit();
    } catch (...) {
        return false;
    }
}

Statement CheckListStatement(std::int32_t depotId, std::int16_t year, std::int16_t month, std::int16_t order,
                             bool onlyPositive) {
    // The dictionary row is looked up last, once a part has its stock row
    // and its ledger row: so a database with the shelf index reads by shelf
    // from the index alone, the first rows without a sort of the whole list,
    // and passes over a large catalogue's parts without a ledger row
    // cheaply; without it (and for the other orders) the ledger rows lead.
    QString sql = QStringLiteral(
        "Select x2.ID,x1.ID,x3.strShelf,x1.strCode,x1.strName,x1.strProducer,x1.strMake,x1.strModel,"
        "x2.dblQuanLeft,x2.dblQuanfact,'',x1.strUnit "
        "From tb_Part_StorStru x3,tb_Part_IOS x2 Cross Join tb_Dict_Part x1 "
        "Where x2.lngDepoId=? And x2.intCurrYear=? And x2.intCurrMonth=? And x1.ID=x2.lngPartID "
        "And x3.lngPartID=x2.lngPartID And x3.lngDepoID=x2.lngDepoId");
    if (onlyPositive) sql += QStringLiteral(" And x2.dblQuanLeft>0");
    switch (order) {
    case 0: sql += QStringLiteral(" Order By x3.strShelf"); break;
    case 1: sql += QStringLiteral(" Order By x1.strCode"); break;
    case 2: sql += QStringLiteral(" Order By x1.strName"); break;
    default: break;
    }
    return Bound(sql, {V(depotId), V(year), V(month)});
}

qv::ComPtr<qdb::Recordset> GetCheckList(std::int32_t depotId, std::int16_t year, std::int16_t month,
                                        std::int16_t order, bool onlyPositive) {
    return records::OpenSet(CheckListStatement(depotId, year, month, order, onlyPositive));
}

bool IsWholeQuantity(double quantity) {
    // At the four decimals a stored quantity is compared at: a sum kept as
    // 3.0000000000000004 is the 3 pieces it counts.
    return std::isfinite(quantity) && Round4(quantity) == std::nearbyint(quantity);
}

bool LeavesBookWhole(std::int32_t depotId, std::int32_t partId, double moved) {
    auto rs = Open(Bound(QStringLiteral("Select dblQuanLeft From tb_Part_StorStru Where lngPartID=? And lngDepoID=?"),
                         {V(partId), V(depotId)}));
    if (rs->Eof()) return false;
    const double left = Round4(Number(rs->Value(0)) + moved);
    return left >= 0 && IsWholeQuantity(left);
}

bool CountFits(double quantity) {
    return std::isfinite(quantity) && quantity >= 0 && quantity <= CountMax && IsWholeQuantity(quantity);
}

bool HasFractionalCount(std::int32_t depotId, std::int16_t year, std::int16_t month) {
    auto rs = Open(Bound(QStringLiteral("Select dblQuanFact From tb_Part_IOS "
                                        "Where lngDepoId=? And intCurrYear=? And intCurrMonth=?"),
                         {V(depotId), V(year), V(month)}));
    for (; !rs->Eof(); rs->MoveNext())
        if (!IsWholeQuantity(Number(rs->Value(0)))) return true;
    return false;
}

bool UpdateQuanFact(std::int32_t iosId, double quantity) {
    if (!CountFits(quantity)) return false;
    try {
        return records::Execute(Bound(QStringLiteral("Update tb_Part_IOS Set dblQuanFact=? Where Id=?"),
                                      {V(quantity), V(iosId)})) > 0;
    } catch (...) {
        return false;
    }
}

Currency LineAmount(double price, double quantity) { return qv::ValToCurrency(qv::FormatMoney(price * quantity)); }

// Format(…,'0.00') rounds as FormatMoney does (half away from zero at 15
// significant digits); SQL's own Round halves to even.
QString LineAmountSql(const QString& price, const QString& quantity) {
    return QStringLiteral("CCur(Format(%1*%2,'0.00'))").arg(price, quantity);
}

QString LineCostSql(const QString& alias) {
    return QStringLiteral("coalesce(%1curCostSum,%2)")
        .arg(alias, LineAmountSql(alias + QStringLiteral("curCostPric"), alias + QStringLiteral("dblAmount")));
}

Currency CheckLineSum(Currency price, double quantity) { return price * Currency::fromDouble(quantity); }

bool AmountsAtFourDecimals(std::int32_t tranType) { return tranType == 4 || tranType == 5; }

Currency BillLineAmount(std::int32_t tranType, double price, double quantity) {
    return AmountsAtFourDecimals(tranType) ? CheckLineSum(Currency::fromDouble(price), quantity)
                                           : LineAmount(price, quantity);
}

QHash<std::int32_t, double> GetCheckBooks(std::int32_t depotId, std::int16_t year, std::int16_t month) {
    auto rs = Open(Bound(QStringLiteral("Select ID,dblQuanLeft From tb_Part_IOS "
                                        "Where lngDepoId=? And intCurrYear=? And intCurrMonth=?"),
                         {V(depotId), V(year), V(month)}));
    QHash<std::int32_t, double> books;
    for (; !rs->Eof(); rs->MoveNext())
        books.insert(rs->Value(0).toLong(), Number(rs->Value(1)));
    return books;
}

bool AddBillDeta(std::int32_t lineNo, std::int32_t billId, std::int32_t partId, double quantity, Currency price,
                 Currency costPrice, const QString& lineTable, const QString& shelf) {
    records::clsPart part;
    part.GetObjById(partId);
    const Currency sum = CheckLineSum(price, quantity);
    qdb::Params values{V(billId), V(partId), V(lineNo), V(part.strName()), V(qv::Composed(part.strCode())),
                       V(part.strProducer()), V(part.strMake()), V(part.strModel()), V(part.strUnit()),
                       V(quantity), V(sum), V(price), V(costPrice)};
    if (!shelf.isEmpty()) values.push_back(V(shelf));
    const Statement st = Bound(QStringLiteral("Insert Into ") + BillTable(lineTable)
                                   + QStringLiteral(" (lngBillId,lngPartId,lngSerial,strPartName,strPartCode,strProdPlac,"
                                                    "strMake,strModel,strUnit,dblAmount,curSum,curPrice,curCostPric")
                                   + (shelf.isEmpty() ? QString() : QStringLiteral(",strShelf"))
                                   + QStringLiteral(") Values (?,?,?,?,?,?,?,?,?,?,?,?,?")
                                   + (shelf.isEmpty() ? QString() : QStringLiteral(",?")) + QStringLiteral(")"),
                               std::move(values));
    return records::Execute(st) >= 1;
}

} // namespace modCircSQL

namespace {
// Stock document numbers are dated by the depot's open month, which only
// these routines read: the shared number routine asks here.
const bool g_depotMonthReaderInstalled = [] {
    modMiniTools::SetDepotMonthReader([](std::int32_t depotId, std::int16_t& year, std::int16_t& month) {
        modCircSQL::GetDepotCurrMonth(depotId, year, month);
    });
    return true;
}();
} // namespace
