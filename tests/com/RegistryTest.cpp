// Registration store, creation by class id and program id, the library
// folder rule, unloading and the regsvr tool.

#include "platform/com/ComModule.h"
#include "platform/com/ProgramLibraries.h"
#include "platform/com/Registry.h"
#include "tests/com/TestComponents.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ChildWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::test;

// This gives the test library's full path inside the test library folder. Tests use it both to
// register the library and to open it directly.
QString ThingLibrary() { return QDir(TestLibraryDir()).filePath(QStringLiteral("vkTestThing.so")); }

class ComRegistry : public ::testing::Test {
protected:
    // vkTestThing is registered again before each test, because some tests unregister it or point
    // its entries elsewhere.
    void SetUp() override { RegisterLibraries({QStringLiteral("vkTestThing")}); }
};

TEST_F(ComRegistry, RegisterWritesAndUnregisterRemovesTheEntries) {
    // The store records canonical paths, so the expectation compares against the canonicalised
    // path rather than the raw one.
    const QString canonical = QFileInfo(ThingLibrary()).canonicalFilePath();
    {
        // The settings object is scoped to the block, and a fresh one is opened after
        // unregistering to read the changed store.
        auto s = com::OpenSettings();
        // Four entries are checked: class id to library, class id to program id, program id to
        // class id, and type library id to library.
        EXPECT_EQ(s->value(QStringLiteral("Classes/%1/Library").arg(CLSID_Thing.toString())).toString(), canonical);
        EXPECT_EQ(s->value(QStringLiteral("Classes/%1/ProgID").arg(CLSID_Thing.toString())).toString(), ProgId_Thing);
        EXPECT_EQ(s->value(QStringLiteral("ProgIDs/%1").arg(ProgId_Thing)).toString(), CLSID_Thing.toString());
        EXPECT_EQ(s->value(QStringLiteral("TypeLibs/%1/Library").arg(LIBID_TestThing.toString())).toString(), canonical);
    }
    EXPECT_EQ(com::ProgIdFromClsid(CLSID_Thing), ProgId_Thing);

    ASSERT_EQ(com::UnregisterLibrary(ThingLibrary()), S_OK);
    {
        auto s = com::OpenSettings();
        EXPECT_FALSE(s->contains(QStringLiteral("Classes/%1/Library").arg(CLSID_Thing.toString())));
        EXPECT_FALSE(s->contains(QStringLiteral("ProgIDs/%1").arg(ProgId_Thing)));
        EXPECT_FALSE(s->contains(QStringLiteral("TypeLibs/%1/Library").arg(LIBID_TestThing.toString())));
    }
    // After unregistering, the program id no longer resolves. Creation by class id or by program
    // id then reports REGDB_E_CLASSNOTREG and leaves the out pointer empty.
    EXPECT_FALSE(com::ClsidFromProgId(ProgId_Thing).has_value());
    ComPtr<IUnknown> object;
    EXPECT_EQ(com::CreateInstance(CLSID_Thing, IID_IUnknown, object.putVoid()), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(com::CreateInstance(ProgId_Thing, IID_IUnknown, object.putVoid()), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(object);
}

TEST_F(ComRegistry, CreatesByClassIdAndByProgramIdInAnyCase) {
    ComPtr<IUnknown> byClsid;
    ASSERT_EQ(com::CreateInstance(CLSID_Thing, IID_IUnknown, byClsid.putVoid()), S_OK);
    EXPECT_TRUE(byClsid);
    // Both spellings of the program id create the same class, since lookup ignores case.
    for (const QString& progId : {QStringLiteral("vkTestThing.Thing"), QStringLiteral("VKTESTTHING.thing")}) {
        auto thing = com::Create<ITestThing>(progId, IID_ITestThing);
        ASSERT_TRUE(thing) << progId.toStdString() << ": " << com::LastCreateError().toStdString();
        // Early bound, through the interface's own slot.
        std::int32_t sum = 0;
        // Add is called through ITestThing's own slot rather than through IDispatch. The
        // declaration in TestComponents.h must therefore match the library's slot order.
        EXPECT_EQ(thing->Add(40, 2, &sum), S_OK);
        EXPECT_EQ(sum, 42);
    }
    ComPtr<IUnknown> none;
    // Asking a created instance for IClassFactory, an interface it does not have, gives
    // E_NOINTERFACE.
    EXPECT_EQ(com::CreateInstance(CLSID_Thing, IID_IClassFactory, none.putVoid()), E_NOINTERFACE);
    EXPECT_EQ(com::CreateInstance(QStringLiteral("vkTestThing.Nothing"), IID_IUnknown, none.putVoid()),
              REGDB_E_CLASSNOTREG);
}

TEST_F(ComRegistry, RefusesLibrariesOutsideTheProgramFolder) {
    // The temporary folder lies outside the program folder, so the copy breaks the folder rule for
    // loading.
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath(QStringLiteral("vkTestThing.so"));
    ASSERT_TRUE(QFile::copy(ThingLibrary(), copy));

    // Registering is an explicit act and may name any file ...
    ASSERT_EQ(com::RegisterLibrary(copy), S_OK);
    // Registration accepts the outside file and records its canonical path.
    EXPECT_EQ(com::LibraryOfClass(CLSID_Thing), QFileInfo(copy).canonicalFilePath());
    // ... but nothing is loaded from a store entry outside the folder.
    const QString escaping = QDir(ProgramDir()).filePath(QDir(ProgramDir()).relativeFilePath(copy));
    // Three entries are tried in turn: the absolute outside path, the path that climbs out of the
    // folder, and a bare file name. Each is refused with CO_E_APPNOTFOUND, and the error text
    // names the entry.
    for (const QString& entry : {copy, escaping, QStringLiteral("vkTestThing.so")}) {
        // RegisterClass writes the store entry directly with the given path, so no load happens at
        // registration.
        com::RegisterClass({CLSID_Thing, ProgId_Thing, {}, {}, entry});
        ComPtr<IUnknown> object;
        EXPECT_EQ(com::CreateInstance(CLSID_Thing, IID_IUnknown, object.putVoid()), CO_E_APPNOTFOUND)
            << entry.toStdString();
        EXPECT_FALSE(object);
        EXPECT_TRUE(com::LastCreateError().contains(entry)) << com::LastCreateError().toStdString();
    }

    // In the folder but missing.
    com::RegisterClass({CLSID_Thing, ProgId_Thing, {}, {}, QDir(ProgramDir()).filePath(QStringLiteral("vkNoSuch.so"))});
    ComPtr<IUnknown> object;
    // A path inside the folder that does not exist gives CO_E_DLLNOTFOUND, which is distinct from
    // the folder refusal.
    EXPECT_EQ(com::CreateInstance(CLSID_Thing, IID_IUnknown, object.putVoid()), CO_E_DLLNOTFOUND);
}

// A program folder copied elsewhere (or started by a login whose store names
// another copy) registers its own libraries at start, and leaves alone
// those the store names there already.
TEST_F(ComRegistry, AProgramFolderRegistersTheLibrariesTheStoreDoesNotNameThere) {
    QTemporaryDir folder;
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("vkTestThing.so"));
    ASSERT_TRUE(QFile::copy(ThingLibrary(), copy));
    const QString canonical = QFileInfo(copy).canonicalFilePath();
    const QString programFolder = com::LibraryDirectory();
    com::SetLibraryDirectory(folder.path());
    // The scope guard restores the original library folder even when an assertion ends the test
    // early, so later tests see the program folder again.
    const auto restore = qScopeGuard([&] { com::SetLibraryDirectory(programFolder); });

    // The store names the original folder's library: the copy's is registered.
    EXPECT_EQ(com::RegisterProgramLibraries(), QStringList());
    EXPECT_EQ(com::LibraryOfClass(CLSID_Thing), canonical);
    EXPECT_TRUE(com::Create<ITestThing>(ProgId_Thing, IID_ITestThing)) << com::LastCreateError().toStdString();

    // Named there already: the store is not written again.
    const QString description = QStringLiteral("Classes/%1/Description").arg(CLSID_Thing.toString());
    // This marker value survives the next pass only if the entry for the already-named library is
    // not rewritten.
    com::OpenSettings()->setValue(description, QStringLiteral("kept"));
    // A file of the name that is no library is named among the failures.
    QFile broken(QDir(folder.path()).filePath(QStringLiteral("vkBroken.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file has the library's name suffix but arbitrary content, so loading it must fail.
    broken.write("no library");
    broken.close();
    // Only vkBroken.so appears among the failures. vkTestThing.so is already named at this folder
    // and is left alone.
    const QStringList failures = com::RegisterProgramLibraries();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("vkBroken.so"))) << failures[0].toStdString();
    EXPECT_EQ(com::OpenSettings()->value(description).toString(), QStringLiteral("kept"));
}

// The library's own DllCanUnloadNow and DllGetClassObject, reached the way the loader does.
struct Exports {
    // The library is opened by path to reach its exports the way the loader does. The destructor
    // closes only the handle opened here.
    void* handle = dlopen(QFile::encodeName(ThingLibrary()).constData(), RTLD_NOW | RTLD_LOCAL);
    ~Exports() { if (handle) dlclose(handle); }
    DllCanUnloadNowFn canUnloadNow() const { return reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow")); }
    DllGetClassObjectFn getClassObject() const {
        return reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    }
};

TEST_F(ComRegistry, CanUnloadNowTellsTheTruth) {
    Exports lib;
    ASSERT_TRUE(lib.handle) << dlerror();
    // No object of the library is alive yet, so it answers S_OK.
    EXPECT_EQ(lib.canUnloadNow()(), S_OK);

    auto thing = com::Create<ITestThing>(CLSID_Thing, IID_ITestThing);
    ASSERT_TRUE(thing);
    auto second = thing.as<IDispatch>(IID_IDispatch);
    com::FreeUnusedLibraries();   // must keep a library with live objects
    // The live object keeps S_FALSE even after FreeUnusedLibraries has run.
    EXPECT_EQ(lib.canUnloadNow()(), S_FALSE);
    thing.reset();
    EXPECT_EQ(lib.canUnloadNow()(), S_FALSE);   // one reference left
    second.reset();
    EXPECT_EQ(lib.canUnloadNow()(), S_OK);

    // A class factory is a live object too, and a server lock holds the library.
    ComPtr<IClassFactory> factory;
    // The class factory is fetched straight from the export, without the registry.
    ASSERT_EQ(lib.getClassObject()(CLSID_Thing, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(lib.canUnloadNow()(), S_FALSE);
    // LockServer(true) keeps the library busy even after the factory itself is released.
    factory->LockServer(true);
    factory.reset();
    EXPECT_EQ(lib.canUnloadNow()(), S_FALSE);
    ASSERT_EQ(lib.getClassObject()(CLSID_Thing, IID_IClassFactory, factory.putVoid()), S_OK);
    // The lock is released through a second factory, which shows the lock belongs to the library
    // rather than to one factory object.
    factory->LockServer(false);
    factory.reset();
    EXPECT_EQ(lib.canUnloadNow()(), S_OK);

    com::FreeUnusedLibraries();
    // Creating again after FreeUnusedLibraries must still work, loading the library anew if it was
    // unloaded.
    EXPECT_TRUE(com::Create<ITestThing>(ProgId_Thing, IID_ITestThing)) << com::LastCreateError().toStdString();
}

TEST_F(ComRegistry, RegsvrToolRegistersUnregistersAndFailsClearly) {
    QTemporaryDir store;
    const QString ini = QDir(store.path()).filePath(QStringLiteral("Qorvane.ini"));
    // The regsvr tool from the program folder is run as a separate process.
    const QString tool = QDir(ProgramDir()).filePath(QStringLiteral("regsvr"));
    const QString key = QStringLiteral("Classes/%1/Library").arg(CLSID_Thing.toString());
    // Each run is bounded by BoundChildCpu and WaitForChild, both given 30. A non-empty result
    // from WaitForChild is a failure. The lambda returns the exit code and the standard error
    // text.
    auto run = [&](const QStringList& args) {
        QProcess p;
        qv::test::BoundChildCpu(p, 30);
        p.start(tool, args);
        const QString ended = qv::test::WaitForChild(p, 30);
        EXPECT_TRUE(ended.isEmpty()) << ended.toStdString();
        return std::pair{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    };

    // -s points the tool at the temporary folder, so the tool writes Qorvane.ini there rather than
    // in the tests' store.
    EXPECT_EQ(run({QStringLiteral("-s"), store.path(), ThingLibrary()}).first, 0);
    EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).contains(key));
    // Adding -u unregisters, and the same Library key is gone afterwards.
    EXPECT_EQ(run({QStringLiteral("-u"), QStringLiteral("-s"), store.path(), ThingLibrary()}).first, 0);
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains(key));

    // Passing the ini file as the library must fail with a nonzero exit, and the message must name
    // that file.
    const auto [code, message] = run({QStringLiteral("-s"), store.path(), ini});   // not a library
    EXPECT_NE(code, 0);
    EXPECT_TRUE(message.contains(ini)) << message.toStdString();
    // Running the tool with no arguments at all is also a failure.
    EXPECT_NE(run({}).first, 0);
}

// The program folder after a build: what the program needs beside its
// libraries, and none of the libraries built only for the tests.
TEST(ProgramFolder, HoldsWhatTheProgramNeedsAndNoTestLibrary) {
    const QDir program(ProgramDir());
    // These files and the DATA folder are what the program needs beside its libraries after a
    // build.
    for (const char* needed : {"resources/over.wav", "resources/click.wav", "help/index.html", "vkStore.so", "makedb"})
        EXPECT_TRUE(QFileInfo(program.filePath(QLatin1String(needed))).isFile()) << needed;
    EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("DATA"))).isDir());
    // Test-only libraries must exist in TestLibraryDir but never in the program folder.
    for (const char* test : {"vkTestThing.so", "vkTestControl.so", "vkNoticeScript.so"}) {
        EXPECT_FALSE(program.exists(QLatin1String(test))) << test;
        EXPECT_TRUE(QDir(TestLibraryDir()).exists(QLatin1String(test))) << test;
    }
}

} // namespace
