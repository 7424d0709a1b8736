/*
 * Holds, as compile-time arrays of C-string pairs, what a new database and the program's
 * statements must agree on: NamedColumns ties each table or view to the column names the program
 * uses, FixedFieldOrders pins the exact field order of views read whole, Statements lists sample
 * texts under short labels, and NotProvided lists texts naming objects the database is not given.
 * Column and field lists are single comma-separated strings without spaces, so splitting on commas
 * yields the names. The two PrintTo overloads let Google Test show a table name or label instead
 * of raw bytes when these structs are test parameters.
 */
#pragma once
// The contract between the database a new installation gets and the code
// that reads it: the tables and views with the columns the program names,
// and every statement text the program sends to them (with sample values
// where the program inlines ids, codes and dates).

#include <ostream>

namespace schema_cases {

// A table or view and the columns the program reads or writes in it. For
// record classes the list is the save list, in its order; `saved` marks the
// lists that a record class inserts and updates.
struct Columns {
    // Spelled as the program spells it, so case varies between entries, as with tb_Sys_SettWay
    // beside tb_sys_settType. The statements spell the same objects differently again (tb_sys_Main
    // here, tb_sys_main in a statement, TB_bill_in for tb_Bill_In, blnIsuse against blnIsUse), so
    // any comparison of names between these arrays, or against the database, has to ignore case.
    const char* table;
    // A literal split over several lines relies on adjacent string literals joining, so every line
    // but the last must end with a comma inside the quotes, or two names fuse into one. The list
    // is not the whole column set: tb_dict_part's list has neither blnIsUse nor ID, yet its
    // by-code and by-id statements filter on them, so those columns are covered only through the
    // statements.
    const char* columns;
    // Every view entry is false. The three bill header tables share one saved list and the three
    // bill line tables share one unsaved list, so editing either macro changes three entries at
    // once.
    bool saved;
};

// Grouped by program area under the comment headers. BILL_HEADER and BILL_LINE are defined only
// inside this initializer and undefined right after it, so files including this header never see
// them. Worked example: BILL_LINE names 16 columns, lngBillId first and strShelf last, and the
// new-line statement for receipt lines inserts exactly those 16 in the same order with 16 values;
// BILL_HEADER names 29. Being inline constexpr, the array can be included in several translation
// units and still has one definition.
inline constexpr Columns NamedColumns[] = {
    // system
    {"tb_sys_Main", "intPrintRows,bIsHavRight,blnHasInited,blnIsAutoLogi,blnIsNotice,blnIsUse,blnNewPrice,"
                    "dblTaxRati,intIsLeft,intModeQuer,intSysVersion,lngBillIndex,lngReportIndex,strAddress,"
                    "strAutoCode,strAutoPswd,strBank,strBoss,strClieName,strCountNum,strEmail,strFax,"
                    "strLinkMan,strPhone,strPost,strPwsOfInit,strShorName,strTaxNum,intItemPayType", true},
    {"tb_sys_user", "dtmLastLogiDate,strCode,strName,strPassword,strRemark", true},
    {"tb_sys_userright", "intSerial,lngUserId,strModuKey,strModuName,strDesc,blnEnabled", true},
    {"tb_sys_dict", "strColTitle,strColWidth,strDictTitle,strSQL,strTableName", true},
    {"tb_sys_config", "strCanNull,strCheck,strColTitle,strColWidth,strField,strTableName,strTitle", true},
    {"tb_sys_Tran", "strCode,strName,intTheType,intDirection,blnIsRed,blnIsAboutTax,strHeader,strSelf,strBudd,"
                    "strLabel1,strLabel2,strLabel3,strLabel4,strLabel5,blnIsPrtLabel1,blnIsPrtLabel2,"
                    "blnIsPrtLabel3,blnIsPrtLabel4,blnIsPrtLabel5,strDefaValue1,strDefaValue2,strDefaValue3,"
                    "strDefaValue4,strDefaValue5,strSqlFromDetail,strSqlWherDetail,strSqlWherDetail2,"
                    "strSqlOtheDetail,intColsFrozDetail,intRowHeightList,strPricFielName,strPrimTable,"
                    "strSubTable,strCalcSign,strRemark", true},
    {"tb_sys_TranFace", "Id,lngTranId,intSerial,strCaption,strKeyWord,dblColWidth,intDataType,intThePrecision,"
                        "intAlignment,intColColor,blnIsMust,blnIsLock,blnIsHide,blnIsCipher,lngMaxLength,"
                        "intIMEMode,blnIsUpdate,blnIsFix,strFixValue,blnIsWithId,blnMustSelect,intMaxValue,"
                        "intMinValue,strTip,blnIsMultLine,intTheType,lngRowHeight,strRemark", false},
    {"tb_sys_State", "intValue,strState", false},
    {"tb_sys_BillStage", "ID,strName", false},
    // code lists
    {"tb_sys_make", "strCode,strMake,strRemark", true},
    {"tb_sys_model", "dtmCrtDate,dtmModDate,lngCrtID,lngModID,strCode,strModel,strRemark,sys_make_ID", true},
    {"tb_sys_RepaType", "ID,strCode,strType", false},
    {"tb_sys_autoType", "ID,strAutoType", false},
    {"tb_sys_Color", "ID,strColor", false},
    {"tb_sys_ItemType", "ID,strItemType", false},
    {"tb_sys_workType", "ID,strWorkType", false},
    {"tb_sys_PartType", "ID,strPartType", false},
    {"tb_sys_Depot", "dblRepaRate,dblSaleRate,intCurrMont,intCurrYear,lngDefaMax,lngDefaMin,strCode,strDepot,"
                     "strIsDefault,strMaster,strPlace,strRemark", true},
    {"tb_sys_custType", "dblRepaDisc,dblSaleDisc,dblTimeDisc,strCustType,strRemark", true},
    {"tb_Sys_SettWay", "ID,strSettType,strIsDefault", false},
    {"tb_sys_settType", "dblPartRate,dblSuppRate,dblTaxRate,dblTimePric,dblTimeRate,strIsDefault,strSettName,"
                        "strIsHavTax", true},
    {"tb_Sys_reviType", "ID,strReviType", false},
    {"tb_sys_Invoice", "dblTaxRate,strCode,strName,strRemark", true},
    {"tb_Sys_sex", "ID,strSex", false},
    // master data
    {"tb_dict_part", "blnUnitNi,curPrice,curRefeInPric,curRefeRepaPric,curRefeSalePric,curValuPric,dblRefeDisc,"
                     "dtmCrtDate,dtmModDate,lngCrtID,lngModID,strAbbr,strCode,strMake,strModel,strName,"
                     "strProducer,strRemark,strUnit,sys_Make_ID,sys_model_ID,sys_partType_ID", true},
    {"tb_dict_abort", "dtmCrtDate,dtmModDate,intUsedTime,lngCrtID,lngModID,strAbort,strCode,strRemark", true},
    {"tb_dict_otheCost", "curPrice,dtmCrtDate,dtmModDate,lngCrtID,lngModID,strCode,strOtheCost,strRemark", true},
    {"tb_dict_item", "dblAddTime,dblAssignTime,dblBaseTime,dtmCrtDate,dtmModDate,lngCrtID,lngModID,strCode,"
                     "strItem,strRemark,sys_itemType_ID,curPrice", true},
    {"tb_dict_worker", "dtmCrtDate,dtmModDate,intAge,lngCrtID,lngModID,strCode,strName,strRemark,sys_sex_ID,"
                       "sys_workType_ID", true},
    {"tb_dict_provide", "dtmCrtDate,dtmModDate,lngCrtID,lngModID,strAddress,strCode,strLinkMan,strPhone,"
                        "strProvide,strRemark", true},
    {"tb_client_owner", "dtmCrtDate,dtmModDate,lngCrtID,lngModID,strAddress,strCode,strCustom,strFax,strMobile,"
                        "strPerson,strPhone,strRemark,sys_custType_ID", true},
    {"tb_client_auto", "client_owner_ID,dtmCrtDate,dtmModDate,lngCrtID,lngModID,strAutoType,strColor,strEngine,"
                       "strLisence,strMake,strModel,strModeYear,strPerson,strPhone,strBussNo,strRemark,strVin,"
                       "lngMileage", true},
    {"tb_client_revisit", "dtmVisitTime,lngClientID,strContent,strPhone,strRemark,strVisitor,strVisitType", true},
    // repair orders and estimates
    {"tb_Work_Main", "client_auto_ID,client_owner_ID,dtmAccept,dtmFinish,lngMileage,strAddress,strColor,strCustom,"
                     "strEngine,strRepaType,strLicense,strMake,strModel,strModeYear,strPhone,strRemark,"
                     "strAccepter,strVin,strWorkNumb,sys_RepaType_ID,sys_user_ID,curvalue,intStatus,strLinkMan,"
                     "strClieType,lngClieTypeId,strbussno", true},
    {"tb_Work_Abort", "intSerial,strAbort,strCode,strMaster,strReason,strRemark,work_main_ID", true},
    {"tb_Work_Item", "lngItemId,intSerial,dblAddTime,dblAssiTime,dblBaseTime,strAbort,strMaster,strCode,strItem,"
                     "work_main_ID,strItemType,dtmFinsTime,curPrice", true},
    {"tb_Work_OtheCost", "curSum,intSerial,lngOtherID,lngWorkMainID,strOtheCost,strOtheCostCode", true},
    {"tb_work_worker", "lngSerial,blnIsFini,dict_worker_ID,dtmAssign,dtmFinish,strWkrCode,strWkrName,work_item_ID,"
                       "dblGetTime,lngWorkMainId", true},
    {"tb_work_part", "curSum,dblAmount,dict_part_ID,lngWorkMainID,strCode,strPartName", true},
    {"tb_Work_Notice", "dtmDate,lngAutoID,strAddress,strContent,strLicense,strLinkMan,strLinkPhone,strOwner,"
                       "strRemark", true},
    {"tb_value_main", "curOtheFee,curPartFee,curPartManaFee,curSumFee,curSuppFee,curTaxFee,curTimeFee,"
                      "curTimeManaFee,dtmValueDate,lngMileage,lngRepaId,strAddress,strColor,strCustom,strCustType,"
                      "strEngine,strLicense,strMake,strModel,strModeYear,strPhone,strRemark,strRepaType,"
                      "strSettType,strUser,strValuNumb,strVin,strLinkMan,strBussNo", true},
    {"tb_value_item", "lngValuId,lngSerial,lngItemId,strAbort,strItemCode,strItem,strItemType,dblBaseTime,"
                      "dblAddTime,curTimePrice,curSumFee", false},
    {"tb_value_part", "lngValuID,lngSerial,strPartCode,strPartName,strMake,strModel,strProducer,curValuPric,"
                      "dblAmount,strUnit,cursum", false},
    {"tb_value_OtheCost", "lngValuId,lngSerial,strOtheCostCode,strOtheCost,curOtheCostSum", false},
    // settlements and payments
    {"tb_Financy_Sett", "curOtheFee,curPartDisc,curPartFee,curPartMana,curSuppFee,curTaxFee,curTimeDisc,curTimeFee,"
                        "curTimeMana,dblPayed,dblSettSum,dblTimePric,dblWillPay,dtmSettTime,strCustom,strSettNumb,"
                        "strSettType,strUser,work_Main_ID,intItemPayType", true},
    {"tb_financy_pay", "curPaySum,dtmPayTime,lngSettID,strInvoice,strPayNumb,strPayWay,strUser,strCustom", true},
    // stock
    {"tb_Part_StorStru", "lngPartID,lngDepoID,dblQuanLeft,strShelf,curPricIn,curPricCost,curPricOut,curPricSale,"
                         "curPricLastOut,curPricLastSale,lngMaxStor,lngMinStor,blnIsUse,strUnit", false},
    {"tb_Part_IOS", "lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,dblQuanIn,curAmouIn,dblQuanOut,"
                    "curAmouOut,curAmouCostOut,intAmouCostLeft,dblQuanLeft,dblQuanFact", false},
#define BILL_HEADER "intTranType,intBillType,curCostSum,curPaySum,curShouPaySum,curTaxSum,dblTaxRate,dtmBillDate," \
                    "dtmChecDate,intNowMont,intNowYear,intState,lngDepotId,lngBuddId,dtmimpoDate,strBuddName," \
                    "strChecker,strRemark,strSelfName,strSeqWater,strType,strValue1,strValue2,strValue3," \
                    "strValue4,strValue5,strVoucher,lngInvoId,strInvoice"
#define BILL_LINE "lngBillId,lngPartId,lngSerial,strPartName,strPartCode,strProdPlac,strMake,strModel,strUnit," \
                  "dblAmount,curPrice,curSum,curTaxRate,curTaxSum,curCostPric,strShelf"
    {"tb_Bill_In", BILL_HEADER, true},
    {"tb_Bill_Out", BILL_HEADER, true},
    {"tb_Bill_Move", BILL_HEADER, true},
    {"tb_Bill_InList", BILL_LINE, false},
    {"tb_Bill_OutList", BILL_LINE, false},
    {"tb_Bill_MoveList", BILL_LINE, false},
#undef BILL_HEADER
#undef BILL_LINE
    // views (the readers' columns)
    {"View_StorStru", "ID,lngDepoId,strDepot,strCode,strName,strProducer,strMake,strModel,strPartType,"
                      "dblQuanLeft,strShelf,curPricIn,curPricOut,curPricSale,lngMaxStor,lngMinStor,blnIsUse,Name",
     false},
    {"View_PartIOS", "strCode,strName,strProducer,strMake,strModel,dblQuanInit,dblQuanLeft,dblQuanIn,dblQuanOut,"
                     "curAmouIn,curAmouOut,curAmouCostInit,curAmouCostOut,intAmouCostLeft,lngDepoId,intCurrYear,"
                     "intCurrMonth", false},
    {"View_PartIn", "dtmBillDate,strSeqWater,strBuddName,strValue1,curSum,strName,strMake,strModel", false},
    {"View_PartOut", "dtmBillDate,strSeqWater,strBuddName,strValue1,curSum,strName,strMake,strModel", false},
    {"View_PartInLines", "dtmBillDate,curSum,strName,strMake,strModel,lngMakeID,lngModelID", false},
    {"View_PartOutLines", "dtmBillDate,curSum,strName,strMake,strModel,lngMakeID,lngModelID", false},
    {"View_PartSale", "dtmBillDate,strSeqWater,strProdPlac,strValue1", false},
    {"View_WorkItem", "strWorkNumb,strLicense,strCode,strItem,dblBaseTime,dblAddTime,dblAssiTime,dtmAccept", false},
    {"View_WorkerTime", "strWkrName,strItem,dtmAssign", false},
    {"view_workSett", "ID,strSettNumb,strWorkNumb,strLicense,strCustom,dblSettSum,strUser,dtmSettTime,strSettType,"
                      "curTimeFee,curTimeMana,curTimeDisc,curSuppFee,curPartFee,curPartMana,curPartDisc,curOtheFee,"
                      "curTaxFee,dblPayed,dblWillPay,strVin,work_Main_ID,strRepaType,strModel,strColor,dtmAccept,"
                      "strAccepter,intStatus,strLinkMan", false},
    {"view_finaPay", "ID,strPayNumb,strCustom,dtmPayTime,strPayWay,curPaySum,strInvoice,strUser", false},
    {"view_assiWork", "ID,dict_worker_id,work_item_id,intSerial,strCode,strItem,dblBaseTime,dblAddTime,"
                      "dblAssiTime,strWkrName,dblGetTime,dtmAssign,dtmFinish,work_main_ID", false},
    {"View_assiForm", "strWorkNumb,strRepaType,strAccepter,strCustom,dtmAccept,strLicense,strVin,strMake,strModel,"
                      "strModeYear,strCode,strItem,dict_worker_ID,strWkrCode,strWkrName,dblGetTime,dtmAssign",
     false},
    {"view_ClieAuto", "ID,strLisence,strCustom,strVin,strModel,strMake,strModeYear,strColor,strAutoType,strPerson,"
                      "strPhone", false},
    {"View_Model", "strCode,strModel,ID", false},
};

// Views read with "select *" whose fields a designed grid takes by
// position: their exact field list, in order.
struct FieldOrder {
    // Each view here also has an entry in NamedColumns, and every column named there for it occurs
    // in this list; that entry holds the columns readers name, this one holds the whole set.
    const char* view;
    // Complete and ordered, unlike the column lists: an extra, missing or moved field changes what
    // a grid takes at each position.
    const char* fields;
};

// These five views are the ones the Statements read with select *: View_WorkerTime in the worker
// hours report, View_PartIn and View_PartOut in the receipt and issue reports, View_PartSale in
// the sales report and View_Model in the models pick list. Worked example for View_Model:
// positions 0 to 4 are strCode, strModel, strMake, ID and sys_make_ID, so a grid taking the id
// from position 3 gets ID; if strMake were dropped, position 3 would hold sys_make_ID instead.
inline constexpr FieldOrder FixedFieldOrders[] = {
    {"View_WorkerTime", "strWkrCode,strWkrName,strItem,dtmAssign,dblGetTime,strWorkNumb,strLicense,strCustom"},
    {"View_PartIn", "strSeqWater,strSelfName,strName,strBuddName,dtmBillDate,lngSerial,strPartCode,strPartName,"
                    "strProdPlac,strMake,strModel,curPrice,dblAmount,strUnit,strValue1,curSum"},
    {"View_PartOut", "strSeqWater,strSelfName,strName,strBuddName,dtmBillDate,lngSerial,strPartCode,strPartName,"
                     "strProdPlac,strMake,strModel,curCostPric,curPrice,dblAmount,strUnit,strValue1,curSum"},
    {"View_PartSale", "strSeqWater,dtmBillDate,lngSerial,strPartCode,strPartName,strProdPlac,strMake,strModel,"
                      "curCostPric,curPrice,dblAmount,strUnit,strValue1"},
    {"View_Model", "strCode,strModel,strMake,ID,sys_make_ID"},
};

// Statement texts as the program sends them, sample values inlined.
struct Statement {
    // A short label for the program step, and what PrintTo shows for the parameter. Labels are the
    // distinguishing key, not the text: the login and reception entries for the code of a user
    // carry identical statements.
    const char* where;
    // The text is kept with its own spacing and case, and samples stand where the program inlines
    // values: ids are mostly 1 or 2, codes look like 'A1', and amounts look like 12.5. The texts
    // use date literals between # marks, True and true as booleans, DatePart with a quoted
    // interval, Year() and Month(), SELECT TOP 1 and @@IDENTITY, so the database must accept that
    // syntax. Status 60 is both what the hand-over update writes and what the two open-order
    // counts exclude.
    const char* sql;
};

// Google Test finds these overloads by argument-dependent lookup in schema_cases and uses them
// whenever it prints a parameter value, for example in a failure message; only the table name is
// printed, not the column list. FieldOrder has no overload here.
inline void PrintTo(const Columns& c, std::ostream* os) { *os << c.table; }
// Only the label is printed, so a failure names the program step and the long statement text stays
// out of the parameter description.
inline void PrintTo(const Statement& s, std::ostream* os) { *os << s.where; }

// Several texts keep positional shapes that must stay equal. The estimate-to-order labour select
// yields the same twelve positions as the reception labour grid, with empty strings for id, serial
// and master, and its other-cost select matches the five-column reception other-cost grid the same
// way. The dictionary part finder returns the fourteen positions of the stock part finder, with
// the constant 1 where quantity and four stock prices would be. Deleting a receipt of 20 moves a
// settlement from paid 50 and owing 70 to paid 30 and owing 90, leaving the sum of the two
// unchanged.
inline constexpr Statement Statements[] = {
    // start-up, login, main window, rights
    {"query mode", "Select IntModeQuer From tb_sys_Main "},
    {"print rows", "Select intPrintRows from tb_sys_main "},
    {"login: user by code", "Select * from tb_sys_user Where strCode='admin'"},
    {"login: code of a user", "Select strcode From tb_sys_user Where ID = 1"},
    {"login: user of a code", "Select id From tb_sys_user Where strCode = 'admin'"},
    {"stock alarm check", "Select * from tb_part_StorStru Where dblQuanLeft >lngMaxStor or dblQuanLeft<lngMinStor"},
    {"module right", "Select blnEnabled from tb_sys_userright Where strModuKey='frmAccept' And lngUserId=1"},
    {"rights: users", "Select * from tb_sys_user"},
    {"rights: a user's rights", "Select ID,intSerial,strModuName,strDesc,blnEnabled from tb_sys_userright Where lngUserId=1 Order by intSerial "},
    {"rights: save a right", "Update tb_Sys_UserRight Set strDesc='x',blnEnabled = True Where ID = 1"},
    {"rights: delete a user's rights", "Delete from tb_sys_userRight Where lngUserId = 2"},
    {"rights: copy user 1's rights", "INSERT INTO tb_Sys_UserRight SELECT intSerial as intSerial,2 as lngUserId,  strModuKey as strModuKey,strModuName as strModuName, strDesc as strDesc From tb_Sys_UserRight WHERE lngUserId=1 "},
    {"password change", "Update Tb_sys_User Set strPassword='x' Where Id=1"},
    {"last identity", "SELECT @@IDENTITY As Id"},
    // shared routines
    {"field by id", "Select strDepot FROM tb_sys_Depot Where ID = 1"},
    {"delete by id", "delete from tb_sys_Color where ID=2"},
    {"fill list with ids", "Select strName,ID From tb_sys_user Where 1=1 "},
    {"fill list with ids and condition", "Select strSettName,ID From tb_Sys_SettType Where 1=1 And strIsDefault='是' Order by ID"},
    {"fill list", "Select strColor From tb_sys_color"},
    {"fill list with condition", "Select strAutoType From tb_sys_autoType Where ID>0 Order by strAutoType"},
    {"code free", "Select strCode From tb_Dict_Part Where  strCode='A1'"},
    {"code free except own row", "Select strCode From tb_Client_Owner Where  ID<>3 And strCode='C1'"},
    {"code free: users", "Select strCode From tb_sys_user Where  ID<>1 And strCode='admin'"},
    {"number: repair order", "Select Max(strWorkNumb) From tb_work_main Where strWorkNumb Like 'RO202405%'"},
    {"number: estimate", "Select Max(strValuNumb) From tb_value_main Where strValuNumb Like 'GJ202405%'"},
    {"number: settlement", "Select Max(strSettNumb) From tb_financy_Sett Where strSettNumb Like 'JS202405%'"},
    {"number: payment", "Select Max(strPayNumb) From tb_financy_Pay Where strPayNumb Like 'SK202405%'"},
    {"number: receipt", "Select Max(strSeqWater) From tb_Bill_in Where strSeqWater Like 'RK202405%'"},
    {"number: issue", "Select Max(strSeqWater) From tb_Bill_Out Where strSeqWater Like 'CK202405%'"},
    {"number: transfer", "Select Max(strSeqWater) From tb_Bill_Move Where strSeqWater Like 'DB202405%'"},
    {"depot period", "Select intCurrYear,intCurrMont From tb_sys_depot Where Id=1"},
    {"depot period opened", "Update  tb_sys_depot set intCurrYear =2024,intCurrMont=5 Where Id=1"},
    // table access of the record classes
    {"table access: all", "Select * From tb_dict_part Order by ID "},
    {"table access: condition", "Select * From tb_sys_settType Where strIsDefault = '是' Order by ID "},
    {"table access: by id", "Select * From tb_dict_part Where Id=1"},
    {"table access: by code, parts", "Select * From tb_dict_part Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, faults", "Select * From tb_dict_abort Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, other costs", "Select * From tb_dict_otheCost Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, labour items", "Select * From tb_dict_item Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, workers", "Select * From tb_dict_worker Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, customers", "Select * From tb_client_owner Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, suppliers", "Select * From tb_dict_provide Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, makes", "Select * From tb_sys_make Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, models", "Select * From tb_sys_model Where  blnIsUse=true And strCode='A1'"},
    {"table access: by code, depots", "Select * From tb_sys_Depot Where  blnIsUse=true And strCode='A1'"},
    {"table access: by type", "Select * From tb_sys_Tran Where inttheType=1"},
    {"table access: delete", "Delete From tb_dict_abort Where Id=1"},
    {"fault lines: by id", "Select * From tb_Work_Abort Where  Id=1"},
    {"fault lines: delete", "Delete from tb_Work_Abort Where Id = 1"},
    {"repair order: by id", "Select * From tb_Work_Main Where  Id=1"},
    {"repair order: by number", "Select * From tb_Work_Main Where  strWorkNumb='RO2024050001'"},
    {"repair order: delete", "Delete From tb_Work_Main Where Id = 1"},
    {"labour lines of an order", "Select * From tb_work_item Where  work_main_ID =1"},
    {"labour line by id", "Select * From tb_Work_Item Where  Id=1"},
    {"labour line: delete", "Delete from tb_Work_Item Where Id=1"},
    {"other costs of an order", "Select * from tb_Work_OtheCost Where lngWorkMainId=1"},
    {"worker assignments", "Select * From tb_work_worker Where blnIsUse=true Order by ID "},
    {"worker assignments of a line", "Select * From tb_work_worker Where blnIsUse=true And work_item_ID=1 Order by ID "},
    {"worker assignment: delete", "Delete From tb_work_worker Where Id=1"},
    {"parts of an order", "Select * From tb_work_part Where  lngWorkMainID =1"},
    {"estimate: delete", "Delete From tb_value_main Where Id=1"},
    {"settlement by id", "Select * From tb_financy_sett Where Id=1"},
    {"settlement type by id", "Select * From tb_sys_settType Where Id=1"},
    {"dictionary definition", "Select * From tb_sys_dict Where Id=1"},
    {"document type", "Select * From tb_sys_Tran Where Id=1"},
    {"column definition by id", "Select * From tb_sys_TranFace Where  Id = 1"},
    {"column definitions of a type", "SELECT * FROM tb_sys_TranFace WHERE lngTranid = 1 ORDER BY intSerial "},
    // reception and estimates
    {"reception: last mileage", "select * from tb_client_auto where strLisence='京A12345'"},
    {"reception: open orders of a vehicle", "SELECT COUNT(*) FROM tb_Work_Main WHERE (intStatus<>60) AND (client_auto_ID=1)"},
    {"reception: delete assignments", "Delete From tb_Work_Worker Where lngWorkMainId= 1"},
    {"reception: delete parts", "Delete From tb_Work_Part Where lngWorkMainID=1"},
    {"reception: delete fault lines", "Delete From tb_Work_Abort Where work_main_ID=1"},
    {"reception: delete labour lines", "Delete From tb_Work_Item Where work_main_ID=1"},
    {"reception: code of a user", "Select strcode From tb_sys_user Where ID = 1"},
    {"reception: code of a repair type", "Select strcode From tb_sys_RepaType Where ID = 1"},
    {"reception: repair type of a code", "Select id From tb_sys_RepaType Where strCode = '00'"},
    {"reception: labour grid", "Select id,intSerial,lngItemId,strAbort,strcode,stritem,strItemType,dblBaseTime,dblAddtime,dblAssiTime,curPrice,strMaster from tb_Work_Item Where work_main_ID =1"},
    {"reception: other-cost grid", "Select id,intSerial,strOtheCostCode,strOtheCost,curSum from tb_Work_OtheCost Where lngWorkMainID =1"},
    {"lookup: fault", "Select ID,strCode,strAbort,strRemark from tb_Dict_abort Where strCode Like 'A%' or strAbort Like 'A%'"},
    {"lookup: labour item", "Select * from tb_Dict_item Where strCode Like 'A%' or stritem Like 'A%'"},
    {"lookup: other cost", "Select * from tb_dict_otheCost Where strCode Like 'A%' or strOtheCost Like 'A%'"},
    {"lookup: worker by code", "Select * from tb_Dict_worker Where strCode Like 'A%'"},
    {"lookup: worker by name", "Select * from tb_Dict_worker Where strName= '张三'"},
    {"reception: vehicle by plate", "Select * from tb_client_auto Where strLisence = '京A12345'"},
    {"reception: owner by name", "Select * from tb_client_Owner Where strCustom = '张三'"},
    {"reception: open orders of a plate", "SELECT COUNT(tb_Work_Main.ID) FROM tb_Work_Main INNER JOIN tb_client_auto ON tb_Work_Main.client_auto_ID = tb_client_auto.ID WHERE (tb_Work_Main.intStatus<>60) AND (tb_client_auto.strLisence='京A12345')"},
    {"reception: new owner", "Insert Into tb_client_Owner(strcustom,strphone,strPerson,sys_custType_ID,strAddress,dtmCrtDate,strRemark) Values ( '张三','123','李四',1,'北京',#2024-05-01#,'委托书自动生成')"},
    {"reception: new vehicle", "Insert Into tb_client_Auto(client_owner_ID,strMake,strModel,strLisence,strVin,strEngine,strColor,lngCrtID,strBussNo,dtmCrtDate,strRemark) Values ( 1,'大众','桑塔纳','京A12345','VIN1','ENG1','白色',1,'B1',#2024-05-01#,'委托书自动生成')"},
    {"reception: mileage write-back", "update tb_client_auto set lngMileage=12000 where strLisence='京A12345'"},
    {"conversion: default depot", "select * from tb_sys_Depot where strIsDefault='是'"},
    {"conversion: issue bill", "insert into tb_Bill_out (lngDepotId , intTranType, intBillType, strSeqWater, strType, dtmBillDate, dtmimpoDate, strSelfName, strBuddName, lngBuddId, intState, strRemark,intNowYear,intNowMont,curTaxSum,curShouPaySum,curPaySum,curCostSum,strValue1) values (1,3,3,'CK2024050001','维修出库',#2024-05-01#,#2024-05-01#,'主仓库','RO2024050001',1,1,'估价单转委托书',0,0,0,12.5,12.5,0,'系统管理员')"},
    {"conversion: part by code", "select * from tb_dict_part where strCode='A1'"},
    {"conversion: stock row", "select * from tb_part_StorStru where (lngPartID=1) and (lngDepoID=1)"},
    {"conversion: new stock row", "insert into tb_part_StorStru (lngPartID,dblQuanLeft,lngDepoID,curPricCost,curPricIn,curPricLastOut,curPricOut,curPricLastSale,curPricSale,strShelf,strUnit,lngMaxStor,lngMinStor,blnIsuse) values (1,0,1,2.5,2.5,0,2.5,0,2.5,'','个',100,1,true)"},
    {"conversion: cost price", "select curPricCost from tb_part_storstru where lngPartID=1"},
    {"conversion: issue line", "insert into tb_Bill_outList (lngBillId , lngPartId, lngSerial, strPartName, strPartCode, strProdPlac, strModel, strMake, strUnit, dblAmount, curPrice, curSum, curTaxRate, curTaxSum, curCostPric) values (1,1,1,'机油','A1','上海','桑塔纳','大众','桶',2,12.5,25,0,0,10)"},
    {"conversion: cost total", "update tb_bill_out set curCostSum=20 where id=1"},
    {"conversion: labour lines of the estimate", "select '','',tb_value_item.lngItemId,tb_value_item.strAbort,tb_value_item.strItemCode,tb_value_item.strItem,tb_value_item.strItemType,tb_value_item.dblBaseTime,tb_value_item.dblAddtime,tb_dict_item.dblAssignTime,tb_value_item.curSumFee,'' FROM tb_value_item INNER JOIN tb_dict_item ON tb_value_item.lngItemId = tb_dict_item.ID where lngValuId=1"},
    {"conversion: other costs of the estimate", "Select '','',strOtheCostCode,strOtheCost,curOtheCostSum from tb_Value_OtheCost Where lngValuId =1"},
    {"estimate: delete lines", "Delete From tb_value_item Where lngValuId = 1"},
    {"estimate: delete part lines", "Delete From tb_value_part Where lngValuId = 1"},
    {"estimate: delete other costs", "Delete From tb_value_othecost Where lngValuId = 1"},
    {"estimate: labour grid", "Select ID,lngSerial,lngItemId,strAbort,strItemCode,strItem,strItemType,dblBaseTime,dblAddTime,curtimeprice,cursumfee from tb_value_item Where lngValuId= 1"},
    {"estimate: part grid", "Select ID,lngSerial,strPartCode,strPartName,strMake,strModel,strProducer,dblAmount,strUnit,curValuPric,cursum from tb_Value_Part Where lngValuId= 1"},
    {"estimate: other-cost grid", "Select ID,lngSerial,strOtheCostCode,strOtheCost,curOtheCostSum from tb_value_othecost Where lngValuId= 1"},
    {"estimate: new owner", "Insert Into tb_client_Owner(strcustom,strphone,strPerson,sys_custType_ID,strAddress,dtmCrtDate,strRemark) Values ( '张三','123','李四',1,'北京',#2024-05-01#,'估价单自动生成')"},
    {"estimate: new vehicle", "Insert Into tb_client_Auto(client_owner_ID,strMake,strModel,strLisence,strVin,strEngine,strColor,lngCrtID,strBussNo,dtmCrtDate,strRemark,strModeYear,strPerson,strPhone) Values ( 1,'大众','桑塔纳','京A12345','VIN1','ENG1','白色',1,'B1',#2024-05-01#,'估价单自动生成','2004','李四','123')"},
    {"estimate: labour line add", "Insert Into tb_value_item (lngValuId,strItemCode,strItem,dblBaseTime,dblAddTime,curTimePrice,curSumFee,strAbort,lngItemId,strItemType) Values (1,'I1','换机油',1.5,0.5,30,60,'漏油',1,'机修')"},
    {"estimate: labour line edit", "Update tb_value_item set stritemcode='I1',stritem='换机油',dblbasetime=1.5,dblAddTime=0.5,curtimeprice=30,cursumfee=60,strAbort='漏油',lngItemId=1,strItemType='机修' Where id=1"},
    {"estimate: labour line delete", "Delete From tb_value_item Where Id=1"},
    {"estimate: part line add", "Insert Into tb_value_part (lngValuID,lngSerial,strPartCode,strPartName,strMake,strModel,strProducer,curValuPric,dblAmount,strUnit,cursum) Values (1,1,'A1','机油','大众','桑塔纳','上海',12.5,2,'桶',25)"},
    {"estimate: part line edit", "Update tb_value_part set strPartCode='A1',strPartName='机油',strMake='大众',strModel='桑塔纳',strProducer='上海',curValuPric=12.5, dblAmount=2,strUnit='桶',cursum=25 Where id=1"},
    {"estimate: part line delete", "Delete From tb_value_part Where Id=1"},
    {"estimate: other cost add", "Insert Into tb_value_OtheCost (lngValuId,strOtheCostCode,strOtheCost,curOtheCostSum) Values (1,'O1','拖车',100)"},
    {"estimate: other cost edit", "Update tb_value_OtheCost set strOtheCostCode='O1',strOtheCost='拖车',curOtheCostSum=100 Where id=1"},
    {"estimate: other cost delete", "Delete From tb_value_OtheCost Where Id=1"},
    {"labour window: faults of the order", "Select strAbort From tb_work_abort Where work_main_ID=1"},
    {"labour window: labour grid", "Select id,intSerial,lngItemId,strAbort,strcode,stritem,strItemType,dblBaseTime,dblAddtime,dblAssiTime,curPrice from tb_Work_Item Where work_main_ID =1"},
    // settlement, payment, dispatch
    {"settlement: receipts", "Select * from tb_Financy_Pay Where lngSettID=1"},
    {"settled amount: receipts", "SELECT TOP 1 * FROM tb_Financy_Pay WHERE lngSettID=1"},
    {"settled amount: correction", "UPDATE tb_Financy_Sett SET dblSettSum=120.5,dblWillPay=120.5 WHERE ID=1"},
    {"payment: receipt deleted", "UPDATE tb_Financy_Sett SET dblPayed=dblPayed-20,dblWillPay=dblWillPay+20 WHERE ID=1"},
    {"payment: receipts of a settlement", "select ID,strPayNumb,dtmPayTime,strPayWay,curPaySum,strInvoice,strUser  from tb_financy_pay where lngSettID = 1"},
    {"payment: default payment kind", "Select Id From tb_Sys_SettWay Where strIsDefault ='是'"},
    {"payment: order status", "SELECT tb_Work_Main.intStatus FROM tb_Financy_Sett INNER JOIN tb_Work_Main ON tb_Financy_Sett.work_Main_ID = tb_Work_Main.ID WHERE tb_Financy_Sett.ID =1"},
    {"payment: hand-over", "UPDATE tb_Work_Main SET tb_Work_Main.intStatus=60 WHERE tb_Work_Main.ID=(SELECT tb_Financy_Sett.work_Main_ID FROM tb_Financy_Sett INNER JOIN tb_Work_Main ON tb_Financy_Sett.work_Main_ID = tb_Work_Main.ID WHERE tb_Financy_Sett.strSettNumb='JS2024050001')"},
    {"dispatch: grid", "select ID,dict_worker_id,work_item_id,intSerial,strCode,strItem,dblBaseTime,dblAddTime,dblAssiTime,strWkrName,dblGetTime,dtmAssign,dtmFinish from view_assiWork where work_main_ID =1 order by intSerial"},
    {"dispatch: hours to dispatch", "Select sum(dblAssiTime) From tb_work_item Where work_main_ID=1"},
    {"dispatch: hours given", "Select sum(dblGetTime) From tb_Work_Worker Where lngWorkMainId=1"},
    {"dispatch: finished", "Update tb_Work_Item Set dtmFinsTime='2024-05-01'Where work_main_id =1"},
    {"dispatch: rework", "Update tb_Work_Item Set dtmFinsTime=NULL Where work_main_id =1"},
    {"assignment editor: grid", "select ID,lngSerial,dict_worker_id,strWkrCode,strWkrName,dtmAssign,dblGetTime,dtmFinish from tb_work_worker where work_item_ID=1"},
    {"assignment editor: worker by code", "Select id,strName,strCode From tb_dict_worker Where strCode = 'W1'"},
    {"dispatch sheet: workers", "select distinct dict_worker_ID,strWkrName,strWkrCode from View_assiForm where strWorkNumb='RO2024050001'"},
    {"dispatch sheet: a worker's lines", "select * from View_assiForm where strWorkNumb='RO2024050001' and dict_worker_ID=1"},
    // stock
    {"bill: line totals", "SELECT Count(*),Sum(curSum),Sum(curTaxSum) from tb_Bill_InList where lngBillId= 1"},
    {"bill: header by id", "Select * From tb_Bill_Out Where  Id = 1"},
    {"bill: delete lines", "Delete From tb_Bill_MoveList Where lngBillId = 1"},
    {"bill list", "Select x1.ID,x1.strSeqWater,x2.strName,x1.dtmBillDate,x3.strName,x1.strchecker,x1.dtmImpoDate, x1.strRemark From tb_Bill_In x1,tb_sys_Tran x2,tb_sys_BillStage x3 Where x1.intTranType=x2.id and  x1.intState=x3.ID And x1.intBillType = 1"},
    {"bill detail: new line", "Insert Into tb_Bill_InList (lngBillId,lngPartId,lngSerial,strPartName,strPartCode,strProdPlac,strMake,strModel,strUnit,dblAmount,curPrice,curSum,curTaxRate,curTaxSum,curCostPric,strShelf) Values ( 1,1,1,'机油','A1','上海','大众','桑塔纳','桶',2,12.5,25,0.13,3.25,10,'A-01')"},
    {"bill detail: changed line", "Update tb_Bill_OutList Set lngPartId=1,lngSerial=1,strPartName='机油',strPartCode='A1',strProdPlac='上海',strMake='大众',strModel='桑塔纳',strUnit='桶',dblAmount=2,curPrice=12.5,curSum=25,curTaxRate=0.13,curTaxSum=3.25,curCostPric=10,strShelf='A-01' Where Id=1"},
    {"bill detail: deleted line", "Delete From tb_Bill_OutList Where Id=1"},
    {"bill header: default depot", "Select ID,strDepot From tb_sys_Depot Where strIsDefault='是' "},
    {"bill list: any depot", "Select * From tb_sys_Depot  "},
    {"month end: unaudited receipts", "SELECT Count(*) as  Cnt FROM TB_bill_in WHERE intTranType = 1 And intState < 2 And lngDepotId = 1 And Year(dtmBillDate) = 2024 And Month(dtmBillDate) = 5"},
    {"month end: unaudited issues", "SELECT Count(*) as  Cnt FROM TB_bill_Out WHERE intTranType = 2 And intState < 2 And lngDepotId = 1 And Year(dtmBillDate) = 2024 And Month(dtmBillDate) = 5"},
    {"month end: unaudited transfers", "SELECT Count(*) as  Cnt FROM TB_bill_Move WHERE intTranType = 6 And intState < 2 And lngDepotId = 1 And Year(dtmBillDate) = 2024 And Month(dtmBillDate) = 5"},
    {"order parts: row of a part", "Select ID,dblAmount From tb_work_part Where dict_part_ID=1 And lngWorkMainID =1"},
    {"order parts: new row", "Insert Into tb_Work_Part (lngWorkMainID,dict_part_ID,strCode,strPartName,dblAmount,curSum,strUnit) Values ( 1,1,'A1','机油',2,25,'桶')"},
    {"order parts: add", "Update tb_Work_Part set dblAmount= dblAmount+2,curSum= curSum+25 Where Id=1"},
    {"order parts: delete row", "Delete from tb_Work_Part Where Id=1"},
    // master data windows
    {"dictionary list: part in stock", "Select * from tb_part_StorStru where lngPartID=1"},
    {"dictionary list: owner's vehicles", "Select * from tb_client_auto where client_owner_ID=1"},
    {"dictionary list: vehicle's estimates", "Select tb_value_main.* from tb_value_main inner join tb_client_auto on tb_value_main.strLicense=tb_client_auto.strLisence where tb_client_auto.ID=1"},
    {"dictionary list: vehicle's orders", "Select * from tb_work_main where client_auto_ID=1"},
    {"vehicle dialog: owner", "select * from tb_client_owner where id=1"},
    {"stock set-up: list", "Select ID, strCode, strName, strMake, strModel, curPricIn, curPricOut, curPricSale, strShelf, lngMaxStor, lngMinStor,Name  From View_StorStru Where lngDepoId =1"},
    {"stock set-up: row", "Select * from View_StorStru Where ID=1"},
    {"stock set-up: save", "Update tb_part_storstru Set curPricIn=1.5,curPricOut=2,curPricSale=2.5,strShelf='A-01',lngMaxStor=100,lngMinStor=1,blnIsUse=True Where Id=1"},
    {"set-up: default moved", "update tb_sys_Depot set strIsDefault = '否' where ID <>1"},
    {"set-up: depot stock", "Select Sum(dblQuanLeft) From Tb_part_storStru Where lngDepoID =1"},
    {"set-up: depot stock rows deleted", "Delete From tb_part_storStru Where lngDepoId=1"},
    {"depot chooser: depots", "Select *  from tb_sys_depot "},
    {"pick list: customers", "Select ID,strCode,strCustom,strPerson,strPhone,strMobile,strFax,strAddress,strRemark from tb_client_owner  where strCode like 'C%'"},
    {"pick list: faults", "Select ID,strCode,strAbort,strRemark from tb_Dict_abort where strcode like '%A%' or strAbort like '%A%'"},
    {"pick list: models", "Select * from View_Model where strcode like 'M%' or strModel like 'M%'"},
    {"pick list: labour items", "Select ID,strCode,strItem,dblBaseTime,dblAddTime,dblAssignTime from tb_Dict_Item where strcode like 'I%' or strItem like 'I%'"},
    {"pick list: other costs", "Select ID,strCode,strOtheCost,curPrice from tb_Dict_OtheCost where strcode like 'O%' or strOtheCost like 'O%' Order by ID Desc"},
    {"pick list: suppliers", "Select ID,strCode,strProvide,strLinkMan,strPhone,strAddress,strRemark from tb_dict_provide  where strcode like 'P%' or strProvide like 'P%'"},
    {"pick list: depots", "Select ID,strDepot,strMaster,strPlace,strRemark from tb_sys_Depot  where strcode like '0%' or strDepot like '主%'"},
    {"pick list: vehicles", "Select ID,strLisence,strCustom,strVin,strModel,strMake,strModeYear,strColor,strAutoType,strPerson,strPhone from view_ClieAuto where strLisence like '%京%'"},
    {"pick list: estimates", "Select ID,strValuNumb,strRepaType,strLicense,strCustom,strColor,dtmValueDate,strUser from tb_value_Main  where strValuNumb like 'GJ%'"},
    {"pick list: repair orders", "Select x1.ID,x1.strWorkNumb,x2.strstate,x1.strRepaType,x1.strLicense,x1.strCustom,x1.strModel,x1.strColor,x1.dtmAccept,x1.strAccepter from tb_Work_Main x1,tb_sys_State x2   Where x1.intStatus=x2.intValue  And (x1.strWorkNumb like 'RO%') Order by x1.ID Desc"},
    {"pick list: settlements owing", "Select ID,strSettNumb,strWorkNumb,strLicense,strCustom,dblSettSum,strUser,dtmSettTime from view_workSett where strsetttype<>'销售结算' And dblWillPay > 0  and (strSettNumb like 'JS%')"},
    {"pick list: settlements", "Select ID,strSettNumb,strWorkNumb,strLicense,strCustom,dblSettSum,strUser,dtmSettTime from view_workSett where strsetttype<>'销售结算'"},
    {"pick list: receipts", "select ID,strPayNumb,strCustom,dtmPayTime,strPayWay,curPaySum,strInvoice,strUser  from view_finaPay where strPayNumb like 'SK%'"},
    {"part finder: stock of a depot", "SELECT Distinct x1.Id, x1.strName,x1.strCode, x1.strAbbr, x1.strProducer,  dblQuanLeft,  x1.strUnit, x3.curPricIn,x3.curPricOut,x3.curPricSale,x3.curPricCost,x1.curValuPric,x1.curPrice,x2.strModel FROM tb_dict_part x1,tb_sys_Model x2,tb_part_StorStru x3  Where  x3.lngDepoID = 1  And x1.sys_model_ID=x2.ID And x1.ID=x3.lngPartID ORDER BY x1.strCode"},
    {"part finder: dictionary", "SELECT Distinct x1.Id, x1.strName,x1.strCode, x1.strAbbr, x1.strProducer, 1, x1.strUnit,1,1,1,1,x1.curValuPric,x1.curPrice,x2.strModel FROM tb_Dict_Part x1,tb_sys_Model x2 WHERE x1.sys_model_ID=x2.ID ORDER BY x1.strCode"},
    {"follow-ups: settled orders", "Select work_Main_ID,strWorkNumb,strRepaType,strLicense,strCustom,strModel,strColor,dtmAccept,strAccepter from view_workSett where intStatus > 30 and dtmSettTime BETWEEN #2024-05-01# and #2024-05-31# and strWorkNumb like '%RO%' and strLinkMan like '%李%'"},
    {"follow-ups: visits of an order", "select ID,strVisitor,strVisitType,dtmVisitTime,strPhone,strContent,strRemark,lngClientID from tb_client_revisit where lngClientID = 1"},
    {"follow-ups: delete", "delete from tb_client_revisit where ID=1"},
    {"reminder: new", "Insert into tb_Work_Notice (lngAutoID,strOwner,strLicense,strContent,dtmDate) Values (1,'张三','京A12345','保养','2024-06-01')"},
    {"reminders", "Select ID,strOwner,strLicense,strLinkMan,strLinkPhone,strAddress,strContent,dtmDate From tb_Work_Notice "},
    {"reminders: today", "Select ID,strOwner,strLicense,strLinkMan,strLinkPhone,strAddress,strContent,dtmDate From tb_Work_Notice Where Datepart('d',dtmDate)='15'"},
    {"reminders: this week", "Select ID,strOwner,strLicense,strLinkMan,strLinkPhone,strAddress,strContent,dtmDate From tb_Work_Notice Where Datepart('ww',dtmDate)='20'"},
    {"reminders: this month", "Select ID,strOwner,strLicense,strLinkMan,strLinkPhone,strAddress,strContent,dtmDate From tb_Work_Notice Where Datepart('m',dtmDate)='5'"},
    {"reminders: one", "Select ID,strOwner,strLicense,strLinkMan,strLinkPhone,strAddress,strContent,dtmDate From tb_Work_Notice  Where Id=1"},
    {"reminders: delete", "Delete from tb_work_notice Where Id= 1"},
    // reports and analyses
    {"stock alarm: below minimum", "select strDepot,strCode,strName,strProducer,strMake,strModel,dblQuanLeft,lngMaxStor,lngMinStor from View_StorStru Where dblQuanLeft < lngMinStor"},
    {"stock alarm: above maximum", "select strDepot,strCode,strName,strProducer,strMake,strModel,dblQuanLeft,lngMaxStor,lngMinStor from View_StorStru Where dblQuanLeft > lngMaxStor"},
    {"labour hours report", "Select strWorkNumb,strLicense,strCode,strItem,dblBaseTime,dblAddTime,dblAssiTime from View_WorkItem  Where 1=1  and dtmAccept BETWEEN #2024-05-01# and #2024-05-31#"},
    {"receipt statistics", "Select x1.strPartCode,x1.strPartName,x1.strProdPlac,x1.strMake,x1.strModel,Sum(x1.dblAmount),Sum(x1.curSum),SUM(x1.curTaxSum)  from tb_Bill_InList x1,tb_bill_In x2  Where x2.intState=2  And x2.dtmBillDate BETWEEN # 2024-05-01# and # 2024-05-31# and x1.lngBillId=x2.Id Group By  x1.strPartCode,x1.strPartName,x1.strProdPlac,x1.strMake,x1.strModel"},
    {"issue statistics", "Select x1.strPartCode,x1.strPartName,x1.strProdPlac,x1.strMake,x1.strModel,Sum(x1.dblAmount),Sum(x1.curSum),SUM(x1.curCostPric*x1.dblAmount),sum(x1.curTaxSum)  from tb_Bill_OutList x1,tb_bill_Out x2 Where x2.intState=2 And x2.dtmBillDate BETWEEN # 2024-05-01# and # 2024-05-31# and x1.lngBillId=x2.Id Group By  x1.strPartCode,x1.strPartName,x1.strProdPlac,x1.strMake,x1.strModel"},
    {"analysis: orders by month", "Select  strRepaType,DatePart('yyyy',dtmAccept)as TimeYear,DatePart('m',dtmAccept)as TimeMonth,Count(*) as SumCount   From tb_Work_Main where dtmAccept BETWEEN # 2024-01-01 00:00:00# and #2024-12-31 23:59:59#  group by strRepaType,DatePart('yyyy',dtmAccept),DatePart('m',dtmAccept) order by DatePart('yyyy',dtmAccept),DatePart('m',dtmAccept)"},
    {"analysis: orders by quarter", "Select  strMake,DatePart('yyyy',dtmAccept)as TimeYear,DatePart('q',dtmAccept)as TimeQuarter, Count(*) as SumCount  From tb_Work_Main where dtmAccept BETWEEN # 2024-01-01 00:00:00# and #2024-12-31 23:59:59#  group by strMake,DatePart('yyyy',dtmAccept),DatePart('q',dtmAccept) order by DatePart('yyyy',dtmAccept),DatePart('q',dtmAccept)"},
    {"analysis: receipts by week", "Select  strName,DatePart('yyyy',dtmBillDate)as TimeYear,DatePart('ww',dtmBillDate)as TimeWeek,Sum(curSum) as SumCount  From View_PartIn where dtmBillDate BETWEEN # 2024-01-01 00:00:00# and #2024-12-31 23:59:59#  group by strName,DatePart('yyyy',dtmBillDate),DatePart('ww',dtmBillDate) order by DatePart('yyyy',dtmBillDate),DatePart('ww',dtmBillDate)"},
    {"analysis: issues by day", "Select  strModel,DatePart('yyyy',dtmBillDate)as TimeYear,DatePart('m',dtmBillDate)as Timemonth, DatePart('d',dtmBillDate)as TimeDay,Sum(curSum) as SumCount  From View_PartOut where dtmBillDate BETWEEN #2024-05-01 00:00:00# and #2024-05-20 23:59:59#  group by strModel,DatePart('yyyy',dtmBillDate),DatePart('m',dtmBillDate),DatePart('d',dtmBillDate) order by DatePart('yyyy',dtmBillDate),DatePart('m',dtmBillDate),DatePart('d',dtmBillDate)"},
    {"analysis: categories", "Select strType From tb_sys_RepaType"},
    {"analysis: receipt types", "Select strName From tb_sys_tran Where intDirection=1"},
    {"analysis: makes", "Select strMake From tb_sys_make"},
    {"analysis: models", "Select strModel From tb_sys_Model"},
    {"repair analysis: by year", "Select  strAbort,DatePart('yyyy',dtmFinsTime) as TimeYear,Count(*) as SumCount  From tb_Work_Item where dtmFinsTime BETWEEN # 2024-01-01 00:00:00# and #2024-12-31 23:59:59#  group by strAbort,DatePart('yyyy',dtmFinsTime) order by DatePart('yyyy',dtmFinsTime)"},
    {"repair analysis: by month", "Select  strItemType,DatePart('yyyy',dtmFinsTime)as TimeYear,DatePart('m',dtmFinsTime)as TimeMonth,Count(*) as SumCount   From tb_Work_Item where dtmFinsTime BETWEEN # 2024-01-01 00:00:00# and #2024-12-31 23:59:59#  group by strItemType,DatePart('yyyy',dtmFinsTime),DatePart('m',dtmFinsTime) order by DatePart('yyyy',dtmFinsTime),DatePart('m',dtmFinsTime)"},
    {"repair analysis: categories", "Select strItemType From tb_sys_ItemType"},
    {"report: users", "Select strName,ID From tb_sys_user Where 1=1 "},
    {"report: repair orders", "select strWorkNumb,strRepaType,dtmAccept,dtmFinish,strLicense,strVin,strModel,strLinkMan,strCustom,strAccepter from tb_work_main  Where 1=1  And dtmAccept BETWEEN #2024-05-01# and #2024-05-31#"},
    {"report: repair orders by text", "select strWorkNumb,strRepaType,dtmAccept,dtmFinish,strLicense,strVin,strModel,strLinkMan,strCustom,strAccepter from tb_work_main  Where 1=1  and strWorkNumb like '%RO%' and strAccepter like '%系统%'"},
    {"report: settlements", "select strSettNumb,strSettType,dtmSettTime,strCustom,curTimeFee,curTimeMana,curTimeDisc,curSuppFee,curPartFee,curPartMana,curPartDisc,curOtheFee,dblSettSum,curTaxFee from view_workSett  Where 1=1  and dtmSettTime BETWEEN # 2024-05-01# and # 2024-05-31#"},
    {"report: settlements by text", "select strSettNumb,strSettType,dtmSettTime,strCustom,curTimeFee,curTimeMana,curTimeDisc,curSuppFee,curPartFee,curPartMana,curPartDisc,curOtheFee,dblSettSum,curTaxFee from view_workSett  Where 1=1  and strSettNumb like '%JS%' and strLicense like '%京%' and strVin like '%V%' and strUser like '%系统%'"},
    {"report: debts", "select strSettNumb,dtmSettTime,strCustom,dblSettSum,dblPayed,dblWillPay from view_workSett  Where (strSettType='普通结算') and (dblWillPay<>0)  and dtmSettTime BETWEEN # 2024-05-01# and # 2024-05-31#"},
    {"report: payments", "select strPayNumb,dtmPayTime,strPayWay,strCustom,curPaySum,strInvoice,strUser from tb_Financy_Pay  Where 1=1  and dtmPayTime BETWEEN # 2024-05-01# and # 2024-05-31#"},
    {"report: worker hours", "Select * from View_WorkerTime  where dtmAssign BETWEEN # 2024-05-01# and # 2024-05-31# and strWkrName like '%张%' and strItem like '%机%'"},
    {"report: receipts", "select * from View_PartIn  Where 1=1  and dtmBillDate BETWEEN # 2005-01-05# and # 2005-01-31#"},
    {"report: receipts by text", "select * from View_PartIn  Where 1=1  and strSeqWater like '%RK%' and strBuddName like '%供%' and strValue1 like '%系统%'"},
    {"report: issues", "select * from View_PartOut  Where 1=1  and dtmBillDate BETWEEN # 2005-01-05# and # 2005-01-31#"},
    {"report: sales", "select * from View_PartSale  where dtmBillDate BETWEEN # 2005-01-05# and # 2005-01-31# and strSeqWater like '%CK%' and strProdPlac like '%上%' and strValue1 like '%系%'"},
    {"report: depot stock", "Select strPartType,strCode,strName,strProducer,strMake,strModel,dblQuanLeft,strShelf  from View_StorStru  Where lngDepoID=1 Order By  strCode"},
    {"report: part types", "Select strPartType,ID From tb_sys_PartType Where 1=1 "},
    {"report: monthly ledger", "Select strCode,strName,strProducer,strMake,strModel,dblQuanInit,dblQuanLeft,dblQuanIn,  dblQuanOut,curAmouIn,curAmouOut,curAmouCostInit,curAmouCostOut,intAmouCostLeft from View_PartIOS  Where lngDepoId=1 And intCurrYear=2024 And intCurrMonth=5 Order By  strCode"},
    // parts import
    {"import: make by name", "Select * from tb_sys_Make Where strMake='大众'"},
    {"import: new make", "Insert Into tb_sys_make (strCode,strMake,strRemark) Values ('导入生成','大众','请修改品牌编码以规范数据')"},
    {"import: model by name", "Select * from tb_sys_model Where strModel='桑塔纳'"},
    {"import: new model", "Insert Into tb_sys_model (strCode,strModel,sys_make_ID,strRemark,dtmCrtDate) Values ('导入生成','桑塔纳',1,'请修改车型编码以规范数据','2024-05-01')"},
    {"import: new part", "Insert Into tb_dict_part (strCode,strName,sys_partType_ID,sys_model_ID,strModel,sys_Make_ID,strMake,strAbbr,strUnit,curPrice,strProducer,dtmCrtDate,curValuPric,lngCrtID,lngModId) Values ('A1','机油',1,1,'桑塔纳',1,'大众','JY','桶',12.5,'上海','2024-05-01 00:00:00',15,1,1 )"},
    {"import: part number free", "Select * from tb_dict_part Where strcode<>'导入生成' And strcode='A1'"},
};

// Statements the Parts quote that name what no Part creates: tables and
// columns only unused members of the program use. They are kept here so
// that the decision shows, and they must fail to prepare.
inline constexpr Statement NotProvided[] = {
    {"GetAutoByLicense (never called)", "Select * From tb_Dict_Auto Where strLicense='京A12345'"},
    {"Settle (never called)", "Update tb_Work_Order Set intStatus=1,curPartFee=1,curItemFee=1,curSettFee=1 Where ID=1"},
    {"GetPattBySeri (never called)", "Select * From tb_dict_part Where  blnIsUse=true And intIdSeri=1"},
    {"SaveColWidth (never called)", "Update tb_sys_TranFace Set ColWidth = 8 Where IdPrim = 1 And Serial=1"},
    {"paged labour items: type name (never created)", "Select strName FROM tb_Sys_itty Where ID = 1"},
    {"other costs of an order by code (never called; the table has no code column)",
     "Select * From tb_Work_OtheCost Where  blnIsUse=true And strCode='A1'"},
};

} // namespace schema_cases
