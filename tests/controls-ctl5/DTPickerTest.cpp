#include "controls/proxies/DTPickerProxy.h"
#include "platform/ui/OleColor.h"
#include "platform/value/ValueRules.h"
#include "tests/controls-ctl5/ControlHostWindow.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLabel>
#include <QRegularExpression>
#include <memory>

using namespace ctl5;
using qv::Variant;
using qv::ctl::DTPickerProxy;
namespace Disp = vkDate::Disp;

namespace {

class DatePicker : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkDate")}); }
    // The control goes first: its teardown may still raise events into the logs.
    void TearDown() override { picker.reset(); }

    DTPickerProxy* place(const qv::com::PropertyBag* stored = nullptr, bool show = true) {
        picker = std::make_unique<DTPickerProxy>(&host.window, QStringLiteral("dtpFrom"), stored);
        picker->move(1500, 600, 2070, 375);
        QObject::connect(picker.get(), &DTPickerProxy::Change, [this] { ++changes; });
        if (show) host.show();
        return picker.get();
    }
    QDateTimeEdit* inner() const { return picker->widget()->findChild<QDateTimeEdit*>(QStringLiteral("picker")); }
    // What the box shows: a part being typed shows in a box over the picker's text.
    QString shownText() const {
        auto* typed = inner()->findChild<QLineEdit*>(QStringLiteral("typed"));
        return typed && typed->isVisible() ? typed->text() : inner()->text();
    }
    QString face() const { return picker->widget()->findChild<QLabel*>(QStringLiteral("face"))->text(); }
    std::uint32_t fill() const { return Ole(picker->widget()->grab().toImage().pixelColor(1, 1)); }

    HostWindow host;
    std::unique_ptr<DTPickerProxy> picker;
    int changes = 0;
};

const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

TEST_F(DatePicker, MembersAndStoredPropertiesFollowTheContract) {
    place(nullptr, false);
    EXPECT_EQ(picker->dispatch()->GetIDOfName(QStringLiteral("Value")), 0x68030000);
    EXPECT_EQ(picker->dispatch()->GetIDOfName(QStringLiteral("Enable")), 0x68030001);
    EXPECT_EQ(picker->dispatch()->GetIDOfName(QStringLiteral("ValueFormat")), 0x68030002);

    // A new picker shows today; its value differs from the stored default
    // (now, with the time), so it is written.
    EXPECT_EQ(picker->Value(), kToday);
    EXPECT_EQ(face(), kToday);
    EXPECT_EQ(picker->ValueFormat(), vkDate::WwDateOnly);
    EXPECT_TRUE(picker->Enable());
    EXPECT_EQ(picker->save().keys(), QStringList{"Value"});

    struct Row { qv::DispId id; const char* key; Variant value; Variant keyDefault; };
    const Row rows[] = {
        {Disp::Enable, "Enable", false, true},
        {Disp::ValueFormat, "ValueFormat", 1, 0},
        {Disp::Value, "Value", "2003-11-24 08:05:09", Variant()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const int notices = picker->changeCount();
        picker->put(r.id, r.value);
        EXPECT_EQ(picker->get(r.id), r.value);
        EXPECT_GT(picker->changeCount(), notices);
        EXPECT_EQ(picker->save().read(QString::fromLatin1(r.key), Variant()), r.value);
        if (r.keyDefault.isEmpty()) continue;
        picker->put(r.id, r.keyDefault);
        EXPECT_FALSE(picker->save().contains(QString::fromLatin1(r.key))) << "equal to its default: not stored";
        picker->put(r.id, r.value);
    }
    const qv::com::PropertyBag bag = picker->save();
    picker.reset();
    place(&bag, false);
    for (const Row& r : rows) EXPECT_EQ(picker->get(r.id), r.value) << r.key;

    // Loaded without a stored value: the date and time of loading.
    picker.reset();
    const qv::com::PropertyBag empty;
    place(&empty, false);
    EXPECT_EQ(picker->Value(), kToday);
    // (The date-only format then rewrites the face from the picker.)
    EXPECT_EQ(face(), kToday);
}

TEST_F(DatePicker, ValueReadsOnlyYearMonthDayWithAnOptionalTime) {
    struct Case { const char* text; int error; const char* value; };   // error 0: taken, value as read back
    const Case cases[] = {
        {"2003-1-5", 0, "2003-01-05"},
        {"2003-11-24", 0, "2003-11-24"},
        {"2003-11-24 8:5:9", 0, "2003-11-24"},
        {"1601-01-01", 0, "1601-01-01"},
        {"", 13, nullptr},
        {"abc", 13, nullptr},
        {"2003/1/5", 13, nullptr},
        {"2003-2-30", 13, nullptr},
        {"03-1-5", 13, nullptr},
        {"2003-1-5 8:5", 13, nullptr},
        {"2003-1-5 25:00:00", 13, nullptr},
        {" 2003-1-5", 13, nullptr},
        {"2003-01-05T00:00:00", 13, nullptr},
        {"1600-12-31", 380, nullptr},
    };
    place();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        picker->setValue(QStringLiteral("2010-06-15"));
        const int notices = picker->changeCount();
        try {
            picker->setValue(QString::fromLatin1(c.text));
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(picker->Value(), QString::fromLatin1(c.value));
            EXPECT_EQ(face(), QString::fromLatin1(c.text)) << "the face shows the text as given";
        } catch (const qv::DispatchError& e) {
            EXPECT_EQ(e.info().number, c.error);
            EXPECT_EQ(picker->Value(), QStringLiteral("2010-06-15"));
            EXPECT_EQ(face(), QStringLiteral("2010-06-15"));
            EXPECT_EQ(picker->changeCount(), notices);
        }
    }
    // A date itself is taken too.
    picker->setValue(QDate(2004, 2, 29));
    EXPECT_EQ(picker->Value(), QStringLiteral("2004-02-29"));
    EXPECT_EQ(changes, 0) << "the program's own sets raise no Change";
}

TEST_F(DatePicker, FocusSwitchesBetweenFaceAndPickerAndRewritesTheFace) {
    place();
    picker->setValue(QStringLiteral("2003-11-24 08:05:09"));
    EXPECT_EQ(picker->Value(), QStringLiteral("2003-11-24"));
    qv::test::SaveScreenshot(&host.window, QStringLiteral("DTPicker-unfocused"));
    picker->SetFocus();
    ASSERT_EQ(HostWindow::focus(), inner());
    EXPECT_TRUE(inner()->isVisible());
    EXPECT_EQ(inner()->dateTime().time(), QTime(8, 5, 9)) << "the face's time is kept";
    qv::test::SaveScreenshot(&host.window, QStringLiteral("DTPicker-focused"));
    QTest::keyClick(inner(), Qt::Key_Return);
    EXPECT_EQ(HostWindow::focus(), host.after);
    EXPECT_FALSE(inner()->isVisible());
    EXPECT_EQ(face(), QStringLiteral("2003-11-24"));
    picker->SetFocus();
    EXPECT_EQ(inner()->dateTime().time(), QTime(0, 0));
    EXPECT_EQ(changes, 0);
    int clicks = 0;
    QObject::connect(picker.get(), &DTPickerProxy::Click, [&] { ++clicks; });
    QTest::mouseClick(inner(), Qt::LeftButton, {}, QPoint(5, inner()->height() / 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0) << "a click on the text changes nothing";
    QObject::disconnect(picker.get(), &DTPickerProxy::Click, nullptr, nullptr);
    // The arrow drops the calendar; that is no focus exit.
    QTest::mousePress(inner(), Qt::LeftButton, {}, QPoint(inner()->width() - 4, inner()->height() / 2));
    QWidget* calendar = QApplication::activePopupWidget();
    ASSERT_TRUE(calendar);
    calendar->close();
    EXPECT_TRUE(inner()->isVisible());

    // The user's change shows on the face in the canonical form.
    inner()->setDateTime(qv::MakeDateTime(QDate(2005, 3, 7)));
    EXPECT_EQ(changes, 1);
    QTest::keyClick(inner(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(HostWindow::focus(), host.before);
    EXPECT_EQ(face(), QStringLiteral("2005-03-07"));
    EXPECT_EQ(picker->Value(), QStringLiteral("2005-03-07"));
}

TEST_F(DatePicker, ValueFormatRewritesTheFace) {
    place();
    picker->setValue(QStringLiteral("2003-1-5"));
    picker->setValueFormat(vkDate::WwDateAndTime);
    EXPECT_EQ(face(), QStringLiteral("2003-01-05 00:00:00"));
    EXPECT_EQ(picker->Value(), QStringLiteral("2003-01-05 00:00:00"));
    picker->setValue(QStringLiteral("2003-1-5 23:59:58"));
    EXPECT_EQ(picker->Value(), QStringLiteral("2003-01-05 23:59:58"));
    picker->setValueFormat(vkDate::WwDateOnly);
    EXPECT_EQ(face(), QStringLiteral("2003-01-05"));
    picker->setValueFormat(2);
    EXPECT_EQ(picker->Value(), QString()) << "no text form for other formats";
    // What goes between # signs in a query: digits, hyphens, one space, colons.
    picker->setValueFormat(vkDate::WwDateAndTime);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(picker->Value())
                    .hasMatch());
}

// Typing is kept aside, shown as typed, until Tab or Enter ends it; then
// it is read whole: a date in its usual forms (2024-02-29, 2025/1/1,
// 2025.1.1, 20240229; a time after it in a date and time picker), or the
// digits of the field the caret is in (Tab enters at the year). A date
// that does not exist, a year outside the picker's range or anything else
// is refused: the box keeps its date and the focus. What shows after each
// key is pinned where the table gives it ("," between keys).
TEST_F(DatePicker, ATypedDateIsTakenWholeOrRefused) {
    struct Case {
        const char* typed;
        const char* shown;   // after each key, or nullptr
        Qt::Key end;
        const char* value;   // afterwards
        bool focusKept;
        int format = vkDate::WwDateOnly;
    };
    const Case cases[] = {
        // No year of five digits, and nothing of it kept.
        {"123459", "1,12,123,1234,12345,123459", Qt::Key_Tab, "2003-11-24", true},
        {"20240229", nullptr, Qt::Key_Tab, "2024-02-29", false},
        {"2024-02-29", "2,20,202,2024,2024-,2024-0,2024-02,2024-02-,2024-02-2,2024-02-29", Qt::Key_Return, "2024-02-29",
         false},
        {"2024-2-30", nullptr, Qt::Key_Return, "2003-11-24", true},
        {"202313", nullptr, Qt::Key_Tab, "2003-11-24", true},
        {"2025", nullptr, Qt::Key_Tab, "2025-11-24", false},   // over the year only
        {"1600-12-31", nullptr, Qt::Key_Return, "2003-11-24", true},
        {"2003-1-5", nullptr, Qt::Key_Tab, "2003-01-05", false},
        {"2025/1/1", nullptr, Qt::Key_Return, "2025-01-01", false},
        {"2025.1.1", nullptr, Qt::Key_Tab, "2025-01-01", false},
        {"20031124093005", nullptr, Qt::Key_Tab, "2003-11-24 09:30:05", false, vkDate::WwDateAndTime},
        {"2003-11-24 9:30:5", nullptr, Qt::Key_Tab, "2003-11-24 09:30:05", false, vkDate::WwDateAndTime},
        {"2003112424", nullptr, Qt::Key_Tab, "2003-11-24 00:00:00", true, vkDate::WwDateAndTime},
    };
    place();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        picker->setValueFormat(c.format);
        picker->setValue(QStringLiteral("2003-11-24"));
        changes = 0;
        host.before->setFocus();
        QTest::keyClick(host.before, Qt::Key_Tab);
        ASSERT_EQ(HostWindow::focus(), inner());
        const QStringList shown = c.shown ? QString::fromLatin1(c.shown).split(u',') : QStringList();
        for (int i = 0; c.typed[i]; ++i) {
            QTest::keyClick(inner(), c.typed[i]);
            if (i < shown.size()) {
                EXPECT_EQ(shownText(), shown[i]) << "after " << i + 1 << " keys";
            }
        }
        QTest::keyClick(inner(), c.end);
        EXPECT_EQ(picker->Value(), QLatin1String(c.value));
        EXPECT_EQ(changes > 0, QLatin1String(c.value) != QLatin1String("2003-11-24")
                                   && QLatin1String(c.value) != QLatin1String("2003-11-24 00:00:00"));
        EXPECT_EQ(HostWindow::focus() == inner(), c.focusKept);
        EXPECT_EQ(shownText(), QLatin1String(c.value));
        host.after->setFocus();
        EXPECT_EQ(face(), QLatin1String(c.value));
    }
    picker->setValueFormat(vkDate::WwDateOnly);
}

// A date pasted over the picker's text is taken whole when it exists, and
// refused (the text kept) when it does not or is no date at all.
TEST_F(DatePicker, APastedDateIsTakenWholeOrRefused) {
    place();
    for (const char* clip : {"2024-02-30", "2024-02", "abc", "2024-03-05"}) {
        SCOPED_TRACE(clip);
        picker->SetFocus();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(clip));
        QTest::keyClick(inner(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(inner(), Qt::Key_V, Qt::ControlModifier);
        const bool taken = QLatin1String(clip) == QLatin1String("2024-03-05");
        EXPECT_EQ(inner()->text(), taken ? QStringLiteral("2024-03-05") : kToday);
        host.after->setFocus();
        EXPECT_EQ(picker->Value(), taken ? QStringLiteral("2024-03-05") : kToday);
        picker->setValue(kToday);
    }
}

TEST_F(DatePicker, DisabledShowsTheMenuColourAndTakesNoFocus) {
    place();
    EXPECT_EQ(fill(), Ole(qv::ui::TranslateColor(0x80000005u)));
    picker->setEnable(false);
    EXPECT_EQ(fill(), Ole(qv::ui::TranslateColor(0x80000004u)));
    auto* label = picker->widget()->findChild<QLabel*>(QStringLiteral("face"));
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              label->palette().color(QPalette::Active, QPalette::WindowText));
    picker->SetFocus();
    EXPECT_NE(HostWindow::focus(), inner());
    EXPECT_FALSE(inner()->isVisible());
}

} // namespace
