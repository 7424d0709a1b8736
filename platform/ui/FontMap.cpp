/*
 * Compares a family name, trimmed of surrounding spaces and with letter case ignored, against the
 * listed face names and returns the installed CJK face on any match.
 */
#include "platform/ui/FontMap.h"

namespace qv::ui {

namespace {
const QString kInstalledCjkFace = QStringLiteral("WenQuanYi Micro Hei");
}

QString MapFontFamily(const QString& family) {
    static const QString song[] = {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("SimSun"),
                                   QStringLiteral("NSimSun")};
    static const QString hei[] = {QStringLiteral("黑体"), QStringLiteral("SimHei")};
    const QString name = family.trimmed();
    for (const QString& s : song)
        if (name.compare(s, Qt::CaseInsensitive) == 0) return kInstalledCjkFace;
    for (const QString& h : hei)
        if (name.compare(h, Qt::CaseInsensitive) == 0) return kInstalledCjkFace;
    // A name that matches none comes back as given, untrimmed.
    return family;
}

} // namespace qv::ui
