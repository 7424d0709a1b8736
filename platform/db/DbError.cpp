#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace qdb {

DbError DbError::FromEngine(int code, const QString& engineText) {
    const QString described = EngineErrorDescription(code);
    DbError error(code, described.isEmpty() ? engineText : described);
    error.m_engineText = engineText;
    return error;
}

QString EngineErrorDescription(int code) {
    // Extended codes carry the primary code in their low byte.
    switch (code & 0xFF) {
    // Busy: another program holds the file's write lock, most often the
    // parts import (vkStockLoad), which holds it for the whole of a run.
    case SQLITE_BUSY: return QStringLiteral("另一个程序（如配件导入程序）正在写入数据库，请等它完成后再试。");
    // Locked is a conflict within this program's own connection (a table
    // changed while a read of it is still open), not another program.
    case SQLITE_LOCKED: return QStringLiteral("数据库正被另一个程序或连接使用（已锁定），请稍后再试。");
    case SQLITE_NOTADB: return QStringLiteral("文件不是本系统的数据库，或数据库的密码不正确。");
    case SQLITE_CORRUPT: return QStringLiteral("数据库文件已损坏。");
    case SQLITE_FULL: return QStringLiteral("磁盘已满，数据无法写入。");
    case SQLITE_READONLY: return QStringLiteral("数据库文件是只读的，不能写入。");
    case SQLITE_CANTOPEN: return QStringLiteral("无法打开数据库文件。");
    case SQLITE_CONSTRAINT: return QStringLiteral("数据不符合数据库的约束（如编号重复或缺少必填的值）。");
    default: return {};
    }
}

// Extended codes carry the primary code in the low byte; the layer's own
// errors have no engine text (and numbers of their own).
bool DbError::isBusy() const { return !m_engineText.isEmpty() && (number() & 0xFF) == SQLITE_BUSY; }

std::optional<QString> BusyMessage(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        if (e.isBusy()) return e.description();
    } catch (...) {
    }
    return std::nullopt;
}

namespace {
std::function<void()>& busyHook() {
    static std::function<void()> hook;
    return hook;
}
// The loop level the told action started from; -1 when none is pending.
int g_toldLevel = -1;

// Ends the latch once the loop the action started from turns: the loops of
// the boxes it shows meanwhile run deeper.
void ClearWhenActionEnded() {
    QTimer::singleShot(50, QCoreApplication::instance(), [] {
        if (g_toldLevel < 0) return;
        if (QThread::currentThread()->loopLevel() > g_toldLevel) ClearWhenActionEnded();
        else g_toldLevel = -1;
    });
}
} // namespace

void SetBusyWaitHook(std::function<void()> hook) { busyHook() = std::move(hook); }

void BusyWaitBegins() {
    if (busyHook()) busyHook()();
}

void NoteBusyTold() {
    if (g_toldLevel >= 0 || !QCoreApplication::instance()) return;
    g_toldLevel = QThread::currentThread()->loopLevel();
    ClearWhenActionEnded();
}

void NoteRefusalTold() { NoteBusyTold(); }

bool BusyTold() { return g_toldLevel >= 0; }

bool TellBusyOnce(const std::exception_ptr& error, const std::function<void(const QString&)>& tell) {
    const auto message = BusyMessage(error);
    if (!message) return false;
    if (!BusyTold()) {
        tell(*message);
        NoteBusyTold();
    }
    return true;
}

} // namespace qdb
