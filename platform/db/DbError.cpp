#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace qdb {

DbError DbError::FromEngine(int code, const QString& engineText) {
    // A rule's refusal is told in the rule's own words.
    const QString described = code == SQLITE_CONSTRAINT_TRIGGER ? engineText : EngineErrorDescription(code);
    DbError error(code, described.isEmpty() ? engineText : described);
    error.m_engineText = engineText;
    return error;
}

int StatementFailure(sqlite3* db, int rc) {
    if ((rc & 0xFF) == SQLITE_CONSTRAINT && db && sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_TRIGGER)
        return SQLITE_CONSTRAINT_TRIGGER;
    return rc;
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
    case SQLITE_IOERR: return QStringLiteral("读写数据库文件时磁盘出错，数据无法写入。");
    case SQLITE_READONLY: return QStringLiteral("数据库文件是只读的，不能写入。");
    case SQLITE_CANTOPEN: return QStringLiteral("无法打开数据库文件。");
    case SQLITE_CONSTRAINT: return QStringLiteral("数据不符合数据库的约束（如编号重复或缺少必填的值）。");
    default: return {};
    }
}

bool StorageFailure(int code) {
    switch (code & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_READONLY:
    case SQLITE_NOMEM: return true;
    default: return false;
    }
}

bool StorageFailure(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return !e.engineText().isEmpty() && StorageFailure(e.number());
    } catch (...) {
    }
    return false;
}

// Extended codes carry the primary code in the low byte; the layer's own
// errors have no engine text (and numbers of their own).
bool DbError::isBusy() const { return !m_engineText.isEmpty() && (number() & 0xFF) == SQLITE_BUSY; }

bool DbError::isRuleRefusal() const { return !m_engineText.isEmpty() && number() == SQLITE_CONSTRAINT_TRIGGER; }

std::optional<QString> BusyMessage(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        if (e.isBusy() || e.isRuleRefusal()) return e.description();
    } catch (...) {
    }
    return std::nullopt;
}

bool IsRuleRefusal(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return e.isRuleRefusal();
    } catch (...) {
    }
    return false;
}

namespace {
std::function<void()>& busyHook() {
    static std::function<void()> hook;
    return hook;
}

// The told action's mark: gone once the event loop the action started from
// turns again. A deferred delete waits for exactly that (the loops of the
// boxes the action shows meanwhile run deeper and leave it), with no time
// of its own: the next action, however soon, starts with the mark gone.
QPointer<QObject>& toldMark() {
    static QPointer<QObject> mark;
    return mark;
}
// Whether what the mark stands for may pass when the same save runs again.
bool& toldRetry() {
    static bool retry = false;
    return retry;
}

void NoteTold(bool retry) {
    if (toldMark() || !QCoreApplication::instance()) return;
    toldMark() = new QObject;
    toldMark()->deleteLater();
    toldRetry() = retry;
}
} // namespace

void SetBusyWaitHook(std::function<void()> hook) { busyHook() = std::move(hook); }

void BusyWaitBegins() {
    if (busyHook()) busyHook()();
}

void NoteBusyTold() { NoteTold(true); }

void NoteRefusalTold() { NoteTold(false); }

void NoteFailureTold() { NoteTold(true); }

bool BusyTold() { return !toldMark().isNull(); }

bool RetryTold() { return BusyTold() && toldRetry(); }

bool TellBusyOnce(const std::exception_ptr& error, const std::function<void(const QString&)>& tell) {
    const auto message = BusyMessage(error);
    if (!message) return false;
    if (!BusyTold()) {
        tell(*message);
        if (IsRuleRefusal(error)) NoteRefusalTold();
        else NoteBusyTold();
    }
    return true;
}

} // namespace qdb
