#include "platform/print/JobPaper.h"

#include "platform/print/PageSource.h"
#include "platform/ui/ProgramMessage.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <exception>

namespace qv::print {

namespace {

constexpr const char* KeeperName = "qvJobPaperKeeper";
constexpr const char* PreviewPrintName = "qvPreviewPrint";

bool Has(const QObject& object, const char* name) {
    return object.findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly) != nullptr;
}

// Puts a page layout back on a job, its margins as near as the printer takes them.
void PutLayout(QPrinter& printer, const QPageLayout& layout) {
    if (printer.pageLayout() == layout || printer.setPageLayout(layout)) return;
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(layout.margins(), layout.units());
}

// Watches one print dialog: what the job's layout was when it showed, put
// back after Qt has changed it.
class Keeper : public QObject {
public:
    explicit Keeper(QPrintDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
        setObjectName(QLatin1String(KeeperName));
        m_layout = Printer().pageLayout();
        dialog.installEventFilter(this);
        // After the dialog's own handler, which has put the printer on the job.
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            connect(printers, &QComboBox::currentIndexChanged, this, &Keeper::Restore);
        connect(&dialog, &QDialog::accepted, this, &Keeper::Restore);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog && event->type() == QEvent::Show) {
            // A preview's dialog is shown again after a page set-up there.
            m_layout = Printer().pageLayout();
        } else if (watched == &m_dialog && event->type() == QEvent::ChildAdded) {
            // The properties window is made on demand, and again for each printer.
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        } else if (event->type() == QEvent::Show && watched != &m_dialog
                   && watched->inherits("QPrintPropertiesDialog")) {
            ShowJobPaper(*static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    QPrinter& Printer() const { return *m_dialog.printer(); }

    // Margins the new printer cannot print at: the paper and its turn all
    // the same, the margins as near as it takes.
    void Restore() { PutLayout(Printer(), m_layout); }

    // The properties window's page set-up shows the printer's default
    // paper: it is set to the job's, in millimetres, and made unavailable.
    void ShowJobPaper(QWidget& window) const {
        auto* units = window.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        auto* sizes = window.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        auto* width = window.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
        auto* height = window.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
        auto* portrait = window.findChild<QRadioButton*>(QStringLiteral("portrait"));
        auto* landscape = window.findChild<QRadioButton*>(QStringLiteral("landscape"));
        const char* marginNames[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
        QDoubleSpinBox* margins[4] = {};
        for (int i = 0; i < 4; ++i) margins[i] = window.findChild<QDoubleSpinBox*>(QLatin1String(marginNames[i]));
        if (!units || !sizes || !width || !height || !portrait || !landscape) return;
        for (QDoubleSpinBox* margin : margins)
            if (!margin) return;

        const int mm = units->findData(QVariant::fromValue(QPageLayout::Millimeter));
        if (mm >= 0) units->setCurrentIndex(mm);
        (m_layout.orientation() == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
        int entry = -1, custom = -1;
        for (int i = 0; i < sizes->count(); ++i) {
            const QVariant data = sizes->itemData(i);
            if (!data.canConvert<QPageSize>()) custom = i;
            else if (entry < 0 && data.value<QPageSize>().isEquivalentTo(m_layout.pageSize())) entry = i;
        }
        if (entry >= 0) {
            sizes->setCurrentIndex(entry);
        } else if (custom >= 0) {
            // A size of the printer's list or none: its width and height as turned.
            sizes->setCurrentIndex(custom);
            const QSizeF turned = m_layout.fullRect(QPageLayout::Millimeter).size();
            width->setValue(turned.width());
            height->setValue(turned.height());
        }
        const QMarginsF set = m_layout.margins(QPageLayout::Millimeter);
        const double values[] = {set.left(), set.top(), set.right(), set.bottom()};
        for (int i = 0; i < 4; ++i) margins[i]->setValue(values[i]);
        for (QWidget* chosen : {static_cast<QWidget*>(sizes), static_cast<QWidget*>(landscape),
                                static_cast<QWidget*>(margins[0])})
            if (chosen->parentWidget()) chosen->parentWidget()->setEnabled(false);
    }

    QPrintDialog& m_dialog;
    QPageLayout m_layout;
};

// Takes a preview's print button over from Qt's own print, which opens
// its print dialog (made once, on the printer the job had then) on the job
// as it is.
class PreviewPrint : public QObject {
public:
    explicit PreviewPrint(QPrintPreviewDialog& preview) : QObject(&preview), m_preview(preview) {
        setObjectName(QLatin1String(PreviewPrintName));
        // The button's action is the one Qt connected to its print.
        QAction* print = nullptr;
        for (QAction* action : preview.findChildren<QAction*>())
            if (QObject::disconnect(action, SIGNAL(triggered(bool)), &preview, SLOT(_q_print()))) {
                connect(action, &QAction::triggered, this, &PreviewPrint::Print);
                print = action;
            }
        KeepReachable(print);
        OpenReadable();
    }

private:
    // Qt opens the preview two thirds of the screen wide (680 pixels on a
    // screen 1024 wide): its bar then hides the print button, at its right
    // end, behind "»", which opens nothing outside a main window. The
    // preview opens as wide as its bar where the screen has the room; where
    // it has not, the print button stands first on the bar.
    void KeepReachable(QAction* print) {
        auto* bar = m_preview.findChild<QToolBar*>();
        if (!bar) return;
        const QScreen* screen = m_preview.screen() ? m_preview.screen() : QGuiApplication::primaryScreen();
        // The screen's width less a window frame's sides.
        constexpr int Frame = 16;
        const int room = screen ? screen->availableGeometry().width() - Frame : m_preview.width();
        int wanted = bar->sizeHint().width();
        if (const QLayout* layout = m_preview.layout())
            wanted += layout->contentsMargins().left() + layout->contentsMargins().right();
        if (wanted > m_preview.width()) m_preview.resize(std::min(wanted, room), m_preview.height());
        if (wanted <= room || !print) return;
        const QList<QAction*> actions = bar->actions();
        if (!actions.isEmpty() && actions.first() != print) {
            bar->removeAction(print);
            bar->insertAction(actions.first(), print);
        }
    }

    // Qt sizes the preview by what its bar and an empty page ask for: a
    // strip a few lines high, the page in it a thumbnail. It opens over the
    // whole screen instead, as the grid's preview does, its page as wide as
    // the window: the type of a bill or a receipt reads at that size.
    void OpenReadable() {
        const QScreen* screen = m_preview.screen() ? m_preview.screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // Its size when restored: the screen less a window frame.
            constexpr int Frame = 16, Title = 40;
            const QSize room = screen->availableGeometry().size() - QSize(Frame, Title);
            m_preview.resize(std::max(m_preview.width(), room.width()), std::max(m_preview.height(), room.height()));
        }
        m_preview.setWindowState(m_preview.windowState() | Qt::WindowMaximized);
        // Through its own button, so that the bar shows the zoom it has.
        for (QAction* action : m_preview.findChildren<QAction*>())
            if (action->objectName() == QLatin1String("fitWidthAction")) action->trigger();
    }

    void Print() {
        QPrinter& job = *m_preview.printer();
        try {
            if (!PrinterForPrint(job)) return;
        } catch (const std::exception&) {
            // No box to say it in: nothing is printed, and the bell says so.
            QApplication::beep();
            return;
        }
        QPrintDialog dialog(&job, &m_preview);
        KeepJobPaper(dialog);
        if (dialog.exec() != QDialog::Accepted) return;
        if (auto* pages = m_preview.findChild<QPrintPreviewWidget*>()) pages->print();
        m_preview.accept();
    }

    QPrintPreviewDialog& m_preview;
};

} // namespace

void UseDefaultPrinter(QPrinter& job) {
    const QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) return;
    if (job.outputFormat() == QPrinter::NativeFormat && job.outputFileName().isEmpty() && job.printerName() == name)
        return;
    const QPageLayout layout = job.pageLayout();
    // A file chosen in a print dialog was for that print only; without it
    // the job is the printer's again.
    if (!job.outputFileName().isEmpty()) job.setOutputFileName(QString());
    job.setPrinterName(name);
    PutLayout(job, layout);
}

void KeepJobPaper(QPrintDialog& dialog) {
    if (Has(dialog, KeeperName)) return;
    new Keeper(dialog);
}

bool PrinterForPrint(QPrinter& job) {
    UseDefaultPrinter(job);
    return CheckPrinter(job);
}

bool CheckPrinter(const QPrinter& job) {
    // Qt turns a job without a printer into a PDF job silently: asked here
    // before anything is shown or printed.
    if (!NoPrinterFor(job)) return true;
    qv::ui::ShowProgramMessage(QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。"), 64);
    return false;
}

void PrintOnDefaultPrinter(QPrintPreviewDialog& preview) {
    if (Has(preview, PreviewPrintName)) return;
    new PreviewPrint(preview);
}

} // namespace qv::print
