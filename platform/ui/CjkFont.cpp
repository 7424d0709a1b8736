#include "platform/ui/CjkFont.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

namespace qv::ui {

namespace {

// The layouts were drawn for the Song face 宋体 and the Hei face 黑体, whose
// Latin letters and digits are exactly half a Chinese character wide: a
// VIN or a document number fills the width it was given and no more. AR PL
// UMing and WenQuanYi Zen Hei Mono keep those widths; the other faces are
// what the machine may have instead.
const QStringList& SongFamilies() {
    static const QStringList families = {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei Mono"),
                                         QStringLiteral("WenQuanYi Micro Hei Mono"),
                                         QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Serif CJK SC"),
                                         QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback")};
    return families;
}

const QStringList& HeiFamilies() {
    static const QStringList families = {QStringLiteral("WenQuanYi Zen Hei Mono"),
                                         QStringLiteral("WenQuanYi Micro Hei Mono"), QStringLiteral("AR PL UMing CN"),
                                         QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("Droid Sans Fallback")};
    return families;
}

const QStringList& HeiNames() {
    static const QStringList names = {QStringLiteral("黑体"), QStringLiteral("SimHei")};
    return names;
}

const QStringList& SongNames() {
    static const QStringList names = {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("仿宋"),
                                      QStringLiteral("楷体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")};
    return names;
}

// The first of the families that the machine has.
QString Installed(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : families)
        if (installed.contains(name, Qt::CaseInsensitive)) return name;
    return QString();
}

const QString& SongFamily() {
    static const QString family = Installed(SongFamilies());
    return family;
}

const QString& HeiFamily() {
    static const QString family = Installed(HeiFamilies());
    return family;
}

// A window that asks for QFont("宋体") itself gets the same face as one that
// goes through MakeFont: Qt tries a family's substitutes in order, so the
// lists need no font database when the application starts.
void InstallSubstitutes() {
    for (const QString& name : SongNames()) QFont::insertSubstitutions(name, SongFamilies());
    for (const QString& name : HeiNames()) QFont::insertSubstitutions(name, HeiFamilies());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallSubstitutes)

QString MapFontFamily(const QString& name) {
    const QString trimmed = name.trimmed();
    if (HeiNames().contains(trimmed, Qt::CaseInsensitive) && !HeiFamily().isEmpty()) return HeiFamily();
    if ((trimmed.isEmpty() || SongNames().contains(trimmed, Qt::CaseInsensitive)) && !SongFamily().isEmpty())
        return SongFamily();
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
