#pragma once
// What the control tests share: a shown, active window to place controls
// on (between two plain fields, to see where the focus goes), an event
// log, and a closer for the platform's modal message boxes.

#include "platform/com/Dispatch.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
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

// Closes every modal message box that opens while it lives and keeps
// what each one said.
class ModalCloser {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };
    ModalCloser() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text(), box->icon()});
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(0);
    }
    std::vector<Box> boxes;

private:
    QTimer m_timer;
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
