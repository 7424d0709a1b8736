#pragma once
// The registration store and creation of objects by class id or program id.
//
// The store lives in QSettings (organisation "Velmor", application
// "Qorvane"), beside the program's own registry key: "Classes/<clsid>/
// Library" names the library file, "Classes/<clsid>/ProgID" its program
// id ("Description" and "TypeLib" beside them), "ProgIDs/<progid>" the
// class id, "TypeLibs/<libid>/Library" the library that carries a type
// library. Tests point the store at a private
// folder with SetSettingsDirectory before anything reads it.
//
// Libraries are loaded only from the program's own library location. A
// store entry that points into another folder is another copy of the
// program folder's registration: the program uses its own folder's library
// of that file name instead, and refuses the entry when its folder has none.

#include "platform/com/Dispatch.h"

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace qv::com {

// Settings: the one place that opens QSettings for the program.
// With a settings directory set, an INI file "Qorvane.ini" in it is used.
void SetSettingsDirectory(const QString& directory);   // empty: the user's own settings
std::unique_ptr<QSettings> OpenSettings();

// The folder libraries are loaded from: the running program's folder unless
// a test sets another.
QString LibraryDirectory();
void SetLibraryDirectory(const QString& directory);
// A further folder libraries may be loaded from: the test programs' own
// folder, where the libraries built only for the tests lie. The program
// sets none.
void AddLibraryDirectory(const QString& directory);

struct ClassRegistration {
    Guid clsid;
    QString progId;       // "vkNotice.QoraMsgBox"
    QString description;
    Guid typeLib;         // null when the library has none
    QString libraryPath;  // absolute path of the library file
};

void RegisterClass(const ClassRegistration& reg);
void UnregisterClass(const Guid& clsid);
std::optional<Guid> ClsidFromProgId(const QString& progId);   // case-insensitive
QString ProgIdFromClsid(const Guid& clsid);
QString LibraryOfClass(const Guid& clsid);

// The library file CreateInstance loads for a class (canonical path), by
// the rule above; empty, with LastCreateError() saying why, when none.
QString LibraryToLoad(const Guid& clsid);

// Register or unregister a whole library by path through its own
// DllRegisterServer / DllUnregisterServer. Returns the library's result,
// or a failure code when the file is no component library.
HRESULT RegisterLibrary(const QString& path);
HRESULT UnregisterLibrary(const QString& path);

// Create an object through its library's class factory. The library is
// loaded once and unloaded only when it says it can be (FreeUnusedLibraries).
// REGDB_E_CLASSNOTREG when the class or program id is not registered;
// CO_E_APPNOTFOUND when the store points outside LibraryDirectory() (and
// the folders added with AddLibraryDirectory) and the program folder has no
// library of that name;
// CO_E_DLLNOTFOUND when the library cannot be loaded.
HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** object);
HRESULT CreateInstance(const QString& progId, const Guid& iid, void** object);

// Unload the libraries whose DllCanUnloadNow answers S_OK.
void FreeUnusedLibraries();

// The text of the last CreateInstance (or RegisterLibrary /
// UnregisterLibrary) failure on this thread, for messages.
QString LastCreateError();

template <class T>
ComPtr<T> Create(const Guid& clsid, const Guid& iid) {
    ComPtr<T> p;
    CreateInstance(clsid, iid, p.putVoid());
    return p;
}
template <class T>
ComPtr<T> Create(const QString& progId, const Guid& iid) {
    ComPtr<T> p;
    CreateInstance(progId, iid, p.putVoid());
    return p;
}

} // namespace qv::com
