#include "workshop/AcceptHeader.h"

#include "common/EntryWhole.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "masterdata/frmQryModel.h"
#include "platform/report/Report.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/OneLine.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/RowAsRead.h"
#include "common/PickedEntry.h"

#include <QLabel>

namespace workshop::AcceptHeader {

using qv::ui::TwipsRect;

QLabel* Caption(QWidget* frame, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, frame);
    l->setGeometry(TwipsRect(left, top, width, 315));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

qv::ctl::vkEntryProxy* Entry(QWidget* frame, const QString& name, int left, int top, int width, int maxLength,
                             bool number) {
    auto* box = new qv::ctl::vkEntryProxy(frame, name, &qv::com::StoredDefaults());
    box->setText(QString());
    box->move(left, top, width, 315);
    box->setMaxLength(maxLength);
    if (number) {
        box->setDataType(vkInput::WwTypeNumber);
        box->setAlignment(vkInput::WwRight);
    } else {
        // A name, model or address read from the file shows from its start.
        common::KeepWhole(box);
    }
    return box;
}

qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                              int width) {
    auto* button = new qv::ctl::vkPressProxy(parent, name, &qv::com::StoredDefaults());
    button->setCaption(caption);
    button->move(left, top, width, 390);
    return button;
}

qv::ctl::vkPressProxy* Picker(QWidget* frame, const QString& name, int left, int top) {
    auto* button = new qv::ctl::vkPressProxy(frame, name, &qv::com::StoredDefaults());
    button->setCaption(QStringLiteral("…"));
    button->move(left, top, 315, 315);
    return button;
}

QString TodayText() { return modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")); }

namespace {

void SayNotFound(qv::ctl::vkEntryProxy* box) {
    modCommon::ShowMessage(QStringLiteral("未找到匹配数据。"), 64);
    box->setSelStart(0);
    box->setSelLength(int(box->Text().size()));
}

} // namespace

bool ListToCode(qv::ctl::uComboBoxProxy* list, qv::ctl::vkEntryProxy* box, const QString& table) {
    if (list->ListIndex() < 0) return false;
    const auto rs = records::Db().CreaRS(QStringLiteral("Select strcode From ") + table + QStringLiteral(" Where ID = ?"),
                                         0, {qv::Variant(list->ItemData(list->ListIndex()))});
    if (rs && !rs->Eof()) {
        box->setText(rs->Value(0).toTextOrEmpty());
        return true;
    }
    SayNotFound(box);
    return false;
}

bool CodeBoxEnter(qv::ctl::vkEntryProxy* box, qv::ctl::uComboBoxProxy* list, const QString& table) {
    // A retired entry's code finds nothing: it is no longer put on a document.
    const auto rs = records::Db().CreaRS(QStringLiteral("Select id From ") + table + QStringLiteral(" Where strCode = ? And ")
                                             + records::InUseOnly(),
                                         0, {qv::Variant(box->Text())});
    if (!rs || rs->Eof()) {
        SayNotFound(box);
        return false;
    }
    list->setListIndex(modMiniTools::IndexOfItemData(list, qv::CLng(qv::Val(rs->Value(0).toTextOrEmpty()))));
    return true;
}

QString LastMileage(const QString& license, bool zeroWhenBlank, records::RowAsRead* read) {
    const auto rs = records::Db().CreaRS(QStringLiteral("select * from tb_client_auto where strLisence=?"), 0,
                                         {qv::Variant(license)});
    if (read) read->Clear();
    if (!rs || rs->Eof()) return QStringLiteral("0");
    if (read)
        read->Take(QStringLiteral("tb_client_auto"), qv::CLng(qv::Val(rs->Value(QStringLiteral("ID")).toTextOrEmpty())),
                   *rs.get(), {QStringLiteral("lngMileage")});
    const qv::Variant mileage = rs->Value(QStringLiteral("lngMileage"));
    if (mileage.isNull() && !zeroWhenBlank) return QString();
    return qv::FormatGeneral(qv::Val(mileage.toTextOrEmpty()));
}

bool PickModel(qv::ctl::vkEntryProxy* model, common::PickedEntry& modelPick, common::PickedEntry& makePick) {
    QString name, make;
    std::int32_t modelId = 0, makeId = 0;
    if (!frmQryModel::GetModelID(name, modelId, &make, &makeId)) return false;
    model->setText(name);
    model->setTag(make);
    modelPick.Pick(modelId, name);
    makePick.Pick(makeId, make);
    return true;
}

ClientFound FindClient(int kind, const QString& text, std::int32_t& id) {
    const QString sql = kind == 0 ? QStringLiteral("Select * from tb_client_auto Where strLisence = ?")
                                  : QStringLiteral("Select * from tb_client_Owner Where strCustom = ?");
    const auto rs = records::Db().CreaRS(sql, 0, {qv::Variant(text)});
    if (!rs) return ClientFound::LookupFailed;
    if (!rs->Eof()) {
        id = qv::CLng(qv::Val(rs->Value(QStringLiteral("ID")).toTextOrEmpty()));
        return ClientFound::Yes;
    }
    if (kind == 0) return ClientFound::No;
    // A name typed in the other width of the input method, or with a
    // full-width blank around it, is the customer's all the same: the
    // first in use of that name, else the first retired.
    const QString key = qv::NameKey(text);
    if (key.isEmpty()) return ClientFound::No;
    const auto all = records::Db().CreaRS(QStringLiteral("Select ID, strCustom, blnIsUse From tb_client_Owner Order By ID"), 0, {});
    if (!all) return ClientFound::LookupFailed;
    std::int32_t retired = 0;
    for (; !all->Eof(); all->MoveNext()) {
        if (qv::NameKey(all->Value(1).toTextOrEmpty()) != key) continue;
        const std::int32_t found = qv::CLng(qv::Val(all->Value(0).toTextOrEmpty()));
        if (qv::Val(all->Value(2).toTextOrEmpty()) != 0) {
            id = found;
            return ClientFound::Yes;
        }
        if (retired == 0) retired = found;
    }
    if (retired == 0) return ClientFound::No;
    id = retired;
    return ClientFound::Yes;
}

std::int32_t AddOwner(const QString& name, const QString& phone, const QString& person, std::int32_t custTypeId,
                      const QString& address, const QString& remark) {
    auto& db = records::Db();
    const std::int32_t written = db.ExecCommand(
        QStringLiteral("Insert Into tb_client_Owner(strcustom,strphone,strPerson,sys_custType_ID,strAddress,dtmCrtDate,"
                       "strRemark) Values (?,?,?,?,?,?,?)"),
        vkStore::WwCmdText,
        {qv::Variant(name), qv::Variant(phone), qv::Variant(person), qv::Variant(custTypeId), qv::Variant(address),
         qv::Variant(TodayText()), qv::Variant(remark)});
    return written >= 1 ? db.GetLastIdentity() : 0;
}

void SetCaption(qrep::Report& report, const char* band, const char* label, const QString& text) {
    report.Sections(QString::fromLatin1(band)).Controls(QString::fromLatin1(label)).SetCaption(text);
}

void SayPaperErrors(qrep::Report& report, QObject* context) {
    qv::ui::Connect(&report, &qrep::Report::Error, context,
                     [](int jobType, const qrep::ReportError& error, bool* showError) {
                         if (jobType == qrep::JobPreview)
                             modCommon::ShowMessage(QStringLiteral("[系统参数设置]中报表打印纸机设置不正确。"), 64,
                                                    QString(), error.description());
                         *showError = false;
                     });
}

} // namespace workshop::AcceptHeader
