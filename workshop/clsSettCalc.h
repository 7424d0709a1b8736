#pragma once
// The settlement of one repair order worked out from its rows: the labour,
// parts and other-cost lists as the settlement window shows them, their
// totals, and the ten amounts of the settlement, from the settlement type,
// the customer type's discounts and the labour pricing mode. It knows no
// window: the settlement window copies the rows into its grids and the
// texts into its labels, and saving writes what those labels show.
//
// Money: a number becomes money once, half to even at four decimals; a
// text shown "0.00" takes a half away from zero. The amounts are worked
// from the three totals as shown (two decimals), each rounded once from
// its exact product; the settled amount is the sum of the amounts shown
// beside it, the tax is taken on it, so the customer's sheet adds up.
// The estimate prices its lines and fees by the same two routines
// (LabourFee, Fees), so that the customer is quoted what he is billed.

#include "platform/value/Currency.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace records {
class clsSettType;
}

namespace workshop {

class clsSettCalc {
public:
    // A unit price (labour's hour price, a part's price) as the bill grids
    // show it, on screen and printed: four decimals, fixed ("288.8750").
    static QString PriceText(qv::Currency price);

    // One labour line's fee, to the cent its line shows: its hours times
    // the hour price (pricing mode 0), or the item's own price (any other
    // mode). A labour total is the sum of its lines' fees.
    static qv::Currency LabourFee(std::int16_t payType, double hours, qv::Currency hourPrice, qv::Currency itemPrice);

    // The rates a set of fees is worked with: the settlement type's, and
    // the customer type's discount factors (none on an estimate).
    struct Rates {
        double time = 0, part = 0, supp = 0, tax = 0;
        double timeDisc = 0, partDisc = 0;
        bool taxed = true;   // the tax is added to the sum
    };
    // Every fee line, each rounded once to the cent it shows, from the
    // labour, parts and other-cost totals as shown and the labour hours;
    // the sum is the sum of the lines shown, the tax taken on it.
    struct Fees {
        qv::Currency items, parts, others;
        qv::Currency timeCost, timeDisc, supp, partCost, partDisc;
        qv::Currency tax, untaxed, sum;
    };
    static Fees CalcFees(qv::Currency items, qv::Currency parts, qv::Currency others, double hours, const Rates& rates);

    // The ten amounts of the frame "结算信息", each "0.00".
    struct Amounts {
        QString itemSum;       // 工时费用总计
        QString timeCost;      // 工时管理费
        QString timeDiscSum;   // 工时费用折扣
        QString suppSum;       // 工时辅料费
        QString partSum;       // 配件费用总计
        QString partCost;      // 配件管理费
        QString partDiscSum;   // 配件费用折扣
        QString otheSum;       // 其他费用总计
        QString taxSum;        // 税额
        QString sum;           // 结算金额
    };
    // Grid rows, one text per column from column 1.
    using Rows = std::vector<QStringList>;

    // The type's prices and rates; its hour price becomes money.
    void SetSettType(const records::clsSettType& type);
    // A saved settlement's own hour price in place of its type's, until a
    // type is set again.
    void SetHourPrice(qv::Currency price) { m_hourPrice = price; }
    qv::Currency HourPrice() const { return m_hourPrice; }
    const QString& SettTypeName() const { return m_typeName; }
    bool IsTaxed() const { return m_taxed; }

    // The discount factors of the order's customer type. An order without
    // one, or whose type row is gone, gets no discount (factors 0).
    void LoadCustTypeDisc(std::int32_t custTypeId);
    double TimeDisc() const { return m_timeDisc; }
    double RepaDisc() const { return m_repaDisc; }

    // The labour list: 维修编号, 维修内容, 工时单价, 维修工时, 金额. The pricing
    // mode is the parameter row's for an order not settled yet (status
    // below 40), the settlement settId's for a settled one: a saved
    // settlement keeps the mode it was computed with.
    void FillItems(std::int32_t workMainId, std::int32_t orderStatus, std::int32_t settId);
    // The parts list: 配件号, 配件名称, 单位, 领料数, 领料价, 金额.
    void FillParts(std::int32_t workMainId);
    // The other costs: 费用编号, 费用项目, 金额.
    void FillOtheCosts(std::int32_t workMainId);

    // The amounts from the three totals as shown and the state.
    Amounts Calc() const;

    const Rows& ItemRows() const { return m_items; }
    const Rows& PartRows() const { return m_parts; }
    const Rows& OtherRows() const { return m_others; }
    // The totals under the lists, "0.00".
    const QString& ItemSum() const { return m_itemSum; }
    const QString& PartSum() const { return m_partSum; }
    const QString& OtheSum() const { return m_otheSum; }
    double TotalHours() const { return m_hours; }
    std::int16_t PayType() const { return m_payType; }

private:
    // Settlement type.
    QString m_typeName;
    qv::Currency m_hourPrice;
    double m_timeRate = 0;
    double m_partRate = 0;
    double m_suppRate = 0;
    double m_taxRate = 0;
    bool m_taxed = false;
    // Customer type.
    double m_timeDisc = 0;
    double m_repaDisc = 0;
    // The order.
    std::int16_t m_payType = 0;
    double m_hours = 0;
    Rows m_items;
    Rows m_parts;
    Rows m_others;
    QString m_itemSum;
    QString m_partSum;
    QString m_otheSum;
};

} // namespace workshop
