#include "platform/com/ProgramLibraries.h"

#include "platform/com/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace qv::com {

QStringList RegisterProgramLibraries() {
    // The library files the store names now, as their canonical paths: a
    // library it names is left alone (registering rewrites the store).
    QSet<QString> named;
    {
        auto s = OpenSettings();
        s->beginGroup(QStringLiteral("Classes"));
        for (const QString& clsid : s->childGroups()) {
            const QString canonical = QFileInfo(s->value(clsid + QStringLiteral("/Library")).toString()).canonicalFilePath();
            if (!canonical.isEmpty()) named.insert(canonical);
        }
        s->endGroup();
    }
    QStringList failures;
    const QDir folder(LibraryDirectory());
    for (const QFileInfo& library : folder.entryInfoList({QStringLiteral("vk*.so")}, QDir::Files, QDir::Name)) {
        const QString path = library.canonicalFilePath();
        if (named.contains(path)) continue;
        if (Failed(RegisterLibrary(path))) failures << LastCreateError();
    }
    return failures;
}

} // namespace qv::com
