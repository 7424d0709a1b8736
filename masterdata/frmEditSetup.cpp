#include "masterdata/frmEditSetup.h"

#include "common/CloseQuestion.h"
#include "common/EntryAmount.h"
#include "common/WindowRegistry.h"
#include "common/modCommon.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "masterdata/RetiredRows.h"
#include "masterdata/frmSetup.h"
#include "platform/db/EntryUses.h"
#include "platform/com/PropertyBag.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

#include <QFrame>
#include <QLabel>

namespace masterdata {

using qv::ui::TwipsRect;

namespace {
constexpr int RowStep = 360;
constexpr int FrameTop = 390;
constexpr int Width = 4800;
constexpr int LabelLeft = 120;
constexpr int LabelWidth = 1400;
constexpr int BoxLeft = 1600;
constexpr int BoxWidth = 2800;
constexpr std::uint32_t RequiredColor = 0x0000C0;

int RowTop(int k) { return 200 + k * RowStep; }
} // namespace

frmEditSetup::frmEditSetup(frmSetup* list) : TitleStripDialog(list), m_frmSetup(list) {
    setObjectName(QStringLiteral("frmEditSetup"));
    m_frm = new QFrame(this);
    m_frm->setObjectName(QStringLiteral("frm"));
    m_frm->setFrameShape(QFrame::StyledPanel);

    // Kept for its place on the form: the editor closes after every save.
    // Made first of the strip below the fields: Tab reaches it before the buttons.
    m_chkClose = new qv::ctl::vkFlagProxy(this, QStringLiteral("chkClose"), &qv::com::StoredDefaults());
    m_chkClose->setCaption(QStringLiteral("保存后关闭"));
    m_chkClose->setValue(1);
    m_cmdSave = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdSave"), &qv::com::StoredDefaults());
    m_cmdSave->setCaption(QStringLiteral("确定(&O)"));
    m_cmdCancel = new qv::ctl::vkPressProxy(this, QStringLiteral("cmdCancel"), &qv::com::StoredDefaults());
    m_cmdCancel->setCaption(QStringLiteral("关闭(&C)"));
    qv::ui::Connect(m_cmdSave, &qv::ctl::vkPressProxy::Click, this, &frmEditSetup::cmdSave_Click);
    qv::ui::Connect(m_cmdCancel, &qv::ctl::vkPressProxy::Click, this, &frmEditSetup::cmdCancel_Click);

    // Element 0 of the arrays is part of the form.
    m_rows.emplace_back();
    m_rows[0].label = new QLabel(m_frm);
    m_rows[0].label->setObjectName(QStringLiteral("lbl0"));
    m_rows[0].label->setGeometry(TwipsRect(LabelLeft, RowTop(0) + 40, LabelWidth, 255));
    m_rows[0].label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rows[0].box = new qv::ctl::vkEntryProxy(m_frm, QStringLiteral("txt0"), &qv::com::StoredDefaults());
    m_rows[0].box->setText(QString());
    m_rows[0].box->setMaxLength(15);
    m_rows[0].box->move(BoxLeft, RowTop(0), BoxWidth, 315);
    SizeForRows(1);
}

void frmEditSetup::AddRow(int k) {
    if (k < Rows()) return;
    m_rows.resize(static_cast<std::size_t>(k) + 1);
    Row& row = m_rows[static_cast<std::size_t>(k)];
    row.label = new QLabel(m_frm);
    row.label->setObjectName(QStringLiteral("lbl") + QString::number(k));
    row.label->setGeometry(TwipsRect(LabelLeft, RowTop(k) + 40, LabelWidth, 255));
    row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.box = new qv::ctl::vkEntryProxy(m_frm, QStringLiteral("txt") + QString::number(k), &qv::com::StoredDefaults());
    row.box->setText(QString());
    row.box->setMaxLength(15);
    row.box->move(BoxLeft, RowTop(k), BoxWidth, 315);
    row.label->show();
    row.box->widget()->show();
}

void frmEditSetup::AddCheckBox(int k) {
    Row& row = m_rows[static_cast<std::size_t>(k)];
    row.check = new qv::ctl::vkTickProxy(m_frm, QStringLiteral("ckb") + QString::number(k), &qv::com::StoredDefaults());
    row.check->setCaption(QString());
    row.check->setValue(0);
    row.check->move(BoxLeft, RowTop(k) + 30, 300, 255);
    row.check->widget()->show();
    row.box->widget()->hide();
    qv::ui::Connect(row.check, &qv::ctl::vkTickProxy::Click, this, [this, k] { ckb_Click(k); });
}

void frmEditSetup::SetCodes(int k, int kind, int check) {
    m_rows[static_cast<std::size_t>(k)].kind = kind;
    m_rows[static_cast<std::size_t>(k)].code = check;
    if (kind == 2 || kind == 3) {
        if (k == 0) return;   // the first field stays a text box
        txt(k)->setDataType(0);
        txt(k)->setAlignment(1);
    }
}

void frmEditSetup::SetCaption(int k, const QString& caption, bool required) {
    lbl(k)->setText(caption);
    if (required) {
        QPalette palette = lbl(k)->palette();
        palette.setColor(QPalette::WindowText, qv::ui::TranslateColor(RequiredColor));
        lbl(k)->setPalette(palette);
    }
}

void frmEditSetup::SizeForRows(int n) {
    setSizeTwips(Width, RowStep * n + 1515);
    m_frm->setGeometry(TwipsRect(120, FrameTop, Width - 240, RowStep * (n + 2)));
    // The buttons fill the strip below the frame.
    const int buttonTop = FrameTop + RowStep * (n + 2) + 30;
    m_chkClose->move(240, buttonTop + 20, 1500, 300);
    m_cmdSave->move(Width - 2500, buttonTop, 1100, 345);
    m_cmdCancel->move(Width - 1300, buttonTop, 1100, 345);
}

void frmEditSetup::setID(std::int32_t value) {
    if (value != 0) {
        clsSpread& spd = *m_frmSetup->spread();
        const std::int32_t row = spd.NowRow();
        for (int k = 0; k < Rows(); ++k) {
            Row& r = m_rows[static_cast<std::size_t>(k)];
            const QString cell = spd.GetText(row, k + 2);
            r.box->setText(cell);
            r.locked = false;
            if (r.kind == 6 && r.check) {
                const bool yes = cell == QStringLiteral("是");
                r.check->setValue(yes ? 1 : 0);
                r.locked = yes && r.code == 2;
            }
        }
        m_nSaveMode = 1;
        modCommon::SetFormCaption(this, QStringLiteral("[编辑]"));
        // The boxes show the list's row: a save compares with the row as the
        // list read it, not as stored when the editor opened.
        m_asRead = m_frmSetup->Shown().Take(m_frmSetup->m_sTableName, value);
    } else {
        for (Row& r : m_rows) {
            r.box->setText(QString());
            r.locked = false;
            if (r.check) r.check->setValue(0);
        }
        m_nSaveMode = 0;
        modCommon::SetFormCaption(this, QStringLiteral("[新增]"));
    }
    // The inputs as shown now count as saved: what is typed from here on asks on closing.
    m_inputs = modCommon::HeaderSnapshot();
    for (const Row& r : m_rows) {
        m_inputs.Watch(r.box);
        if (r.check) m_inputs.Watch(r.check);
    }
    m_inputs.Take();
    m_sID = QString::number(value);
}

void frmEditSetup::showEvent(QShowEvent* event) {
    TitleStripDialog::showEvent(event);
    for (const Row& row : m_rows) {
        if (row.box->widget()->isHidden()) continue;
        row.box->SetFocus();
        return;
    }
}

void frmEditSetup::ckb_Click(int k) {
    if (!Locked(k)) return;
    modCommon::ShowMessage(QStringLiteral("您不能取消系统默认选项!"), 64);
    // The box flips after its click: from unticked back to ticked.
    ckb(k)->setValue(0);
}

bool frmEditSetup::CheckData() {
    bool ok = true;
    clsSpread& spd = *m_frmSetup->spread();
    const bool editing = qv::Val(m_sID) != 0;
    const std::int32_t current = spd.NowRow();
    // A retired entry holding the value is named, with the way to bring it back.
    const QSet<std::int32_t> retired = masterdata::RetiredIds(m_frmSetup->m_sTableName);
    const auto retiredNote = [&](std::int32_t row, const QString& typed) {
        if (!retired.contains(qv::CLng(spd.GetDouble(row, 1)))) return QString();
        QString entry = QStringLiteral("条目");
        for (const qdb::EntryKind& kind : qdb::EntryKinds)
            if (m_frmSetup->m_sTableName.compare(QLatin1String(kind.table), Qt::CaseInsensitive) == 0)
                entry = QString::fromUtf8(kind.entry);
        return QStringLiteral("\n“") + typed + QStringLiteral("”属于已停用的") + entry
               + QStringLiteral("：在列表中选中灰色的这一行，点“修改”并回答“是”即可恢复使用。");
    };
    for (int k = 0; k < Rows(); ++k) {
        if (Check(k) != 1) continue;
        const QString typed = txt(k)->Text().trimmed();
        for (std::int32_t r = 1; r <= spd.MaxRows(); ++r) {
            if (editing && r == current) continue;
            if (spd.GetText(r, k + 2) != typed) continue;
            modCommon::ShowMessage(lbl(k)->text() + QStringLiteral("不能重复。") + retiredNote(r, typed), 64);
            ok = false;
            txt(k)->SetFocus();
        }
    }
    // 销售结算 marks a sale's settlement: no settlement type takes it.
    if (ok && m_frmSetup->m_sTableName.compare(QStringLiteral("tb_sys_settType"), Qt::CaseInsensitive) == 0)
        for (int k = 0; k < Rows(); ++k) {
            if (Check(k) != 1 || txt(k)->Text().trimmed() != QStringLiteral("销售结算")) continue;
            modCommon::ShowMessage(QStringLiteral("「销售结算」是配件销售结算单的标记，不能用作结算类型的名称，请另取一个名称。"), 64);
            txt(k)->SetFocus();
            return false;
        }
    for (int k = 0; k < Rows(); ++k) {
        const QString caption = lbl(k)->text();
        const QString text = txt(k)->Text();
        // A unit price keeps four decimals, whatever put them in the box.
        if ((Kind(k) == 2 || Kind(k) == 3) && common::AmountRefused(*txt(k))) return false;
        QString message;
        if (Kind(k) == 1 && text.isEmpty()) {
            message = QStringLiteral("“") + caption + QStringLiteral("”请填写。");
        } else if (Kind(k) == 2 && qv::Val(text) < 0) {
            message = QStringLiteral("“") + caption + QStringLiteral("”请填写大于0的数值。");
        } else if (Kind(k) == 3 && (qv::Val(text) > 1 || qv::Val(text) < 0)) {
            message = QStringLiteral("“") + caption + QStringLiteral("”请填写大于0到小于或等于1的数值。");
        }
        if (message.isEmpty()) continue;
        modCommon::ShowMessage(message, 64);
        txt(k)->SetFocus();
        return false;
    }
    return ok;
}

bool frmEditSetup::SaveRow(std::int32_t& id, std::int32_t& saveMode) {
    auto& db = records::Db();
    const std::int32_t rowId = qv::CLng(qv::Val(m_sID));
    // The move of the default mark and the row's write stand or fall
    // together: a failed write must not leave the list without a default.
    db.StartTrans();
    try {
        const auto write = [&]() -> std::int32_t {
            for (int k = 0; k < Rows(); ++k) {
                if (Kind(k) != 6 || Check(k) != 2 || !ckb(k) || ckb(k)->Value() != 1) continue;
                if (db.ExecCommand(QStringLiteral("update ") + m_frmSetup->m_sTableName
                                       + QStringLiteral(" set strIsDefault = '否' where ID <>?"),
                                   vkStore::WwCmdText, {qv::Variant(rowId)})
                    < 0)
                    return -1;
                saveMode = 2;
            }
            const auto rs = db.CreaRS(m_frmSetup->m_sSql + QStringLiteral(" where ID = ?"), vkStore::WwDynamicOptimistic,
                                      {qv::Variant(rowId)});
            if (!rs) return -1;
            if (rowId == 0) rs->AddNew();
            for (int k = 0; k < Rows(); ++k) {
                switch (Kind(k)) {
                case 0:
                case 1:
                    // A unique value is stored as it was checked: trimmed.
                    rs->SetValue(k + 1, qv::Variant(Check(k) == 1 ? txt(k)->Text().trimmed() : txt(k)->Text()));
                    break;
                case 2:
                case 3: rs->SetValue(k + 1, qv::Variant(qv::Val(txt(k)->Text()))); break;
                case 6:
                    rs->SetValue(k + 1, qv::Variant(ckb(k) && ckb(k)->Value() == 1 ? QStringLiteral("是") : QStringLiteral("否")));
                    break;
                default: break;
                }
            }
            rs->Update();
            id = rs->Value(0).toLong();
            return 1;
        };
        if ((rowId != 0 && m_asRead.Holds(rowId) ? m_asRead.WriteOver(write) : write()) < 1) {
            db.CancelTrans();
            AnswerClash(false);
            return false;
        }
        db.ExecuteTrans();
        return true;
    } catch (...) {
        records::ReportRecordError(QStringLiteral("In: frmEditSetup.cmdSave_Click"));
        db.CancelTrans();
        return false;
    }
}

bool frmEditSetup::AnswerClash(bool first) {
    const auto shown = [this] {
        m_frmSetup->setID(qv::CLng(qv::Val(m_sID)));
        m_frmSetup->FillDictListAfterSaveEdit();
        setID(qv::CLng(qv::Val(m_sID)));
    };
    const auto gone = [this] {
        m_frmSetup->RowDeletedElsewhere(qv::CLng(qv::Val(m_sID)));
        hide();
    };
    // Kept: the list and the boxes not typed in show the row as stored,
    // which the next save goes over. The boxes as they were read are
    // taken before setID watches them anew.
    const auto kept = [this, shown] {
        modCommon::HeaderSnapshot read = m_inputs;
        read.ShowUnderTyped(shown);
    };
    return records::AnswerClash(first, m_asRead, m_inputs.Changed(), shown, gone, {}, kept);
}

void frmEditSetup::cmdSave_Click() {
    // A row changed elsewhere is said before the checks against the list.
    if (qv::Val(m_sID) != 0 && AnswerClash(true)) return;
    if (!CheckData()) return;
    std::int32_t id = 0;
    std::int32_t saveMode = m_nSaveMode;
    if (!SaveRow(id, saveMode)) return;
    m_sID = QString::number(id);
    m_frmSetup->setID(id);
    switch (saveMode) {
    case 0: m_frmSetup->FillDictListAfterSaveAdd(); break;
    case 1: m_frmSetup->FillDictListAfterSaveEdit(); break;
    default: m_frmSetup->FillDictListAll(); break;
    }
    hide();
}

void frmEditSetup::cmdCancel_Click() { reject(); }

void frmEditSetup::reject() {
    // 是 saves through 确定, which closes the editor once the row is written.
    if (modCommon::DialogMayClose(this, m_inputs.Changed(), [this] { cmdSave_Click(); }))
        TitleStripDialog::reject();
}

// Drawn as 新增 opens it on the depot list (text, number and yes/no rows);
// the list it was built by goes with it.
static const common::WindowRegistrar frmEditSetupRegistrar("frmEditSetup", [](QWidget* parent) -> QWidget* {
    auto* list = new frmSetup(parent);
    list->setSetupType(8);
    frmEditSetup* editor = list->editor();
    editor->setID(0);
    qv::ui::Connect(editor, &QObject::destroyed, list, &QObject::deleteLater);
    return editor;
});

} // namespace masterdata
