/*
 * Sets the default QLocale to Chinese (China). On the first successful call it also loads Qt's own
 * "qt_" translation file for that locale from Qt's translations folder and installs it on the
 * application, which owns the translator.
 */
#include "platform/ui/ChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv::ui {

bool InstallChineseLocale() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Kept for the program's life: the application reads it on every text.
    static QTranslator* translator = nullptr;
    // Once a translator is installed, later calls only set the locale again. After a failed load,
    // the next call tries again.
    if (translator) return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(loaded)) {
        delete loaded;
        return false;
    }
    translator = loaded;
    return true;
}

} // namespace qv::ui
