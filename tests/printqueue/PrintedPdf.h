#pragma once
// What a print queue test needs: the user's presses in the print preview
// (print, then OK in the print dialog), the PDF files the queue writes for
// the jobs sent, and their pages as the paper comes out: size in points and
// a picture of each page.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace qv::test {

// A second queue of the print server, writing where the default queue
// writes, whose own default paper is US Letter (cups-pdf's description with
// that default); made when the server has none. Its name.
QString LetterQueue();

// The jobs a queue has finished; -1 when the server cannot be asked.
int FinishedJobs(const QString& queue);

// Makes the queue the print server's default printer; true when it is.
bool MakeDefault(const QString& queue);

// While it lives, a test may make another queue the default printer: the
// default as it was is put back at its end.
struct DefaultPrinterKept {
    DefaultPrinterKept();
    ~DefaultPrinterKept();
    QString first;    // the default printer; empty when the server has none
    QString second;   // the second queue (LetterQueue)
};

// What a print dialog showed and was given: the printer chosen in it, and
// the paper its properties window showed for that printer, in millimetres
// as turned, and its turn there (the name of the orientation button
// checked: "portrait" or "landscape"); empty when the window was not opened.
struct PrinterChoice {
    QString printer;   // empty: the dialog's own choice
    QSizeF propertiesPaper;
    QString propertiesTurn;
    QString file;      // not empty: 打印到文件 (PDF) into this file instead of a printer
};
// What a print to a file wrote there: true when it is a PDF file. The
// file is removed, so that a later print to it would show.
bool TakePrintedFile(const QString& path);

// Once, when a print dialog shows: chooses choice.printer in it, opens its
// properties window and notes its paper and turn there, then accepts the
// dialog.
// The choice must outlive the dialog.
void ChoosePrinter(PrinterChoice& choice);

// While it lives: a print preview that shows its pages has its print
// button pressed, and the print dialog that follows is accepted (after the
// choice, when one is given), as a user prints from the preview.
// A preview that asks for a file where a print dialog should come is a
// test failure, and is answered with no file.
class PreviewPrinter {
public:
    explicit PreviewPrinter(PrinterChoice* choice = nullptr);
    // Runs once, while the first preview shows its pages, before its print
    // button is pressed (the default printer changed meanwhile).
    void BeforePrint(std::function<void()> step) { m_beforePrint = std::move(step); }
    // Pages the last preview showed before it printed; 0 when none showed.
    int ShownPages() const { return m_shown; }

private:
    void Poll();
    QTimer m_timer;
    int m_shown = 0;
    PrinterChoice* m_choice;
    std::function<void()> m_beforePrint;
};

struct PrintedPage {
    QSizeF points;   // the sheet as it comes out of the printer
    QImage image;    // the sheet at the dots per inch asked, greyscale
    QString text;    // the texts on it, as pdftotext reads them
};

// The jobs sent from now on.
class PrintQueue {
public:
    PrintQueue();
    // Waits until the queue has finished every job and written `count` new
    // files; their pages, file after file. A test failure (and no pages)
    // when they do not come within a minute.
    std::vector<PrintedPage> Printed(int count = 1, int dpi = 36);

private:
    // The files already there, with when each was written: cups-pdf names
    // a file after its job number, which a new print server counts from 1
    // again, so a file left in a folder used by hand can be written over.
    // A run of scripts/test.sh has a folder of its own.
    QHash<QString, QDateTime> m_before;
};

// The sheets as they come out of the printer, upright, in points.
constexpr QSizeF A4(595, 842);
constexpr QSizeF A5(420, 595);
constexpr QSizeF BillPaper(198, 720);    // 254 × 70 mm
constexpr QSizeF ReportPaper(720, 792);  // 10 × 11 in

// The sheets one print from a preview sent, with the pages the preview
// showed, pictured at `dpi`.
struct PreviewPrint {
    int shown = 0;
    std::vector<PrintedPage> pages;
};
template <class Print> PreviewPrint PrintFromPreview(Print print, int dpi = 36, PrinterChoice* choice = nullptr) {
    PrintQueue queue;
    PreviewPrint out;
    {
        PreviewPrinter user(choice);
        print();
        out.shown = user.ShownPages();
    }
    out.pages = queue.Printed(1, dpi);
    return out;
}

// Every page on the paper and its ink inside the sheet, off every edge,
// as many pages as the preview showed. A landscape document whose table is
// wider than long (`wide`) comes out turned on the upright sheet: its long
// rules run down the sheet (a longer table's column rules are as long, and
// tell nothing). The pages are kept for review as
// <artefacts>/<name>-<n>.png.
void ExpectOnPaper(const PreviewPrint& printed, QSizeF paper, int pages, const QString& name, bool wide = true);

// The bounding box of the ink (darker than light grey) on a page; empty
// for a blank page.
QRect InkBounds(const QImage& page);

// The type of a printed grid page, read from its ink at any resolution:
// the tallest line of glyphs inside the grid's cells (its heading row
// among them), the footer's line below the grid, the header's last line
// above it, all in pixels, and the most lines of text one cell holds.
struct TypeHeights {
    int body = 0;
    int footer = 0;
    int lines = 0;
    int heading = 0;
};
TypeHeights MeasureType(const QImage& page);

// The longest straight run of ink on a page, in pixels, along its rows
// (across) or its columns (down): where a table's long rules run.
int LongestRule(const QImage& page, Qt::Orientation along);

} // namespace qv::test
