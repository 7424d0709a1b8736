/*
 * Describes the vehicle-model pick list once, as a static PickMember that both the constructor and
 * GetModelID use, and registers the window. GetModelID calls Run with a factory that builds a
 * fresh frmQryModel. It copies the answer's text and id into the caller's variables, and the make
 * only where pointers were given, then returns the answer's result.
 */
#include "masterdata/frmQryModel.h"

#include "common/WindowRegistry.h"
#include "records/EntryInUse.h"

namespace {
// Column numbers count from 1 over the view's fields: 2 is the model name, 3 the make, and 4 and 5
// are the hidden ids.
const PickMember& Model() {
    // The view gives code, model, make, model id, make id.
    static const PickMember member{
        .name = QStringLiteral("frmQryModel"),
        .title = QStringLiteral("车型查询"),
        .select = QStringLiteral("Select * from View_Model"),
        // A retired entry is no longer offered.
        .fixedCondition =
            QStringLiteral("Exists (Select 1 From tb_sys_model r Where r.ID = View_Model.ID And ") +
            records::InUseOnly(QStringLiteral("r")) + QLatin1Char(')'),
        .searchColumns = {QStringLiteral("strcode"), QStringLiteral("strModel")},
        .idColumn = 4,
        .textColumn = 2,
        .makeNameColumn = 3,
        .makeIdColumn = 5,
        .okGuard = PickGuard::None,
        .dblClickGuard = PickGuard::None,
        .gridFirst = true,
        .columns = {{QStringLiteral("车型代码"), 11.00}, {QStringLiteral("车型名称"), 21.87}, {QStringLiteral("车系名称"), 24.12},
                    {QString()}, {QString()}},
        .hiddenColumns = {4, 5},
    };
    return member;
}
} // namespace

frmQryModel::frmQryModel(QWidget* parent) : frmQryBase(Model(), parent) {}

bool frmQryModel::GetModelID(QString& sModelName, std::int32_t& nModelID, QString* sMakeName, std::int32_t* nMakeId) {
    const masterdata::PickAnswer answer =
        Run({.member = Model().name, .makeIdWanted = nMakeId != nullptr}, [] { return std::make_unique<frmQryModel>(); });
    sModelName = answer.text;
    nModelID = answer.id;
    if (sMakeName) *sMakeName = answer.makeName;
    if (nMakeId) *nMakeId = answer.makeId;
    return answer.result;
}

QORVANE_REGISTER_WINDOW(frmQryModel);
