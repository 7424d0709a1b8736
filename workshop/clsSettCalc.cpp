#include "workshop/clsSettCalc.h"

#include "platform/value/MoneyTimes.h"
#include "platform/value/ValueRules.h"
#include "records/clsCustType.h"
#include "records/clsFinaSett.h"
#include "records/clsSettType.h"
#include "records/clsSysMain.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkOtheCost.h"
#include "records/clsWorkPart.h"

namespace workshop {

using qv::Currency;
using qv::FormatMoney;

namespace {

// A field's value read by the leading-number rule: a Null or an empty text
// counts as 0.
double Number(const qdb::Recordset& rs, const char* field) {
    return qv::Val(rs.Value(QLatin1String(field)).toTextOrEmpty());
}
Currency Money(const qdb::Recordset& rs, const char* field) {
    return qv::ValToCurrency(rs.Value(QLatin1String(field)).toTextOrEmpty());
}
QString Text(const qdb::Recordset& rs, const char* field) { return rs.Value(QLatin1String(field)).toTextOrEmpty(); }
// An amount as its line shows it: to the cent, so that a list's total is
// the sum of its lines.
Currency Cents(Currency value) { return value.rounded(2, Currency::Rounding::HalfAwayFromZero); }

// Every row of a set the record classes handed out, from its first.
template <class Each>
void ForEachRow(const qv::ComPtr<qdb::Recordset>& rs, Each each) {
    if (!rs || rs->RecordCount() == 0) return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) each(*rs.get());
}

} // namespace

QString clsSettCalc::PriceText(Currency price) {
    return qv::FormatPrice(price);
}

void clsSettCalc::SetSettType(const records::clsSettType& type) {
    m_typeName = type.strSettName();
    m_hourPrice = Currency::fromDouble(type.dblTimePric());
    m_timeRate = type.dblTimeRate();
    m_partRate = type.dblPartRate();
    m_suppRate = type.dblSuppRate();
    m_taxRate = type.dblTaxRate();
    m_taxed = type.blnIsHaveTax();
}

void clsSettCalc::LoadCustTypeDisc(std::int32_t custTypeId) {
    // The factors are the fractions taken off: without a customer type
    // nothing is taken off (a factor of 1 would take off everything).
    m_timeDisc = 0;
    m_repaDisc = 0;
    if (custTypeId == 0) return;
    records::clsCustType type;
    type.GetObjById(custTypeId);
    if (type.RecordCount() == 0) return;
    m_timeDisc = type.dblTimeDisc();
    m_repaDisc = type.dblRepaDisc();
}

void clsSettCalc::FillItems(std::int32_t workMainId, std::int32_t orderStatus, std::int32_t settId) {
    if (orderStatus < 40) {
        records::clsSysMain sys;
        sys.GetObjById(1);
        m_payType = sys.intItemPayType();
    } else {
        records::clsFinaSett sett;
        sett.GetObjById(settId);
        m_payType = sett.intItemPayType();
    }

    m_hours = 0;
    m_items.clear();
    Currency total;
    const QString hourPrice = PriceText(m_hourPrice);
    ForEachRow(records::clsWorkItem().GetObjsByWorkMainID(workMainId), [&](const qdb::Recordset& rs) {
        const double hours = Number(rs, "dblBaseTime") + Number(rs, "dblAddTime");
        const Currency fee = LabourFee(m_payType, hours, m_hourPrice, Money(rs, "curPrice"));
        m_items.push_back({Text(rs, "strCode"), Text(rs, "strItem"), hourPrice, qv::FormatMoney(hours), FormatMoney(fee)});
        m_hours += hours;
        total += fee;
    });
    m_itemSum = FormatMoney(total);
}

void clsSettCalc::FillParts(std::int32_t workMainId) {
    m_parts.clear();
    Currency total;
    ForEachRow(records::clsWorkPart().GetObjsByWorkMainID(workMainId), [&](const qdb::Recordset& rs) {
        const double amount = Number(rs, "dblAmount");
        const Currency sum = Money(rs, "curSum");
        // The unit price at the decimals it has of the four money keeps
        // (90.8625, not 90.86; 288.875; 30.00), so that it reads as the
        // amount beside it; a row of quantity 0 has none.
        const QString price = amount == 0 ? QString() : PriceText(Currency::fromDouble(sum.toDouble() / amount));
        m_parts.push_back({Text(rs, "strCode"), Text(rs, "strPartName"), Text(rs, "strUnit"), qv::FormatGeneral(amount),
                           price, FormatMoney(sum)});
        total += Cents(sum);
    });
    m_partSum = FormatMoney(total);
}

void clsSettCalc::FillOtheCosts(std::int32_t workMainId) {
    m_others.clear();
    Currency total;
    ForEachRow(records::clsWorkOtheCost().GetObjsByWorkMainID(workMainId), [&](const qdb::Recordset& rs) {
        const Currency sum = Money(rs, "curSum");
        m_others.push_back({Text(rs, "strOtheCostCode"), Text(rs, "strOtheCost"), FormatMoney(sum)});
        total += Cents(sum);
    });
    m_otheSum = FormatMoney(total);
}

Currency clsSettCalc::LabourFee(std::int16_t payType, double hours, Currency hourPrice, Currency itemPrice) {
    if (payType != 0) return Cents(itemPrice);
    return qv::MoneyTimes(hourPrice, hours, 2, Currency::Rounding::HalfAwayFromZero);
}

clsSettCalc::Fees clsSettCalc::CalcFees(Currency items, Currency parts, Currency others, double hours,
                                        const Rates& rates) {
    // Each fee and discount is its exact product rounded once, to the two
    // decimals its line shows (rounding it to money first would round
    // twice: 0.05495 would show 0.06).
    const auto line = [](Currency base, double rate) {
        return qv::MoneyTimes(base, rate, 2, Currency::Rounding::HalfAwayFromZero);
    };
    Fees f;
    f.items = Cents(items);
    f.parts = Cents(parts);
    f.others = Cents(others);
    f.timeCost = line(f.items, rates.time);
    f.timeDisc = line(f.items, rates.timeDisc);
    f.supp = line(Currency::fromDouble(hours), rates.supp);
    f.partCost = line(f.parts, rates.part);
    f.partDisc = line(f.parts, rates.partDisc);
    // The sum of the lines as shown, so that the sheet adds up; the tax is
    // taken on it, and shown (and stored) also where it is not added.
    f.untaxed = f.items + f.parts + f.others + f.timeCost + f.partCost + f.supp - f.timeDisc - f.partDisc;
    f.tax = line(f.untaxed, rates.tax);
    f.sum = rates.taxed ? f.untaxed + f.tax : f.untaxed;
    return f;
}

clsSettCalc::Amounts clsSettCalc::Calc() const {
    // The totals as the lists show them: two decimals.
    const Fees f = CalcFees(qv::ValToCurrency(m_itemSum), qv::ValToCurrency(m_partSum), qv::ValToCurrency(m_otheSum),
                            m_hours, {m_timeRate, m_partRate, m_suppRate, m_taxRate, m_timeDisc, m_repaDisc, m_taxed});
    Amounts a;
    a.itemSum = FormatMoney(f.items);
    a.partSum = FormatMoney(f.parts);
    a.otheSum = FormatMoney(f.others);
    a.timeCost = FormatMoney(f.timeCost);
    a.timeDiscSum = FormatMoney(f.timeDisc);
    a.suppSum = FormatMoney(f.supp);
    a.partCost = FormatMoney(f.partCost);
    a.partDiscSum = FormatMoney(f.partDisc);
    a.taxSum = FormatMoney(f.tax);
    a.sum = FormatMoney(f.sum);
    return a;
}

} // namespace workshop
