-- Qorvane database: records name the entries they copy a name or code of
-- by the entry's ID, whichever program writes them.
--
-- A record written with only the text (a model picked by its name) names
-- the entry that holds the text; one written with the entry's ID copies
-- the part's number as the part holds it at that moment, inside the same
-- transaction, so that a number corrected by another copy of the program
-- meanwhile is the one saved. When an entry's name or code is corrected,
-- the records still open follow it; a settled or handed-over order, an
-- audited bill, a settlement and a receipt keep the text they were made
-- under.


CREATE TRIGGER tr_Work_Abort_lngAbortID_insert AFTER INSERT ON tb_Work_Abort
BEGIN
  UPDATE tb_Work_Abort SET lngAbortID = coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strCode = NEW.strCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strCode = NEW.strCode), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngAbortID, 0) = 0 AND coalesce(NEW.strCode, '') <> '';
END;

CREATE TRIGGER tr_Work_Abort_lngAbortID_update AFTER UPDATE OF lngAbortID, strCode ON tb_Work_Abort
BEGIN
  UPDATE tb_Work_Abort SET lngAbortID = coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strCode = NEW.strCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strCode = NEW.strCode), 0)
    WHERE ID = NEW.ID AND NEW.lngAbortID IS OLD.lngAbortID AND NEW.strCode IS NOT OLD.strCode COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_abort e WHERE e.ID = NEW.lngAbortID AND e.strCode = NEW.strCode);
END;

CREATE TRIGGER tr_Work_Item_lngAbortID_insert AFTER INSERT ON tb_Work_Item
BEGIN
  UPDATE tb_Work_Item SET lngAbortID = coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngAbortID, 0) = 0 AND coalesce(NEW.strAbort, '') <> '';
END;

CREATE TRIGGER tr_Work_Item_lngAbortID_update AFTER UPDATE OF lngAbortID, strAbort ON tb_Work_Item
BEGIN
  UPDATE tb_Work_Item SET lngAbortID = coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort), 0)
    WHERE ID = NEW.ID AND NEW.lngAbortID IS OLD.lngAbortID AND NEW.strAbort IS NOT OLD.strAbort COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_abort e WHERE e.ID = NEW.lngAbortID AND e.strAbort = NEW.strAbort);
END;

CREATE TRIGGER tr_value_item_lngAbortID_insert AFTER INSERT ON tb_value_item
BEGIN
  UPDATE tb_value_item SET lngAbortID = coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngAbortID, 0) = 0 AND coalesce(NEW.strAbort, '') <> '';
END;

CREATE TRIGGER tr_value_item_lngAbortID_update AFTER UPDATE OF lngAbortID, strAbort ON tb_value_item
BEGIN
  UPDATE tb_value_item SET lngAbortID = coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort), 0)
    WHERE ID = NEW.ID AND NEW.lngAbortID IS OLD.lngAbortID AND NEW.strAbort IS NOT OLD.strAbort COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_abort e WHERE e.ID = NEW.lngAbortID AND e.strAbort = NEW.strAbort);
END;

CREATE TRIGGER tr_Work_OtheCost_lngOtherID_insert AFTER INSERT ON tb_Work_OtheCost
BEGIN
  UPDATE tb_Work_OtheCost SET lngOtherID = coalesce((SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngOtherID, 0) = 0 AND coalesce(NEW.strOtheCostCode, '') <> '';
END;

CREATE TRIGGER tr_Work_OtheCost_lngOtherID_update AFTER UPDATE OF lngOtherID, strOtheCostCode ON tb_Work_OtheCost
BEGIN
  UPDATE tb_Work_OtheCost SET lngOtherID = coalesce((SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode), 0)
    WHERE ID = NEW.ID AND NEW.lngOtherID IS OLD.lngOtherID AND NEW.strOtheCostCode IS NOT OLD.strOtheCostCode COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_otheCost e WHERE e.ID = NEW.lngOtherID AND e.strCode = NEW.strOtheCostCode);
END;

CREATE TRIGGER tr_value_OtheCost_lngOtherID_insert AFTER INSERT ON tb_value_OtheCost
BEGIN
  UPDATE tb_value_OtheCost SET lngOtherID = coalesce((SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngOtherID, 0) = 0 AND coalesce(NEW.strOtheCostCode, '') <> '';
END;

CREATE TRIGGER tr_value_OtheCost_lngOtherID_update AFTER UPDATE OF lngOtherID, strOtheCostCode ON tb_value_OtheCost
BEGIN
  UPDATE tb_value_OtheCost SET lngOtherID = coalesce((SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode), 0)
    WHERE ID = NEW.ID AND NEW.lngOtherID IS OLD.lngOtherID AND NEW.strOtheCostCode IS NOT OLD.strOtheCostCode COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_otheCost e WHERE e.ID = NEW.lngOtherID AND e.strCode = NEW.strOtheCostCode);
END;

CREATE TRIGGER tr_work_part_dict_part_ID_insert AFTER INSERT ON tb_work_part
BEGIN
  UPDATE tb_work_part SET strCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.dict_part_ID)
    WHERE ID = NEW.ID AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.dict_part_ID AND e.strCode IS NOT NEW.strCode COLLATE BINARY);
END;

CREATE TRIGGER tr_work_part_dict_part_ID_update AFTER UPDATE OF dict_part_ID, strCode ON tb_work_part
BEGIN
  UPDATE tb_work_part SET strCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.dict_part_ID)
    WHERE ID = NEW.ID AND NEW.dict_part_ID IS NOT OLD.dict_part_ID
      AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.dict_part_ID AND e.strCode IS NOT NEW.strCode COLLATE BINARY);
END;

CREATE TRIGGER tr_value_part_lngPartID_insert AFTER INSERT ON tb_value_part
BEGIN
  UPDATE tb_value_part SET lngPartID = coalesce((SELECT min(e.ID) FROM tb_dict_part e WHERE e.strCode = NEW.strPartCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_part e WHERE e.strCode = NEW.strPartCode), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngPartID, 0) = 0 AND coalesce(NEW.strPartCode, '') <> '';
END;

CREATE TRIGGER tr_value_part_lngPartID_update AFTER UPDATE OF lngPartID, strPartCode ON tb_value_part
BEGIN
  UPDATE tb_value_part SET lngPartID = coalesce((SELECT min(e.ID) FROM tb_dict_part e WHERE e.strCode = NEW.strPartCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_part e WHERE e.strCode = NEW.strPartCode), 0)
    WHERE ID = NEW.ID AND NEW.lngPartID IS OLD.lngPartID AND NEW.strPartCode IS NOT OLD.strPartCode COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartID AND e.strCode = NEW.strPartCode);
END;

CREATE TRIGGER tr_Bill_InList_lngPartId_insert AFTER INSERT ON tb_Bill_InList
BEGIN
  UPDATE tb_Bill_InList SET strPartCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId)
    WHERE ID = NEW.ID AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartId AND e.strCode IS NOT NEW.strPartCode COLLATE BINARY);
END;

CREATE TRIGGER tr_Bill_InList_lngPartId_update AFTER UPDATE OF lngPartId, strPartCode ON tb_Bill_InList
BEGIN
  UPDATE tb_Bill_InList SET strPartCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId)
    WHERE ID = NEW.ID AND NEW.lngPartId IS NOT OLD.lngPartId
      AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartId AND e.strCode IS NOT NEW.strPartCode COLLATE BINARY);
END;

CREATE TRIGGER tr_Bill_OutList_lngPartId_insert AFTER INSERT ON tb_Bill_OutList
BEGIN
  UPDATE tb_Bill_OutList SET strPartCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId)
    WHERE ID = NEW.ID AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartId AND e.strCode IS NOT NEW.strPartCode COLLATE BINARY);
END;

CREATE TRIGGER tr_Bill_OutList_lngPartId_update AFTER UPDATE OF lngPartId, strPartCode ON tb_Bill_OutList
BEGIN
  UPDATE tb_Bill_OutList SET strPartCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId)
    WHERE ID = NEW.ID AND NEW.lngPartId IS NOT OLD.lngPartId
      AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartId AND e.strCode IS NOT NEW.strPartCode COLLATE BINARY);
END;

CREATE TRIGGER tr_Bill_MoveList_lngPartId_insert AFTER INSERT ON tb_Bill_MoveList
BEGIN
  UPDATE tb_Bill_MoveList SET strPartCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId)
    WHERE ID = NEW.ID AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartId AND e.strCode IS NOT NEW.strPartCode COLLATE BINARY);
END;

CREATE TRIGGER tr_Bill_MoveList_lngPartId_update AFTER UPDATE OF lngPartId, strPartCode ON tb_Bill_MoveList
BEGIN
  UPDATE tb_Bill_MoveList SET strPartCode = (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId)
    WHERE ID = NEW.ID AND NEW.lngPartId IS NOT OLD.lngPartId
      AND EXISTS (SELECT 1 FROM tb_dict_part e WHERE e.ID = NEW.lngPartId AND e.strCode IS NOT NEW.strPartCode COLLATE BINARY);
END;

CREATE TRIGGER tr_Work_Item_lngMasterID_insert AFTER INSERT ON tb_Work_Item
BEGIN
  UPDATE tb_Work_Item SET lngMasterID = coalesce((SELECT min(e.ID) FROM tb_dict_worker e WHERE e.strName = NEW.strMaster COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_worker e WHERE e.strName = NEW.strMaster), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMasterID, 0) = 0 AND coalesce(NEW.strMaster, '') <> '';
END;

CREATE TRIGGER tr_Work_Item_lngMasterID_update AFTER UPDATE OF lngMasterID, strMaster ON tb_Work_Item
BEGIN
  UPDATE tb_Work_Item SET lngMasterID = coalesce((SELECT min(e.ID) FROM tb_dict_worker e WHERE e.strName = NEW.strMaster COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_worker e WHERE e.strName = NEW.strMaster), 0)
    WHERE ID = NEW.ID AND NEW.lngMasterID IS OLD.lngMasterID AND NEW.strMaster IS NOT OLD.strMaster COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_dict_worker e WHERE e.ID = NEW.lngMasterID AND e.strName = NEW.strMaster);
END;

CREATE TRIGGER tr_value_main_lngOwnerID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngOwnerID = coalesce((SELECT min(e.ID) FROM tb_client_owner e WHERE e.strCustom = NEW.strCustom COLLATE BINARY), (SELECT min(e.ID) FROM tb_client_owner e WHERE e.strCustom = NEW.strCustom), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngOwnerID, 0) = 0 AND coalesce(NEW.strCustom, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngOwnerID_update AFTER UPDATE OF lngOwnerID, strCustom ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngOwnerID = coalesce((SELECT min(e.ID) FROM tb_client_owner e WHERE e.strCustom = NEW.strCustom COLLATE BINARY), (SELECT min(e.ID) FROM tb_client_owner e WHERE e.strCustom = NEW.strCustom), 0)
    WHERE ID = NEW.ID AND NEW.lngOwnerID IS OLD.lngOwnerID AND NEW.strCustom IS NOT OLD.strCustom COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_client_owner e WHERE e.ID = NEW.lngOwnerID AND e.strCustom = NEW.strCustom);
END;

CREATE TRIGGER tr_value_main_lngAutoID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngAutoID = coalesce((SELECT min(e.ID) FROM tb_client_auto e WHERE e.strLisence = NEW.strLicense COLLATE BINARY), (SELECT min(e.ID) FROM tb_client_auto e WHERE e.strLisence = NEW.strLicense), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngAutoID, 0) = 0 AND coalesce(NEW.strLicense, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngAutoID_update AFTER UPDATE OF lngAutoID, strLicense ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngAutoID = coalesce((SELECT min(e.ID) FROM tb_client_auto e WHERE e.strLisence = NEW.strLicense COLLATE BINARY), (SELECT min(e.ID) FROM tb_client_auto e WHERE e.strLisence = NEW.strLicense), 0)
    WHERE ID = NEW.ID AND NEW.lngAutoID IS OLD.lngAutoID AND NEW.strLicense IS NOT OLD.strLicense COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_client_auto e WHERE e.ID = NEW.lngAutoID AND e.strLisence = NEW.strLicense);
END;

CREATE TRIGGER tr_client_auto_lngModelID_insert AFTER INSERT ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_client_auto_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_client_auto_lngMakeID_insert AFTER INSERT ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_client_auto_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_Work_Main_lngModelID_insert AFTER INSERT ON tb_Work_Main
BEGIN
  UPDATE tb_Work_Main SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_Work_Main_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_Work_Main
BEGIN
  UPDATE tb_Work_Main SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_Work_Main_lngMakeID_insert AFTER INSERT ON tb_Work_Main
BEGIN
  UPDATE tb_Work_Main SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_Work_Main_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_Work_Main
BEGIN
  UPDATE tb_Work_Main SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_value_main_lngModelID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_value_main_lngMakeID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_value_part_lngModelID_insert AFTER INSERT ON tb_value_part
BEGIN
  UPDATE tb_value_part SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_value_part_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_value_part
BEGIN
  UPDATE tb_value_part SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_value_part_lngMakeID_insert AFTER INSERT ON tb_value_part
BEGIN
  UPDATE tb_value_part SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_value_part_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_value_part
BEGIN
  UPDATE tb_value_part SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_Bill_InList_lngModelID_insert AFTER INSERT ON tb_Bill_InList
BEGIN
  UPDATE tb_Bill_InList SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_Bill_InList_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_Bill_InList
BEGIN
  UPDATE tb_Bill_InList SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_Bill_InList_lngMakeID_insert AFTER INSERT ON tb_Bill_InList
BEGIN
  UPDATE tb_Bill_InList SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_Bill_InList_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_Bill_InList
BEGIN
  UPDATE tb_Bill_InList SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_Bill_OutList_lngModelID_insert AFTER INSERT ON tb_Bill_OutList
BEGIN
  UPDATE tb_Bill_OutList SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_Bill_OutList_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_Bill_OutList
BEGIN
  UPDATE tb_Bill_OutList SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_Bill_OutList_lngMakeID_insert AFTER INSERT ON tb_Bill_OutList
BEGIN
  UPDATE tb_Bill_OutList SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_Bill_OutList_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_Bill_OutList
BEGIN
  UPDATE tb_Bill_OutList SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_Bill_MoveList_lngModelID_insert AFTER INSERT ON tb_Bill_MoveList
BEGIN
  UPDATE tb_Bill_MoveList SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngModelID, 0) = 0 AND coalesce(NEW.strModel, '') <> '';
END;

CREATE TRIGGER tr_Bill_MoveList_lngModelID_update AFTER UPDATE OF lngModelID, strModel ON tb_Bill_MoveList
BEGIN
  UPDATE tb_Bill_MoveList SET lngModelID = coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0)
    WHERE ID = NEW.ID AND NEW.lngModelID IS OLD.lngModelID AND NEW.strModel IS NOT OLD.strModel COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_model e WHERE e.ID = NEW.lngModelID AND e.strModel = NEW.strModel);
END;

CREATE TRIGGER tr_Bill_MoveList_lngMakeID_insert AFTER INSERT ON tb_Bill_MoveList
BEGIN
  UPDATE tb_Bill_MoveList SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngMakeID, 0) = 0 AND coalesce(NEW.strMake, '') <> '';
END;

CREATE TRIGGER tr_Bill_MoveList_lngMakeID_update AFTER UPDATE OF lngMakeID, strMake ON tb_Bill_MoveList
BEGIN
  UPDATE tb_Bill_MoveList SET lngMakeID = coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0)
    WHERE ID = NEW.ID AND NEW.lngMakeID IS OLD.lngMakeID AND NEW.strMake IS NOT OLD.strMake COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID AND e.strMake = NEW.strMake);
END;

CREATE TRIGGER tr_client_auto_lngAutoTypeID_insert AFTER INSERT ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngAutoTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_autoType e WHERE e.strAutoType = NEW.strAutoType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_autoType e WHERE e.strAutoType = NEW.strAutoType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngAutoTypeID, 0) = 0 AND coalesce(NEW.strAutoType, '') <> '';
END;

CREATE TRIGGER tr_client_auto_lngAutoTypeID_update AFTER UPDATE OF lngAutoTypeID, strAutoType ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngAutoTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_autoType e WHERE e.strAutoType = NEW.strAutoType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_autoType e WHERE e.strAutoType = NEW.strAutoType), 0)
    WHERE ID = NEW.ID AND NEW.lngAutoTypeID IS OLD.lngAutoTypeID AND NEW.strAutoType IS NOT OLD.strAutoType COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_autoType e WHERE e.ID = NEW.lngAutoTypeID AND e.strAutoType = NEW.strAutoType);
END;

CREATE TRIGGER tr_client_auto_lngColorID_insert AFTER INSERT ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngColorID = coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngColorID, 0) = 0 AND coalesce(NEW.strColor, '') <> '';
END;

CREATE TRIGGER tr_client_auto_lngColorID_update AFTER UPDATE OF lngColorID, strColor ON tb_client_auto
BEGIN
  UPDATE tb_client_auto SET lngColorID = coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0)
    WHERE ID = NEW.ID AND NEW.lngColorID IS OLD.lngColorID AND NEW.strColor IS NOT OLD.strColor COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_Color e WHERE e.ID = NEW.lngColorID AND e.strColor = NEW.strColor);
END;

CREATE TRIGGER tr_Work_Main_lngColorID_insert AFTER INSERT ON tb_Work_Main
BEGIN
  UPDATE tb_Work_Main SET lngColorID = coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngColorID, 0) = 0 AND coalesce(NEW.strColor, '') <> '';
END;

CREATE TRIGGER tr_Work_Main_lngColorID_update AFTER UPDATE OF lngColorID, strColor ON tb_Work_Main
BEGIN
  UPDATE tb_Work_Main SET lngColorID = coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0)
    WHERE ID = NEW.ID AND NEW.lngColorID IS OLD.lngColorID AND NEW.strColor IS NOT OLD.strColor COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_Color e WHERE e.ID = NEW.lngColorID AND e.strColor = NEW.strColor);
END;

CREATE TRIGGER tr_value_main_lngColorID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngColorID = coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngColorID, 0) = 0 AND coalesce(NEW.strColor, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngColorID_update AFTER UPDATE OF lngColorID, strColor ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngColorID = coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0)
    WHERE ID = NEW.ID AND NEW.lngColorID IS OLD.lngColorID AND NEW.strColor IS NOT OLD.strColor COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_Color e WHERE e.ID = NEW.lngColorID AND e.strColor = NEW.strColor);
END;

CREATE TRIGGER tr_Work_Item_lngItemTypeID_insert AFTER INSERT ON tb_Work_Item
BEGIN
  UPDATE tb_Work_Item SET lngItemTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngItemTypeID, 0) = 0 AND coalesce(NEW.strItemType, '') <> '';
END;

CREATE TRIGGER tr_Work_Item_lngItemTypeID_update AFTER UPDATE OF lngItemTypeID, strItemType ON tb_Work_Item
BEGIN
  UPDATE tb_Work_Item SET lngItemTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType), 0)
    WHERE ID = NEW.ID AND NEW.lngItemTypeID IS OLD.lngItemTypeID AND NEW.strItemType IS NOT OLD.strItemType COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_ItemType e WHERE e.ID = NEW.lngItemTypeID AND e.strItemType = NEW.strItemType);
END;

CREATE TRIGGER tr_value_item_lngItemTypeID_insert AFTER INSERT ON tb_value_item
BEGIN
  UPDATE tb_value_item SET lngItemTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngItemTypeID, 0) = 0 AND coalesce(NEW.strItemType, '') <> '';
END;

CREATE TRIGGER tr_value_item_lngItemTypeID_update AFTER UPDATE OF lngItemTypeID, strItemType ON tb_value_item
BEGIN
  UPDATE tb_value_item SET lngItemTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType), 0)
    WHERE ID = NEW.ID AND NEW.lngItemTypeID IS OLD.lngItemTypeID AND NEW.strItemType IS NOT OLD.strItemType COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_ItemType e WHERE e.ID = NEW.lngItemTypeID AND e.strItemType = NEW.strItemType);
END;

CREATE TRIGGER tr_value_main_lngCustTypeID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngCustTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_custType e WHERE e.strCustType = NEW.strCustType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_custType e WHERE e.strCustType = NEW.strCustType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngCustTypeID, 0) = 0 AND coalesce(NEW.strCustType, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngCustTypeID_update AFTER UPDATE OF lngCustTypeID, strCustType ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngCustTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_custType e WHERE e.strCustType = NEW.strCustType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_custType e WHERE e.strCustType = NEW.strCustType), 0)
    WHERE ID = NEW.ID AND NEW.lngCustTypeID IS OLD.lngCustTypeID AND NEW.strCustType IS NOT OLD.strCustType COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_custType e WHERE e.ID = NEW.lngCustTypeID AND e.strCustType = NEW.strCustType);
END;

CREATE TRIGGER tr_financy_pay_lngPayWayID_insert AFTER INSERT ON tb_financy_pay
BEGIN
  UPDATE tb_financy_pay SET lngPayWayID = coalesce((SELECT min(e.ID) FROM tb_Sys_SettWay e WHERE e.strSettType = NEW.strPayWay COLLATE BINARY), (SELECT min(e.ID) FROM tb_Sys_SettWay e WHERE e.strSettType = NEW.strPayWay), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngPayWayID, 0) = 0 AND coalesce(NEW.strPayWay, '') <> '';
END;

CREATE TRIGGER tr_financy_pay_lngPayWayID_update AFTER UPDATE OF lngPayWayID, strPayWay ON tb_financy_pay
BEGIN
  UPDATE tb_financy_pay SET lngPayWayID = coalesce((SELECT min(e.ID) FROM tb_Sys_SettWay e WHERE e.strSettType = NEW.strPayWay COLLATE BINARY), (SELECT min(e.ID) FROM tb_Sys_SettWay e WHERE e.strSettType = NEW.strPayWay), 0)
    WHERE ID = NEW.ID AND NEW.lngPayWayID IS OLD.lngPayWayID AND NEW.strPayWay IS NOT OLD.strPayWay COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_Sys_SettWay e WHERE e.ID = NEW.lngPayWayID AND e.strSettType = NEW.strPayWay);
END;

CREATE TRIGGER tr_Financy_Sett_lngSettTypeID_insert AFTER INSERT ON tb_Financy_Sett
BEGIN
  UPDATE tb_Financy_Sett SET lngSettTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngSettTypeID, 0) = 0 AND coalesce(NEW.strSettType, '') NOT IN ('', '销售结算');
END;

CREATE TRIGGER tr_Financy_Sett_lngSettTypeID_update AFTER UPDATE OF lngSettTypeID, strSettType ON tb_Financy_Sett
BEGIN
  UPDATE tb_Financy_Sett SET lngSettTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType), 0)
    WHERE ID = NEW.ID AND NEW.lngSettTypeID IS OLD.lngSettTypeID AND NEW.strSettType IS NOT OLD.strSettType COLLATE BINARY
      AND coalesce(NEW.strSettType, '') <> '销售结算' AND NOT EXISTS (SELECT 1 FROM tb_sys_settType e WHERE e.ID = NEW.lngSettTypeID AND e.strSettName = NEW.strSettType);
END;

CREATE TRIGGER tr_value_main_lngSettTypeID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngSettTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngSettTypeID, 0) = 0 AND coalesce(NEW.strSettType, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngSettTypeID_update AFTER UPDATE OF lngSettTypeID, strSettType ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngSettTypeID = coalesce((SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType), 0)
    WHERE ID = NEW.ID AND NEW.lngSettTypeID IS OLD.lngSettTypeID AND NEW.strSettType IS NOT OLD.strSettType COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_settType e WHERE e.ID = NEW.lngSettTypeID AND e.strSettName = NEW.strSettType);
END;

CREATE TRIGGER tr_client_revisit_lngVisitTypeID_insert AFTER INSERT ON tb_client_revisit
BEGIN
  UPDATE tb_client_revisit SET lngVisitTypeID = coalesce((SELECT min(e.ID) FROM tb_Sys_reviType e WHERE e.strReviType = NEW.strVisitType COLLATE BINARY), (SELECT min(e.ID) FROM tb_Sys_reviType e WHERE e.strReviType = NEW.strVisitType), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngVisitTypeID, 0) = 0 AND coalesce(NEW.strVisitType, '') <> '';
END;

CREATE TRIGGER tr_client_revisit_lngVisitTypeID_update AFTER UPDATE OF lngVisitTypeID, strVisitType ON tb_client_revisit
BEGIN
  UPDATE tb_client_revisit SET lngVisitTypeID = coalesce((SELECT min(e.ID) FROM tb_Sys_reviType e WHERE e.strReviType = NEW.strVisitType COLLATE BINARY), (SELECT min(e.ID) FROM tb_Sys_reviType e WHERE e.strReviType = NEW.strVisitType), 0)
    WHERE ID = NEW.ID AND NEW.lngVisitTypeID IS OLD.lngVisitTypeID AND NEW.strVisitType IS NOT OLD.strVisitType COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_Sys_reviType e WHERE e.ID = NEW.lngVisitTypeID AND e.strReviType = NEW.strVisitType);
END;

CREATE TRIGGER tr_financy_pay_lngInvoiceID_insert AFTER INSERT ON tb_financy_pay
BEGIN
  UPDATE tb_financy_pay SET lngInvoiceID = coalesce((SELECT min(e.ID) FROM tb_sys_Invoice e WHERE e.strName = NEW.strInvoice COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Invoice e WHERE e.strName = NEW.strInvoice), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngInvoiceID, 0) = 0 AND coalesce(NEW.strInvoice, '') <> '';
END;

CREATE TRIGGER tr_financy_pay_lngInvoiceID_update AFTER UPDATE OF lngInvoiceID, strInvoice ON tb_financy_pay
BEGIN
  UPDATE tb_financy_pay SET lngInvoiceID = coalesce((SELECT min(e.ID) FROM tb_sys_Invoice e WHERE e.strName = NEW.strInvoice COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Invoice e WHERE e.strName = NEW.strInvoice), 0)
    WHERE ID = NEW.ID AND NEW.lngInvoiceID IS OLD.lngInvoiceID AND NEW.strInvoice IS NOT OLD.strInvoice COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_Invoice e WHERE e.ID = NEW.lngInvoiceID AND e.strName = NEW.strInvoice);
END;

CREATE TRIGGER tr_value_main_lngUserID_insert AFTER INSERT ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngUserID, 0) = 0 AND coalesce(NEW.strUser, '') <> '';
END;

CREATE TRIGGER tr_value_main_lngUserID_update AFTER UPDATE OF lngUserID, strUser ON tb_value_main
BEGIN
  UPDATE tb_value_main SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0)
    WHERE ID = NEW.ID AND NEW.lngUserID IS OLD.lngUserID AND NEW.strUser IS NOT OLD.strUser COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_user e WHERE e.ID = NEW.lngUserID AND e.strName = NEW.strUser);
END;

CREATE TRIGGER tr_Financy_Sett_lngUserID_insert AFTER INSERT ON tb_Financy_Sett
BEGIN
  UPDATE tb_Financy_Sett SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngUserID, 0) = 0 AND coalesce(NEW.strUser, '') <> '';
END;

CREATE TRIGGER tr_Financy_Sett_lngUserID_update AFTER UPDATE OF lngUserID, strUser ON tb_Financy_Sett
BEGIN
  UPDATE tb_Financy_Sett SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0)
    WHERE ID = NEW.ID AND NEW.lngUserID IS OLD.lngUserID AND NEW.strUser IS NOT OLD.strUser COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_user e WHERE e.ID = NEW.lngUserID AND e.strName = NEW.strUser);
END;

CREATE TRIGGER tr_financy_pay_lngUserID_insert AFTER INSERT ON tb_financy_pay
BEGIN
  UPDATE tb_financy_pay SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngUserID, 0) = 0 AND coalesce(NEW.strUser, '') <> '';
END;

CREATE TRIGGER tr_financy_pay_lngUserID_update AFTER UPDATE OF lngUserID, strUser ON tb_financy_pay
BEGIN
  UPDATE tb_financy_pay SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0)
    WHERE ID = NEW.ID AND NEW.lngUserID IS OLD.lngUserID AND NEW.strUser IS NOT OLD.strUser COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_user e WHERE e.ID = NEW.lngUserID AND e.strName = NEW.strUser);
END;

CREATE TRIGGER tr_Bill_In_lngUserID_insert AFTER INSERT ON tb_Bill_In
BEGIN
  UPDATE tb_Bill_In SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngUserID, 0) = 0 AND coalesce(NEW.strValue1, '') <> '';
END;

CREATE TRIGGER tr_Bill_In_lngUserID_update AFTER UPDATE OF lngUserID, strValue1 ON tb_Bill_In
BEGIN
  UPDATE tb_Bill_In SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0)
    WHERE ID = NEW.ID AND NEW.lngUserID IS OLD.lngUserID AND NEW.strValue1 IS NOT OLD.strValue1 COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_user e WHERE e.ID = NEW.lngUserID AND e.strName = NEW.strValue1);
END;

CREATE TRIGGER tr_Bill_Out_lngUserID_insert AFTER INSERT ON tb_Bill_Out
BEGIN
  UPDATE tb_Bill_Out SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngUserID, 0) = 0 AND coalesce(NEW.strValue1, '') <> '';
END;

CREATE TRIGGER tr_Bill_Out_lngUserID_update AFTER UPDATE OF lngUserID, strValue1 ON tb_Bill_Out
BEGIN
  UPDATE tb_Bill_Out SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0)
    WHERE ID = NEW.ID AND NEW.lngUserID IS OLD.lngUserID AND NEW.strValue1 IS NOT OLD.strValue1 COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_user e WHERE e.ID = NEW.lngUserID AND e.strName = NEW.strValue1);
END;

CREATE TRIGGER tr_Bill_Move_lngUserID_insert AFTER INSERT ON tb_Bill_Move
BEGIN
  UPDATE tb_Bill_Move SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0)
    WHERE ID = NEW.ID AND coalesce(NEW.lngUserID, 0) = 0 AND coalesce(NEW.strValue1, '') <> '';
END;

CREATE TRIGGER tr_Bill_Move_lngUserID_update AFTER UPDATE OF lngUserID, strValue1 ON tb_Bill_Move
BEGIN
  UPDATE tb_Bill_Move SET lngUserID = coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0)
    WHERE ID = NEW.ID AND NEW.lngUserID IS OLD.lngUserID AND NEW.strValue1 IS NOT OLD.strValue1 COLLATE BINARY
      AND NOT EXISTS (SELECT 1 FROM tb_sys_user e WHERE e.ID = NEW.lngUserID AND e.strName = NEW.strValue1);
END;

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
