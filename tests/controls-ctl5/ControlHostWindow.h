#pragma once
// What the control tests share: a shown, active window to place controls
// on (between two plain fields, to see where the focus goes), an event
// log, and a recorder of the message boxes the controls show.

#include "platform/com/Dispatch.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace ctl5 {

class HostWindow {
public:
    HostWindow() {
        window.resize(420, 320);
        before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        before->setGeometry(10, 10, 100, 22);
    }
    // Call after the control is placed, so the tab order is before, control, after.
    void show() {
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        after->setGeometry(10, 280, 100, 22);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static QWidget* focus() { return QApplication::focusWidget(); }

    QWidget window;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
};

// Answers every message box shown while it lives, each in the program's own
// box (vkNotice.QoraMsgBox, scripted), and keeps what each one said.
class ModalCloser {
public:
    struct Box {
        QString title;
        QString text;
        std::int32_t style;
    };
    std::vector<Box> boxes() const {
        std::vector<Box> shown;
        for (const qv::test::MessageBoxCall& call : m_script.calls()) shown.push_back({call.title, call.message, call.style});
        return shown;
    }

private:
    qv::test::MessageBoxScript m_script;
};

// Lets queued work (focus moves, timers at 0) run.
inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

inline std::uint32_t Ole(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace ctl5

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
