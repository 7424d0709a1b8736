#include "reports/DateRange.h"

#include "common/modCommon.h"

#include <QDate>

namespace reports {

bool RangeRefused(const QString& begin, const QString& end) {
    const auto day = [](const QString& text) { return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")); };
    if (day(begin).daysTo(day(end)) >= 0) return false;
    modCommon::ShowMessage(QStringLiteral("结束日期不能小于开始日期，请重新选择日期范围。"), 48, QStringLiteral("错误"));
    return true;
}

} // namespace reports
