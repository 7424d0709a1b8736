// modMiniTools: document numbers. A number is a two-letter prefix, the
// year and month, and a sequence of at least four digits that restarts for
// every prefix and month. Numbers are computed, not reserved: the caller
// saves the document later.

#include "common/modMiniTools.h"

#include "records/modGlobals.h"

#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <algorithm>

namespace modMiniTools {

namespace {

QString Period(int year, int month) {
    return QStringLiteral("%1%2").arg(year, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// Stem + the next sequence. The sequence is one more than the largest
// numeric tail among the stem's numbers: compared as numbers, not as text,
// so that a month past 9999 goes on to 10001 instead of repeating 10000.
QString NextNumber(const QString& stem, const QString& numberColumn, const QString& tableName) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select ") + numberColumn + QStringLiteral(" From ") + tableName +
                                         QStringLiteral(" Where ") + numberColumn + QStringLiteral(" Like ?"),
                                     vkStore::WwForwardReadOnly, {qv::Variant(stem + QLatin1Char('%'))});
    if (!rs) throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));

    std::int64_t largest = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString number = rs->Value(0).toTextOrEmpty();
        // Leading-number reading of the tail: "12AB" counts as 12, "AB12" as 0.
        const double tail = qv::Val(QStringView(number).mid(stem.size()));
        largest = std::max<std::int64_t>(largest, qv::CLng(tail));
    }
    return stem + QStringLiteral("%1").arg(largest + 1, 4, 10, QLatin1Char('0'));
}

DepotMonthReader& depotMonthReader() {
    static DepotMonthReader reader;
    return reader;
}

struct BillKind {
    const char* prefix;
    const char* table;
};

} // namespace

void SetDepotMonthReader(DepotMonthReader reader) { depotMonthReader() = std::move(reader); }

QString NewSerialNumber(const QString& prefix, const QString& numberColumn, const QString& tableName) {
    const QDate today = Today();
    return NextNumber(prefix + Period(today.year(), today.month()), numberColumn, tableName);
}

QString NewBillNumber(std::int32_t kind, std::int32_t depotId) {
    // Receipts and repair returns share one RK sequence, sales and repair
    // issues one CK sequence; the two stock-take kinds count apart, each in
    // its own table.
    static constexpr BillKind kKinds[] = {
        {"RK", "tb_Bill_in"}, {"CK", "tb_Bill_Out"}, {"CK", "tb_Bill_Out"}, {"PD", "tb_Bill_In"},
        {"PD", "tb_Bill_Out"}, {"DB", "tb_Bill_Move"}, {"RK", "tb_Bill_in"},
    };
    // The receipt reversal (kind 8) has no number of its own.
    if (kind < 1 || kind > 7)
        throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数: 单据类型 %1 没有单据编号").arg(kind));

    if (!depotMonthReader())
        throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置: 没有读取库房当前月份的例程"));
    std::int16_t year = 0;
    std::int16_t month = 0;
    depotMonthReader()(depotId, year, month);
    const BillKind& bill = kKinds[kind - 1];
    return NextNumber(QLatin1String(bill.prefix) + Period(year, month), QStringLiteral("strSeqWater"),
                      QLatin1String(bill.table));
}

} // namespace modMiniTools
