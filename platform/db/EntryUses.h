#pragma once
// What records name each entry of a dictionary or set-up list, by its ID or
// by a copy of its name or code, kept once: the delete rule of
// the records layer counts these records, and the file's whole-file rules
// look for records naming an entry that is gone through the same rows.
//
// Records name an entry by its ID and keep a copy of its name or code as
// it was when they were written (an order its repair type, a vehicle its
// type, a labour line its fault): the database gives a record written with
// the text alone the ID, a record written with the ID the entry's text as
// it is then, and copies a corrected name onto the records still open, by
// rules made from this table (EntryTriggers.h). A settled order, an
// audited bill, a settlement or a receipt keeps its text as history.

namespace qdb {

// A kind of entry: its table, what it is called after 该 in a refusal, and
// the columns of it that records copy ('|' between them; none where
// records name it by ID alone). A part's number is copied by the lines of
// PartCodeCopies.
//
// Every table here keeps the in-use flag blnIsUse: an entry no longer used
// is retired (0) rather than deleted, and brought back the same way.
struct EntryKind {
    const char* table;
    const char* entry;
    const char* copied;
};

inline constexpr EntryKind EntryKinds[] = {
    {"tb_dict_abort", "故障", "strCode|strAbort"},
    {"tb_dict_item", "工时项目", "strCode|strItem"},
    {"tb_dict_otheCost", "其他费用", "strCode|strOtheCost"},
    {"tb_dict_part", "配件", "strCode"},
    {"tb_dict_worker", "员工", "strCode|strName"},
    {"tb_client_owner", "车主", "strCustom"},
    {"tb_client_auto", "车辆", "strLisence"},
    {"tb_sys_model", "车型", "strModel"},
    {"tb_dict_provide", "供应商", "strProvide"},
    {"tb_sys_make", "车辆品牌", "strMake"},
    {"tb_sys_RepaType", "维修类型", "strType"},
    {"tb_sys_autoType", "车辆类型", "strAutoType"},
    {"tb_sys_Color", "车辆颜色", "strColor"},
    {"tb_sys_ItemType", "工时类型", "strItemType"},
    {"tb_sys_workType", "工种类型", nullptr},
    {"tb_sys_PartType", "配件类型", nullptr},
    {"tb_sys_Depot", "库房", "strDepot"},
    {"tb_sys_custType", "客户类型", "strCustType"},
    {"tb_Sys_SettWay", "货币类型", "strSettType"},
    {"tb_sys_settType", "结算类型", "strSettName"},
    {"tb_Sys_reviType", "回访类型", "strReviType"},
    {"tb_sys_Invoice", "发票类型", "strName"},
    {"tb_sys_user", "用户", "strName"},
};

// One kind of record naming an entry: by its ID in column `id`, beside a
// copy of the entry's column `of` in column `text` where it keeps one. `copies`
// says whether the record keeps copies of the entry's copied columns (one
// matched by text always does). `only` picks the records of the table that
// name such an entry (an SQL condition on the record, named x), `noun` says
// what they are after a count, and `fixed` is a delete refusal of the
// wording its list has always shown. `byText` says whether the database
// gives a record written with the text alone the ID of the entry holding
// it: not where the record's writers always pass the ID (a part's make
// and model, an order's repair type, customer type and receptionist, an
// estimate's repair type, a receipt's supplier). `refusedRetired` says
// whether a new record of the kind naming a retired entry is refused (not
// for a record that only names what its document or its master data does:
// a vehicle, a part on a stock bill's line and the make and model that
// come with it, an estimate's owner and other costs, an order's customer
// type, a part's make and model).
//
// Whichever program writes, a record naming by its ID an entry that does
// not exist is refused; an ID of 0 (or none) names no entry. A text alone
// is matched, its blanks around it trimmed, to the one entry spelt the
// same, byte for byte: none where two entries hold it or only another
// letter case does (the record then names none). A receipt's 发票号 is the
// number the cashier types, and names no invoice type.
struct EntryUse {
    const char* entryTable;
    const char* records;
    const char* id;
    const char* text;
    const char* of;
    bool copies;
    const char* only;
    const char* noun;
    const char* fixed;
    bool byText = true;
    bool refusedRetired = true;
};

inline constexpr EntryUse EntryUses[] = {
    // 故障: an order's faults by code; its labour lines and an estimate's
    // by the description.
    {"tb_dict_abort", "tb_Work_Abort", "lngAbortID", "strCode", "strCode", true, nullptr, "委托书故障", nullptr},
    {"tb_dict_abort", "tb_Work_Item", "lngAbortID", "strAbort", "strAbort", true, nullptr, "委托书工时项目", nullptr},
    {"tb_dict_abort", "tb_value_item", "lngAbortID", "strAbort", "strAbort", true, nullptr, "估价单工时项目", nullptr},

    {"tb_dict_item", "tb_Work_Item", "lngItemId", nullptr, nullptr, true, nullptr, "委托书工时项目", nullptr},
    {"tb_dict_item", "tb_value_item", "lngItemId", nullptr, nullptr, true, nullptr, "估价单工时项目", nullptr},

    {"tb_dict_otheCost", "tb_Work_OtheCost", "lngOtherID", "strOtheCostCode", "strCode", true, nullptr, "委托书其他费用", nullptr},
    {"tb_dict_otheCost", "tb_value_OtheCost", "lngOtherID", "strOtheCostCode", "strCode", true, nullptr, "估价单其他费用",
     nullptr, true, false},

    {"tb_dict_part", "tb_Part_StorStru", "lngPartID", nullptr, nullptr, false, nullptr, "库存记录",
     "该配件已经存在出入库记录，不能删除。"},
    // A part on a stock document not yet audited has no stock row, and the
    // audit would post stock for a part that is gone.
    {"tb_dict_part", "tb_Bill_InList", "lngPartId", nullptr, nullptr, true, nullptr, "出入库单明细",
     "该配件已经存在出入库记录，不能删除。", true, false},
    {"tb_dict_part", "tb_Bill_OutList", "lngPartId", nullptr, nullptr, true, nullptr, "出入库单明细",
     "该配件已经存在出入库记录，不能删除。", true, false},
    {"tb_dict_part", "tb_Bill_MoveList", "lngPartId", nullptr, nullptr, true, nullptr, "出入库单明细",
     "该配件已经存在出入库记录，不能删除。", true, false},
    {"tb_dict_part", "tb_work_part", "dict_part_ID", nullptr, nullptr, true, nullptr, "委托书配件", nullptr},
    {"tb_dict_part", "tb_value_part", "lngPartID", "strPartCode", "strCode", true, nullptr, "估价单配件", nullptr},

    // 员工: dispatched hours, and a labour line's chief mechanic by name.
    {"tb_dict_worker", "tb_work_worker", "dict_worker_ID", nullptr, nullptr, true, nullptr, "派工记录", nullptr},
    {"tb_dict_worker", "tb_Work_Item", "lngMasterID", "strMaster", "strName", true, nullptr, "委托书工时项目", nullptr},

    {"tb_client_owner", "tb_client_auto", "client_owner_ID", nullptr, nullptr, false, nullptr, "车辆信息",
     "该车主信息已经存在关联车辆信息，不能删除。"},
    {"tb_client_owner", "tb_Work_Main", "client_owner_ID", nullptr, nullptr, true, nullptr, "维修委托书", nullptr},
    {"tb_client_owner", "tb_Bill_Out", "lngBuddId", nullptr, nullptr, true, "x.intTranType = 2", "配件销售单", nullptr},
    // An estimate names its owner by ID beside the name typed on it.
    {"tb_client_owner", "tb_value_main", "lngOwnerID", "strCustom", "strCustom", true, nullptr, "估价单", nullptr, true, false},

    {"tb_client_auto", "tb_value_main", "lngAutoID", "strLicense", "strLisence", true, nullptr, "估价单",
     "该车辆信息已经存在关联估价信息，不能删除。", true, false},
    {"tb_client_auto", "tb_Work_Main", "client_auto_ID", nullptr, nullptr, true, nullptr, "维修委托书",
     "该车辆信息已经存在关联业务信息，不能删除。", true, false},
    {"tb_client_auto", "tb_Work_Notice", "lngAutoID", nullptr, nullptr, true, nullptr, "回厂提醒", nullptr, true, false},

    {"tb_sys_model", "tb_dict_part", "sys_model_ID", "strModel", "strModel", true, nullptr, "配件信息", nullptr, false, false},
    {"tb_sys_model", "tb_client_auto", "lngModelID", "strModel", "strModel", true, nullptr, "车辆信息", nullptr},
    {"tb_sys_model", "tb_Work_Main", "lngModelID", "strModel", "strModel", true, nullptr, "维修委托书", nullptr},
    {"tb_sys_model", "tb_value_main", "lngModelID", "strModel", "strModel", true, nullptr, "估价单", nullptr},
    {"tb_sys_model", "tb_value_part", "lngModelID", "strModel", "strModel", true, nullptr, "估价单配件", nullptr, true, false},
    {"tb_sys_model", "tb_Bill_InList", "lngModelID", "strModel", "strModel", true, nullptr, "出入库单明细", nullptr, true, false},
    {"tb_sys_model", "tb_Bill_OutList", "lngModelID", "strModel", "strModel", true, nullptr, "出入库单明细", nullptr, true, false},
    {"tb_sys_model", "tb_Bill_MoveList", "lngModelID", "strModel", "strModel", true, nullptr, "出入库单明细", nullptr, true, false},

    // 供应商: receipts and their red reversals, by ID beside the supplier's
    // name under a column of the bill's own.
    {"tb_dict_provide", "tb_Bill_In", "lngBuddId", "strBuddName", "strProvide", true, "x.intTranType = 1", "配件入库单", nullptr, false},
    {"tb_dict_provide", "tb_Bill_In", "lngBuddId", "strBuddName", "strProvide", true, "x.intTranType = 8", "入库冲红单", nullptr, false},

    {"tb_sys_make", "tb_sys_model", "sys_make_ID", nullptr, nullptr, false, nullptr, "车型信息", nullptr},
    {"tb_sys_make", "tb_dict_part", "sys_Make_ID", "strMake", "strMake", true, nullptr, "配件信息", nullptr, false, false},
    {"tb_sys_make", "tb_client_auto", "lngMakeID", "strMake", "strMake", true, nullptr, "车辆信息", nullptr},
    {"tb_sys_make", "tb_Work_Main", "lngMakeID", "strMake", "strMake", true, nullptr, "维修委托书", nullptr},
    {"tb_sys_make", "tb_value_main", "lngMakeID", "strMake", "strMake", true, nullptr, "估价单", nullptr},
    {"tb_sys_make", "tb_value_part", "lngMakeID", "strMake", "strMake", true, nullptr, "估价单配件", nullptr, true, false},
    {"tb_sys_make", "tb_Bill_InList", "lngMakeID", "strMake", "strMake", true, nullptr, "出入库单明细", nullptr, true, false},
    {"tb_sys_make", "tb_Bill_OutList", "lngMakeID", "strMake", "strMake", true, nullptr, "出入库单明细", nullptr, true, false},
    {"tb_sys_make", "tb_Bill_MoveList", "lngMakeID", "strMake", "strMake", true, nullptr, "出入库单明细", nullptr, true, false},

    {"tb_sys_RepaType", "tb_Work_Main", "sys_RepaType_ID", "strRepaType", "strType", true, nullptr, "维修委托书", nullptr, false},
    {"tb_sys_RepaType", "tb_value_main", "lngRepaId", "strRepaType", "strType", true, nullptr, "估价单", nullptr, false},

    {"tb_sys_autoType", "tb_client_auto", "lngAutoTypeID", "strAutoType", "strAutoType", true, nullptr, "车辆信息", nullptr},

    {"tb_sys_Color", "tb_client_auto", "lngColorID", "strColor", "strColor", true, nullptr, "车辆信息", nullptr},
    {"tb_sys_Color", "tb_Work_Main", "lngColorID", "strColor", "strColor", true, nullptr, "维修委托书", nullptr},
    {"tb_sys_Color", "tb_value_main", "lngColorID", "strColor", "strColor", true, nullptr, "估价单", nullptr},

    {"tb_sys_ItemType", "tb_dict_item", "sys_itemType_ID", nullptr, nullptr, false, nullptr, "工时项目", nullptr},
    {"tb_sys_ItemType", "tb_Work_Item", "lngItemTypeID", "strItemType", "strItemType", true, nullptr, "委托书工时项目", nullptr},
    {"tb_sys_ItemType", "tb_value_item", "lngItemTypeID", "strItemType", "strItemType", true, nullptr, "估价单工时项目", nullptr},

    {"tb_sys_workType", "tb_dict_worker", "sys_workType_ID", nullptr, nullptr, false, nullptr, "员工信息", nullptr},

    {"tb_sys_PartType", "tb_dict_part", "sys_partType_ID", nullptr, nullptr, false, nullptr, "配件信息", nullptr},

    // A depot's stock rows go with it (at nothing on hand); the documents
    // that name it stay and must keep naming a depot.
    // A stock bill names its depot (a transfer its receiving one too) by ID
    // beside the depot's name, which an open bill follows.
    {"tb_sys_Depot", "tb_Bill_In", "lngDepotId", "strSelfName", "strDepot", true, nullptr, "出入库单据", nullptr, false},
    {"tb_sys_Depot", "tb_Bill_Out", "lngDepotId", "strSelfName", "strDepot", true, nullptr, "出入库单据", nullptr, false},
    {"tb_sys_Depot", "tb_Bill_Move", "lngDepotId", "strSelfName", "strDepot", true, nullptr, "出入库单据", nullptr, false},
    {"tb_sys_Depot", "tb_Bill_Move", "lngBuddId", "strBuddName", "strDepot", true, nullptr, "出入库单据", nullptr, false},

    {"tb_sys_custType", "tb_client_owner", "sys_custType_ID", nullptr, nullptr, false, nullptr, "车主信息", nullptr},
    {"tb_sys_custType", "tb_Work_Main", "lngClieTypeId", "strClieType", "strCustType", true, nullptr, "维修委托书",
     nullptr, false, false},
    {"tb_sys_custType", "tb_value_main", "lngCustTypeID", "strCustType", "strCustType", true, nullptr, "估价单", nullptr},

    {"tb_Sys_SettWay", "tb_financy_pay", "lngPayWayID", "strPayWay", "strSettType", true, nullptr, "收款记录", nullptr},

    {"tb_sys_settType", "tb_Financy_Sett", "lngSettTypeID", "strSettType", "strSettName", true, nullptr, "结算单", nullptr},
    {"tb_sys_settType", "tb_value_main", "lngSettTypeID", "strSettType", "strSettName", true, nullptr, "估价单", nullptr},

    {"tb_Sys_reviType", "tb_client_revisit", "lngVisitTypeID", "strVisitType", "strReviType", true, nullptr, "回访记录", nullptr},

    {"tb_sys_Invoice", "tb_Bill_In", "lngInvoId", nullptr, nullptr, true, nullptr, "出入库单据", nullptr},
    {"tb_sys_Invoice", "tb_Bill_Out", "lngInvoId", nullptr, nullptr, true, nullptr, "出入库单据", nullptr},

    // 用户: the receptionist of an order, who made an estimate, a
    // settlement, a receipt or a stock document.
    {"tb_sys_user", "tb_Work_Main", "sys_user_ID", "strAccepter", "strName", true, nullptr, "维修委托书", nullptr, false},
    {"tb_sys_user", "tb_value_main", "lngUserID", "strUser", "strName", true, nullptr, "估价单", nullptr},
    {"tb_sys_user", "tb_Financy_Sett", "lngUserID", "strUser", "strName", true, nullptr, "结算单", nullptr},
    {"tb_sys_user", "tb_financy_pay", "lngUserID", "strUser", "strName", true, nullptr, "收款记录", nullptr},
    {"tb_sys_user", "tb_Bill_In", "lngUserID", "strValue1", "strName", true, nullptr, "出入库单据", nullptr},
    {"tb_sys_user", "tb_Bill_Out", "lngUserID", "strValue1", "strName", true, nullptr, "出入库单据", nullptr},
    {"tb_sys_user", "tb_Bill_Move", "lngUserID", "strValue1", "strName", true, nullptr, "出入库单据", nullptr},
};

// The columns beside its text that a record keeping copies takes from the
// entry it names by `id` (a labour line the labour item's code and name,
// a dispatch row the worker's code and name, an order its vehicle's plate
// and VIN): they follow a correction while the record is open, as its
// text does. A part's number on lines is PartCodeCopies (Schema.h).
struct EntryCopy {
    const char* records;
    const char* id;
    const char* column;
    const char* of;
};

inline constexpr EntryCopy EntryCopies[] = {
    {"tb_Work_Item", "lngItemId", "strCode", "strCode"},
    {"tb_Work_Item", "lngItemId", "strItem", "strItem"},
    {"tb_value_item", "lngItemId", "strItemCode", "strCode"},
    {"tb_value_item", "lngItemId", "strItem", "strItem"},
    {"tb_Work_OtheCost", "lngOtherID", "strOtheCost", "strOtheCost"},
    {"tb_value_OtheCost", "lngOtherID", "strOtheCost", "strOtheCost"},
    {"tb_work_worker", "dict_worker_ID", "strWkrCode", "strCode"},
    {"tb_work_worker", "dict_worker_ID", "strWkrName", "strName"},
    {"tb_Work_Main", "client_owner_ID", "strCustom", "strCustom"},
    {"tb_Bill_Out", "lngBuddId", "strBuddName", "strCustom"},
    {"tb_value_main", "lngAutoID", "strVin", "strVin"},
    {"tb_Work_Main", "client_auto_ID", "strLicense", "strLisence"},
    {"tb_Work_Main", "client_auto_ID", "strVin", "strVin"},
    {"tb_Work_Notice", "lngAutoID", "strLicense", "strLisence"},
};

} // namespace qdb
