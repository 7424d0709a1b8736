#pragma once
// The dispatcher: every command of the main window's menus and toolbar
// opens its window through it, in one of four ways (a window by name, a
// dictionary list 1..9, a stock document list 1..8, a set-up list 1..13),
// after the current user's right for the module. It is never shown; the
// program has one, gfrmCommon(), made on first use.
//
// Windows come from the window registry (WindowRegistry.h): a name that no
// window has registered yet opens nothing, like a name the tables do not
// hold. Errors are not trapped here (but in ActiveBillForm): they reach
// the calling handler and the program's event boundary.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace shell {

class frmCommon : public QObject {
    Q_OBJECT
public:
    frmCommon();

    void ActiveForm(const QString& sFormName);
    void ActiveDict(std::int32_t nDictEnum);
    bool ActiveBillForm(const QString& sFormName);
    void ActiveSetup(const QString& sFormName);
    void SetDictListNothing(std::int32_t nDictEnum);

    // True when the current user may open the module sKey: always when the
    // rights switch is off; never when the parameter row cannot be read.
    bool HasModuleRight(const QString& sKey);

    // The depot chooser of the master data (frmGetDepot.GetDepotID): the
    // chosen depot's ID with its name in sDepot, or -1 when cancelled.
    // Until one is set every depot question counts as cancelled.
    using DepotChooser = std::function<std::int32_t(QString& sDepot)>;
    static void SetDepotChooser(DepotChooser chooser);

    // The module key of a dictionary number ("frmDictAbort" for 1, ...);
    // empty outside 1..9.
    static QString DictModuleKey(std::int32_t nDictEnum);
    // The document type of a stock document list name; 0 for none.
    static std::int32_t BillTranType(const QString& sFormName);
    // The set-up type of a set-up list name; 0 for none.
    static std::int32_t SetupType(const QString& sFormName);

    // The open dictionary lists by "Dict<n>".
    const QMap<QString, QPointer<QWidget>>& DictLists() const { return m_dictLists; }

private:
    void OpenBillList(std::int32_t type, const QString& sFormName);
    bool Refused(const QString& sKey);
    QWidget* SingleInstance(const QString& sFormName, bool dialog);

    QMap<QString, QPointer<QWidget>> m_dictLists;
    QMap<QString, QPointer<QWidget>> m_windows;
};

// The one dispatcher of the program, created on first use.
frmCommon* gfrmCommon();

} // namespace shell
