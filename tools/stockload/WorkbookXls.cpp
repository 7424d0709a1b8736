// Workbook: the .xls reader (BIFF through freexl).

#include "tools/stockload/Workbook.h"

#include <QFile>
#include <freexl.h>

namespace stockload {

namespace {

QString freexlReason(int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("文件不存在或无法读取。");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("内存不足。");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("工作簿的字符集无法识别。");
    default: return QStringLiteral("文件不是有效的 Excel 工作簿（错误 %1）。").arg(rc);
    }
}

// Closes the handle on every way out, as freexl asks even after a failed open.
struct Handle {
    const void* xls = nullptr;
    ~Handle() { if (xls) freexl_close(xls); }
};

WorkbookCell cellOf(const FreeXL_CellValue& value)
{
    WorkbookCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = value.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = value.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.kind = WorkbookCell::Kind::Text;
        cell.text = QString::fromUtf8(value.value.text_value);
        break;
    default: break;
    }
    return cell;
}

} // namespace

bool Workbook::readXls(const QString& path, QString& reason)
{
    Handle handle;
    const QByteArray file = QFile::encodeName(path);
    int rc = freexl_open(file.constData(), &handle.xls);
    if (rc != FREEXL_OK) {
        reason = freexlReason(rc);
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        reason = QStringLiteral("工作簿有密码保护。");
        return false;
    }
    unsigned int sheets = 0;
    rc = freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK) {
        reason = freexlReason(rc);
        return false;
    }
    for (unsigned short index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short cols = 0;
        rc = freexl_get_worksheet_name(handle.xls, index, &name);
        if (rc == FREEXL_OK) rc = freexl_select_active_worksheet(handle.xls, index);
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle.xls, &rows, &cols);
        if (rc != FREEXL_OK) {
            reason = freexlReason(rc);
            return false;
        }
        AddSheet(QString::fromUtf8(name));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value;
                rc = freexl_get_cell_value(handle.xls, r, c, &value);
                if (rc != FREEXL_OK) {
                    reason = freexlReason(rc);
                    return false;
                }
                SetCell(static_cast<int>(r) + 1, c + 1, cellOf(value));
            }
        }
    }
    return true;
}

} // namespace stockload
