/*
 * Drives printing through a CUPS server and reads back what it wrote, for the print queue tests.
 * PrintQueue takes a snapshot of the cups-pdf folder before a print. Printed then waits for new or
 * rewritten files and turns them into page sizes, page images and text with pdfinfo, pdftoppm and
 * pdftotext. PreviewPrinter and ChoosePrinter work the modal preview, print and properties dialogs
 * from timers, since each of them blocks in its own event loop. LetterQueue, MakeDefault and
 * DefaultPrinterKept change the server's queues and default printer. InkBounds, LongestRule and
 * MeasureType measure the dark pixels of a page image.
 */
#include "tests/printqueue/PrintedPdf.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::test {

namespace {

// The folder is read from the environment on each call; main refuses to run the tests when it is
// unset.
QDir Folder() { return QDir(qEnvironmentVariable("QORVANE_CUPS_PDF")); }

// The queue's files, oldest first, with when each was written.
QList<QPair<QString, QDateTime>> Files() {
    // Each name is paired with its write time, so PrintQueue can tell a queue file that was
    // written over from one left untouched.
    QList<QPair<QString, QDateTime>> files;
    for (const QFileInfo& file :
         Folder().entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        files.append({file.fileName(), file.lastModified()});
    return files;
}

// Output of a program, empty when it fails.
QString Run(const QString& program, const QStringList& arguments) {
    // A program that runs past 30 s or exits nonzero records a non-fatal failure and returns an
    // empty string, which callers such as LetterQueue check for.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Only an lpstat that finishes with empty output counts as idle, so a slow or failing lpstat keeps
// Printed waiting until its time limit.
bool QueueIdle() {
    QProcess process;
    process.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    return process.waitForFinished(10000) && process.exitCode() == 0 && process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

// An existing queue of this name is reused, so repeated calls on one server create it only once.
QString LetterQueue() {
    const QString name = QStringLiteral("Qorvane-Letter");
    if (!QPrinterInfo::printerInfo(name).isNull()) return name;
    const QString queue = QPrinterInfo::defaultPrinterName();
    // "device for Qorvane-PDF: cups-pdf:/qorvane-tests-…"
    const QString device = Run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}).section(QStringLiteral(": "), 1).trimmed();
    QFile original(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    if (device.isEmpty() || !original.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no second queue: the default queue's device or cups-pdf's description is missing";
        return name;
    }
    QString ppd = QString::fromLatin1(original.readAll());
    // Only the four default keywords change, for example "*DefaultPageSize: A4" becomes
    // "*DefaultPageSize: Letter"; the multiline option lets ^ match each line, and \1 keeps the
    // keyword.
    ppd.replace(QRegularExpression(QStringLiteral("^\\*Default(PageSize|PageRegion|ImageableArea|PaperDimension): A4"),
                                   QRegularExpression::MultilineOption),
                QStringLiteral("*Default\\1: Letter"));
    // The temporary folder is removed on return, so the description file only has to last while
    // lpadmin runs.
    QTemporaryDir folder;
    QFile letter(folder.filePath(QStringLiteral("letter.ppd")));
    if (!letter.open(QIODevice::WriteOnly) || letter.write(ppd.toLatin1()) < 0) ADD_FAILURE() << "cannot write the description";
    letter.close();
    // -E enables the queue so it accepts jobs; a failing lpadmin is recorded by Run, and the check
    // below reports the missing queue.
    Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), device,
                                   QStringLiteral("-P"), letter.fileName()});
    EXPECT_FALSE(QPrinterInfo::printerInfo(name).isNull()) << "the second queue was not made";
    return name;
}

// One lpstat line per completed job. Tests compare the count before and after a print, so jobs
// from earlier tests do not matter. -1 means lpstat timed out.
int FinishedJobs(const QString& queue) {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue});
    if (!lpstat.waitForFinished(10000)) return -1;
    return int(QString::fromUtf8(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

// Success also needs Qt to report the queue as the default, so a new default that Qt does not see
// counts as a failure.
bool MakeDefault(const QString& queue) {
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
    return lpadmin.waitForFinished(10000) && lpadmin.exitCode() == 0 && QPrinterInfo::defaultPrinterName() == queue;
}

// The current default is recorded before LetterQueue runs, and the destructor makes it the default
// again, so later tests print where they expect.
DefaultPrinterKept::DefaultPrinterKept() : first(QPrinterInfo::defaultPrinterName()), second(LetterQueue()) {}

DefaultPrinterKept::~DefaultPrinterKept() {
    if (!first.isEmpty()) MakeDefault(first);
}

// True only when the file began with the PDF signature and could be removed; removing it lets a
// later check see that no second print wrote that path.
bool TakePrintedFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const bool pdf = file.read(5).startsWith("%PDF");
    file.close();
    return file.remove() && pdf;
}

// The heap timer polls every 20 ms until the print dialog is the active modal widget, then deletes
// itself. choice is captured by reference and must outlive the dialog.
void ChoosePrinter(PrinterChoice& choice) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, &choice] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        if (!choice.file.isEmpty()) {
            // The file entry ends the dialog's list of printers.
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!printers || !name) {
                ADD_FAILURE() << "the print dialog offers no print to a file";
            } else {
                // A file path wins over a named printer when both are set.
                printers->setCurrentIndex(printers->count() - 1);
                name->setText(choice.file);
            }
        } else if (!choice.printer.isEmpty()) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            const int index = printers ? printers->findText(choice.printer) : -1;
            if (index < 0) {
                ADD_FAILURE() << "the print dialog does not list " << choice.printer.toStdString();
            } else {
                printers->setCurrentIndex(index);
            }
        }
        // The printer's properties, as 属性 shows them: the paper, turned.
        if (auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"))) {
            // Read while its window runs its own loop.
            QTimer::singleShot(100, [&choice] {
                auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!window || !window->inherits("QPrintPropertiesDialog")) return;
                auto* width = window->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
                auto* height = window->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
                auto* units = window->findChild<QComboBox*>(QStringLiteral("unitCombo"));
                // Millimetres are read only when the unit box shows mm; otherwise propertiesPaper
                // keeps the caller's value.
                if (width && height && units && units->currentText().contains(QStringLiteral("mm")))
                    choice.propertiesPaper = QSizeF(width->value(), height->value());
                for (const char* turn : {"portrait", "landscape"}) {
                    auto* button = window->findChild<QRadioButton*>(QLatin1String(turn));
                    if (button && button->isChecked()) choice.propertiesTurn = QLatin1String(turn);
                }
                // Rejecting leaves the job's settings unchanged; click() then returns, and the
                // print dialog is accepted below.
                window->reject();
            });
            properties->click();
        }
        dialog->accept();
    });
    timer->start();
}

// The timer polls for as long as this object lives, so tests scope it around the call that opens
// the preview.
PreviewPrinter::PreviewPrinter(PrinterChoice* choice) : m_choice(choice) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(20);
}

// A file dialog fails the test, because no print here should ask for a file name. A print dialog
// is either handed to ChoosePrinter once or accepted at once. A preview gets its Print action
// pressed.
void PreviewPrinter::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        ADD_FAILURE() << "the preview asked for a file to print to: " << files->windowTitle().toStdString();
        files->reject();
        return;
    }
    if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
        if (m_choice) {
            // Once: the choice then accepts the dialog.
            dialog->setProperty("qvChoosing", true);
            ChoosePrinter(*m_choice);
            m_choice = nullptr;
        } else if (!dialog->property("qvChoosing").toBool()) {
            dialog->accept();
        }
        return;
    }
    auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
    // qvPrinting stops a second press of Print when the preview becomes the active modal widget
    // again after the print dialog closes.
    if (!preview || preview->property("qvPrinting").toBool()) return;
    auto* widget = preview->findChild<QPrintPreviewWidget*>();
    // Print waits until the preview has laid out at least one page; that page count is kept in
    // m_shown.
    if (!widget || widget->pageCount() == 0) return;
    for (QAction* action : preview->findChildren<QAction*>()) {
        // The & mnemonic marker is stripped so "&Print" matches. With no such action the test
        // fails and the preview is closed.
        if (action->text().remove(QLatin1Char('&')) != QLatin1String("Print")) continue;
        m_shown = widget->pageCount();
        preview->setProperty("qvPrinting", true);
        // The hook runs exactly once, just before Print is pressed; a test uses it to change the
        // default printer while the preview is open.
        if (m_beforePrint) std::exchange(m_beforePrint, nullptr)();
        // Later: the print dialog it opens runs its own loop, in which this
        // timer must poll again.
        QTimer::singleShot(0, action, &QAction::trigger);
        return;
    }
    ADD_FAILURE() << "the preview has no print button";
    preview->reject();
}

// Must be constructed before the print, because Printed counts only files that are absent from
// this snapshot or were written since.
PrintQueue::PrintQueue() {
    for (const auto& [name, written] : Files()) m_before.insert(name, written);
}

// Polls every 200 ms for up to 60 s until at least count files have changed and the server is
// idle. Any other number is a failure with no pages, so count 1 and two new files fails.
std::vector<PrintedPage> PrintQueue::Printed(int count, int dpi) {
    QElapsedTimer clock;
    clock.start();
    QStringList added;
    while (clock.elapsed() < 60000) {
        added.clear();
        for (const auto& [name, written] : Files())
            if (m_before.value(name) != written) added << name;
        if (added.size() >= count && QueueIdle()) break;
        QThread::msleep(200);
    }
    if (added.size() != count) {
        ADD_FAILURE() << "the queue wrote " << added.size() << " files, not " << count;
        return {};
    }
    std::vector<PrintedPage> pages;
    QTemporaryDir pictures;
    for (const QString& name : added) {
        const QString path = Folder().filePath(name);
        const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("9999"), path});
        // Files are numbered by pages.size(), so the images of different files get distinct
        // prefixes in the one folder.
        const QString prefix = QDir(pictures.path()).filePath(QString::number(pages.size()));
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), path, prefix});
        QStringList images = QDir(pictures.path()).entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.png")});
        images.sort();   // pdftoppm pads the numbers to one width
        const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        int index = 0;
        // Each "Page N size: W x H pts" line of pdfinfo makes one page. Its image is paired by
        // index, and stays null when pdftoppm gave fewer. Its text comes from pdftotext on that
        // page alone.
        for (auto match = size.globalMatch(info); match.hasNext(); ++index) {
            const auto m = match.next();
            PrintedPage page{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), QImage(), QString()};
            if (index < images.size()) page.image = QImage(QDir(pictures.path()).filePath(images[index]));
            const QString number = QString::number(index + 1);
            page.text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                          QStringLiteral("-layout"), path, QStringLiteral("-")});
            pages.push_back(page);
        }
        QFile::remove(path);   // the queue's folder keeps nothing of the tests
    }
    return pages;
}

// Checks that the printed page count matches the preview's and saves each page as name-n.png. Each
// page must lie within 1.5 pt of the paper, not be blank, and have no ink on its outermost pixels.
// With wide set, the longest vertical rule must beat the longest horizontal one, as a landscape
// page turned onto an upright sheet has its rules running down.
void ExpectOnPaper(const PreviewPrint& printed, QSizeF paper, int pages, const QString& name, bool wide) {
    EXPECT_EQ(printed.shown, pages);
    EXPECT_EQ(int(printed.pages.size()), pages);
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    int n = 0;
    for (const auto& page : printed.pages) {
        page.image.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("%1-%2.png").arg(name).arg(++n)));
        EXPECT_NEAR(page.points.width(), paper.width(), 1.5);
        EXPECT_NEAR(page.points.height(), paper.height(), 1.5);
        const QRect ink = InkBounds(page.image);
        ASSERT_FALSE(ink.isEmpty()) << "a blank page";
        EXPECT_GT(ink.left(), 0);
        EXPECT_GT(ink.top(), 0);
        EXPECT_LT(ink.right(), page.image.width() - 1);
        EXPECT_LT(ink.bottom(), page.image.height() - 1);
        if (wide) {
            EXPECT_GT(LongestRule(page.image, Qt::Vertical), LongestRule(page.image, Qt::Horizontal))
                << "the landscape page is not turned onto the sheet";
        }
    }
}

// A pixel darker than 192 counts as ink; a page without any returns an empty QRect.
QRect InkBounds(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    int left = grey.width(), top = grey.height(), right = -1, bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 192) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The longest unbroken run of pixels darker than 192 along rows (Horizontal) or down columns
// (Vertical), over the whole image.
int LongestRule(const QImage& page, Qt::Orientation along) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const bool across = along == Qt::Horizontal;
    const int lines = across ? grey.height() : grey.width();
    const int length = across ? grey.width() : grey.height();
    int longest = 0;
    for (int i = 0; i < lines; ++i) {
        int run = 0;
        for (int j = 0; j < length; ++j) {
            const uchar value = across ? grey.constScanLine(i)[j] : grey.constScanLine(j)[i];
            run = value < 192 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// glyphMost bounds a glyph's size: an A4 sheet at 144 dpi is 1684 px tall, giving 50. A row counts
// as a rule past 150 lighter-than-224 pixels in a run, a column past 50. Text is darker than 160
// and off any rule row or column.
TypeHeights MeasureType(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width(), h = grey.height();
    auto dark = [&](int x, int y) { return grey.constScanLine(y)[x] < 160; };
    // Rules, grey grid lines among them: rows and columns of ink longer
    // than any glyph.
    auto ruled = [&](int x, int y) { return grey.constScanLine(y)[x] < 224; };
    // By the sheet's long edge: a strip of paper (the document form turned)
    // has glyphs and shaded heading rows as tall as a full sheet's.
    const int glyphMost = std::max(8, int(std::max(w, h) * 0.03));
    std::vector<char> ruleRow(std::size_t(h), 0), ruleCol(std::size_t(w), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0, run = 0; x < w; ++x)
            if ((run = ruled(x, y) ? run + 1 : 0) > 3 * glyphMost) ruleRow[std::size_t(y)] = 1;
    for (int x = 0; x < w; ++x)
        for (int y = 0, run = 0; y < h; ++y)
            if ((run = ruled(x, y) ? run + 1 : 0) > glyphMost) ruleCol[std::size_t(x)] = 1;
    auto text = [&](int x, int y) { return dark(x, y) && !ruleRow[std::size_t(y)] && !ruleCol[std::size_t(x)]; };
    // The edges of the cells: each run of rule rows or columns, by its middle.
    auto edges = [](const std::vector<char>& rules) {
        std::vector<int> at;
        for (int i = 0; i < int(rules.size()); ++i)
            if (rules[std::size_t(i)] && (i == 0 || !rules[std::size_t(i - 1)])) at.push_back(i);
        return at;
    };
    // Each entry is the first index of a run of rule rows or columns; consecutive entries bound
    // one cell.
    const std::vector<int> rows = edges(ruleRow), cols = edges(ruleCol);
    TypeHeights type;
    // With fewer than two rule rows or columns there is no cell, and the heights stay at their
    // defaults.
    if (rows.size() < 2 || cols.size() < 2) return type;
    // The lines of glyphs in a block: runs of rows with ink, apart.
    auto lines = [&](int x0, int x1, int y0, int y1, int& tallest) {
        int count = 0, run = 0;
        for (int y = y0; y <= y1; ++y) {
            bool ink = false;
            for (int x = x0; x <= x1 && !ink; ++x) ink = text(x, y);
            if (ink) {
                if (run++ == 0) ++count;
                tallest = std::max(tallest, run);
            } else {
                run = 0;
            }
        }
        return count;
    };
    for (std::size_t j = 0; j + 1 < cols.size(); ++j)
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            // The +3 skips the rule's own thickness. body keeps the tallest glyph run in any cell,
            // and lines the most lines found in one cell.
            const int n = lines(cols[j] + 3, cols[j + 1] - 1, rows[i] + 3, rows[i + 1] - 1, type.body);
            type.lines = std::max(type.lines, n);
        }
    // The footer: the last line of glyphs below the grid.
    int bottom = h - 1;
    auto inkRow = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (text(x, y)) return true;
        return false;
    };
    while (bottom > rows.back() && !inkRow(bottom)) --bottom;
    int top = bottom;
    while (top > rows.back() && inkRow(top - 1)) --top;
    if (bottom > rows.back()) type.footer = bottom - top + 1;
    // The heading: the last line of glyphs above the grid.
    int low = rows.front() - 1;
    while (low > 0 && !inkRow(low)) --low;
    int high = low;
    while (high > 0 && inkRow(high - 1)) --high;
    if (low > 0) type.heading = low - high + 1;
    return type;
}

} // namespace qv::test
