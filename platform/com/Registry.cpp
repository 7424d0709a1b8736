/*
 * Keeps the class registration store in QSettings and creates objects from it. Each registration
 * or lookup opens its own QSettings through OpenSettings. Creation resolves a class id to a
 * library path that must lie directly in the program's library folder or an added one, or else to
 * the same file name in the program's own folder. It loads that library once into a process-wide
 * table under g_mutex and then asks the library's class factory for the object. Failures return an
 * HRESULT and leave a text in a per-thread variable that LastCreateError reads.
 */
#include "platform/com/Registry.h"

#include "platform/com/ComModule.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace qv::com {

namespace {

// Guards the folder settings and the loaded-library table; CreateInstance releases it before
// asking the class factory for an object.
std::mutex g_mutex;   // guards the two folders and the loaded libraries
QString g_settingsDirectory;
QString g_libraryDirectory;
QStringList g_extraLibraryDirectories;
// Kept per thread, so the text LastCreateError reads belongs to the caller's own last call.
thread_local QString t_lastError;

struct LoadedLibrary {
    void* handle = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
};
// A function-local static, so the table exists on first use whatever the order of static
// initialisation.
std::map<QString, LoadedLibrary>& Loaded() {
    static std::map<QString, LoadedLibrary> libraries;   // canonical path -> library
    return libraries;
}

const QString kClasses = QStringLiteral("Classes/");
const QString kProgIds = QStringLiteral("ProgIDs");
const QString kTypeLibs = QStringLiteral("TypeLibs/");

QString ClassKey(const Guid& clsid, const char* value) {
    return kClasses + clsid.toString() + QLatin1Char('/') + QLatin1String(value);
}

// Eight hex digits of the code taken as unsigned; for example, E_FAIL gives 0x80004005.
QString Hex(HRESULT hr) {
    return QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

// Records the text for LastCreateError and passes the code through, so a failure can be returned
// in one expression.
HRESULT Fail(HRESULT hr, const QString& text) {
    t_lastError = text;
    return hr;
}

// The stored key under ProgIDs/ that matches a program id without regard to case.
QString FindProgIdKey(QSettings& s, const QString& progId) {
    s.beginGroup(kProgIds);
    const QStringList keys = s.childKeys();
    s.endGroup();
    // The first key that matches without regard to case is returned, so callers find the spelling
    // actually stored and can replace or remove it.
    for (const QString& key : keys)
        if (key.compare(progId, Qt::CaseInsensitive) == 0) return key;
    return {};
}

QString DlError() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

} // namespace

void SetSettingsDirectory(const QString& directory) {
    std::lock_guard lock(g_mutex);
    g_settingsDirectory = directory;
}

std::unique_ptr<QSettings> OpenSettings() {
    QString directory;
    {
        std::lock_guard lock(g_mutex);
        directory = g_settingsDirectory;
    }
    // An empty directory means the user's own QSettings under the organisation and application
    // names.
    if (!directory.isEmpty())
        return std::make_unique<QSettings>(QDir(directory).filePath(QStringLiteral("Qorvane.ini")),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Velmor"), QStringLiteral("Qorvane"));
}

QString LibraryDirectory() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_libraryDirectory.isEmpty()) return g_libraryDirectory;
    }
    // With no folder set, this is the folder of the running executable, resolved through
    // /proc/self/exe so that a symbolic link leads to the real file's folder.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

namespace {
QString FolderPath(const QString& directory) {
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    // A folder that does not exist has no canonical path, so its cleaned absolute path is kept;
    // for example, "tests/../libs" under /work becomes /work/libs.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(directory).absoluteFilePath()) : canonical;
}
} // namespace

void SetLibraryDirectory(const QString& directory) {
    const QString folder = FolderPath(directory);
    std::lock_guard lock(g_mutex);
    g_libraryDirectory = folder;
}

void AddLibraryDirectory(const QString& directory) {
    const QString folder = FolderPath(directory);
    std::lock_guard lock(g_mutex);
    // Adding the same folder twice keeps a single entry.
    if (!g_extraLibraryDirectories.contains(folder)) g_extraLibraryDirectories << folder;
}

void RegisterClass(const ClassRegistration& reg) {
    auto s = OpenSettings();
    const QString old = FindProgIdKey(*s, reg.progId);
    // A program id stored under another spelling is removed first, so the new spelling replaces it
    // instead of sitting beside it.
    if (!old.isEmpty()) s->remove(kProgIds + QLatin1Char('/') + old);
    s->setValue(ClassKey(reg.clsid, "Library"), reg.libraryPath);
    s->setValue(ClassKey(reg.clsid, "ProgID"), reg.progId);
    s->setValue(ClassKey(reg.clsid, "Description"), reg.description);
    if (!reg.typeLib.isNull()) {
        s->setValue(ClassKey(reg.clsid, "TypeLib"), reg.typeLib.toString());
        s->setValue(kTypeLibs + reg.typeLib.toString() + QStringLiteral("/Library"), reg.libraryPath);
    } else {
        // A class registered without a type library loses any TypeLib value left from an earlier
        // registration; the TypeLibs entry itself stays.
        s->remove(ClassKey(reg.clsid, "TypeLib"));
    }
    // An empty program id leaves only the class entry.
    if (!reg.progId.isEmpty()) s->setValue(kProgIds + QLatin1Char('/') + reg.progId, reg.clsid.toString());
    // Written out before returning, so another process reading the store, regsvr or the program,
    // sees the change.
    s->sync();
}

void UnregisterClass(const Guid& clsid) {
    auto s = OpenSettings();
    const QString progId = s->value(ClassKey(clsid, "ProgID")).toString();
    const QString typeLib = s->value(ClassKey(clsid, "TypeLib")).toString();
    if (!progId.isEmpty()) {
        const QString key = FindProgIdKey(*s, progId);
        // Another class may have taken the program id since; leave it alone then.
        if (!key.isEmpty() && Guid::parse(s->value(kProgIds + QLatin1Char('/') + key).toString()) == clsid)
            s->remove(kProgIds + QLatin1Char('/') + key);
    }
    // Removing the group drops all of the class's values at once; the two values still needed were
    // read above.
    s->remove(kClasses + clsid.toString());
    if (!typeLib.isEmpty()) {
        // The type library entry goes with the last class that names it.
        s->beginGroup(QStringLiteral("Classes"));
        bool stillUsed = false;
        for (const QString& other : s->childGroups())
            if (s->value(other + QStringLiteral("/TypeLib")).toString() == typeLib) stillUsed = true;
        s->endGroup();
        if (!stillUsed) s->remove(kTypeLibs + typeLib);
    }
    s->sync();
}

std::optional<Guid> ClsidFromProgId(const QString& progId) {
    if (progId.isEmpty()) return std::nullopt;
    auto s = OpenSettings();
    const QString key = FindProgIdKey(*s, progId);
    if (key.isEmpty()) return std::nullopt;
    const Guid clsid = Guid::parse(s->value(kProgIds + QLatin1Char('/') + key).toString());
    // A stored value that parses to the null id counts as not registered.
    if (clsid.isNull()) return std::nullopt;
    return clsid;
}

QString ProgIdFromClsid(const Guid& clsid) {
    return OpenSettings()->value(ClassKey(clsid, "ProgID")).toString();
}

QString LibraryOfClass(const Guid& clsid) {
    return OpenSettings()->value(ClassKey(clsid, "Library")).toString();
}

namespace {

HRESULT CallRegistration(const QString& path, const char* exportName) {
    t_lastError.clear();
    // RTLD_NOW resolves every symbol at load time, so a library with a missing dependency fails
    // here with dlerror's text.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Fail(CO_E_DLLNOTFOUND, QStringLiteral("cannot load library %1: %2").arg(path, DlError()));
    auto fn = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, exportName));
    HRESULT hr;
    if (!fn) {
        hr = Fail(E_FAIL, QStringLiteral("%1 is no component library (it has no %2)")
                              .arg(path, QLatin1String(exportName)));
    } else {
        hr = fn();
        // The text is recorded, but the library's own code is returned unchanged.
        if (Failed(hr))
            Fail(hr, QStringLiteral("%1 of %2 failed (%3)").arg(QLatin1String(exportName), path, Hex(hr)));
    }
    dlclose(handle);   // only drops this reference; a library in use stays loaded
    return hr;
}

} // namespace

HRESULT RegisterLibrary(const QString& path) {
    return CallRegistration(path, "DllRegisterServer");
}

HRESULT UnregisterLibrary(const QString& path) {
    return CallRegistration(path, "DllUnregisterServer");
}

namespace {

// The library file a class is created from, by the rule below; a failure
// code and its text when there is none.
HRESULT ResolveLibrary(const Guid& clsid, QString& library) {
    library.clear();
    const QString stored = LibraryOfClass(clsid);
    if (stored.isEmpty())
        return Fail(REGDB_E_CLASSNOTREG, QStringLiteral("class %1 is not registered").arg(clsid.toString()));

    // The store is only a pointer: load nothing from outside the program's
    // own library folder, whatever the entry says.
    const QFileInfo info(stored);
    // A relative stored path, or one whose file no longer exists, yields an empty path and is
    // never accepted as it stands.
    const QString path = info.isAbsolute() ? info.canonicalFilePath() : QString();
    const QString folder = LibraryDirectory();
    QStringList folders{folder};
    {
        std::lock_guard lock(g_mutex);
        folders << g_extraLibraryDirectories;
    }
    // The file must sit directly in an allowed folder; a file in a subfolder of one does not
    // count.
    if (!path.isEmpty() && folders.contains(QFileInfo(path).absolutePath())) {
        library = path;
        return S_OK;
    }
    // The entry names a file in an allowed folder that is gone, and this is reported as not found
    // instead of being redirected.
    if (path.isEmpty() && info.isAbsolute() && folders.contains(QFileInfo(info.absolutePath()).canonicalFilePath()))
        return Fail(CO_E_DLLNOTFOUND, QStringLiteral("library %1 of class %2 does not exist")
                                          .arg(stored, clsid.toString()));
    // An entry naming another folder is that folder's registration: a copy
    // of the program folder registered its own libraries while this program
    // runs, or this folder was moved, copied or mounted elsewhere since it
    // registered. The program goes on with its own folder's library of that
    // name, the one it registered itself.
    if (info.isAbsolute()) {
        // Example: the store says /old/copy/vkNotice.so and the program runs from /opt/app; this
        // tries /opt/app/vkNotice.so, and the folder check below refuses it if it is a link
        // resolving elsewhere. Only the program's own folder is tried, not the added ones.
        const QString own = QFileInfo(QDir(folder).filePath(info.fileName())).canonicalFilePath();
        if (!own.isEmpty() && QFileInfo(own).absolutePath() == folder) {
            library = own;
            return S_OK;
        }
    }
    return Fail(CO_E_APPNOTFOUND, QStringLiteral("refused to load %1 for class %2: libraries are loaded only from %3")
                                      .arg(stored, clsid.toString(), folder));
}

} // namespace

QString LibraryToLoad(const Guid& clsid) {
    t_lastError.clear();
    QString library;
    // The code is dropped; an empty path together with LastCreateError reports the failure.
    ResolveLibrary(clsid, library);
    return library;
}

HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** object) {
    if (!object) return Fail(E_POINTER, QStringLiteral("no place for the object"));
    *object = nullptr;
    t_lastError.clear();
    QString path;
    if (const HRESULT hr = ResolveLibrary(clsid, path); Failed(hr)) return hr;

    DllGetClassObjectFn getClassObject = nullptr;
    {
        std::lock_guard lock(g_mutex);
        // Keyed by canonical path, so every class from one file shares a single handle and a
        // single load.
        auto it = Loaded().find(path);
        if (it == Loaded().end()) {
            void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                return Fail(CO_E_DLLNOTFOUND, QStringLiteral("cannot load library %1: %2").arg(path, DlError()));
            LoadedLibrary lib;
            lib.handle = handle;
            lib.getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
            // DllCanUnloadNow is optional; a library without it stays loaded for the rest of the
            // process.
            lib.canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
            if (!lib.getClassObject) {
                dlclose(handle);
                return Fail(CO_E_DLLNOTFOUND, QStringLiteral("%1 is no component library").arg(path));
            }
            it = Loaded().emplace(path, lib).first;
        }
        getClassObject = it->second.getClassObject;
    }

    ComPtr<IClassFactory> factory;
    // Called after the lock is released, so code run by the library may call CreateInstance again
    // without blocking on g_mutex.
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.putVoid());
    // A success code that leaves no factory is also a failure, reported as E_FAIL.
    if (Failed(hr) || !factory)
        return Fail(Failed(hr) ? hr : E_FAIL, QStringLiteral("library %1 has no class factory for %2 (%3)")
                                                  .arg(path, clsid.toString(), Hex(hr)));
    hr = factory->CreateInstance(nullptr, iid, object);
    if (Failed(hr)) {
        *object = nullptr;
        return Fail(hr, QStringLiteral("class %1 of %2 could not create the object asked for (%3)")
                            .arg(clsid.toString(), path, Hex(hr)));
    }
    // Success codes other than S_OK pass through as they are.
    return hr;
}

HRESULT CreateInstance(const QString& progId, const Guid& iid, void** object) {
    // Cleared here as well, because the program id lookup can fail before the class-id overload
    // runs.
    if (object) *object = nullptr;
    const auto clsid = ClsidFromProgId(progId);
    if (!clsid) return Fail(REGDB_E_CLASSNOTREG, QStringLiteral("program id %1 is not registered").arg(progId));
    return CreateInstance(*clsid, iid, object);
}

void FreeUnusedLibraries() {
    std::lock_guard lock(g_mutex);
    auto& loaded = Loaded();
    for (auto it = loaded.begin(); it != loaded.end();) {
        // Only a library that exports DllCanUnloadNow and answers exactly S_OK is closed. It is
        // asked while g_mutex is held.
        if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
            dlclose(it->second.handle);
            // Once erased, the next CreateInstance for that library loads it again.
            it = loaded.erase(it);
        } else {
            ++it;
        }
    }
}

QString LastCreateError() {
    // CreateInstance, LibraryToLoad and library registration clear it on entry, and each failure
    // sets it, so the text stays empty after a success.
    return t_lastError;
}

} // namespace qv::com
