#include "tests/support/TestSupport.h"

#include "platform/com/Registry.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv::test {

QString ProgramDir() { return QStringLiteral(QORVANE_BIN_DIR); }

void RegisterLibraries(const QStringList& names) {
    for (const QString& name : names) {
        const QString path = QDir(ProgramDir()).filePath(name + QStringLiteral(".so"));
        const HRESULT hr = qv::com::RegisterLibrary(path);
        EXPECT_EQ(hr, qv::S_OK) << "registering " << path.toStdString();
    }
}

QString SaveScreenshot(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(name + QStringLiteral(".png"));
    widget->grab().save(path);
    return path;
}

} // namespace qv::test
