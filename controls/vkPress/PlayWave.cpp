#include "controls/vkPress/PlayWave.h"

#include "platform/com/Registry.h"

#include <QDir>
#include <QFileInfo>

#ifdef QORVANE_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace sKEMCommandButton {

QString SoundFilePath(const QString& setting) {
    QString path = setting.trimmed();
    if (path.isEmpty()) return {};
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path)) path = QDir(qv::com::LibraryDirectory()).filePath(path);
    path = QDir::cleanPath(path);
    const QFileInfo info(path);
    // isFile() follows links and is false for devices, pipes and folders.
    if (!info.exists() || !info.isFile() || !info.isReadable()) return {};
    return info.absoluteFilePath();
}

#ifdef QORVANE_HAVE_CANBERRA
namespace {
// One context for the library's lifetime; null when there is no sound system.
ca_context* SoundContext() {
    static ca_context* context = [] {
        ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        return c;
    }();
    return context;
}
} // namespace
#endif

bool PlayWave(const QString& setting) {
    const QString path = SoundFilePath(setting);
    if (path.isEmpty()) return false;
#ifdef QORVANE_HAVE_CANBERRA
    ca_context* context = SoundContext();
    if (!context) return false;
    const QByteArray file = QFile::encodeName(path);
    // ca_context_play queues the sound and returns; failures are silence.
    return ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, file.constData(), nullptr) == CA_SUCCESS;
#else
    return false;
#endif
}

} // namespace sKEMCommandButton
