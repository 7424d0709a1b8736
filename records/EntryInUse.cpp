#include "records/EntryInUse.h"

#include "platform/value/ValueRules.h"
#include "records/RecordSupport.h"

#include <QStringList>
#include <vector>

namespace records {

namespace {

// One kind of record that names an entry. Every ? of the count takes the
// entry's id; a record naming the entry by its text is matched against the
// text the entry holds (an entry without a text is named by nobody so).
struct Use {
    const char* table;   // the entry's table
    const char* entry;   // what the entry is, after 该
    const char* count;   // Select Count(*) of the records naming it
    const char* noun;    // what those records are, after the count
    const char* fixed;   // a refusal of its own wording, or nullptr
};

#define BY_TEXT(column, entryTable, entryText)                                                                     \
    column " = (Select " entryText " From " entryTable " Where ID=? And " entryText "<>'')"

const Use Uses[] = {
    // The dictionaries (the lists of 配件信息维护, 企业员工维护 …).
    {"tb_Dict_Abort", "故障", "Select Count(*) From tb_Work_Abort Where " BY_TEXT("strCode", "tb_Dict_Abort", "strCode"),
     "委托书故障", nullptr},
    {"tb_Dict_Item", "工时项目", "Select Count(*) From tb_Work_Item Where lngItemId=?", "委托书工时项目", nullptr},
    {"tb_Dict_Item", "工时项目", "Select Count(*) From tb_value_item Where lngItemId=?", "估价单工时项目", nullptr},
    {"tb_Dict_OtheCost", "其他费用", "Select Count(*) From tb_Work_OtheCost Where lngOtherID=?", "委托书其他费用",
     nullptr},
    {"tb_Dict_Part", "配件", "Select Count(*) From tb_part_StorStru Where lngPartID=?", nullptr,
     "该配件已经存在出入库记录，不能删除。"},
    // A part on a stock document not yet audited has no stock row, and the
    // audit would post stock for a part that is gone.
    {"tb_Dict_Part", "配件", "Select Count(*) From tb_Bill_InList Where lngPartId=?", nullptr,
     "该配件已经存在出入库记录，不能删除。"},
    {"tb_Dict_Part", "配件", "Select Count(*) From tb_Bill_OutList Where lngPartId=?", nullptr,
     "该配件已经存在出入库记录，不能删除。"},
    {"tb_Dict_Part", "配件", "Select Count(*) From tb_Bill_MoveList Where lngPartId=?", nullptr,
     "该配件已经存在出入库记录，不能删除。"},
    {"tb_Dict_Part", "配件", "Select Count(*) From tb_work_part Where dict_part_ID=?", "委托书配件", nullptr},
    {"tb_Dict_Worker", "员工", "Select Count(*) From tb_work_worker Where dict_worker_ID=?", "派工记录", nullptr},
    {"tb_Client_Owner", "车主", "Select Count(*) From tb_client_auto Where client_owner_ID=?", nullptr,
     "该车主信息已经存在关联车辆信息，不能删除。"},
    {"tb_Client_Owner", "车主", "Select Count(*) From tb_Work_Main Where client_owner_ID=?", "维修委托书", nullptr},
    {"tb_Client_Owner", "车主", "Select Count(*) From tb_Bill_Out Where intTranType=2 And lngBuddId=?", "配件销售单",
     nullptr},
    {"tb_Client_Auto", "车辆",
     "Select Count(*) From tb_value_main inner join tb_client_auto on tb_value_main.strLicense=tb_client_auto.strLisence "
     "where tb_client_auto.ID=?",
     nullptr, "该车辆信息已经存在关联估价信息，不能删除。"},
    {"tb_Client_Auto", "车辆", "Select Count(*) From tb_Work_Main Where client_auto_ID=?", nullptr,
     "该车辆信息已经存在关联业务信息，不能删除。"},
    {"tb_Client_Auto", "车辆", "Select Count(*) From tb_Work_Notice Where lngAutoID=?", "回厂提醒", nullptr},
    {"tb_sys_model", "车型", "Select Count(*) From tb_dict_part Where sys_model_ID=?", "配件信息", nullptr},
    {"tb_sys_model", "车型", "Select Count(*) From tb_client_auto Where " BY_TEXT("strModel", "tb_sys_model", "strModel"),
     "车辆信息", nullptr},
    {"tb_sys_model", "车型", "Select Count(*) From tb_Work_Main Where " BY_TEXT("strModel", "tb_sys_model", "strModel"),
     "维修委托书", nullptr},
    {"tb_dict_provide", "供应商", "Select Count(*) From tb_Bill_In Where intTranType=1 And lngBuddId=?", "配件入库单",
     nullptr},

    // The set-up lists (系统常用设置).
    {"tb_sys_make", "车辆品牌", "Select Count(*) From tb_sys_model Where sys_make_ID=?", "车型信息", nullptr},
    {"tb_sys_make", "车辆品牌",
     "Select Count(*) From tb_dict_part Where sys_Make_ID=? Or " BY_TEXT("strMake", "tb_sys_make", "strMake"),
     "配件信息", nullptr},
    {"tb_sys_make", "车辆品牌", "Select Count(*) From tb_client_auto Where " BY_TEXT("strMake", "tb_sys_make", "strMake"),
     "车辆信息", nullptr},
    {"tb_sys_make", "车辆品牌", "Select Count(*) From tb_Work_Main Where " BY_TEXT("strMake", "tb_sys_make", "strMake"),
     "维修委托书", nullptr},
    {"tb_sys_make", "车辆品牌", "Select Count(*) From tb_value_main Where " BY_TEXT("strMake", "tb_sys_make", "strMake"),
     "估价单", nullptr},
    {"tb_sys_RepaType", "维修类型",
     "Select Count(*) From tb_Work_Main Where sys_RepaType_ID=? Or "
     BY_TEXT("strRepaType", "tb_sys_RepaType", "strType"),
     "维修委托书", nullptr},
    {"tb_sys_RepaType", "维修类型",
     "Select Count(*) From tb_value_main Where lngRepaId=? Or " BY_TEXT("strRepaType", "tb_sys_RepaType", "strType"),
     "估价单", nullptr},
    {"tb_sys_autoType", "车辆类型",
     "Select Count(*) From tb_client_auto Where " BY_TEXT("strAutoType", "tb_sys_autoType", "strAutoType"), "车辆信息",
     nullptr},
    {"tb_sys_Color", "车辆颜色", "Select Count(*) From tb_client_auto Where " BY_TEXT("strColor", "tb_sys_Color", "strColor"),
     "车辆信息", nullptr},
    {"tb_sys_Color", "车辆颜色", "Select Count(*) From tb_Work_Main Where " BY_TEXT("strColor", "tb_sys_Color", "strColor"),
     "维修委托书", nullptr},
    {"tb_sys_Color", "车辆颜色", "Select Count(*) From tb_value_main Where " BY_TEXT("strColor", "tb_sys_Color", "strColor"),
     "估价单", nullptr},
    {"tb_sys_ItemType", "工时类型", "Select Count(*) From tb_dict_item Where sys_itemType_ID=?", "工时项目", nullptr},
    {"tb_sys_ItemType", "工时类型",
     "Select Count(*) From tb_Work_Item Where " BY_TEXT("strItemType", "tb_sys_ItemType", "strItemType"),
     "委托书工时项目", nullptr},
    {"tb_sys_ItemType", "工时类型",
     "Select Count(*) From tb_value_item Where " BY_TEXT("strItemType", "tb_sys_ItemType", "strItemType"),
     "估价单工时项目", nullptr},
    {"tb_sys_workType", "工种类型", "Select Count(*) From tb_dict_worker Where sys_workType_ID=?", "员工信息", nullptr},
    {"tb_sys_PartType", "配件类型", "Select Count(*) From tb_dict_part Where sys_partType_ID=?", "配件信息", nullptr},
    // A depot's stock rows go with it (at nothing on hand); the documents
    // that name it stay and must keep naming a depot.
    {"tb_sys_Depot", "库房",
     "Select (Select Count(*) From tb_Bill_In Where lngDepotId=?) + (Select Count(*) From tb_Bill_Out Where lngDepotId=?)"
     " + (Select Count(*) From tb_Bill_Move Where lngDepotId=? Or lngBuddId=?)",
     "出入库单据", nullptr},
    {"tb_sys_custType", "客户类型", "Select Count(*) From tb_client_owner Where sys_custType_ID=?", "车主信息", nullptr},
    {"tb_sys_custType", "客户类型",
     "Select Count(*) From tb_Work_Main Where lngClieTypeId=? Or " BY_TEXT("strClieType", "tb_sys_custType", "strCustType"),
     "维修委托书", nullptr},
    {"tb_sys_custType", "客户类型",
     "Select Count(*) From tb_value_main Where " BY_TEXT("strCustType", "tb_sys_custType", "strCustType"), "估价单",
     nullptr},
    {"tb_Sys_SettWay", "货币类型",
     "Select Count(*) From tb_financy_pay Where " BY_TEXT("strPayWay", "tb_Sys_SettWay", "strSettType"), "收款记录",
     nullptr},
    {"tb_sys_settType", "结算类型",
     "Select Count(*) From tb_Financy_Sett Where " BY_TEXT("strSettType", "tb_sys_settType", "strSettName"), "结算单",
     nullptr},
    {"tb_sys_settType", "结算类型",
     "Select Count(*) From tb_value_main Where " BY_TEXT("strSettType", "tb_sys_settType", "strSettName"), "估价单",
     nullptr},
    {"tb_Sys_reviType", "回访类型",
     "Select Count(*) From tb_client_revisit Where " BY_TEXT("strVisitType", "tb_Sys_reviType", "strReviType"),
     "回访记录", nullptr},
    {"tb_sys_Invoice", "发票类型",
     "Select Count(*) From tb_financy_pay Where " BY_TEXT("strInvoice", "tb_sys_Invoice", "strName"), "收款记录",
     nullptr},
    {"tb_sys_Invoice", "发票类型",
     "Select (Select Count(*) From tb_Bill_In Where lngInvoId=?) + (Select Count(*) From tb_Bill_Out Where lngInvoId=?)",
     "出入库单据", nullptr},
};

#undef BY_TEXT

} // namespace

QString EntryInUse(const QString& table, std::int32_t id) {
    QString entry;
    QStringList nouns;
    std::vector<qint64> counts;
    for (const Use& use : Uses) {
        if (table.compare(QLatin1String(use.table), Qt::CaseInsensitive) != 0) continue;
        const QString sql = QString::fromUtf8(use.count);
        const vkStore::Params params(static_cast<std::size_t>(sql.count(QLatin1Char('?'))), qv::Variant(id));
        const auto rs = Db().CreaRS(sql, vkStore::WwForwardReadOnly, params);
        if (!rs) RaiseObjectNotSet();
        const qint64 count = rs->Eof() ? 0 : static_cast<qint64>(qv::Val(rs->Value(0).toTextOrEmpty()));
        if (count <= 0) continue;
        if (use.fixed) return QString::fromUtf8(use.fixed);
        entry = QString::fromUtf8(use.entry);
        const QString noun = QString::fromUtf8(use.noun);
        const auto at = nouns.indexOf(noun);
        if (at >= 0) {
            counts[static_cast<std::size_t>(at)] += count;
        } else {
            nouns << noun;
            counts.push_back(count);
        }
    }
    if (nouns.isEmpty()) return {};
    QStringList parts;
    for (qsizetype i = 0; i < nouns.size(); ++i)
        parts << QString::number(counts[static_cast<std::size_t>(i)]) + QStringLiteral("条") + nouns[i];
    return QStringLiteral("该") + entry + QStringLiteral("已被") + parts.join(QStringLiteral("、")) +
           QStringLiteral("使用，不能删除。");
}

bool DeleteEntry(const QString& table, std::int32_t id, const std::function<bool()>& alongside) {
    auto& db = Db();
    QString refusal;
    try {
        db.StartTrans();
        refusal = EntryInUse(table, id);
        bool deleted = false;
        if (refusal.isEmpty()) {
            deleted = db.ExecCommand(QStringLiteral("delete from ") + table + QStringLiteral(" where ID=?"),
                                     vkStore::WwCmdText, {qv::Variant(id)})
                   != -1;
            if (deleted && alongside) deleted = alongside();
        }
        if (deleted) return CommitTrans();
        db.CancelTrans();
    } catch (const std::exception&) {
        try {
            db.CancelTrans();
        } catch (const std::exception&) {
        }
        return false;
    }
    if (!refusal.isEmpty()) ShowMessage(refusal, 64, QStringLiteral("提示"));
    return false;
}

} // namespace records
