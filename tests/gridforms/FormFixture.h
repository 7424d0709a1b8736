#pragma once
// What the tests of the print windows share: the control libraries the
// windows place, message boxes answered by script, a grid of 30 rows that
// prints to PDF files, and a way to act inside a modal window.

#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "tests/print/FixtureSheet.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {

class FormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterLibraries({QStringLiteral("vkPress"), QStringLiteral("vkEntry"), QStringLiteral("vkPickList"),
                           QStringLiteral("vkRadio")});
    }
    MessageBoxScript m_script;
};

// With 2 cm margins on A4, rows of 50 points and columns of 2100 twips:
// 14 rows a page, 3 pages for 30 rows.
class PrintedGrid {
public:
    explicit PrintedGrid(int rows) {
        spread.Attach(&grid);
        PdfJob(spread.PrintJob(), m_dir.filePath(QStringLiteral("out.pdf")));
        spread.SetMaxColsAndRows(4, rows);
        spread.SetRowHeight(-1, 50);
        spread.SetColWidth(-1, grid::TwipsToColWidth(2100));
        spread.SetPageMargin(2, 2, 2, 2);
    }
    QString file() const { return m_dir.filePath(QStringLiteral("out.pdf")); }
    // Pages in the PDF file the last print wrote; -1 when there is none.
    int printedPages() const {
        QFile pdf(file());
        if (!pdf.open(QIODevice::ReadOnly)) return -1;
        return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    vaSpread grid;
    clsSpread spread;

private:
    QTemporaryDir m_dir;
};

// Runs act on the modal window of type W as soon as it is shown.
template <typename W>
void WhenModal(std::function<void(W&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*window);
        }
    });
    timer->start();
}

} // namespace qv::test
