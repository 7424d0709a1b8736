#include "reports/DateRange.h"

#include "common/modCommon.h"

#include "controls/proxies/Controls.h"

#include <QDate>
#include <QMdiSubWindow>
#include <QPointer>

namespace reports {

bool RangeRefused(const QString& begin, const QString& end) {
    const auto day = [](const QString& text) { return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")); };
    if (day(begin).daysTo(day(end)) >= 0) return false;
    modCommon::ShowMessage(QStringLiteral("结束日期不能小于开始日期，请重新选择日期范围。"), 48, QStringLiteral("错误"));
    return true;
}

void OpenAtFirstDate(QWidget* window, qv::ctl::DTPickerProxy* first) {
    // A window whose dates are hidden or off keeps its own first field.
    const auto enter = [first] {
        if (first->widget()->isVisible() && first->widget()->isEnabled()) first->SetFocus();
    };
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) {
        enter();
        return;
    }
    // Once the workspace has shown the frame: maximising it inside its own
    // show would be undone by it. Maximising hands the focus on from the
    // start date, whose box it hides for a moment, to the end date.
    QMetaObject::invokeMethod(
        sub,
        [sub, self = QPointer<QWidget>(window), enter] {
            if (!self) return;
            sub->showMaximized();
            if (self) enter();
        },
        Qt::QueuedConnection);
}

} // namespace reports
