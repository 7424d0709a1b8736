/*
 * Maps the stored paper codes to page sizes, and lists what the default printer offers. It applies
 * orientation and paper to a single print job, and reads program settings, writing the default
 * back when a value is missing. The two custom papers have the codes 257 and 258, above the 1..255
 * range of Windows paper numbers, so the two kinds of code can never collide.
 */
#include "common/modAPI.h"

#include "common/modCommon.h"
#include "platform/com/Registry.h"
#include "platform/print/JobPaper.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace modAPI {

QPageSize ReportPaper() {
    // ExactMatch keeps the size as given instead of snapping it to the nearest standard size.
    return QPageSize(QSizeF(254.0, 279.4), QPageSize::Millimeter, QStringLiteral("报表打印纸"),
                     QPageSize::ExactMatch);
}

QPageSize BillPaper() {
    // Defined upright, as every page size is: landscape then runs the 254 mm
    // edge across the page, which is how a bill is printed.
    return QPageSize(QSizeF(70.0, 254.0), QPageSize::Millimeter, QStringLiteral("单据打印纸"),
                     QPageSize::ExactMatch);
}

QPageSize PageSizeOfCode(std::int32_t code) {
    if (code == PaperCodeReport) return ReportPaper();
    if (code == PaperCodeBill) return BillPaper();
    // Any other code outside 1..255 has no standard size here and yields an invalid size.
    if (code <= 0 || code >= 256) return QPageSize();   // 256 and up: forms of one printer only
    // The code is read as a Windows paper number. A number Qt does not know comes back as Custom,
    // which is treated as no size.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom) return QPageSize();
    return QPageSize(id);
}

std::vector<Paper> PrinterPapers(bool* noPrinter) {
    std::vector<Paper> papers;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    const bool none = printer.isNull();
    // Set on both paths, so the caller can tell the printer's own list from the fallback.
    if (noPrinter) *noPrinter = none;
    if (!none) {
        for (const QPageSize& size : printer.supportedPageSizes()) {
            const int code = size.windowsId();
            if (code <= 0 || code >= 256) continue;   // a size without a paper number cannot be stored
            papers.push_back({size.name(), code});
        }
    } else {
        // Fallback list used when there is no printer. These are standard sizes, so each has a
        // nonzero paper number.
        for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::JisB5,
                                         QPageSize::Letter, QPageSize::Legal}) {
            const QPageSize size(id);
            papers.push_back({size.name(), size.windowsId()});
        }
    }
    // The two custom papers are always last, with or without a printer.
    papers.push_back({ReportPaper().name(), PaperCodeReport});
    papers.push_back({BillPaper().name(), PaperCodeBill});
    return papers;
}

std::int32_t SetPrinterPaper(QPrinter& printer, std::int32_t orientation, std::int32_t paperSize) {
    if (!qv::print::PrinterForPrint(printer)) return -2;
    // Any value other than 2 gives portrait.
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPageSize size = PageSizeOfCode(paperSize);
    // An invalid size skips the paper change and still returns 1, so an unknown code keeps the
    // job's current paper.
    if (size.isValid() && !printer.setPageSize(size)) {
        modCommon::ShowMessage(QStringLiteral("系统打印设置纸张时出错，原因：")
                                   + QStringLiteral("打印机不接受纸张 ") + size.name(),
                               0);
        return -1;
    }
    return 1;
}

bool CreatePaperForms(QWidget*) { return ReportPaper().isValid() && BillPaper().isValid(); }

std::int32_t GetOSVersion() { return 7; }

QVariant GetRegSetting(const QString& subKey, const QString& valueName, const QString& defaultValue) {
    QString group = subKey;
    while (group.startsWith(QLatin1Char('\\'))) group.remove(0, 1);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString key = group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName;

    const auto settings = qv::com::OpenSettings();
    const QVariant stored = settings->value(key);
    if (stored.isValid()) {
        const int type = stored.typeId();
        // Integer types are returned unchanged. Every other type is turned into text.
        if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
            || type == QMetaType::ULongLong)
            return stored;
        QString text = stored.toString();
        if (!text.isEmpty()) {
            // Drops one trailing NUL character that a stored string may carry.
            if (text.endsWith(QChar(0))) text.chop(1);
            return text;
        }
    }
    // Reached when nothing is stored, or when the stored text is empty. The default is written, so
    // the next read finds it.
    settings->setValue(key, defaultValue);
    return defaultValue;
}

} // namespace modAPI
