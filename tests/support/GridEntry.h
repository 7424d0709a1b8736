#pragma once
// A figure a clerk enters into a grid cell, the way it comes: typed key by
// key (a full-width character as a keyboard of that layout sends it), or
// pasted over the text of the cell's open box (F2, then Ctrl+V); then Enter
// while the cell is still being edited. Header only: include it from tests
// that link the grid.

#include "grid/vaSpread.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace qv::test {

inline void EnterIntoCell(vaSpread& grid, int row, int col, const QString& text, bool pasted) {
    grid.setFocus();
    grid.SetActiveCell(col, row);
    QCoreApplication::processEvents();
    if (pasted) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) box->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QCoreApplication::processEvents();
    if (grid.IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace qv::test
