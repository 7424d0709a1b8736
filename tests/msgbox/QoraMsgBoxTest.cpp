// The registered message box component on screen (offscreen): one case per
// family of button sets, answered by QTest events from a timer while the
// window runs modally.

#include "components/msgbox/QoraMsgBoxInterface.h"
#include "platform/com/Registry.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Act = std::function<void(QDialog*)>;

// Runs `call` while a timer waits for the modal window and hands it to
// `act` once; a window still open two seconds later (an access key
// clicks after a short animation) is closed and the test fails, so
// nothing ever waits for a person.
template <class Call>
auto WhileAnswering(const Act& act, Call call) {
    QTimer poll;
    int ticksSinceAct = -1;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Keys and access keys reach only the active window: on a busy
        // machine the box can be shown a few ticks before it is activated.
        if (ticksSinceAct < 0 && !dialog->isActiveWindow()) return;
        if (ticksSinceAct < 0) {
            ticksSinceAct = 0;
            act(dialog);
            return;
        }
        if (++ticksSinceAct < 200) return;
        ADD_FAILURE() << "the message window stayed open";
        dialog->reject();
    });
    poll.start(10);
    return call();
}

template <class T = QWidget>
T* Child(QDialog* w, const char* name) {
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// What the window showed, read while it was up.
struct Seen {
    QString title;
    QStringList buttons;   // visible buttons, left to right
    QString focus;
    int icon = -1;
    bool closeShown = false;
    QString message;
    bool detailShown = false;
    QString detail;
    QSize size;
};

Seen Look(QDialog* w) {
    Seen s;
    s.title = Child<QLabel>(w, "lblTitle")->text();
    for (int i = 0; i < 7; ++i) {
        auto* b = Child<QPushButton>(w, QStringLiteral("cmdButton%1").arg(i).toLatin1().constData());
        if (b->isVisible() && b->isEnabled()) s.buttons << b->objectName();
    }
    std::sort(s.buttons.begin(), s.buttons.end(), [w](const QString& a, const QString& b) {
        return w->findChild<QWidget*>(a)->x() < w->findChild<QWidget*>(b)->x();
    });
    s.focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
    for (int i = 0; i < 4; ++i)
        if (Child(w, QStringLiteral("imgInfo%1").arg(i).toLatin1().constData())->isVisible()) s.icon = i;
    s.closeShown = Child(w, "cmdExit")->isVisible();
    s.message = Child<QLabel>(w, "lblMsg")->text();
    auto* detail = Child<QLabel>(w, "lblAlarm");
    s.detailShown = detail->isVisible();
    s.detail = detail->text();
    s.size = w->size();
    return s;
}

class QoraMsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkNotice")}); }

    std::int32_t Show(const QString& message, std::int32_t style, const QString& title, const QString& detail,
                      const Act& act) {
        auto box = qv::com::Create<vkNotice::_QoraMsgBox>(vkNotice::ProgId_QoraMsgBox, vkNotice::IID__QoraMsgBox);
        EXPECT_TRUE(box) << qv::com::LastCreateError().toStdString();
        if (!box) return -1;
        std::int32_t result = -1;
        const qv::HRESULT hr = WhileAnswering(act, [&] { return box->MsgInfo(message, style, title, detail, &result); });
        EXPECT_EQ(hr, qv::S_OK);
        return result;
    }
};

Act Click(const char* button) {
    return [button](QDialog* w) { QTest::mouseClick(Child(w, button), Qt::LeftButton); };
}
Act Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return [key, mods](QDialog* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, key, mods); };
}
Act Then(Seen& seen, Act act) {
    return [&seen, act](QDialog* w) {
        seen = Look(w);
        act(w);
    };
}

// Keeps a picture of the window among the test artefacts.
Act Shot(const char* name, Act act) {
    return [name, act](QDialog* w) {
        qv::test::SaveScreenshot(w, QString::fromLatin1(name));
        act(w);
    };
}

} // namespace

TEST_F(QoraMsgBoxTest, ButtonSetsAnswerAndFocus) {
    struct Case {
        const char* name;
        std::int32_t style;
        Act act;
        std::int32_t result;
        QStringList buttons;
        const char* focus;
        int icon;
        bool closeShown;
    };
    const Case cases[] = {
        {"OK pressed", 0, Click("cmdButton5"), 1, {"cmdButton5"}, "cmdButton5", -1, true},
        {"OK closed by its close button", 64, Shot("msgbox_64", Click("cmdExit")), 1, {"cmdButton5"}, "cmdButton5", 3, true},
        {"error box, Escape", 16, Shot("msgbox_16", Key(Qt::Key_Escape)), 1, {"cmdButton5"}, "cmdButton5", 1, true},
        {"warning box, Enter", 48, Shot("msgbox_48", Key(Qt::Key_Return)), 1, {"cmdButton5"}, "cmdButton5", 0, true},
        {"yes/no, No pressed", 36, Click("cmdButton1"), 7, {"cmdButton0", "cmdButton1"}, "cmdButton0", 2, false},
        {"yes/no, Alt+Y", 36, Key(Qt::Key_Y, Qt::AltModifier), 6, {"cmdButton0", "cmdButton1"}, "cmdButton0", 2, false},
        {"yes/no No default, Enter", 292, Shot("msgbox_292", Key(Qt::Key_Return)), 7, {"cmdButton0", "cmdButton1"}, "cmdButton1", 2, false},
        {"yes/no, Escape is No", 36, Key(Qt::Key_Escape), 7, {"cmdButton0", "cmdButton1"}, "cmdButton0", 2, false},
        {"yes/no/cancel, Escape", 35, Key(Qt::Key_Escape), 2, {"cmdButton0", "cmdButton1", "cmdButton6"}, "cmdButton0", 2, false},
        {"yes/no/cancel, Yes", 3, Click("cmdButton0"), 6, {"cmdButton0", "cmdButton1", "cmdButton6"}, "cmdButton0", -1, false},
        {"OK/cancel, closed by the window manager", 1, [](QDialog* w) { w->close(); }, 2, {"cmdButton5", "cmdButton6"}, "cmdButton5", -1, false},
        {"OK/cancel, OK", 1 + 256, Click("cmdButton5"), 1, {"cmdButton5", "cmdButton6"}, "cmdButton6", -1, false},
        {"abort/retry/ignore, Retry", 2, Shot("msgbox_2", Click("cmdButton3")), 4, {"cmdButton2", "cmdButton3", "cmdButton4"}, "cmdButton2", -1, false},
        {"abort/retry/ignore, Escape", 2 + 512, Key(Qt::Key_Escape), 3, {"cmdButton2", "cmdButton3", "cmdButton4"}, "cmdButton4", -1, false},
        {"retry/cancel, Cancel", 5 + 48, Click("cmdButton6"), 2, {"cmdButton3", "cmdButton6"}, "cmdButton3", 0, false},
        {"4096 and above: plain OK", 4100, Click("cmdButton5"), 1, {"cmdButton5"}, "cmdButton5", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        EXPECT_EQ(Show(QStringLiteral("请确认。"), c.style, {}, {}, Then(seen, c.act)), c.result);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.closeShown, c.closeShown);
    }
}

TEST_F(QoraMsgBoxTest, TitleMessageAndDetail) {
    Seen seen;
    Show(QStringLiteral("保存成功。"), 64, QStringLiteral("提示"), {}, Then(seen, Click("cmdButton5")));
    EXPECT_EQ(seen.title, QStringLiteral(" 提示"));
    EXPECT_EQ(seen.message, QStringLiteral("保存成功。"));
    EXPECT_FALSE(seen.detailShown);

    // 35 Chinese characters with a detail: 7620 x (570 + 180 + 180 + 180 + 600) twips.
    const QString line(35, QChar(0x4E2D));
    Show(line, 0, {}, QStringLiteral("单元格输入错误！"), Then(seen, Shot("msgbox_detail", Click("cmdButton5"))));
    EXPECT_EQ(seen.title, QStringLiteral("提示窗口"));
    EXPECT_TRUE(seen.detailShown);
    EXPECT_EQ(seen.detail, QStringLiteral("详细信息：单元格输入错误！"));
    EXPECT_EQ(seen.size, QSize(7620 / 15, 1710 / 15));

    // Nothing of the last message survives into the next one.
    Show(line, 0, {}, {}, Then(seen, Click("cmdButton5")));
    EXPECT_FALSE(seen.detailShown);
    EXPECT_EQ(seen.size, QSize(7620 / 15, 1530 / 15));
}

TEST_F(QoraMsgBoxTest, ErrorReportShowsEveryLine) {
    // Three lines of 11, 19 and 21 units: 21 x 90 wide, three lines high.
    const QString report = QStringLiteral("错误号:3021\r\n错误描述:记录不存在\r\nIn: cGlobalSQL.CreaRS");
    QRect label;
    Show(report, 16, {}, {}, Shot("msgbox_report", [&](QDialog* w) {
        label = Child(w, "lblMsg")->geometry();
        QTest::mouseClick(Child(w, "cmdButton5"), Qt::LeftButton);
    }));
    EXPECT_EQ(label, QRect(60, 38, 21 * 6, 3 * 12));
}

TEST_F(QoraMsgBoxTest, OneLineTextIsDrawnWholeWhateverTheFaceWidths) {
    // Ten one-byte characters get a 60-pixel label; letters and digits the
    // face draws wider must still stand in it, up to its right edge.
    for (const char* text : {"WWWWWWWWWW", "0123456789"}) {
        SCOPED_TRACE(text);
        int rightmostInk = -1;
        QSize labelSize;
        Show(QString::fromLatin1(text), 0, {}, {}, [&](QDialog* w) {
            QWidget* label = Child(w, "lblMsg");
            labelSize = label->size();
            const QImage image = label->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) rightmostInk = std::max(rightmostInk, x);
            QTest::mouseClick(Child(w, "cmdButton5"), Qt::LeftButton);
        });
        EXPECT_EQ(labelSize, QSize(60, 12));
        EXPECT_GE(rightmostInk, 55);
    }
}

TEST_F(QoraMsgBoxTest, RightButtonOnTheTitleMovesTheWindow) {
    QPoint moved;
    Show(QStringLiteral("x"), 0, {}, {}, [&](QDialog* w) {
        QWidget* strip = Child(w, "imgTitle");
        const QPoint start = w->pos();
        const QPoint grip(40, 8);
        const auto send = [strip](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), QPointF(strip->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(strip, &e);
        };
        send(QEvent::MouseButtonPress, grip, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, grip + QPoint(25, 15), Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, grip + QPoint(25, 15), Qt::RightButton, Qt::NoButton);
        moved = w->pos() - start;
        w->reject();
    });
    EXPECT_EQ(moved, QPoint(25, 15));
}

// A question about a row opens over the workspace's window that holds the
// keyboard, not at the workspace's corner; a box bigger than its window
// stays on the screen. The message its answer brings opens over the same
// window, though the window system has not yet handed the activation back
// when it opens and another of the program's windows is up.
TEST_F(QoraMsgBoxTest, TheBoxOpensOverTheWindowTheClerkWorksIn) {
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.setGeometry(20, 20, 900, 700);
    auto* inner = new QWidget;
    auto* edit = new QLineEdit(inner);
    QMdiSubWindow* child = area->addSubWindow(inner);
    child->setGeometry(380, 260, 420, 300);
    QWidget other;
    other.setGeometry(960, 40, 200, 150);
    other.show();
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    area->setActiveSubWindow(child);
    edit->setFocus();
    const QPoint expected = child->mapToGlobal(child->rect().center());
    QPoint centre;
    Show(QStringLiteral("是否确定要删除用户[张三]。"), 36, {}, {}, [&](QDialog* w) {
        centre = w->frameGeometry().center();
        w->reject();
    });
    EXPECT_LE((centre - expected).manhattanLength(), 2) << "question at " << centre.x() << "," << centre.y();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    centre = {};
    Show(QStringLiteral("用户[张三]已删除。"), 64, {}, {}, [&](QDialog* w) {
        centre = w->frameGeometry().center();
        w->reject();
    });
    EXPECT_LE((centre - expected).manhattanLength(), 2) << "its answer's message at " << centre.x() << "," << centre.y();
}

TEST_F(QoraMsgBoxTest, LateBoundWithTheMessageAlone) {
    auto box = qv::com::Create<qv::IDispatch>(vkNotice::CLSID_QoraMsgBox, qv::IID_IDispatch);
    ASSERT_TRUE(box) << qv::com::LastCreateError().toStdString();
    EXPECT_EQ(box->GetIDOfName(QStringLiteral("msginfo")), vkNotice::DISPID_MsgInfo);
    Seen seen;
    const qv::Variant result = WhileAnswering(Then(seen, Click("cmdButton5")), [&] {
        return qv::DispCall(box.get(), vkNotice::DISPID_MsgInfo, {qv::Variant("x")});
    });
    EXPECT_EQ(result, qv::Variant(std::int32_t{1}));
    EXPECT_EQ(seen.title, QStringLiteral("提示窗口"));
    EXPECT_EQ(seen.buttons, QStringList{"cmdButton5"});
    EXPECT_EQ(seen.icon, -1);
    EXPECT_TRUE(seen.closeShown);

    EXPECT_THROW(qv::DispCall(box.get(), vkNotice::DISPID_MsgInfo, {}), qv::DispatchError);
    EXPECT_THROW(qv::DispCall(box.get(), vkNotice::DISPID_MsgInfo, {qv::Variant::null()}), qv::DispatchError);
}
