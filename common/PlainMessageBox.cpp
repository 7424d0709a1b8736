/*
 * Shows a message through ShowMessage and falls back to a plain QMessageBox when that call throws.
 * The exception's description becomes the reason, which is written to standard error together with
 * the text, and shown again in the fallback box. The fallback is itself guarded, so the function
 * returns to its caller whatever fails.
 */
#include "common/PlainMessageBox.h"

#include "common/modCommon.h"
#include "platform/value/ValueError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <exception>
#include <iostream>

namespace modCommon {

std::int32_t ShowMessageOrPlainBox(const QString& text, std::int32_t style, const QString& title,
                                   const QString& detail) {
    QString reason;
    try {
        return ShowMessage(text, style, title, detail);
    } catch (const qv::ValueError& e) {
        reason = e.description();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    } catch (...) {
        reason = QStringLiteral("未知错误");
    }
    // Only the executable's file name, without its directory, prefixes the terminal line.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::cerr << qPrintable(program) << ": " << qPrintable(text) << " (" << qPrintable(reason) << ")" << std::endl;
    try {
        QMessageBox::Icon icon = QMessageBox::Information;
        // Only the 0x70 bits of style choose the icon: 16, 32 and 48 map to critical, question and
        // warning, and anything else gets information.
        switch (style & 0x70) {
        case 16: icon = QMessageBox::Critical; break;
        case 32: icon = QMessageBox::Question; break;
        case 48: icon = QMessageBox::Warning; break;
        default: break;
        }
        // The message box's own title rule: an empty title is "提示窗口".
        QMessageBox box(icon, title.isEmpty() ? QStringLiteral("提示窗口") : title, text, QMessageBox::Ok);
        QStringList lines;
        // Detail comes first when given, then the reason, joined into the informative text line by
        // line.
        if (!detail.isEmpty()) lines << QStringLiteral("详细信息：") + detail;
        lines << QStringLiteral("消息框部件不可用：") + reason;
        box.setInformativeText(lines.join(QLatin1Char('\n')));
        box.exec();
    } catch (...) {
        // The terminal has it.
    }
    // The plain box offers only Ok, so its result is a fixed 1 rather than the button pressed.
    return 1;
}

} // namespace modCommon
