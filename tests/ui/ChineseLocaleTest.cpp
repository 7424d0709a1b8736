// Qt's own texts and the calendars in Chinese whatever the machine's
// language: the tests run under LANG=C, as a machine set to English would.

#include "platform/ui/ChineseLocale.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ChineseLocale, QtsButtonsAndTheCalendarSpeakChinese) {
    const QLocale before = QLocale();
    EXPECT_TRUE(qv::ui::InstallChineseLocale());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("十二月"));
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
    // A second call changes nothing.
    EXPECT_TRUE(qv::ui::InstallChineseLocale());
    QLocale::setDefault(before);
}

} // namespace
