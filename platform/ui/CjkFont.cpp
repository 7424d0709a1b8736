#include "platform/ui/CjkFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace qv::ui {

namespace {

// The installed CJK family, the first of these that the machine has.
const QString& CjkFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
                                      "Source Han Sans SC", "AR PL UMing CN", "Droid Sans Fallback"}) {
            const QString name = QString::fromLatin1(candidate);
            if (installed.contains(name, Qt::CaseInsensitive)) return name;
        }
        return QString();
    }();
    return family;
}

bool IsChineseDesktopName(const QString& name) {
    static const QStringList names = {QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("新宋体"),
                                      QStringLiteral("仿宋"), QStringLiteral("楷体"), QStringLiteral("SimSun"),
                                      QStringLiteral("NSimSun"), QStringLiteral("SimHei")};
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}

} // namespace

QString MapFontFamily(const QString& name) {
    if ((name.trimmed().isEmpty() || IsChineseDesktopName(name)) && !CjkFamily().isEmpty()) return CjkFamily();
    return name;
}

QFont MakeFont(const QString& name, double pointSize, bool bold, bool italic, bool strikeOut, bool underline) {
    QFont font(MapFontFamily(name));
    if (pointSize > 0) font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStrikeOut(strikeOut);
    font.setUnderline(underline);
    return font;
}

} // namespace qv::ui
