/*
 * Converts pipe-separated filter text into the forms two file dialogs take, and shows the Qt open
 * dialog.
 */
#include "controls/vkPages/mCommonDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace vkPages::mCommonDialog {

QString MakeApiFilter(const QString& filter) {
    QString out = filter;
    // For example, "Bitmaps|*.bmp" becomes "Bitmaps", null, "*.bmp", null.
    out.replace(QLatin1Char('|'), QChar(0));
    out += QChar(0);
    return out;
}

QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are read in description and pattern pairs; an unpaired last part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "All Picture Files|*.bmp;*.ico;*.gif" becomes "All Picture Files (*.bmp *.ico *.gif)".
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

QString ShowOpen(const QString& title, const QString& filter, const QString& defaultExtension) {
    QFileDialog dialog(nullptr, title, QString(), QtFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A default extension of "*.*" leaves nothing behind, so no suffix is set.
    const QString suffix = QString(defaultExtension).remove(QStringLiteral("*.")).remove(QLatin1Char('*'));
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first().trimmed();
}

} // namespace vkPages::mCommonDialog
