#include "controls/proxies/vkEntryProxy.h"
#include "platform/com/StdObjects.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "tests/controls-ctl5/ControlHostWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <functional>
#include <string_view>
#include <memory>

using namespace ctl5;
using qv::Variant;
using qv::ctl::vkEntryProxy;
namespace Disp = vkInput::Disp;

namespace {

class VkEntry : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkEntry")}); }
    // The control goes first: its teardown may still raise events into the logs.
    void TearDown() override { entry.reset(); }

    // A placed box: new (no stored properties) or loaded from a bag.
    vkEntryProxy* place(const qv::com::PropertyBag* stored = nullptr, bool show = true) {
        entry = std::make_unique<vkEntryProxy>(&host.window, QStringLiteral("txtName"), stored);
        entry->move(1500, 600, 1965, 390);
        connect();
        if (show) host.show();
        return entry.get();
    }
    void connect() {
        QObject::connect(entry.get(), &vkEntryProxy::Change, [this] { log << QStringLiteral("Change"); });
        QObject::connect(entry.get(), &vkEntryProxy::KeyDown,
                         [this](int& code, int&) { log << QStringLiteral("KeyDown %1").arg(code); });
        QObject::connect(entry.get(), &vkEntryProxy::KeyPress,
                         [this](int& ascii) { log << QStringLiteral("KeyPress %1").arg(ascii); });
    }
    QLineEdit* line() const { return entry->widget()->findChild<QLineEdit*>(); }
    std::uint32_t back() const { return Ole(line()->palette().color(QPalette::Base)); }
    std::uint32_t fore() const { return Ole(line()->palette().color(QPalette::Text)); }

    HostWindow host;
    std::unique_ptr<vkEntryProxy> entry;
    QStringList log;
    QStringList focusLog;
};

// ---- contract: DISPID, new-instance default, round trip, stored key -----

TEST_F(VkEntry, MembersAndStoredPropertiesFollowTheContract) {
    struct Row {
        const char* name;
        qv::DispId id;
        Variant initial;   // what a new instance reads
        Variant value;     // what the test sets
        const char* key;
        Variant keyDefault;
    };
    const Row rows[] = {
        {"Text", 0, "Text1", "abc", "Text", ""},
        {"SelLength", 0x6803000F, std::int16_t(0), std::int16_t(2), "SelLength", std::int16_t(0)},
        {"SelStart", 0x6803000E, std::int16_t(0), std::int16_t(1), "SelStart", std::int16_t(0)},
        {"KeyboardOperate", 0x6803000D, true, false, "KeyboardOperate", std::int16_t(1)},
        {"DataType", 0x6803000C, 1, 2, "DataType", 1},
        {"BackColor", 0x6803000A, std::int32_t(0x80000005u), 0x00FF00, "BackColor", std::int32_t(0x80000005u)},
        {"MaxLength", 0x68030009, std::int16_t(30), std::int16_t(10), "MaxLength", std::int16_t(30)},
        {"ForeColor", 0x68030004, 0, 0xFF, "ForeColor", 0},
        {"Enabled", 0x68030008, true, false, "Enabled", true},   // rewrites ForeColor: live
        {"Alignment", 0x68030007, 0, 1, "Alignment", 0},
        {"BorderStyle", 0x68030006, 0, 1, "BorderStyle", 1},   // back to the stored default: not written
        {"BorderColor", 0x68030003, std::int32_t(0x80000001u), 0xFF0000, "BorderColor", std::int32_t(0x80000001u)},
        {"PasswordChar", 0x68030002, "", "*", "PasswordChar", Variant::null()},
        {"Multiline", 0x68030001, false, true, "Multiline", false},
        {"AllowSelText", 0x68030000, true, false, "AllowSelText", true},
        {"Decimals", 0x68030010, std::int16_t(-1), std::int16_t(2), "Decimals", std::int16_t(-1)},
    };
    place(nullptr, false);
    entry->setAmbientUserMode(false);   // Multiline is a design-time setting

    // A new instance writes only what differs from the stored defaults.
    QStringList keys = entry->save().keys();
    keys.sort(Qt::CaseInsensitive);
    EXPECT_EQ(keys, (QStringList{"BorderStyle", "KeyboardOperate", "PasswordChar", "Text"}));

    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(entry->dispatch()->GetIDOfName(QString::fromLatin1(r.name)), r.id);
        EXPECT_EQ(entry->get(r.id), r.initial);
        const int notices = entry->changeCount();
        entry->put(r.id, r.value);
        EXPECT_EQ(entry->get(r.id), r.value);
        EXPECT_GT(entry->changeCount(), notices) << "a designer must be told";
        const qv::com::PropertyBag bag = entry->save();
        if (r.value == r.keyDefault) EXPECT_FALSE(bag.contains(QString::fromLatin1(r.key)));
        else EXPECT_EQ(bag.read(QString::fromLatin1(r.key), Variant()), r.value);
    }

    // Everything comes back from the stored properties. (Some values are
    // live, as ForeColor that Enabled rewrote, so compare with what was read.)
    std::vector<Variant> before;
    for (const Row& r : rows) before.push_back(entry->get(r.id));
    const qv::com::PropertyBag bag = entry->save();
    entry.reset();
    place(&bag, false);
    for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(entry->get(rows[i].id), before[i]) << rows[i].name;
}

TEST_F(VkEntry, FontAndChangedFlagAreStored) {
    place(nullptr, false);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(14);
    font.setBold(true);
    entry->setFont(font);
    entry->setText(QStringLiteral("x"));
    entry->setIsChanged(true);
    qv::com::PropertyBag bag = entry->save();
    EXPECT_EQ(bag.readFont(QStringLiteral("Font"), QFont()).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(bag.read(QStringLiteral("IsChanged"), false).toBool());

    entry.reset();
    place(&bag, false);
    EXPECT_TRUE(entry->Font().bold());
    // The font object handed out is the box's own: changing it changes the box.
    const auto object = qv::FontOf(entry->get(Disp::Font));
    ASSERT_TRUE(object);
    object->setItalic(true);
    EXPECT_TRUE(line()->font().italic());
    EXPECT_EQ(entry->Font().pointSizeF(), 14);
    // The baseline starts empty on every load: a loaded text reads as changed.
    EXPECT_TRUE(entry->IsChanged());
    entry->setIsChanged(false);
    EXPECT_FALSE(entry->IsChanged());
}

TEST_F(VkEntry, LoadedWithoutKeysShowsAnEmptyEnabledBox) {
    qv::com::PropertyBag bag;
    bag.write(QStringLiteral("BackColor"), 0x00FFFF, 0);
    place(&bag, false);
    EXPECT_EQ(entry->Text(), QString());
    EXPECT_EQ(entry->BorderStyle(), 1);
    EXPECT_EQ(entry->BackColor(), 0x00FFFFu);
    // The enabled colours replace the stored back colour on the screen.
    EXPECT_EQ(back(), 0xFFFFFFu);
}

// ---- text, Change and data type -----------------------------------------

TEST_F(VkEntry, TextLetRaisesChangeOnlyWhenTheTextDiffers) {
    place();
    entry->setText(QStringLiteral("abc"));
    entry->setText(QStringLiteral("abc"));
    entry->setDataType(vkInput::WwTypeChar);   // leaves the text alone
    EXPECT_EQ(log, QStringList{"Change"});
    entry->setDataType(vkInput::WwTypeNumber);
    EXPECT_EQ(entry->Text(), QStringLiteral("0"));
    EXPECT_EQ(log, (QStringList{"Change", "Change"}));
    // The program may set what the keyboard refuses, and longer texts than MaxLength.
    entry->setText(QStringLiteral("it's 100% -5 and a text longer than thirty characters"));
    EXPECT_EQ(entry->Text(), QStringLiteral("it's 100% -5 and a text longer than thirty characters"));
}

TEST_F(VkEntry, ChangedTracksTheBaseline) {
    place();
    entry->setText(QStringLiteral("abc"));
    entry->setIsChanged(false);
    EXPECT_FALSE(entry->IsChanged());
    entry->setText(QStringLiteral("abd"));
    EXPECT_TRUE(entry->IsChanged());
    entry->setText(QStringLiteral("abc"));
    EXPECT_FALSE(entry->IsChanged());
    entry->setIsChanged(true);
    EXPECT_TRUE(entry->IsChanged());
}

TEST_F(VkEntry, KeyboardRefusesQuotesPercentAndInNumbersAllButDigitsAndPoint) {
    // A key a number box refuses says the rule it breaks, in the words a
    // paste of the same figure is refused with: typed and pasted alike.
    struct Case { int dataType; const char* typed; const char* kept; int decimals = -1; int boxes = 0; const char* says = ""; };
    const Case cases[] = {
        {vkInput::WwTypeChar, "a'b%c 1-", "abc 1-"},
        {vkInput::WwTypeUnkown, "x'%y", "xy"},
        {vkInput::WwTypeNumber, "12a+3.5%'", "123.5", -1, 4, "文本含有非法字符！"},
        // The ends of the digits and the characters either side of them.
        {vkInput::WwTypeNumber, "0/9:", "09", -1, 2, "文本含有非法字符！"},
        // A second point would leave no number.
        {vkInput::WwTypeNumber, "1.2.3", "1.23", -1, 1, "文本含有非法字符！"},
        {vkInput::WwTypeNumber, "12a3", "123", -1, 1, "文本含有非法字符！"},
        // A minus first: the box takes no sign from the keys, as from a paste.
        {vkInput::WwTypeNumber, "-5", "5", -1, 1, "数值不能小于零！"},
        // A sum of money is whole fen, a unit price four decimals: a decimal
        // beyond them is refused, the digits before the point are not.
        {vkInput::WwTypeNumber, "0.3333", "0.33", 2, 2, "金额只能精确到分！"},
        {vkInput::WwTypeNumber, "12.505", "12.50", 2, 1, "金额只能精确到分！"},
        {vkInput::WwTypeNumber, "1234.5", "1234.5", 2},
        {vkInput::WwTypeNumber, "0.33335", "0.3333", 4, 1, "数值只能精确到小数点后四位！"},
        {vkInput::WwTypeNumber, "0.33335", "0.33335"},
        // The thousands of an amount as a clerk writes it: read as a paste
        // reads them, the box keeping the plain figure.
        {vkInput::WwTypeNumber, "1,234.50", "1234.50", 2},
    };
    place();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        entry->setDecimals(c.decimals);
        entry->setDataType(c.dataType);
        entry->setText(QString());
        entry->SetFocus();
        ModalCloser closer;
        QTest::keyClicks(line(), QString::fromUtf8(c.typed));
        Settle();
        EXPECT_EQ(entry->Text(), QString::fromUtf8(c.kept));
        ASSERT_EQ(closer.boxes().size(), static_cast<std::size_t>(c.boxes));
        for (const ModalCloser::Box& box : closer.boxes()) EXPECT_EQ(box.text, QString::fromUtf8(c.says));
        EXPECT_EQ(HostWindow::focus(), line());
    }
}

// A paste never silently does nothing: it lands whole where it fits, else
// a text box takes what it can hold, as typing does (a longer paste the
// first characters up to the limit), and a number box takes what its keys
// would and says the first rule broken.
TEST_F(VkEntry, APasteTakesWhatTheBoxCanHold) {
    struct Case {
        int dataType;
        bool multiline;
        int maxLength;
        const char* before;
        int selStart, selLength;   // where the paste goes, and what it replaces
        const char* clip;
        const char* after;
        int caret;
        bool says = false;   // a number box says the first rule broken, once
    };
    const QString forty = QStringLiteral("赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章");
    const QString remark300 = QString(300, QLatin1Char('x'));
    const Case cases[] = {
        {vkInput::WwTypeChar, false, 30, "", 0, 0, "FORTY", "FIRST30", 30},
        {vkInput::WwTypeChar, false, 30, "ab", 1, 0, "FORTY", "aFIRST28b", 29},
        {vkInput::WwTypeChar, false, 30, "abcd", 1, 2, "FORTY", "aFIRST28d", 29},
        {vkInput::WwTypeChar, false, 30, "ab", 2, 0, "张三", "ab张三", 4},
        {vkInput::WwTypeChar, true, 200, "", 0, 0, "REMARK300", "REMARK200", 200},
        {vkInput::WwTypeNumber, false, 30, "", 0, 0, "12.50\n", "12.50", 5},
        {vkInput::WwTypeNumber, false, 30, "7", 0, 1, " 3 ", "3", 1},
        {vkInput::WwTypeNumber, false, 30, "12", 1, 0, "-5", "152", 2, true},
        {vkInput::WwTypeNumber, false, 30, "12", 2, 0, "1e15", "12115", 5, true},
        {vkInput::WwTypeNumber, false, 30, "12", 2, 0, "a", "12", 2, true},
        {vkInput::WwTypeNumber, false, 4, "12", 2, 0, "345", "1234", 4, true},
        {vkInput::WwTypeNumber, false, 30, "2.0", 3, 0, "1.5", "2.015", 5, true},
        // A zero the program put there is a blank: the paste takes its place
        // wherever the caret stands.
        {vkInput::WwTypeNumber, false, 30, "0.00", 1, 0, "12", "12", 2},
        // A one-line box shows line breaks and tabs as spaces, and holds them so.
        {vkInput::WwTypeChar, false, 30, "路", 1, 0, "第一行\r\n第二行\t制表", "路第一行 第二行 制表", 11},
        {vkInput::WwTypeChar, false, 30, "", 0, 0, "a\n\nb\r\rc", "a  b  c", 7},
        {vkInput::WwTypeChar, true, 30, "", 0, 0, "第一行\n第二行\t制表", "第一行\n第二行\t制表", 10},
        // The apostrophe and the percent sign come in no way their keys do
        // not; a paste of nothing else leaves the box and its selection.
        {vkInput::WwTypeChar, false, 30, "", 0, 0, "O'Brien 5%", "OBrien 5", 8},
        {vkInput::WwTypeChar, false, 30, "abcd", 1, 2, "'%", "abcd", 3},
    };
    const auto expand = [&](const char* text) {
        QString t = QString::fromUtf8(text);
        if (t == QLatin1String("FORTY")) return forty;
        if (t == QLatin1String("REMARK300")) return remark300;
        if (t == QLatin1String("REMARK200")) return remark300.left(200);
        if (t == QLatin1String("FIRST30")) return forty.left(30);
        if (t.startsWith(QLatin1String("aFIRST28"))) return QLatin1Char('a') + forty.left(28) + t.back();
        return t;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        place();
        if (c.multiline) {
            entry->setAmbientUserMode(false);
            entry->setMultiline(true);
            entry->setAmbientUserMode(true);
        }
        entry->setDataType(c.dataType);
        entry->setMaxLength(c.maxLength);
        entry->setText(expand(c.before));
        QGuiApplication::clipboard()->setText(expand(c.clip));
        entry->SetFocus();
        entry->setSelStart(static_cast<std::int16_t>(c.selStart));
        entry->setSelLength(static_cast<std::int16_t>(c.selLength));
        log.clear();
        QWidget* box = c.multiline ? static_cast<QWidget*>(entry->widget()->findChild<QPlainTextEdit*>()) : line();
        ModalCloser closer;
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(entry->Text(), expand(c.after));
        EXPECT_EQ(closer.boxes().size(), c.says ? 1u : 0u);
        const int caret = c.multiline ? entry->widget()->findChild<QPlainTextEdit*>()->textCursor().position()
                                      : line()->cursorPosition();
        EXPECT_EQ(caret, c.caret);
        EXPECT_EQ(log.count(QStringLiteral("Change")), entry->Text() == expand(c.before) ? 0 : 1);
    }
}

// A figure, however it came (typed, pasted by either key or the menu,
// dropped, committed by an input method), is taken as its keys typed one
// by one would take it: what they keep is kept where it goes, what they
// refuse is dropped, and the first rule broken is said (once, but for the
// keys themselves). A paste reads an amount as a clerk copies it (blanks
// and a line end around it, the thousands). A zero the program put there
// is a blank: the figure replaces it wherever the caret stands, the zero
// selected or not.
TEST_F(VkEntry, AFigureIsTakenAsItsKeysWouldWhicheverWayItCame) {
    struct Way {
        const char* name;
        std::function<void(QLineEdit*, const QString&)> bring;
        bool keys;   // the figure's own keys: no blanks around it, a refusal said at each
        bool atCaret = true;   // else where it is let go, behind the figure
    };
    const Way ways[] = {
        {"keys",
         [](QLineEdit* box, const QString& clip) {
             for (const QChar c : clip) {   // a full-width key as its layout sends it
                 if (c.unicode() < 0x80) QTest::keyClick(box, c.toLatin1());
                 else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
             }
         },
         true},
        {"ctrl+v",
         [](QLineEdit* box, const QString& clip) {
             QGuiApplication::clipboard()->setText(clip);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         },
         false},
        {"shift+insert",
         [](QLineEdit* box, const QString& clip) {
             QGuiApplication::clipboard()->setText(clip);
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
         },
         false},
        {"the box's menu",
         [](QLineEdit* box, const QString& clip) {
             QGuiApplication::clipboard()->setText(clip);
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(box, &event);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_TRUE(menu);
             // The entry that reads Ctrl+V beside it.
             for (QAction* action : menu->actions())
                 if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                     action->trigger();
             menu->close();
             QCoreApplication::processEvents();
             // The focus back in the box, as the window manager gives it once the menu has gone.
             QApplication::setActiveWindow(box->window());
             box->setFocus();
         },
         false},
        {"drop",
         [](QLineEdit* box, const QString& clip) {
             QMimeData data;
             data.setText(clip);
             const QPoint at(box->width() - 2, box->height() / 2);   // behind the figure
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         },
         false, false},
        {"input method",
         [](QLineEdit* box, const QString& clip) {
             QInputMethodEvent commit;
             commit.setCommitString(clip);
             QApplication::sendEvent(box, &commit);
         },
         false},
    };
    struct Case {
        const char* before;
        int selStart, selLength;   // after the focus came; -1: as it left it
        const char* clip;
        const char* after;
        int decimals = -1;         // the box's; 2 a sum of money
        const char* says = "";     // the words of the first rule broken
        const char* keysSay = nullptr;   // typed, each key's refusal in turn where they differ
    };
    const char* const illegal = "文本含有非法字符！";
    const Case cases[] = {
        {"0.00", -1, 0, "0.3333", "0.3333"}, {"0.00", 1, 0, "0.5", "0.5"},     {"0.00", 4, 0, "0.05", "0.05"},
        {"0", 0, 0, " 12 ", "12"},           {"0", 1, 0, "0.3333\r\n", "0.3333"},
        {"0", -1, 0, "1,234.50", "1234.50"}, {"7", 1, 0, "12", "712"},
        // A sign the keys refuse, the digit after it taking the selection.
        {"12.5", 0, 4, "-5", "5", -1, "数值不能小于零！"},
        {"53500", -1, 0, "12a3", "123", -1, illegal},   {"12.5", 4, 0, "0.5", "12.505", -1, illegal},
        {"12.5", 0, 4, "12,5", "125"},      {"12.5", 0, 4, "", "12.5"},
        {"12", 2, 0, "abc", "12", -1, illegal},     {"12", 2, 0, " \r\n", "12", -1, illegal},
        // A box of a sum: whole fen, the thousands as a clerk copies them.
        {"0", -1, 0, "0.3333", "0.33", 2, "金额只能精确到分！"},  {"0", -1, 0, "12.5", "12.5", 2},
        {"0", -1, 0, "123,456.00", "123456.00", 2}, {"12.50", 5, 0, "5", "12.50", 2, "金额只能精确到分！"},
        // Two rules broken: the first is the one said.
        {"0", -1, 0, "a1.234", "1.23", 2, illegal, "文本含有非法字符！|金额只能精确到分！"},
        // A unit price: four decimals.
        {"0", -1, 0, "12.3456", "12.3456", 4}, {"0", -1, 0, "12.34567", "12.3456", 4, "数值只能精确到小数点后四位！"},
        // An amount as the money formats and a full-width layout write it;
        // a currency sign after the digits is no amount's.
        {"0", -1, 0, "¥25.00", "25.00", 2}, {"0", -1, 0, "１２．５", "12.5"}, {"12", 2, 0, "¥5", "125", -1, illegal},
    };
    place();
    entry->setDataType(vkInput::WwTypeNumber);
    entry->setAlignment(vkInput::WwRight);
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            const QString clip = QString::fromUtf8(c.clip);
            if (way.keys && clip != clip.trimmed()) continue;   // no key types a line end
            // A drop lands behind the figure: the same only where it replaces a zero.
            if (!way.atCaret && c.before != std::string_view("0") && c.before != std::string_view("0.00")) continue;
            SCOPED_TRACE(std::string(way.name) + " \"" + c.clip + "\" into " + c.before);
            host.before->setFocus();
            entry->setDecimals(c.decimals);
            entry->setText(QString::fromLatin1(c.before));
            entry->SetFocus();
            if (c.selStart >= 0) line()->setSelection(c.selStart, c.selLength);
            ModalCloser closer;
            way.bring(line(), clip);
            Settle();
            EXPECT_EQ(entry->Text(), QString::fromLatin1(c.after));
            QStringList said;
            for (const ModalCloser::Box& box : closer.boxes())
                if (!said.contains(box.text)) said << box.text;
            EXPECT_EQ(said.join(u'|'), QString::fromUtf8(way.keys && c.keysSay ? c.keysSay : c.says))
                << "the box said " << said.join(u'|').toStdString();
            if (!way.keys) {
                EXPECT_LE(closer.boxes().size(), 1u);
            }
            EXPECT_EQ(HostWindow::focus(), line());
            // The caret stands behind what came in.
            if (std::string_view(c.after) != c.before) {
                const int end = c.before == std::string_view("7") ? 3 : static_cast<int>(std::string_view(c.after).size());
                EXPECT_EQ(line()->cursorPosition(), end);
            }
        }
    }
}

TEST_F(VkEntry, TypingStopsAtMaxLength) {
    place();
    entry->setMaxLength(3);
    entry->setText(QString());
    entry->SetFocus();
    QTest::keyClicks(line(), QStringLiteral("abcdef"));
    EXPECT_EQ(entry->Text(), QStringLiteral("abc"));
}

TEST_F(VkEntry, WithoutKeyboardOperateTheHostSeesEveryKeyAndMayChangeIt) {
    place();
    entry->setKeyboardOperate(false);
    entry->setText(QString());
    log.clear();
    QObject::connect(entry.get(), &vkEntryProxy::KeyPress, [](int& ascii) {
        if (ascii == 'x') ascii = 0;             // consumed
        else if (ascii == 'a') ascii = 'A';      // replaced
    });
    entry->SetFocus();
    QTest::keyClicks(line(), QStringLiteral("axb"));
    QTest::keyClick(line(), Qt::Key_Return);
    EXPECT_EQ(entry->Text(), QStringLiteral("Ab"));
    EXPECT_EQ(HostWindow::focus(), line()) << "Enter does not navigate";
    EXPECT_EQ(log, (QStringList{"KeyDown 65", "KeyPress 97", "Change", "KeyDown 88", "KeyPress 120", "KeyDown 66",
                                "KeyPress 98", "Change", "KeyDown 13", "KeyPress 13"}));

    // A refused character still reaches the host, as 0; what the handler
    // leaves is typed.
    entry->setDataType(vkInput::WwTypeNumber);
    entry->setText(QString());
    QObject::connect(entry.get(), &vkEntryProxy::KeyPress, [](int& ascii) {
        if (ascii == 0) ascii = '9';
    });
    log.clear();
    QTest::keyClicks(line(), QStringLiteral("5'-"));
    EXPECT_EQ(log.filter(QStringLiteral("KeyPress")), (QStringList{"KeyPress 53", "KeyPress 0", "KeyPress 0"}));
    EXPECT_EQ(entry->Text(), QStringLiteral("599"));
}

// ---- navigation ------------------------------------------------------------

TEST_F(VkEntry, ArrowsAndEnterMoveTheFocus) {
    enum Where { Stay, Next, Previous };
    struct Case {
        const char* name;
        const char* text;
        int caret;        // -1: as focus entry leaves it (whole text selected)
        Qt::Key key;
        Where where;
        int caretAfter;   // when staying
    };
    const Case cases[] = {
        {"enter", "abc", 1, Qt::Key_Return, Next, 0},
        {"down", "abc", 1, Qt::Key_Down, Next, 0},
        {"up", "abc", 3, Qt::Key_Up, Previous, 0},
        {"right at the end", "abc", 3, Qt::Key_Right, Next, 0},
        {"right inside", "abc", 1, Qt::Key_Right, Stay, 2},
        {"right after entry", "abc", -1, Qt::Key_Right, Stay, 3},
        {"right in an empty box", "", -1, Qt::Key_Right, Next, 0},
        {"left at the start", "abc", 0, Qt::Key_Left, Previous, 0},
        {"left inside", "abc", 2, Qt::Key_Left, Stay, 1},
        {"left with all selected", "abc", -1, Qt::Key_Left, Stay, 2},
    };
    place();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.before->setFocus();
        entry->setText(QString::fromLatin1(c.text));
        entry->SetFocus();
        ASSERT_EQ(HostWindow::focus(), line());
        if (c.caret >= 0) line()->setCursorPosition(c.caret);
        QTest::keyClick(line(), c.key);
        Settle();
        QWidget* expected = c.where == Next ? host.after : c.where == Previous ? host.before : line();
        EXPECT_EQ(HostWindow::focus(), expected);
        if (c.where == Stay) {
            EXPECT_EQ(line()->cursorPosition(), c.caretAfter);
            EXPECT_FALSE(line()->hasSelectedText());
        }
        EXPECT_EQ(entry->Text(), QString::fromLatin1(c.text)) << "navigation keys type nothing";
    }
}

// ---- focus ---------------------------------------------------------------------

TEST_F(VkEntry, FocusEntrySelectsAndColoursTheBox) {
    place();
    entry->setText(QStringLiteral("hello"));
    entry->SetFocus();
    EXPECT_EQ(back(), 0xFFF7EEu);
    EXPECT_EQ(line()->selectedText(), QStringLiteral("hello"));
    qv::test::SaveScreenshot(&host.window, QStringLiteral("vkEntry-focused"));
    host.after->setFocus();
    EXPECT_EQ(back(), 0xFFFFFFu);
    qv::test::SaveScreenshot(&host.window, QStringLiteral("vkEntry-unfocused"));

    entry->setAllowSelText(false);
    entry->SetFocus();
    EXPECT_FALSE(line()->hasSelectedText());
    EXPECT_EQ(line()->cursorPosition(), 5);
    // Without the selection too, a box holding the number zero is taken
    // whole: typing an amount replaces the 0 (300, not 0300).
    for (const char* zero : {"0", "0.00"}) {
        host.after->setFocus();
        entry->setText(QString::fromLatin1(zero));
        entry->SetFocus();
        QTest::keyClicks(line(), QStringLiteral("300"));
        EXPECT_EQ(entry->Text(), QStringLiteral("300")) << zero;
    }
    host.after->setFocus();

    int clicks = 0, doubles = 0;
    QObject::connect(entry.get(), &vkEntryProxy::Click, [&] { ++clicks; });
    QObject::connect(entry.get(), &vkEntryProxy::DblClick, [&] { ++doubles; });
    QTest::mouseClick(line(), Qt::LeftButton);
    QTest::mouseDClick(line(), Qt::LeftButton);
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubles, 1);
    QObject::disconnect(entry.get(), &vkEntryProxy::Click, nullptr, nullptr);
    QObject::disconnect(entry.get(), &vkEntryProxy::DblClick, nullptr, nullptr);
}

// A number box holding zero is a blank to fill, whatever way the caret
// comes into it: a click in the middle of the figure or beside it, Tab, the
// program's focus, the window coming back to the front with the caret in
// it (after a pick list). What is typed replaces the zero; a second visit
// to a zero typed by the user is a blank again.
TEST_F(VkEntry, TypingIntoAZeroReplacesItWhateverWayTheCaretCame) {
    struct Case {
        const char* way;
        std::function<void(QLineEdit*)> enter;
    };
    const auto focusFor = [](Qt::FocusReason reason) {
        return [reason](QLineEdit* box) { box->setFocus(reason); };
    };
    const Case cases[] = {
        {"click mid-text", [](QLineEdit* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 12, box->height() / 2)); }},
        {"click beside", [](QLineEdit* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }},
        {"tab", [this](QLineEdit*) { QTest::keyClick(host.before, Qt::Key_Tab); }},
        {"program", focusFor(Qt::OtherFocusReason)},
        {"window", focusFor(Qt::ActiveWindowFocusReason)},
        {"popup", focusFor(Qt::PopupFocusReason)},
        // The caret moved before the first key: still the first edit.
        {"program, then home",
         [](QLineEdit* box) {
             box->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(box, Qt::Key_Home);
         }},
        {"click mid-text, then end and left",
         [](QLineEdit* box) {
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 12, box->height() / 2));
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_Left);
         }},
        {"tab, then shift+left",
         [this](QLineEdit* box) {
             QTest::keyClick(host.before, Qt::Key_Tab);
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
         }},
    };
    place();
    entry->setDataType(vkInput::WwTypeNumber);
    entry->setAlignment(vkInput::WwRight);
    for (const Case& c : cases) {
        for (const char* zero : {"0.00", "0"}) {
            SCOPED_TRACE(std::string(c.way) + " " + zero);
            host.before->setFocus();
            entry->setText(QString::fromLatin1(zero));
            c.enter(line());
            ASSERT_EQ(HostWindow::focus(), line());
            QTest::keyClicks(line(), QStringLiteral("12"));
            EXPECT_EQ(entry->Text(), QStringLiteral("12"));
        }
    }
    // The user's own zero, typed and left: a blank on the next entry, and
    // "0." typed goes on as typed.
    host.before->setFocus();
    entry->setText(QString());
    entry->SetFocus();
    QTest::keyClicks(line(), QStringLiteral("0.5"));
    EXPECT_EQ(entry->Text(), QStringLiteral("0.5"));
    entry->setText(QString());
    QTest::keyClicks(line(), QStringLiteral("0"));
    host.before->setFocus();
    QTest::mouseClick(line(), Qt::LeftButton, {}, QPoint(4, line()->height() / 2));
    QTest::keyClicks(line(), QStringLiteral("7"));
    EXPECT_EQ(entry->Text(), QStringLiteral("7"));
    // Key by key: a 0 typed on the zero is the first edit, so the point
    // joins it; a figure may begin with its point.
    const struct {
        const char* zero;
        const char* typed;
    } keys[] = {{"0", "0.17"}, {"0.00", "0.17"}, {"0", "0."}, {"0.00", ".5"}, {"", ".5"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k.typed) + " into " + k.zero);
        host.before->setFocus();
        entry->setText(QString::fromLatin1(k.zero));
        entry->SetFocus();
        QTest::keyClick(line(), Qt::Key_End);
        QTest::keyClicks(line(), QString::fromLatin1(k.typed));
        EXPECT_EQ(entry->Text(), QString::fromLatin1(k.typed));
    }
}

TEST_F(VkEntry, LeavingANumberFieldChecksItIsANumber) {
    // bad: where the selection starts (the offending character), -1 passes; decimals: the box's
    struct Case { const char* text; int bad; int decimals = -1; };
    const Case cases[] = {
        {"-12.5", -1}, {"", -1}, {"   ", -1}, {"5.", -1}, {".5", -1},
        {"12 3", 2}, {"1,000", 1}, {"1a2", 1}, {"  7x", 3}, {"\t5", 0}, {"5\t ", 1},
        // Only a number passes: no expression, no second point, no lone sign.
        {"1+2*3/4", 1}, {"12/", 2}, {"1.2.3", 3}, {"5-", 1}, {"-", 0}, {" .", 1},
        // A box of a sum holds whole fen, whoever wrote the text: the
        // refusal says so, and selects the whole figure (the keys would
        // refuse to edit the decimal too many), for the next one to replace.
        {"-0.33", -1, 2}, {"0.333", 0, 2},
    };
    place();
    entry->setDataType(vkInput::WwTypeNumber);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        entry->setDecimals(c.decimals);
        entry->setText(QString::fromLatin1(c.text));
        entry->SetFocus();
        ModalCloser closer;
        host.after->setFocus();
        Settle();
        if (c.bad < 0) {
            EXPECT_TRUE(closer.boxes().empty());
            EXPECT_EQ(HostWindow::focus(), host.after);
            continue;
        }
        ASSERT_EQ(closer.boxes().size(), 1u);
        EXPECT_EQ(closer.boxes()[0].title, QStringLiteral("警告"));
        EXPECT_EQ(closer.boxes()[0].text,
                  c.decimals == 2 ? QStringLiteral("金额只能精确到分！") : QStringLiteral("文本含有非法字符！"));
        EXPECT_EQ(closer.boxes()[0].style, 64);
        EXPECT_EQ(HostWindow::focus(), line());
        EXPECT_EQ(line()->selectionStart(), c.bad);
        EXPECT_EQ(line()->selectedText().size(), c.decimals == 2 ? line()->text().size() : 1);
        EXPECT_EQ(entry->Text(), QString::fromLatin1(c.text)) << "the text is not changed";
        // The check repeats on every exit.
        host.after->setFocus();
        Settle();
        EXPECT_EQ(closer.boxes().size(), 2u);
        EXPECT_EQ(HostWindow::focus(), line());
        entry->setText(QStringLiteral("0"));
        host.after->setFocus();
        Settle();
    }
}

TEST_F(VkEntry, TheHostSeesTheFocusComeAndGo) {
    place();
    QStringList& focus = focusLog;   // outlives the control: its teardown moves the focus too
    QObject::connect(entry.get(), &vkEntryProxy::GotFocus, [&] { focus << QStringLiteral("GotFocus"); });
    QObject::connect(entry.get(), &vkEntryProxy::LostFocus, [&] { focus << QStringLiteral("LostFocus"); });
    host.before->setFocus();
    entry->SetFocus();
    host.after->setFocus();
    EXPECT_EQ(focus, (QStringList{"GotFocus", "LostFocus"}));

    // A failed number check takes the focus back: the host sees it leave and return.
    focus.clear();
    entry->setDataType(vkInput::WwTypeNumber);
    entry->setText(QStringLiteral("1x"));
    entry->SetFocus();
    ModalCloser closer;
    host.after->setFocus();
    Settle();
    EXPECT_EQ(focus, (QStringList{"GotFocus", "LostFocus", "GotFocus"}));
}

TEST_F(VkEntry, EnabledShowsItsOwnColours) {
    place();
    entry->setBackColor(0x00FFFF);
    entry->setEnabled(false);
    EXPECT_EQ(back(), 0xE0E0E0u);
    EXPECT_EQ(fore(), 0x800000u);
    EXPECT_FALSE(entry->widget()->isEnabled());
    entry->SetFocus();
    EXPECT_NE(HostWindow::focus(), line());
    entry->setEnabled(true);
    EXPECT_EQ(back(), 0xFFFFFFu);
    EXPECT_EQ(fore(), 0x000000u);
    // Disabled while it has the focus (a saved receipt's amount): the box
    // the focus leaves still looks disabled.
    entry->SetFocus();
    ASSERT_EQ(HostWindow::focus(), line());
    entry->setEnabled(false);
    host.after->setFocus();
    EXPECT_EQ(back(), 0xE0E0E0u);
}

// A box of several lines: Enter moves on as in every box, Ctrl+Enter
// breaks the line (its tooltip says so), and coming into it puts the caret
// after its text, so the next key adds to the lines instead of replacing
// them unseen.
TEST_F(VkEntry, ABoxOfSeveralLinesBreaksItsLineOnCtrlEnterAndKeepsItsText) {
    place();
    entry->setAmbientUserMode(false);
    entry->setMultiline(true);
    entry->setAmbientUserMode(true);
    entry->move(1500, 600, 3000, 1200);
    auto* memo = entry->widget()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->toolTip().contains(QStringLiteral("Ctrl+Enter")));

    entry->setText(QStringLiteral("第一次回访"));
    host.before->setFocus();
    QTest::keyClick(host.before, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(HostWindow::focus(), memo);
    EXPECT_FALSE(memo->textCursor().hasSelection()) << "coming in selects the lines";
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("line2"));
    Settle();
    EXPECT_EQ(entry->Text(), QStringLiteral("第一次回访\nline2"));
    EXPECT_EQ(HostWindow::focus(), memo);
    // Enter and Shift+Enter still move on, typing nothing.
    for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return, modifier);
        Settle();
        EXPECT_EQ(HostWindow::focus(), host.after);
    }
    EXPECT_EQ(entry->Text(), QStringLiteral("第一次回访\nline2"));
}

TEST_F(VkEntry, MultilineIsADesignTimeSettingAndLaysOutItsBox) {
    place();
    try {
        entry->setMultiline(true);
        ADD_FAILURE() << "Multiline set at run time";
    } catch (const qv::DispatchError& e) {
        EXPECT_EQ(e.info().number, 382);
    }
    EXPECT_FALSE(entry->Multiline());

    entry->setAmbientUserMode(false);
    entry->setMultiline(true);
    auto* memo = entry->widget()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_FALSE(line()->isVisible());
    entry->move(0, 0, 3000, 1200);
    EXPECT_EQ(memo->geometry(), qv::ui::TwipsRect(0, 0, 3000 - 30, 1200 - 10));
    // A control 50 twips high or less keeps the box's height.
    entry->move(0, 0, 3000, 45);
    EXPECT_EQ(memo->height(), qv::ui::TwipsToPixels(1200 - 10));
}

} // namespace
