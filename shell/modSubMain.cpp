#include "shell/modSubMain.h"

#include "common/PlainMessageBox.h"
#include "common/modCommon.h"
#include "common/modVar.h"
#include "masterdata/frmGetDepot.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"
#include "shell/frmCommon.h"
#include "shell/frmLogin.h"
#include "shell/frmMDI.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <memory>

namespace modSubMain {

namespace {

std::unique_ptr<QLockFile>& instanceLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

std::function<bool()>& loginHook() {
    static std::function<bool()> login;
    return login;
}

enum class InstanceLock { Taken, HeldByAnother, NotWritable };

// Whether the process a lock names still runs. A lock left by a copy that
// died is cleared by the lock itself, but only where it can write its
// removal mark: on a full disk it stays, and naming a dead process it
// tells of no copy running. A lock from another machine cannot be looked
// at and counts as held.
bool LockHolderLives(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Whether this copy may run on the database folder. A missing folder (no
// database yet) is left to the database check that follows; a folder where
// the lock cannot be written (a full disk, no right to write) is not: a
// second copy there could not be told from the first.
InstanceLock TakeInstanceLock() {
    const QString path = InstanceLockPath();
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);   // only a live process keeps the lock
    if (lock->tryLock(0)) {
        instanceLock() = std::move(lock);
        return InstanceLock::Taken;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return LockHolderLives(*lock) ? InstanceLock::HeldByAnother : InstanceLock::NotWritable;
    return QFileInfo(path).absoluteDir().exists() ? InstanceLock::NotWritable : InstanceLock::Taken;
}

bool CheckUserLogin() {
    if (loginHook()) return loginHook()();
    frmLogin login;
    return login.CheckUserLogin();
}

} // namespace

QString InstanceLockPath() {
    return QDir(QFileInfo(qdb::DatabaseFile()).absolutePath()).filePath(QStringLiteral("Qorvane.lock"));
}

void ReleaseInstanceLock() { instanceLock().reset(); }

void SetLogin(std::function<bool()> login) { loginHook() = std::move(login); }

bool Running() { return shell::frmMDI::current() != nullptr && shell::frmMDI::current()->isVisible(); }

bool Main() {
    try {
        switch (TakeInstanceLock()) {
        case InstanceLock::Taken: break;
        case InstanceLock::HeldByAnother:
            modCommon::ShowMessage(QStringLiteral("系统已经运行。"), 64, QStringLiteral("系统提示"));
            return false;
        case InstanceLock::NotWritable:
            modCommon::ShowMessage(QStringLiteral("无法在数据目录中写入运行标记文件（磁盘已满或没有写入权限），"
                                                  "不能确认系统是否已经运行，程序将退出。"),
                                   16, QStringLiteral("系统提示"),
                                   QDir::toNativeSeparators(InstanceLockPath()));
            return false;
        }

        gobjDataAccess = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess,
                                                                   vkStore::IID__QoraDataAccess);
        if (!gobjDataAccess)
            throw std::runtime_error("vkStore.QoraDataAccess: " + qv::com::LastCreateError().toStdString());
        // The database object has reported its own failure.
        if (!gobjDataAccess->CreaConnCommon()) {
            gobjDataAccess = nullptr;
            ReleaseInstanceLock();
            return false;
        }

        if (!CheckUserLogin()) {
            gobjDataAccess = nullptr;
            ReleaseInstanceLock();
            return false;
        }

        gintQueryMode = static_cast<std::int16_t>(modCommon::GetQueryMode());
        shell::frmCommon::SetDepotChooser(&frmGetDepot::GetDepotID);

        auto* main = new shell::frmMDI;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->Form_Load();
        main->showMaximized();
        return true;
    } catch (...) {
        modCommon::ShowMessageOrPlainBox(QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。"), 16);
        delete shell::frmMDI::current();
        gobjDataAccess = nullptr;
        ReleaseInstanceLock();
        return false;
    }
}

} // namespace modSubMain
