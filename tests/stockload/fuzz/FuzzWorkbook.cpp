// A fuzz target: the bytes as a workbook file (.xls or .xlsx, as
// WORKBOOK_SUFFIX says) opened and every sheet's rows read. Refused or
// read, never more.

#include "tools/stockload/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz." WORKBOOK_SUFFIX));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QString reason;
    const auto book = stockload::Workbook::Open(path, reason);
    if (!book) {
        // The replayer's child runs say what became of the file.
        if (std::getenv("QORVANE_FUZZ_TELL")) std::printf("refused: %s\n", qPrintable(reason));
        return 0;
    }
    int rows = 0;
    for (int sheet = 0; sheet < book->SheetCount(); ++sheet)
        book->ReadRows(sheet, reason, [&rows](int, const stockload::WorkbookRow& cells) {
            for (const stockload::WorkbookCell& cell : cells) (void)cell.Text();
            ++rows;
            return true;
        });
    if (std::getenv("QORVANE_FUZZ_TELL")) std::printf("read: %d rows\n", rows);
    return 0;
}
