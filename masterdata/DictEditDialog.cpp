/*
 * Builds and runs the shared dictionary edit dialog: the constructor lays out the frame and the
 * 确定, 关闭 and "保存后关闭" controls, and subclasses place their labels, boxes and lists on a two-column
 * grid through the building helpers. Form_Load resets every box and list, fills the lists and, in
 * edit mode, records the stored row before loading it into the boxes. SaveData first answers a
 * clash with a change made elsewhere, then runs the subclass checks and price checks, collects the
 * columns and writes one row through clsMakeDict. Closing by any route goes through reject, which
 * asks before unsaved typing is lost.
 */
#include "masterdata/DictEditDialog.h"

#include "common/CloseQuestion.h"
#include "common/EntryAmount.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "masterdata/frmListDict.h"
#include "platform/com/PropertyBag.h"
#include "platform/db/EntryUses.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"
#include "records/clsMakeDict.h"
#include "records/modGlobals.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace masterdata {

using qv::ui::TwipsRect;

namespace {
// Labels of the fields the checks require.
constexpr std::uint32_t RequiredColor = 0x0000C0;

// True when the focus is on the control's own widget or on any widget inside it, such as the inner
// editor of a compound box.
bool HoldsFocus(const qv::com::HostedControl* control) {
    QWidget* focused = QApplication::focusWidget();
    return focused && (control->widget() == focused || control->widget()->isAncestorOf(focused));
}
} // namespace

DictEditDialog::DictEditDialog(QWidget* parent, const QString& name, std::int32_t kind, const QString& table,
                               const QString& title, int widthTwips, int heightTwips)
    : TitleStripDialog(parent), m_kind(kind), m_table(table), m_title(title) {
    setObjectName(name);
    setSizeTwips(widthTwips, heightTwips);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    // The frame is 1700 twips narrower than the inner area, leaving the right-hand strip for the
    // buttons at widthTwips − 1350. For example, a width of 6000 gives a frame 4300 wide and
    // buttons at 4650.
    m_frame->setGeometry(TwipsRect(120, 480, widthTwips - 1700, heightTwips - 600));
    m_frame->lower();

    cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    cmdSave->setCaption(QStringLiteral("确定(&O)"));
    cmdSave->move(widthTwips - 1350, 700, 1150, 390);
    cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    cmdCancel->move(widthTwips - 1350, 1200, 1150, 390);
    chkClose = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkClose"), &qv::com::StoredDefaults());
    chkClose->setCaption(QStringLiteral("保存后关闭"));
    // Starts checked, and Form_Load checks it again at each opening.
    chkClose->setValue(1);
    chkClose->move(widthTwips - 1560, heightTwips - 450, 1500, 300);

    qv::ui::Connect(cmdSave, &qv::ctl::vkPressProxy::Click, this, &DictEditDialog::cmdSave_Click);
    qv::ui::Connect(cmdCancel, &qv::ctl::vkPressProxy::Click, this, &DictEditDialog::cmdCancel_Click);
}

// ---- building ----

int DictEditDialog::RowTop(int row) { return 780 + row * 450; }
// Two fixed columns. With RowTop at 780 + 450·row, row 2 of column 1 puts the label at (3240,
// 1720) and the box at (4420, 1680).
int DictEditDialog::LabelLeft(int column) { return column == 0 ? 180 : 3240; }
int DictEditDialog::BoxLeft(int column) { return column == 0 ? 1380 : 4420; }

QLabel* DictEditDialog::Caption(const QString& text, int row, int column, bool required) {
    auto* label = new QLabel(text, this);
    // The label sits 40 twips below the box top, so its 255-high text lines up with the 315-high
    // box beside it.
    label->setGeometry(TwipsRect(LabelLeft(column), RowTop(row) + 40, 1150, 255));
    // Recorded by cell so that PriceEntry can name its refusals after this caption. A cell's
    // Caption must therefore be placed before its PriceEntry.
    m_captions[{row, column}] = text;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (required) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, qv::ui::TranslateColor(RequiredColor));
        label->setPalette(palette);
    }
    return label;
}

qv::ctl::vkEntryProxy* DictEditDialog::Entry(const QString& name, int row, int column, int width, int maxLength,
                                             const QString& designText) {
    auto* box = new qv::ctl::vkEntryProxy(this, name, &qv::com::StoredDefaults());
    box->setMaxLength(maxLength);
    box->setText(designText);
    box->move(BoxLeft(column), RowTop(row), width, 315);
    // The design text is what Form_Load restores at each opening. Watch adds the box to the
    // snapshot that decides whether anything was typed.
    m_designTexts.emplace_back(box, designText);
    m_boxes.Watch(box);
    return box;
}

qv::ctl::vkEntryProxy* DictEditDialog::NumberEntry(const QString& name, int row, int column, int width,
                                                   int maxLength, const QString& designText, int alignment) {
    auto* box = Entry(name, row, column, width, maxLength, designText);
    box->setDataType(0);
    box->setAlignment(alignment);
    return box;
}

qv::ctl::vkEntryProxy* DictEditDialog::PriceEntry(const QString& name, int row, int column, int width,
                                                  int maxLength, const QString& designText, int alignment) {
    auto* box = NumberEntry(name, row, column, width, maxLength, designText, alignment);
    QString caption = m_captions[{row, column}];
    // "单价：" becomes "单价". Only a trailing full-width colon is dropped.
    if (caption.endsWith(QStringLiteral("："))) caption.chop(1);
    box->holdAmount(qv::Amount::UnitPrice, caption);
    m_prices.push_back(box);
    return box;
}

qv::ctl::uComboBoxProxy* DictEditDialog::Combo(const QString& name, int row, int column, int width) {
    auto* list = new qv::ctl::uComboBoxProxy(this, name, &qv::com::StoredDefaults());
    list->setText(QString());
    list->move(BoxLeft(column), RowTop(row), width, 315);
    m_lists.push_back(list);
    m_boxes.Watch(list);
    return list;
}

qv::ctl::vkPressProxy* DictEditDialog::PickButton(const QString& name, int row, int column, int afterWidth) {
    auto* button = new qv::ctl::vkPressProxy(this, name, &qv::com::StoredDefaults());
    button->setCaption(QStringLiteral("…"));
    button->move(BoxLeft(column) + afterWidth + 30, RowTop(row), 330, 315);
    return button;
}

void DictEditDialog::CodeBox(const QString& label, int row, int column, int maxLength) {
    Caption(label, row, column, true);
    // Only one code box per dialog: a second call would overwrite txtCode.
    txtCode = Entry(QStringLiteral("txtCode"), row, column, BoxWidth, maxLength);
    WhenLeaving(txtCode, [this] { txtCode->setText(txtCode->Text().toUpper()); });
}

void DictEditDialog::WhenLeaving(qv::ctl::vkEntryProxy* box, std::function<void()> handler) {
    qv::ui::Connect(box, &qv::ctl::vkEntryProxy::LostFocus, this, handler);
    // Also kept here so that RunLeaveHandlerOfFocus can run the handler when a save starts with
    // the focus still in the box.
    m_leaving.emplace_back(box, std::move(handler));
}

void DictEditDialog::RunLeaveHandlerOfFocus() {
    // A save called with the focus still in a box (the program calling
    // 保存, Enter on the default button) has not left that box yet.
    for (auto& [box, handler] : m_leaving)
        if (HoldsFocus(box)) handler();
}

// ---- loading ----

void DictEditDialog::Form_Load() {
    // While this flag is set, subclasses can read Resetting() and skip their Change handling for
    // these programmatic resets.
    m_resetting = true;
    for (auto& [box, text] : m_designTexts) {
        box->setText(text);
        box->setTag(QString());
    }
    for (qv::ctl::uComboBoxProxy* list : m_lists) {
        list->Clear();
        list->setText(QString());
    }
    chkClose->setValue(1);
    ResetOwnControls();
    m_resetting = false;

    FillLists();
    // Save mode 1 shows the add suffix; any other mode shows the edit suffix.
    modCommon::SetFormCaption(this, m_title + (m_saveMode == 1 ? QStringLiteral("-[新增]") : QStringLiteral("-[修改]")));
    // Cleared on every opening, so in add mode nothing is held and the save writes without a clash
    // check.
    m_asRead.Clear();
    if (m_saveMode == 2) {
        // Taken before the boxes are filled: a change in between makes the
        // save ask, never write over it.
        m_asRead.TakeStored(m_table, m_id);
        LoadRow();
    }
    // Taken after loading, so only the clerk's own typing counts as a change.
    m_boxes.Take();
}

void DictEditDialog::ShowModal() {
    Form_Load();
    modMiniTools::CenterForm(this);
    exec();
    // Runs only after exec returns, so a LoadMode set before ShowModal lasts for exactly this one
    // opening.
    m_loadMode = false;
}

void DictEditDialog::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    // FirstBox can be null (the base returns txtCode, which a dialog may lack), and then no focus
    // is set.
    if (qv::ctl::vkEntryProxy* first = FirstBox()) first->SetFocus();
}

void DictEditDialog::SelectItem(qv::ctl::uComboBoxProxy* list, std::int32_t id) {
    list->setListIndex(modMiniTools::IndexOfItemData(list, id));
}

// ---- checks ----

bool DictEditDialog::Require(bool ok, const QString& message, qv::com::HostedControl* focus) {
    if (ok) return true;
    // The retired-entry note that CodeFree builds is added only when the refusal concerns the code
    // box.
    modCommon::ShowMessage(focus == txtCode ? message + m_codeNote : message, 64);
    // Proxies are focused through their own SetFocus. Any other hosted control falls back to its
    // widget.
    if (auto* box = qobject_cast<qv::ctl::vkEntryProxy*>(focus)) box->SetFocus();
    else if (auto* list = qobject_cast<qv::ctl::uComboBoxProxy*>(focus)) list->SetFocus();
    else focus->widget()->setFocus();
    return false;
}

bool DictEditDialog::Empty(const qv::ctl::vkEntryProxy* box) { return box->Text().isEmpty(); }

bool DictEditDialog::Chosen(const qv::ctl::uComboBoxProxy* list) { return list->ListIndex() != -1; }

bool DictEditDialog::Numeric(const qv::ctl::vkEntryProxy* box) {
    try {
        // A text counts as numeric exactly when this conversion does not throw.
        qv::Variant(box->Text()).toDouble();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DictEditDialog::CodeFree() {
    // Stored as checked: two codes that differ only in blanks, letter case
    // or the spelling of a letter that shows alike (É as E and its accent)
    // would otherwise both pass.
    txtCode->setText(qv::Composed(txtCode->Text().trimmed().toUpper()));
    m_codeNote.clear();
    // m_id excludes the entry's own row, so an edit keeps its code. When adding, m_id is 0.
    if (modMiniTools::IsCodeFree(m_kind, txtCode->Text(), m_id)) return true;
    // Held by a retired entry: the refusal says so and how to bring it back.
    const auto rs = records::Db().CreaRS(QStringLiteral("Select ID From ") + m_table
                                             + QStringLiteral(" Where strCode=? And ID<>? And blnIsUse=0"),
                                         0, {qv::Variant(txtCode->Text()), qv::Variant(m_id)});
    // A note is built only when a retired row (blnIsUse=0) holds the code. A code held by an
    // active row gets the plain refusal.
    if (rs && !rs->Eof()) {
        QString entry = QStringLiteral("条目");
        for (const qdb::EntryKind& kind : qdb::EntryKinds)
            if (m_table.compare(QLatin1String(kind.table), Qt::CaseInsensitive) == 0) entry = QString::fromUtf8(kind.entry);
        m_codeNote = QStringLiteral("\n“") + txtCode->Text() + QStringLiteral("”属于已停用的") + entry
                     + QStringLiteral("：在列表中选中灰色的这一行，点“修改”并回答“是”即可恢复使用。");
    }
    return false;
}

// ---- saving ----

void DictEditDialog::Column(const QString& name, const qv::Variant& value, std::int32_t kind) {
    // Three parallel lists, one entry each per column. In this file, kind 1 is used for text and
    // time stamps, 2 for money and 3 for list items and user ids.
    m_colF << name;
    m_colV.emplace_back(value);
    m_colT.emplace_back(kind);
}

void DictEditDialog::TextColumn(const QString& name, const qv::ctl::vkEntryProxy* box) {
    Column(name, qv::Variant(box->Text()), 1);
}

void DictEditDialog::ItemColumn(const QString& name, const qv::ctl::uComboBoxProxy* list) {
    Column(name, qv::Variant(list->ItemData(list->ListIndex())), 3);
}

void DictEditDialog::MoneyColumn(const QString& name, const qv::ctl::vkEntryProxy* box) {
    Column(name, qv::Variant(qv::ValToCurrency(box->Text())), 2);
}

bool DictEditDialog::AnswerClash(bool first) {
    // Rereads the stored entry into the boxes and refreshes the list.
    const auto readAgain = [this] {
        Form_Load();
        ListShowsEntry();
    };
    const auto gone = [this] {
        // The entry was deleted elsewhere. Closing through the base reject skips the
        // unsaved-typing question.
        if (!m_loadMode && m_frmList) m_frmList->RowDeletedElsewhere(m_id);
        TitleStripDialog::reject();
    };
    // Kept: the boxes not typed in show the entry as stored.
    const auto kept = [this] { m_boxes.ShowUnderTyped([this] { LoadRow(); }); };
    // Whether the boxes were changed is passed along, so the answer can depend on it.
    return records::AnswerClash(first, m_asRead, m_boxes.Changed(), readAgain, gone, {}, kept);
}

bool DictEditDialog::SaveData() {
    // An entry changed elsewhere is said before the checks: a check against
    // other rows (a number taken meanwhile) would otherwise speak first.
    if (m_saveMode == 2 && AnswerClash(true)) return false;
    if (!CheckData()) return false;
    // A price is stored as typed or not at all, whatever set its box.
    for (auto* price : m_prices)
        if (common::AmountRefused(*price)) return false;
    // The column lists are cleared first because the shared instance keeps them between saves.
    m_colF.clear();
    m_colV.clear();
    m_colT.clear();
    AppendColumns();
    // One stamp serves both the creation and the modification columns, so a new row gets equal
    // dates.
    const qv::Variant stamp = modMiniTools::FormatTimeStamp(qv::DateText(modMiniTools::Today()));
    if (m_saveMode == 1) {
        Column(QStringLiteral("dtmCrtDate"), stamp, 1);
        Column(QStringLiteral("lngCrtID"), qv::Variant(glngUserId), 3);
    }
    Column(QStringLiteral("dtmModDate"), stamp, 1);
    Column(QStringLiteral("lngModID"), qv::Variant(glngUserId), 3);

    records::clsMakeDict dict;
    const auto write = [&] {
        // -1 stands for "no row yet" when adding. An edit passes its own id.
        return dict.Save(m_table, static_cast<std::int16_t>(m_saveMode), m_colF, m_colV, m_colT,
                         m_saveMode == 1 ? -1 : m_id);
    };
    // The write goes through WriteOver only when the row as read is held for this id. Otherwise it
    // is a plain write.
    const std::int32_t result = m_saveMode == 2 && m_asRead.Holds(m_id) ? m_asRead.WriteOver(write) : write();
    m_colF.clear();
    m_colV.clear();
    m_colT.clear();
    if (m_saveMode == 1) {
        if (result < 1) {
            modCommon::ShowMessage(QStringLiteral("新增失败，请再试一次。"), 48);
            return false;
        }
        // When adding, a positive result is the new row's id. Zero or less counts as failure.
        m_id = result;
        return true;
    }
    // A refusal over an entry changed elsewhere says so itself; the message
    // path then leaves the failure message below out.
    AnswerClash(false);
    if (result < 1) {
        modCommon::ShowMessage(QStringLiteral("保存修改结果失败，请再试一次。"), 48);
        return false;
    }
    return true;
}

void DictEditDialog::cmdSave_Click() {
    RunLeaveHandlerOfFocus();
    if (!SaveData()) return;
    ListShowsEntry();
    // A value of 1 closes the dialog. Otherwise it stays open, and in add mode m_id goes back to 0
    // so the next save adds another row.
    if (chkClose->Value() == 1) {
        accept();
        return;
    }
    if (m_saveMode == 1) m_id = 0;
    // What stays in the boxes is stored.
    m_boxes.Take();
}

void DictEditDialog::ListShowsEntry() {
    // There is nothing to refresh in load mode or when no list opened the dialog.
    if (m_loadMode || !m_frmList) return;
    m_frmList->setID(m_id);
    if (m_saveMode == 1) m_frmList->FillDictListAfterSaveAdd();
    else m_frmList->FillDictListAfterSaveEdit();
}

void DictEditDialog::cmdCancel_Click() {
    // Routed through reject so that the unsaved-typing question applies to 关闭 as well.
    reject();
}

void DictEditDialog::reject() {
    bool saved = false;
    // The question is asked only while the dialog is visible and something was typed. Its save
    // callback runs the pending leave handler, saves and refreshes the list.
    if (!modCommon::MayCloseUnsaved(isVisible() && m_boxes.Changed(), [this, &saved] {
            RunLeaveHandlerOfFocus();
            saved = SaveData();
            if (saved) ListShowsEntry();
            return saved;
        }))
        return;
    // A false answer from MayCloseUnsaved has already returned and kept the dialog open. Here a
    // save made by the question closes as accepted, and anything else closes as rejected.
    if (saved) accept();
    else TitleStripDialog::reject();
}

} // namespace masterdata
