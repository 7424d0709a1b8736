#include "workshop/clsSettCalc.h"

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
    // Exact: a currency amount is a double of at most 15 significant digits.
    return qv::FormatFixed(price.toDouble(), 4);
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
        const Currency fee = m_payType != 0 ? Money(rs, "curPrice") : Currency::fromDouble(hours * m_hourPrice.toDouble());
        m_items.push_back({Text(rs, "strCode"), Text(rs, "strItem"), hourPrice, qv::FormatGeneral(hours), FormatMoney(fee)});
        m_hours += hours;
        total += Cents(fee);
    });
    m_itemSum = FormatMoney(total);
}

void clsSettCalc::FillParts(std::int32_t workMainId) {
    m_parts.clear();
    Currency total;
    ForEachRow(records::clsWorkPart().GetObjsByWorkMainID(workMainId), [&](const qdb::Recordset& rs) {
        const double amount = Number(rs, "dblAmount");
        const Currency sum = Money(rs, "curSum");
        // The unit price with the four decimals money keeps (90.8625, not
        // 90.86; 288.8750), as the bill grids show it; a row of quantity 0 has none.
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

clsSettCalc::Amounts clsSettCalc::Calc() const {
    // The totals as the lists show them: two decimals.
    const Currency items = qv::ValToCurrency(m_itemSum);
    const Currency parts = qv::ValToCurrency(m_partSum);
    const Currency others = qv::ValToCurrency(m_otheSum);
    // Each fee and discount is its exact product rounded once, to the two
    // decimals its line shows (rounding it to money first would round
    // twice: 0.05495 would show 0.06).
    const auto line = [](double exact) { return qv::ValToCurrency(FormatMoney(exact)); };
    const Currency timeCost = line(items.toDouble() * m_timeRate);
    const Currency timeDisc = line(items.toDouble() * m_timeDisc);
    const Currency supp = line(m_suppRate * m_hours);
    const Currency partCost = line(parts.toDouble() * m_partRate);
    const Currency partDisc = line(parts.toDouble() * m_repaDisc);

    Amounts a;
    a.itemSum = FormatMoney(items);
    a.partSum = FormatMoney(parts);
    a.otheSum = FormatMoney(others);
    a.timeCost = FormatMoney(timeCost);
    a.timeDiscSum = FormatMoney(timeDisc);
    a.suppSum = FormatMoney(supp);
    a.partCost = FormatMoney(partCost);
    a.partDiscSum = FormatMoney(partDisc);

    // The settled amount is the sum of the lines as shown, so the customer's
    // sheet adds up; the tax is taken on it and shown (and stored) also for
    // a type that does not add it.
    Currency settled = items + parts;
    settled += others;
    settled += timeCost;
    settled += partCost;
    settled += supp;
    settled -= timeDisc;
    settled -= partDisc;
    const Currency tax = line(settled.toDouble() * m_taxRate);
    a.taxSum = FormatMoney(tax);
    a.sum = FormatMoney(m_taxed ? settled + tax : settled);
    return a;
}

} // namespace workshop
