#pragma once
// What the nine dictionary edit dialogs share: the public members the list
// sets (m_frmList, LoadMode, SaveMode, ID) and SaveData; loading (code
// lists, caption with "-[新增]" or "-[修改]", the row in edit mode); the
// checks in each dialog's own order, each with its message and focus; the
// save of one row through clsMakeDict with the audit columns; the call-back
// to the list; "保存后关闭". A dialog declares its boxes in its constructor
// and gives its lists, its row, its checks and its columns.
//
// Each dialog is one shared instance whose member values survive between
// openings; every opening puts its boxes back to their design texts.

#include "common/HeaderSnapshot.h"
#include "platform/com/Dispatch.h"
#include "platform/ui/TitleStripDialog.h"
#include "records/RowAsRead.h"

#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QFrame;
class QLabel;

namespace qv::com {
class HostedControl;
}

namespace qv::ctl {
class uComboBoxProxy;
class vkEntryProxy;
class vkFlagProxy;
class vkPressProxy;
} // namespace qv::ctl

namespace masterdata {

class frmListDict;

class DictEditDialog : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    QPointer<frmListDict> m_frmList;
    bool LoadMode() const { return m_loadMode; }
    void setLoadMode(bool value) { m_loadMode = value; }
    std::int32_t SaveMode() const { return m_saveMode; }
    void setSaveMode(std::int32_t value) { m_saveMode = value; }
    void setID(std::int32_t value) { m_id = value; }
    std::int32_t ID() const { return m_id; }
    bool SaveData();

    // Puts the boxes back to their design texts and loads them.
    void Form_Load();
    // Form_Load, then modal; a LoadMode set for this opening ends with it.
    void ShowModal();
    void cmdSave_Click();
    void cmdCancel_Click();
    // 取消 and every way of closing ask first about entries typed and not saved.
    void reject() override;

    // The shared instance of a dialog class, made on first use.
    template <class T>
    static T* Shared() {
        static QPointer<T> instance;
        if (!instance) instance = new T(nullptr);
        return instance;
    }

    qv::ctl::vkEntryProxy* txtCode = nullptr;   // none in the vehicle dialog
    qv::ctl::vkEntryProxy* txtRemark = nullptr;
    qv::ctl::vkFlagProxy* chkClose = nullptr;
    qv::ctl::vkPressProxy* cmdSave = nullptr;
    qv::ctl::vkPressProxy* cmdCancel = nullptr;

protected:
    // kind: the dictionary number (the code kind of IsCodeFree); title: the
    // caption before "-[新增]"/"-[修改]"; size of the inner area in twips.
    DictEditDialog(QWidget* parent, const QString& name, std::int32_t kind, const QString& table,
                   const QString& title, int widthTwips, int heightTwips);

    // Controls of the dialog's own beyond the boxes and lists, back to design.
    virtual void ResetOwnControls() {}
    virtual void FillLists() {}
    virtual void LoadRow() = 0;
    virtual bool CheckData() = 0;
    virtual void AppendColumns() = 0;

    // ---- building, in twips inside the frame's rows ----
    // Row r's top; column 0 or 1 of the two label-and-box columns.
    static int RowTop(int row);
    static int LabelLeft(int column);
    static int BoxLeft(int column);
    static constexpr int BoxWidth = 1700;
    static constexpr int WideWidth = 4740;
    QLabel* Caption(const QString& text, int row, int column, bool required);
    qv::ctl::vkEntryProxy* Entry(const QString& name, int row, int column, int width, int maxLength,
                                 const QString& designText = QString());
    // A number box (digits and the point), right-aligned unless said.
    qv::ctl::vkEntryProxy* NumberEntry(const QString& name, int row, int column, int width, int maxLength,
                                       const QString& designText, int alignment = 1);
    // A number box of a unit price: no more decimals than a price keeps,
    // named in its refusals by the caption placed before it in its cell,
    // and checked again as an amount when the entry is saved.
    qv::ctl::vkEntryProxy* PriceEntry(const QString& name, int row, int column, int width, int maxLength,
                                      const QString& designText, int alignment = 1);
    qv::ctl::uComboBoxProxy* Combo(const QString& name, int row, int column, int width = BoxWidth);
    qv::ctl::vkPressProxy* PickButton(const QString& name, int row, int column, int afterWidth);
    // The code box with its upper-casing on leaving.
    void CodeBox(const QString& label, int row, int column, int maxLength);
    // What runs when the focus leaves a box; 确定 by its access key runs it too.
    void WhenLeaving(qv::ctl::vkEntryProxy* box, std::function<void()> handler);

    // ---- checks ----
    // ok passes; otherwise the message (64, no title), the focus to the control, false.
    bool Require(bool ok, const QString& message, qv::com::HostedControl* focus);
    static bool Empty(const qv::ctl::vkEntryProxy* box);
    static bool Chosen(const qv::ctl::uComboBoxProxy* list);
    static bool Numeric(const qv::ctl::vkEntryProxy* box);
    // The code, trimmed and upper-cased in its box, is no other row's.
    bool CodeFree();

    // ---- saving ----
    void Column(const QString& name, const qv::Variant& value, std::int32_t kind);
    void TextColumn(const QString& name, const qv::ctl::vkEntryProxy* box);
    void ItemColumn(const QString& name, const qv::ctl::uComboBoxProxy* list);
    // Money: the box's leading number as Currency.
    void MoneyColumn(const QString& name, const qv::ctl::vkEntryProxy* box);
    // Loading: the list's entry of an id (none when it is not listed).
    static void SelectItem(qv::ctl::uComboBoxProxy* list, std::int32_t id);

    // The box the focus starts in when the dialog shows.
    virtual qv::ctl::vkEntryProxy* FirstBox() const { return txtCode; }
    void showEvent(QShowEvent* event) override;

    // True while the boxes go back to their design texts (no Change handling).
    bool Resetting() const { return m_resetting; }

private:
    void RunLeaveHandlerOfFocus();
    // The list, when this opening came from it, shows the entry as stored.
    void ListShowsEntry();
    // Says a clash of the entry and answers it as the clerk chose; first:
    // compared before the save (AnswerClashFirst). True when there was one.
    bool AnswerClash(bool first);

    std::int32_t m_kind;
    QString m_table;
    // Said after a refused code held by a retired entry: how to bring it back.
    QString m_codeNote;
    QString m_title;
    bool m_loadMode = false;
    std::int32_t m_saveMode = 1;
    std::int32_t m_id = 0;
    bool m_resetting = false;
    QFrame* m_frame = nullptr;
    std::vector<std::pair<qv::ctl::vkEntryProxy*, QString>> m_designTexts;
    std::vector<qv::ctl::vkEntryProxy*> m_prices;
    std::map<std::pair<int, int>, QString> m_captions;   // (row, column) → caption text
    std::vector<qv::ctl::uComboBoxProxy*> m_lists;
    std::vector<std::pair<qv::ctl::vkEntryProxy*, std::function<void()>>> m_leaving;
    QStringList m_colF;
    qv::Args m_colV;
    qv::Args m_colT;
    // The entry as the dialog read it: an edit goes over it only while it
    // is stored so.
    records::RowAsRead m_asRead;
    // The boxes and lists as loaded: a refused save with none changed shows
    // the stored entry at once.
    modCommon::HeaderSnapshot m_boxes;
};

} // namespace masterdata
