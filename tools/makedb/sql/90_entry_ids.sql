-- Qorvane database: when an entry's name or code is corrected, the
-- records still open follow it; a settled or handed-over order, an audited
-- bill, a settlement and a receipt keep the text they were made under.
--
-- The rules that give a record written with only the text (a model picked
-- by its name) the ID of the entry that holds the text, and make a record
-- written with the ID copy the entry's text as it is then, are made from
-- the table of records naming entries (platform/db/EntryTriggers.cpp).


CREATE TRIGGER tr_dict_abort_copies AFTER UPDATE OF strCode, strAbort ON tb_dict_abort
BEGIN
  UPDATE tb_Work_Abort SET strCode = NEW.strCode
    WHERE lngAbortID = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strCode IS NOT NEW.strCode COLLATE BINARY AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_Work_Item SET strAbort = NEW.strAbort
    WHERE lngAbortID = NEW.ID AND NEW.strAbort IS NOT OLD.strAbort COLLATE BINARY
      AND strAbort IS NOT NEW.strAbort COLLATE BINARY AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_value_item SET strAbort = NEW.strAbort
    WHERE lngAbortID = NEW.ID AND NEW.strAbort IS NOT OLD.strAbort COLLATE BINARY
      AND strAbort IS NOT NEW.strAbort COLLATE BINARY;
END;

CREATE TRIGGER tr_dict_item_copies AFTER UPDATE OF strCode, strItem ON tb_dict_item
BEGIN
  UPDATE tb_Work_Item SET strCode = NEW.strCode
    WHERE lngItemId = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strCode IS NOT NEW.strCode COLLATE BINARY AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_Work_Item SET strItem = NEW.strItem
    WHERE lngItemId = NEW.ID AND NEW.strItem IS NOT OLD.strItem COLLATE BINARY
      AND strItem IS NOT NEW.strItem COLLATE BINARY AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_value_item SET strItemCode = NEW.strCode
    WHERE lngItemId = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strItemCode IS NOT NEW.strCode COLLATE BINARY;
  UPDATE tb_value_item SET strItem = NEW.strItem
    WHERE lngItemId = NEW.ID AND NEW.strItem IS NOT OLD.strItem COLLATE BINARY
      AND strItem IS NOT NEW.strItem COLLATE BINARY;
END;

CREATE TRIGGER tr_dict_otheCost_copies AFTER UPDATE OF strCode, strOtheCost ON tb_dict_otheCost
BEGIN
  UPDATE tb_Work_OtheCost SET strOtheCostCode = NEW.strCode
    WHERE lngOtherID = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strOtheCostCode IS NOT NEW.strCode COLLATE BINARY AND lngWorkMainID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_Work_OtheCost SET strOtheCost = NEW.strOtheCost
    WHERE lngOtherID = NEW.ID AND NEW.strOtheCost IS NOT OLD.strOtheCost COLLATE BINARY
      AND strOtheCost IS NOT NEW.strOtheCost COLLATE BINARY AND lngWorkMainID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_value_OtheCost SET strOtheCostCode = NEW.strCode
    WHERE lngOtherID = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strOtheCostCode IS NOT NEW.strCode COLLATE BINARY;
  UPDATE tb_value_OtheCost SET strOtheCost = NEW.strOtheCost
    WHERE lngOtherID = NEW.ID AND NEW.strOtheCost IS NOT OLD.strOtheCost COLLATE BINARY
      AND strOtheCost IS NOT NEW.strOtheCost COLLATE BINARY;
END;

CREATE TRIGGER tr_dict_part_copies AFTER UPDATE OF strCode ON tb_dict_part
BEGIN
  UPDATE tb_work_part SET strCode = NEW.strCode
    WHERE dict_part_ID = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strCode IS NOT NEW.strCode COLLATE BINARY AND lngWorkMainID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_value_part SET strPartCode = NEW.strCode
    WHERE lngPartID = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strPartCode IS NOT NEW.strCode COLLATE BINARY;
  UPDATE tb_Bill_InList SET strPartCode = NEW.strCode
    WHERE lngPartId = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strPartCode IS NOT NEW.strCode COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_In WHERE intState = 2);
  UPDATE tb_Bill_OutList SET strPartCode = NEW.strCode
    WHERE lngPartId = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strPartCode IS NOT NEW.strCode COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Out WHERE intState = 2);
  UPDATE tb_Bill_MoveList SET strPartCode = NEW.strCode
    WHERE lngPartId = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strPartCode IS NOT NEW.strCode COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Move WHERE intState = 2);
END;

CREATE TRIGGER tr_dict_worker_copies AFTER UPDATE OF strCode, strName ON tb_dict_worker
BEGIN
  UPDATE tb_work_worker SET strWkrCode = NEW.strCode
    WHERE dict_worker_ID = NEW.ID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND strWkrCode IS NOT NEW.strCode COLLATE BINARY AND lngWorkMainId NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_work_worker SET strWkrName = NEW.strName
    WHERE dict_worker_ID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strWkrName IS NOT NEW.strName COLLATE BINARY AND lngWorkMainId NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_Work_Item SET strMaster = NEW.strName
    WHERE lngMasterID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strMaster IS NOT NEW.strName COLLATE BINARY AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
END;

CREATE TRIGGER tr_client_owner_copies AFTER UPDATE OF strCustom ON tb_client_owner
BEGIN
  UPDATE tb_Work_Main SET strCustom = NEW.strCustom
    WHERE client_owner_ID = NEW.ID AND NEW.strCustom IS NOT OLD.strCustom COLLATE BINARY
      AND strCustom IS NOT NEW.strCustom COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strCustom = NEW.strCustom
    WHERE lngOwnerID = NEW.ID AND NEW.strCustom IS NOT OLD.strCustom COLLATE BINARY
      AND strCustom IS NOT NEW.strCustom COLLATE BINARY;
  UPDATE tb_Bill_Out SET strBuddName = NEW.strCustom
    WHERE lngBuddId = NEW.ID AND NEW.strCustom IS NOT OLD.strCustom COLLATE BINARY
      AND strBuddName IS NOT NEW.strCustom COLLATE BINARY AND coalesce(intState, 1) <> 2 AND intTranType = 2;
END;

CREATE TRIGGER tr_client_auto_copies AFTER UPDATE OF strLisence, strVin ON tb_client_auto
BEGIN
  UPDATE tb_Work_Main SET strLicense = NEW.strLisence
    WHERE client_auto_ID = NEW.ID AND NEW.strLisence IS NOT OLD.strLisence COLLATE BINARY
      AND strLicense IS NOT NEW.strLisence COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_Work_Main SET strVin = NEW.strVin
    WHERE client_auto_ID = NEW.ID AND NEW.strVin IS NOT OLD.strVin COLLATE BINARY
      AND strVin IS NOT NEW.strVin COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strLicense = NEW.strLisence
    WHERE lngAutoID = NEW.ID AND NEW.strLisence IS NOT OLD.strLisence COLLATE BINARY
      AND strLicense IS NOT NEW.strLisence COLLATE BINARY;
  UPDATE tb_value_main SET strVin = NEW.strVin
    WHERE lngAutoID = NEW.ID AND NEW.strVin IS NOT OLD.strVin COLLATE BINARY
      AND strVin IS NOT NEW.strVin COLLATE BINARY;
  UPDATE tb_Work_Notice SET strLicense = NEW.strLisence
    WHERE lngAutoID = NEW.ID AND NEW.strLisence IS NOT OLD.strLisence COLLATE BINARY
      AND strLicense IS NOT NEW.strLisence COLLATE BINARY;
END;

CREATE TRIGGER tr_dict_provide_copies AFTER UPDATE OF strProvide ON tb_dict_provide
BEGIN
  UPDATE tb_Bill_In SET strBuddName = NEW.strProvide
    WHERE lngBuddId = NEW.ID AND NEW.strProvide IS NOT OLD.strProvide COLLATE BINARY
      AND strBuddName IS NOT NEW.strProvide COLLATE BINARY AND coalesce(intState, 1) <> 2 AND intTranType IN (1, 8);
END;

CREATE TRIGGER tr_sys_model_copies AFTER UPDATE OF strModel ON tb_sys_model
BEGIN
  UPDATE tb_dict_part SET strModel = NEW.strModel
    WHERE sys_model_ID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY;
  UPDATE tb_client_auto SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY;
  UPDATE tb_Work_Main SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY;
  UPDATE tb_value_part SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY;
  UPDATE tb_Bill_InList SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_In WHERE intState = 2);
  UPDATE tb_Bill_OutList SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Out WHERE intState = 2);
  UPDATE tb_Bill_MoveList SET strModel = NEW.strModel
    WHERE lngModelID = NEW.ID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND strModel IS NOT NEW.strModel COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Move WHERE intState = 2);
END;

CREATE TRIGGER tr_sys_make_copies AFTER UPDATE OF strMake ON tb_sys_make
BEGIN
  UPDATE tb_dict_part SET strMake = NEW.strMake
    WHERE sys_Make_ID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY;
  UPDATE tb_client_auto SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY;
  UPDATE tb_Work_Main SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY;
  UPDATE tb_value_part SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY;
  UPDATE tb_Bill_InList SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_In WHERE intState = 2);
  UPDATE tb_Bill_OutList SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Out WHERE intState = 2);
  UPDATE tb_Bill_MoveList SET strMake = NEW.strMake
    WHERE lngMakeID = NEW.ID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND strMake IS NOT NEW.strMake COLLATE BINARY AND lngBillId NOT IN (SELECT ID FROM tb_Bill_Move WHERE intState = 2);
END;

CREATE TRIGGER tr_sys_RepaType_copies AFTER UPDATE OF strType ON tb_sys_RepaType
BEGIN
  UPDATE tb_Work_Main SET strRepaType = NEW.strType
    WHERE sys_RepaType_ID = NEW.ID AND NEW.strType IS NOT OLD.strType COLLATE BINARY
      AND strRepaType IS NOT NEW.strType COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strRepaType = NEW.strType
    WHERE lngRepaId = NEW.ID AND NEW.strType IS NOT OLD.strType COLLATE BINARY
      AND strRepaType IS NOT NEW.strType COLLATE BINARY;
END;

CREATE TRIGGER tr_sys_autoType_copies AFTER UPDATE OF strAutoType ON tb_sys_autoType
BEGIN
  UPDATE tb_client_auto SET strAutoType = NEW.strAutoType
    WHERE lngAutoTypeID = NEW.ID AND NEW.strAutoType IS NOT OLD.strAutoType COLLATE BINARY
      AND strAutoType IS NOT NEW.strAutoType COLLATE BINARY;
END;

CREATE TRIGGER tr_sys_Color_copies AFTER UPDATE OF strColor ON tb_sys_Color
BEGIN
  UPDATE tb_client_auto SET strColor = NEW.strColor
    WHERE lngColorID = NEW.ID AND NEW.strColor IS NOT OLD.strColor COLLATE BINARY
      AND strColor IS NOT NEW.strColor COLLATE BINARY;
  UPDATE tb_Work_Main SET strColor = NEW.strColor
    WHERE lngColorID = NEW.ID AND NEW.strColor IS NOT OLD.strColor COLLATE BINARY
      AND strColor IS NOT NEW.strColor COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strColor = NEW.strColor
    WHERE lngColorID = NEW.ID AND NEW.strColor IS NOT OLD.strColor COLLATE BINARY
      AND strColor IS NOT NEW.strColor COLLATE BINARY;
END;

CREATE TRIGGER tr_sys_ItemType_copies AFTER UPDATE OF strItemType ON tb_sys_ItemType
BEGIN
  UPDATE tb_Work_Item SET strItemType = NEW.strItemType
    WHERE lngItemTypeID = NEW.ID AND NEW.strItemType IS NOT OLD.strItemType COLLATE BINARY
      AND strItemType IS NOT NEW.strItemType COLLATE BINARY AND work_main_ID NOT IN (SELECT ID FROM tb_Work_Main WHERE intStatus IN (40, 60));
  UPDATE tb_value_item SET strItemType = NEW.strItemType
    WHERE lngItemTypeID = NEW.ID AND NEW.strItemType IS NOT OLD.strItemType COLLATE BINARY
      AND strItemType IS NOT NEW.strItemType COLLATE BINARY;
END;

CREATE TRIGGER tr_sys_custType_copies AFTER UPDATE OF strCustType ON tb_sys_custType
BEGIN
  UPDATE tb_Work_Main SET strClieType = NEW.strCustType
    WHERE lngClieTypeId = NEW.ID AND NEW.strCustType IS NOT OLD.strCustType COLLATE BINARY
      AND strClieType IS NOT NEW.strCustType COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strCustType = NEW.strCustType
    WHERE lngCustTypeID = NEW.ID AND NEW.strCustType IS NOT OLD.strCustType COLLATE BINARY
      AND strCustType IS NOT NEW.strCustType COLLATE BINARY;
END;

CREATE TRIGGER tr_sys_settType_copies AFTER UPDATE OF strSettName ON tb_sys_settType
BEGIN
  UPDATE tb_value_main SET strSettType = NEW.strSettName
    WHERE lngSettTypeID = NEW.ID AND NEW.strSettName IS NOT OLD.strSettName COLLATE BINARY
      AND strSettType IS NOT NEW.strSettName COLLATE BINARY;
END;

CREATE TRIGGER tr_Sys_reviType_copies AFTER UPDATE OF strReviType ON tb_Sys_reviType
BEGIN
  UPDATE tb_client_revisit SET strVisitType = NEW.strReviType
    WHERE lngVisitTypeID = NEW.ID AND NEW.strReviType IS NOT OLD.strReviType COLLATE BINARY
      AND strVisitType IS NOT NEW.strReviType COLLATE BINARY;
END;

CREATE TRIGGER tr_sys_user_copies AFTER UPDATE OF strName ON tb_sys_user
BEGIN
  UPDATE tb_Work_Main SET strAccepter = NEW.strName
    WHERE sys_user_ID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strAccepter IS NOT NEW.strName COLLATE BINARY AND coalesce(intStatus, 0) NOT IN (40, 60);
  UPDATE tb_value_main SET strUser = NEW.strName
    WHERE lngUserID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strUser IS NOT NEW.strName COLLATE BINARY;
  UPDATE tb_Bill_In SET strValue1 = NEW.strName
    WHERE lngUserID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strValue1 IS NOT NEW.strName COLLATE BINARY AND coalesce(intState, 1) <> 2;
  UPDATE tb_Bill_Out SET strValue1 = NEW.strName
    WHERE lngUserID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strValue1 IS NOT NEW.strName COLLATE BINARY AND coalesce(intState, 1) <> 2;
  UPDATE tb_Bill_Move SET strValue1 = NEW.strName
    WHERE lngUserID = NEW.ID AND NEW.strName IS NOT OLD.strName COLLATE BINARY
      AND strValue1 IS NOT NEW.strName COLLATE BINARY AND coalesce(intState, 1) <> 2;
END;
