-- Qorvane database: a retired entry is named by no new record.
--
-- An entry no longer used is retired (its blnIsUse 0): it leaves the pick
-- lists, and no new document or line may name it, whichever program
-- writes (another copy whose list was read before the retirement, a
-- record written with the entry's text alone). A record that named it
-- before keeps it and saves as before; one moved from another entry to a
-- retired one is refused the same way. Stock-take bills, repair returns
-- and red reversals restate what earlier documents named and are not
-- held.

CREATE TRIGGER tr_Work_Abort_lngAbortID_retired_insert AFTER INSERT ON tb_Work_Abort
BEGIN
  SELECT Refuse('故障「' || coalesce(r.strAbort, '') || '」已停用，不能用于新的委托书故障。请另选故障，或在故障列表中修改它以恢复使用。') FROM tb_dict_abort r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngAbortID, 0) <> 0 THEN NEW.lngAbortID ELSE coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strCode = NEW.strCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strCode = NEW.strCode), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Abort_lngAbortID_retired_update BEFORE UPDATE OF lngAbortID ON tb_Work_Abort
BEGIN
  SELECT Refuse('故障「' || coalesce(r.strAbort, '') || '」已停用，不能用于新的委托书故障。请另选故障，或在故障列表中修改它以恢复使用。') FROM tb_dict_abort r
    WHERE r.ID = NEW.lngAbortID AND coalesce(OLD.lngAbortID, 0) <> 0 AND NEW.lngAbortID IS NOT OLD.lngAbortID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngAbortID_retired_insert AFTER INSERT ON tb_Work_Item
BEGIN
  SELECT Refuse('故障「' || coalesce(r.strAbort, '') || '」已停用，不能用于新的委托书工时项目。请另选故障，或在故障列表中修改它以恢复使用。') FROM tb_dict_abort r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngAbortID, 0) <> 0 THEN NEW.lngAbortID ELSE coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngAbortID_retired_update BEFORE UPDATE OF lngAbortID ON tb_Work_Item
BEGIN
  SELECT Refuse('故障「' || coalesce(r.strAbort, '') || '」已停用，不能用于新的委托书工时项目。请另选故障，或在故障列表中修改它以恢复使用。') FROM tb_dict_abort r
    WHERE r.ID = NEW.lngAbortID AND coalesce(OLD.lngAbortID, 0) <> 0 AND NEW.lngAbortID IS NOT OLD.lngAbortID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_item_lngAbortID_retired_insert AFTER INSERT ON tb_value_item
BEGIN
  SELECT Refuse('故障「' || coalesce(r.strAbort, '') || '」已停用，不能用于新的估价单工时项目。请另选故障，或在故障列表中修改它以恢复使用。') FROM tb_dict_abort r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngAbortID, 0) <> 0 THEN NEW.lngAbortID ELSE coalesce((SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_abort e WHERE e.strAbort = NEW.strAbort), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_item_lngAbortID_retired_update BEFORE UPDATE OF lngAbortID ON tb_value_item
BEGIN
  SELECT Refuse('故障「' || coalesce(r.strAbort, '') || '」已停用，不能用于新的估价单工时项目。请另选故障，或在故障列表中修改它以恢复使用。') FROM tb_dict_abort r
    WHERE r.ID = NEW.lngAbortID AND coalesce(OLD.lngAbortID, 0) <> 0 AND NEW.lngAbortID IS NOT OLD.lngAbortID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngItemId_retired_insert AFTER INSERT ON tb_Work_Item
BEGIN
  SELECT Refuse('工时项目「' || coalesce(r.strItem, '') || '」已停用，不能用于新的委托书工时项目。请另选工时项目，或在工时项目列表中修改它以恢复使用。') FROM tb_dict_item r
    WHERE r.ID = NEW.lngItemId AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngItemId_retired_update BEFORE UPDATE OF lngItemId ON tb_Work_Item
BEGIN
  SELECT Refuse('工时项目「' || coalesce(r.strItem, '') || '」已停用，不能用于新的委托书工时项目。请另选工时项目，或在工时项目列表中修改它以恢复使用。') FROM tb_dict_item r
    WHERE r.ID = NEW.lngItemId AND coalesce(OLD.lngItemId, 0) <> 0 AND NEW.lngItemId IS NOT OLD.lngItemId AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_item_lngItemId_retired_insert AFTER INSERT ON tb_value_item
BEGIN
  SELECT Refuse('工时项目「' || coalesce(r.strItem, '') || '」已停用，不能用于新的估价单工时项目。请另选工时项目，或在工时项目列表中修改它以恢复使用。') FROM tb_dict_item r
    WHERE r.ID = NEW.lngItemId AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_item_lngItemId_retired_update BEFORE UPDATE OF lngItemId ON tb_value_item
BEGIN
  SELECT Refuse('工时项目「' || coalesce(r.strItem, '') || '」已停用，不能用于新的估价单工时项目。请另选工时项目，或在工时项目列表中修改它以恢复使用。') FROM tb_dict_item r
    WHERE r.ID = NEW.lngItemId AND coalesce(OLD.lngItemId, 0) <> 0 AND NEW.lngItemId IS NOT OLD.lngItemId AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_OtheCost_lngOtherID_retired_insert AFTER INSERT ON tb_Work_OtheCost
BEGIN
  SELECT Refuse('其他费用「' || coalesce(r.strOtheCost, '') || '」已停用，不能用于新的委托书其他费用。请另选其他费用，或在其他费用列表中修改它以恢复使用。') FROM tb_dict_otheCost r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngOtherID, 0) <> 0 THEN NEW.lngOtherID ELSE coalesce((SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_otheCost e WHERE e.strCode = NEW.strOtheCostCode), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_OtheCost_lngOtherID_retired_update BEFORE UPDATE OF lngOtherID ON tb_Work_OtheCost
BEGIN
  SELECT Refuse('其他费用「' || coalesce(r.strOtheCost, '') || '」已停用，不能用于新的委托书其他费用。请另选其他费用，或在其他费用列表中修改它以恢复使用。') FROM tb_dict_otheCost r
    WHERE r.ID = NEW.lngOtherID AND coalesce(OLD.lngOtherID, 0) <> 0 AND NEW.lngOtherID IS NOT OLD.lngOtherID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_work_part_dict_part_ID_retired_insert AFTER INSERT ON tb_work_part
BEGIN
  SELECT Refuse('配件「' || coalesce(r.strCode, '') || '」已停用，不能用于新的委托书配件。请另选配件，或在配件列表中修改它以恢复使用。') FROM tb_dict_part r
    WHERE r.ID = NEW.dict_part_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_work_part_dict_part_ID_retired_update BEFORE UPDATE OF dict_part_ID ON tb_work_part
BEGIN
  SELECT Refuse('配件「' || coalesce(r.strCode, '') || '」已停用，不能用于新的委托书配件。请另选配件，或在配件列表中修改它以恢复使用。') FROM tb_dict_part r
    WHERE r.ID = NEW.dict_part_ID AND coalesce(OLD.dict_part_ID, 0) <> 0 AND NEW.dict_part_ID IS NOT OLD.dict_part_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_part_lngPartID_retired_insert AFTER INSERT ON tb_value_part
BEGIN
  SELECT Refuse('配件「' || coalesce(r.strCode, '') || '」已停用，不能用于新的估价单配件。请另选配件，或在配件列表中修改它以恢复使用。') FROM tb_dict_part r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngPartID, 0) <> 0 THEN NEW.lngPartID ELSE coalesce((SELECT min(e.ID) FROM tb_dict_part e WHERE e.strCode = NEW.strPartCode COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_part e WHERE e.strCode = NEW.strPartCode), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_part_lngPartID_retired_update BEFORE UPDATE OF lngPartID ON tb_value_part
BEGIN
  SELECT Refuse('配件「' || coalesce(r.strCode, '') || '」已停用，不能用于新的估价单配件。请另选配件，或在配件列表中修改它以恢复使用。') FROM tb_dict_part r
    WHERE r.ID = NEW.lngPartID AND coalesce(OLD.lngPartID, 0) <> 0 AND NEW.lngPartID IS NOT OLD.lngPartID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_work_worker_dict_worker_ID_retired_insert AFTER INSERT ON tb_work_worker
BEGIN
  SELECT Refuse('员工「' || coalesce(r.strName, '') || '」已停用，不能用于新的派工记录。请另选员工，或在员工列表中修改它以恢复使用。') FROM tb_dict_worker r
    WHERE r.ID = NEW.dict_worker_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_work_worker_dict_worker_ID_retired_update BEFORE UPDATE OF dict_worker_ID ON tb_work_worker
BEGIN
  SELECT Refuse('员工「' || coalesce(r.strName, '') || '」已停用，不能用于新的派工记录。请另选员工，或在员工列表中修改它以恢复使用。') FROM tb_dict_worker r
    WHERE r.ID = NEW.dict_worker_ID AND coalesce(OLD.dict_worker_ID, 0) <> 0 AND NEW.dict_worker_ID IS NOT OLD.dict_worker_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngMasterID_retired_insert AFTER INSERT ON tb_Work_Item
BEGIN
  SELECT Refuse('员工「' || coalesce(r.strName, '') || '」已停用，不能用于新的委托书工时项目。请另选员工，或在员工列表中修改它以恢复使用。') FROM tb_dict_worker r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMasterID, 0) <> 0 THEN NEW.lngMasterID ELSE coalesce((SELECT min(e.ID) FROM tb_dict_worker e WHERE e.strName = NEW.strMaster COLLATE BINARY), (SELECT min(e.ID) FROM tb_dict_worker e WHERE e.strName = NEW.strMaster), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngMasterID_retired_update BEFORE UPDATE OF lngMasterID ON tb_Work_Item
BEGIN
  SELECT Refuse('员工「' || coalesce(r.strName, '') || '」已停用，不能用于新的委托书工时项目。请另选员工，或在员工列表中修改它以恢复使用。') FROM tb_dict_worker r
    WHERE r.ID = NEW.lngMasterID AND coalesce(OLD.lngMasterID, 0) <> 0 AND NEW.lngMasterID IS NOT OLD.lngMasterID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_client_owner_ID_retired_insert AFTER INSERT ON tb_Work_Main
BEGIN
  SELECT Refuse('车主「' || coalesce(r.strCustom, '') || '」已停用，不能用于新的维修委托书。请另选车主，或在车主列表中修改它以恢复使用。') FROM tb_client_owner r
    WHERE r.ID = NEW.client_owner_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_client_owner_ID_retired_update BEFORE UPDATE OF client_owner_ID ON tb_Work_Main
BEGIN
  SELECT Refuse('车主「' || coalesce(r.strCustom, '') || '」已停用，不能用于新的维修委托书。请另选车主，或在车主列表中修改它以恢复使用。') FROM tb_client_owner r
    WHERE r.ID = NEW.client_owner_ID AND coalesce(OLD.client_owner_ID, 0) <> 0 AND NEW.client_owner_ID IS NOT OLD.client_owner_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Bill_Out_lngBuddId_retired_insert AFTER INSERT ON tb_Bill_Out
BEGIN
  SELECT Refuse('车主「' || coalesce(r.strCustom, '') || '」已停用，不能用于新的配件销售单。请另选车主，或在车主列表中修改它以恢复使用。') FROM tb_client_owner r
    WHERE r.ID = NEW.lngBuddId AND NOT (r.blnIsUse <> 0) AND NEW.intTranType = 2 AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngBuddId_retired_update BEFORE UPDATE OF lngBuddId ON tb_Bill_Out
BEGIN
  SELECT Refuse('车主「' || coalesce(r.strCustom, '') || '」已停用，不能用于新的配件销售单。请另选车主，或在车主列表中修改它以恢复使用。') FROM tb_client_owner r
    WHERE r.ID = NEW.lngBuddId AND coalesce(OLD.lngBuddId, 0) <> 0 AND NEW.lngBuddId IS NOT OLD.lngBuddId AND NOT (r.blnIsUse <> 0) AND NEW.intTranType = 2 AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_client_auto_lngModelID_retired_insert AFTER INSERT ON tb_client_auto
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的车辆信息。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_auto_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_client_auto
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的车辆信息。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_lngModelID_retired_insert AFTER INSERT ON tb_Work_Main
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的维修委托书。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_Work_Main
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的维修委托书。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngModelID_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的估价单。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_value_main
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的估价单。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_part_lngModelID_retired_insert AFTER INSERT ON tb_value_part
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的估价单配件。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_part_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_value_part
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的估价单配件。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Bill_InList_lngModelID_retired_insert AFTER INSERT ON tb_Bill_InList
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的出入库单明细。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_In b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_InList_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_Bill_InList
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的出入库单明细。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_In b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_OutList_lngModelID_retired_insert AFTER INSERT ON tb_Bill_OutList
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的出入库单明细。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Out b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_OutList_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_Bill_OutList
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的出入库单明细。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Out b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_MoveList_lngModelID_retired_insert AFTER INSERT ON tb_Bill_MoveList
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的出入库单明细。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngModelID, 0) <> 0 THEN NEW.lngModelID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_model e WHERE e.strModel = NEW.strModel), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Move b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_MoveList_lngModelID_retired_update BEFORE UPDATE OF lngModelID ON tb_Bill_MoveList
BEGIN
  SELECT Refuse('车型「' || coalesce(r.strModel, '') || '」已停用，不能用于新的出入库单明细。请另选车型，或在车型列表中修改它以恢复使用。') FROM tb_sys_model r
    WHERE r.ID = NEW.lngModelID AND coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Move b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_In_lngBuddId_retired_insert AFTER INSERT ON tb_Bill_In
BEGIN
  SELECT Refuse('供应商「' || coalesce(r.strProvide, '') || '」已停用，不能用于新的配件入库单。请另选供应商，或在供应商列表中修改它以恢复使用。') FROM tb_dict_provide r
    WHERE r.ID = NEW.lngBuddId AND NOT (r.blnIsUse <> 0) AND NEW.intTranType = 1 AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_In_lngBuddId_retired_update BEFORE UPDATE OF lngBuddId ON tb_Bill_In
BEGIN
  SELECT Refuse('供应商「' || coalesce(r.strProvide, '') || '」已停用，不能用于新的配件入库单。请另选供应商，或在供应商列表中修改它以恢复使用。') FROM tb_dict_provide r
    WHERE r.ID = NEW.lngBuddId AND coalesce(OLD.lngBuddId, 0) <> 0 AND NEW.lngBuddId IS NOT OLD.lngBuddId AND NOT (r.blnIsUse <> 0) AND NEW.intTranType = 1 AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_client_auto_lngMakeID_retired_insert AFTER INSERT ON tb_client_auto
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的车辆信息。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_auto_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_client_auto
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的车辆信息。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_lngMakeID_retired_insert AFTER INSERT ON tb_Work_Main
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的维修委托书。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_Work_Main
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的维修委托书。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngMakeID_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的估价单。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_value_main
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的估价单。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_part_lngMakeID_retired_insert AFTER INSERT ON tb_value_part
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的估价单配件。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_part_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_value_part
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的估价单配件。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Bill_InList_lngMakeID_retired_insert AFTER INSERT ON tb_Bill_InList
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的出入库单明细。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_In b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_InList_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_Bill_InList
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的出入库单明细。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_In b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_OutList_lngMakeID_retired_insert AFTER INSERT ON tb_Bill_OutList
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的出入库单明细。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Out b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_OutList_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_Bill_OutList
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的出入库单明细。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Out b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_MoveList_lngMakeID_retired_insert AFTER INSERT ON tb_Bill_MoveList
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的出入库单明细。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngMakeID, 0) <> 0 THEN NEW.lngMakeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_make e WHERE e.strMake = NEW.strMake), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Move b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_MoveList_lngMakeID_retired_update BEFORE UPDATE OF lngMakeID ON tb_Bill_MoveList
BEGIN
  SELECT Refuse('车辆品牌「' || coalesce(r.strMake, '') || '」已停用，不能用于新的出入库单明细。请另选车辆品牌，或在车辆品牌列表中修改它以恢复使用。') FROM tb_sys_make r
    WHERE r.ID = NEW.lngMakeID AND coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID AND NOT (r.blnIsUse <> 0) AND coalesce((SELECT b.intTranType FROM tb_Bill_Move b WHERE b.ID = NEW.lngBillId), 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Work_Main_sys_RepaType_ID_retired_insert AFTER INSERT ON tb_Work_Main
BEGIN
  SELECT Refuse('维修类型「' || coalesce(r.strType, '') || '」已停用，不能用于新的维修委托书。请另选维修类型，或在维修类型列表中修改它以恢复使用。') FROM tb_sys_RepaType r
    WHERE r.ID = CASE WHEN coalesce(NEW.sys_RepaType_ID, 0) <> 0 THEN NEW.sys_RepaType_ID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_RepaType e WHERE e.strType = NEW.strRepaType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_RepaType e WHERE e.strType = NEW.strRepaType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_sys_RepaType_ID_retired_update BEFORE UPDATE OF sys_RepaType_ID ON tb_Work_Main
BEGIN
  SELECT Refuse('维修类型「' || coalesce(r.strType, '') || '」已停用，不能用于新的维修委托书。请另选维修类型，或在维修类型列表中修改它以恢复使用。') FROM tb_sys_RepaType r
    WHERE r.ID = NEW.sys_RepaType_ID AND coalesce(OLD.sys_RepaType_ID, 0) <> 0 AND NEW.sys_RepaType_ID IS NOT OLD.sys_RepaType_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngRepaId_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('维修类型「' || coalesce(r.strType, '') || '」已停用，不能用于新的估价单。请另选维修类型，或在维修类型列表中修改它以恢复使用。') FROM tb_sys_RepaType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngRepaId, 0) <> 0 THEN NEW.lngRepaId ELSE coalesce((SELECT min(e.ID) FROM tb_sys_RepaType e WHERE e.strType = NEW.strRepaType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_RepaType e WHERE e.strType = NEW.strRepaType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngRepaId_retired_update BEFORE UPDATE OF lngRepaId ON tb_value_main
BEGIN
  SELECT Refuse('维修类型「' || coalesce(r.strType, '') || '」已停用，不能用于新的估价单。请另选维修类型，或在维修类型列表中修改它以恢复使用。') FROM tb_sys_RepaType r
    WHERE r.ID = NEW.lngRepaId AND coalesce(OLD.lngRepaId, 0) <> 0 AND NEW.lngRepaId IS NOT OLD.lngRepaId AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_auto_lngAutoTypeID_retired_insert AFTER INSERT ON tb_client_auto
BEGIN
  SELECT Refuse('车辆类型「' || coalesce(r.strAutoType, '') || '」已停用，不能用于新的车辆信息。请另选车辆类型，或在车辆类型列表中修改它以恢复使用。') FROM tb_sys_autoType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngAutoTypeID, 0) <> 0 THEN NEW.lngAutoTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_autoType e WHERE e.strAutoType = NEW.strAutoType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_autoType e WHERE e.strAutoType = NEW.strAutoType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_auto_lngAutoTypeID_retired_update BEFORE UPDATE OF lngAutoTypeID ON tb_client_auto
BEGIN
  SELECT Refuse('车辆类型「' || coalesce(r.strAutoType, '') || '」已停用，不能用于新的车辆信息。请另选车辆类型，或在车辆类型列表中修改它以恢复使用。') FROM tb_sys_autoType r
    WHERE r.ID = NEW.lngAutoTypeID AND coalesce(OLD.lngAutoTypeID, 0) <> 0 AND NEW.lngAutoTypeID IS NOT OLD.lngAutoTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_auto_lngColorID_retired_insert AFTER INSERT ON tb_client_auto
BEGIN
  SELECT Refuse('车辆颜色「' || coalesce(r.strColor, '') || '」已停用，不能用于新的车辆信息。请另选车辆颜色，或在车辆颜色列表中修改它以恢复使用。') FROM tb_sys_Color r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngColorID, 0) <> 0 THEN NEW.lngColorID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_auto_lngColorID_retired_update BEFORE UPDATE OF lngColorID ON tb_client_auto
BEGIN
  SELECT Refuse('车辆颜色「' || coalesce(r.strColor, '') || '」已停用，不能用于新的车辆信息。请另选车辆颜色，或在车辆颜色列表中修改它以恢复使用。') FROM tb_sys_Color r
    WHERE r.ID = NEW.lngColorID AND coalesce(OLD.lngColorID, 0) <> 0 AND NEW.lngColorID IS NOT OLD.lngColorID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_lngColorID_retired_insert AFTER INSERT ON tb_Work_Main
BEGIN
  SELECT Refuse('车辆颜色「' || coalesce(r.strColor, '') || '」已停用，不能用于新的维修委托书。请另选车辆颜色，或在车辆颜色列表中修改它以恢复使用。') FROM tb_sys_Color r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngColorID, 0) <> 0 THEN NEW.lngColorID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_lngColorID_retired_update BEFORE UPDATE OF lngColorID ON tb_Work_Main
BEGIN
  SELECT Refuse('车辆颜色「' || coalesce(r.strColor, '') || '」已停用，不能用于新的维修委托书。请另选车辆颜色，或在车辆颜色列表中修改它以恢复使用。') FROM tb_sys_Color r
    WHERE r.ID = NEW.lngColorID AND coalesce(OLD.lngColorID, 0) <> 0 AND NEW.lngColorID IS NOT OLD.lngColorID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngColorID_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('车辆颜色「' || coalesce(r.strColor, '') || '」已停用，不能用于新的估价单。请另选车辆颜色，或在车辆颜色列表中修改它以恢复使用。') FROM tb_sys_Color r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngColorID, 0) <> 0 THEN NEW.lngColorID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Color e WHERE e.strColor = NEW.strColor), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngColorID_retired_update BEFORE UPDATE OF lngColorID ON tb_value_main
BEGIN
  SELECT Refuse('车辆颜色「' || coalesce(r.strColor, '') || '」已停用，不能用于新的估价单。请另选车辆颜色，或在车辆颜色列表中修改它以恢复使用。') FROM tb_sys_Color r
    WHERE r.ID = NEW.lngColorID AND coalesce(OLD.lngColorID, 0) <> 0 AND NEW.lngColorID IS NOT OLD.lngColorID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngItemTypeID_retired_insert AFTER INSERT ON tb_Work_Item
BEGIN
  SELECT Refuse('工时类型「' || coalesce(r.strItemType, '') || '」已停用，不能用于新的委托书工时项目。请另选工时类型，或在工时类型列表中修改它以恢复使用。') FROM tb_sys_ItemType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngItemTypeID, 0) <> 0 THEN NEW.lngItemTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Item_lngItemTypeID_retired_update BEFORE UPDATE OF lngItemTypeID ON tb_Work_Item
BEGIN
  SELECT Refuse('工时类型「' || coalesce(r.strItemType, '') || '」已停用，不能用于新的委托书工时项目。请另选工时类型，或在工时类型列表中修改它以恢复使用。') FROM tb_sys_ItemType r
    WHERE r.ID = NEW.lngItemTypeID AND coalesce(OLD.lngItemTypeID, 0) <> 0 AND NEW.lngItemTypeID IS NOT OLD.lngItemTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_item_lngItemTypeID_retired_insert AFTER INSERT ON tb_value_item
BEGIN
  SELECT Refuse('工时类型「' || coalesce(r.strItemType, '') || '」已停用，不能用于新的估价单工时项目。请另选工时类型，或在工时类型列表中修改它以恢复使用。') FROM tb_sys_ItemType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngItemTypeID, 0) <> 0 THEN NEW.lngItemTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_ItemType e WHERE e.strItemType = NEW.strItemType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_item_lngItemTypeID_retired_update BEFORE UPDATE OF lngItemTypeID ON tb_value_item
BEGIN
  SELECT Refuse('工时类型「' || coalesce(r.strItemType, '') || '」已停用，不能用于新的估价单工时项目。请另选工时类型，或在工时类型列表中修改它以恢复使用。') FROM tb_sys_ItemType r
    WHERE r.ID = NEW.lngItemTypeID AND coalesce(OLD.lngItemTypeID, 0) <> 0 AND NEW.lngItemTypeID IS NOT OLD.lngItemTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Bill_In_lngDepotId_retired_insert AFTER INSERT ON tb_Bill_In
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngDepotId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_In_lngDepotId_retired_update BEFORE UPDATE OF lngDepotId ON tb_Bill_In
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngDepotId AND coalesce(OLD.lngDepotId, 0) <> 0 AND NEW.lngDepotId IS NOT OLD.lngDepotId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngDepotId_retired_insert AFTER INSERT ON tb_Bill_Out
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngDepotId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngDepotId_retired_update BEFORE UPDATE OF lngDepotId ON tb_Bill_Out
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngDepotId AND coalesce(OLD.lngDepotId, 0) <> 0 AND NEW.lngDepotId IS NOT OLD.lngDepotId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Move_lngDepotId_retired_insert AFTER INSERT ON tb_Bill_Move
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngDepotId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Move_lngDepotId_retired_update BEFORE UPDATE OF lngDepotId ON tb_Bill_Move
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngDepotId AND coalesce(OLD.lngDepotId, 0) <> 0 AND NEW.lngDepotId IS NOT OLD.lngDepotId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Move_lngBuddId_retired_insert AFTER INSERT ON tb_Bill_Move
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngBuddId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Move_lngBuddId_retired_update BEFORE UPDATE OF lngBuddId ON tb_Bill_Move
BEGIN
  SELECT Refuse('库房「' || coalesce(r.strDepot, '') || '」已停用，不能用于新的出入库单据。请另选库房，或在库房列表中修改它以恢复使用。') FROM tb_sys_Depot r
    WHERE r.ID = NEW.lngBuddId AND coalesce(OLD.lngBuddId, 0) <> 0 AND NEW.lngBuddId IS NOT OLD.lngBuddId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_value_main_lngCustTypeID_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('客户类型「' || coalesce(r.strCustType, '') || '」已停用，不能用于新的估价单。请另选客户类型，或在客户类型列表中修改它以恢复使用。') FROM tb_sys_custType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngCustTypeID, 0) <> 0 THEN NEW.lngCustTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_custType e WHERE e.strCustType = NEW.strCustType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_custType e WHERE e.strCustType = NEW.strCustType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngCustTypeID_retired_update BEFORE UPDATE OF lngCustTypeID ON tb_value_main
BEGIN
  SELECT Refuse('客户类型「' || coalesce(r.strCustType, '') || '」已停用，不能用于新的估价单。请另选客户类型，或在客户类型列表中修改它以恢复使用。') FROM tb_sys_custType r
    WHERE r.ID = NEW.lngCustTypeID AND coalesce(OLD.lngCustTypeID, 0) <> 0 AND NEW.lngCustTypeID IS NOT OLD.lngCustTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_financy_pay_lngPayWayID_retired_insert AFTER INSERT ON tb_financy_pay
BEGIN
  SELECT Refuse('货币类型「' || coalesce(r.strSettType, '') || '」已停用，不能用于新的收款记录。请另选货币类型，或在货币类型列表中修改它以恢复使用。') FROM tb_Sys_SettWay r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngPayWayID, 0) <> 0 THEN NEW.lngPayWayID ELSE coalesce((SELECT min(e.ID) FROM tb_Sys_SettWay e WHERE e.strSettType = NEW.strPayWay COLLATE BINARY), (SELECT min(e.ID) FROM tb_Sys_SettWay e WHERE e.strSettType = NEW.strPayWay), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_financy_pay_lngPayWayID_retired_update BEFORE UPDATE OF lngPayWayID ON tb_financy_pay
BEGIN
  SELECT Refuse('货币类型「' || coalesce(r.strSettType, '') || '」已停用，不能用于新的收款记录。请另选货币类型，或在货币类型列表中修改它以恢复使用。') FROM tb_Sys_SettWay r
    WHERE r.ID = NEW.lngPayWayID AND coalesce(OLD.lngPayWayID, 0) <> 0 AND NEW.lngPayWayID IS NOT OLD.lngPayWayID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Financy_Sett_lngSettTypeID_retired_insert AFTER INSERT ON tb_Financy_Sett
BEGIN
  SELECT Refuse('结算类型「' || coalesce(r.strSettName, '') || '」已停用，不能用于新的结算单。请另选结算类型，或在结算类型列表中修改它以恢复使用。') FROM tb_sys_settType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngSettTypeID, 0) <> 0 THEN NEW.lngSettTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Financy_Sett_lngSettTypeID_retired_update BEFORE UPDATE OF lngSettTypeID ON tb_Financy_Sett
BEGIN
  SELECT Refuse('结算类型「' || coalesce(r.strSettName, '') || '」已停用，不能用于新的结算单。请另选结算类型，或在结算类型列表中修改它以恢复使用。') FROM tb_sys_settType r
    WHERE r.ID = NEW.lngSettTypeID AND coalesce(OLD.lngSettTypeID, 0) <> 0 AND NEW.lngSettTypeID IS NOT OLD.lngSettTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngSettTypeID_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('结算类型「' || coalesce(r.strSettName, '') || '」已停用，不能用于新的估价单。请另选结算类型，或在结算类型列表中修改它以恢复使用。') FROM tb_sys_settType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngSettTypeID, 0) <> 0 THEN NEW.lngSettTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_settType e WHERE e.strSettName = NEW.strSettType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngSettTypeID_retired_update BEFORE UPDATE OF lngSettTypeID ON tb_value_main
BEGIN
  SELECT Refuse('结算类型「' || coalesce(r.strSettName, '') || '」已停用，不能用于新的估价单。请另选结算类型，或在结算类型列表中修改它以恢复使用。') FROM tb_sys_settType r
    WHERE r.ID = NEW.lngSettTypeID AND coalesce(OLD.lngSettTypeID, 0) <> 0 AND NEW.lngSettTypeID IS NOT OLD.lngSettTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_revisit_lngVisitTypeID_retired_insert AFTER INSERT ON tb_client_revisit
BEGIN
  SELECT Refuse('回访类型「' || coalesce(r.strReviType, '') || '」已停用，不能用于新的回访记录。请另选回访类型，或在回访类型列表中修改它以恢复使用。') FROM tb_Sys_reviType r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngVisitTypeID, 0) <> 0 THEN NEW.lngVisitTypeID ELSE coalesce((SELECT min(e.ID) FROM tb_Sys_reviType e WHERE e.strReviType = NEW.strVisitType COLLATE BINARY), (SELECT min(e.ID) FROM tb_Sys_reviType e WHERE e.strReviType = NEW.strVisitType), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_client_revisit_lngVisitTypeID_retired_update BEFORE UPDATE OF lngVisitTypeID ON tb_client_revisit
BEGIN
  SELECT Refuse('回访类型「' || coalesce(r.strReviType, '') || '」已停用，不能用于新的回访记录。请另选回访类型，或在回访类型列表中修改它以恢复使用。') FROM tb_Sys_reviType r
    WHERE r.ID = NEW.lngVisitTypeID AND coalesce(OLD.lngVisitTypeID, 0) <> 0 AND NEW.lngVisitTypeID IS NOT OLD.lngVisitTypeID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_financy_pay_lngInvoiceID_retired_insert AFTER INSERT ON tb_financy_pay
BEGIN
  SELECT Refuse('发票类型「' || coalesce(r.strName, '') || '」已停用，不能用于新的收款记录。请另选发票类型，或在发票类型列表中修改它以恢复使用。') FROM tb_sys_Invoice r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngInvoiceID, 0) <> 0 THEN NEW.lngInvoiceID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_Invoice e WHERE e.strName = NEW.strInvoice COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_Invoice e WHERE e.strName = NEW.strInvoice), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_financy_pay_lngInvoiceID_retired_update BEFORE UPDATE OF lngInvoiceID ON tb_financy_pay
BEGIN
  SELECT Refuse('发票类型「' || coalesce(r.strName, '') || '」已停用，不能用于新的收款记录。请另选发票类型，或在发票类型列表中修改它以恢复使用。') FROM tb_sys_Invoice r
    WHERE r.ID = NEW.lngInvoiceID AND coalesce(OLD.lngInvoiceID, 0) <> 0 AND NEW.lngInvoiceID IS NOT OLD.lngInvoiceID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Bill_In_lngInvoId_retired_insert AFTER INSERT ON tb_Bill_In
BEGIN
  SELECT Refuse('发票类型「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选发票类型，或在发票类型列表中修改它以恢复使用。') FROM tb_sys_Invoice r
    WHERE r.ID = NEW.lngInvoId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_In_lngInvoId_retired_update BEFORE UPDATE OF lngInvoId ON tb_Bill_In
BEGIN
  SELECT Refuse('发票类型「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选发票类型，或在发票类型列表中修改它以恢复使用。') FROM tb_sys_Invoice r
    WHERE r.ID = NEW.lngInvoId AND coalesce(OLD.lngInvoId, 0) <> 0 AND NEW.lngInvoId IS NOT OLD.lngInvoId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngInvoId_retired_insert AFTER INSERT ON tb_Bill_Out
BEGIN
  SELECT Refuse('发票类型「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选发票类型，或在发票类型列表中修改它以恢复使用。') FROM tb_sys_Invoice r
    WHERE r.ID = NEW.lngInvoId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngInvoId_retired_update BEFORE UPDATE OF lngInvoId ON tb_Bill_Out
BEGIN
  SELECT Refuse('发票类型「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选发票类型，或在发票类型列表中修改它以恢复使用。') FROM tb_sys_Invoice r
    WHERE r.ID = NEW.lngInvoId AND coalesce(OLD.lngInvoId, 0) <> 0 AND NEW.lngInvoId IS NOT OLD.lngInvoId AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Work_Main_sys_user_ID_retired_insert AFTER INSERT ON tb_Work_Main
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的维修委托书。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.sys_user_ID, 0) <> 0 THEN NEW.sys_user_ID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strAccepter COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strAccepter), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Work_Main_sys_user_ID_retired_update BEFORE UPDATE OF sys_user_ID ON tb_Work_Main
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的维修委托书。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.sys_user_ID AND coalesce(OLD.sys_user_ID, 0) <> 0 AND NEW.sys_user_ID IS NOT OLD.sys_user_ID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngUserID_retired_insert AFTER INSERT ON tb_value_main
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的估价单。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngUserID, 0) <> 0 THEN NEW.lngUserID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_value_main_lngUserID_retired_update BEFORE UPDATE OF lngUserID ON tb_value_main
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的估价单。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.lngUserID AND coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Financy_Sett_lngUserID_retired_insert AFTER INSERT ON tb_Financy_Sett
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的结算单。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngUserID, 0) <> 0 THEN NEW.lngUserID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Financy_Sett_lngUserID_retired_update BEFORE UPDATE OF lngUserID ON tb_Financy_Sett
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的结算单。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.lngUserID AND coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_financy_pay_lngUserID_retired_insert AFTER INSERT ON tb_financy_pay
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的收款记录。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngUserID, 0) <> 0 THEN NEW.lngUserID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strUser), 0) END AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_financy_pay_lngUserID_retired_update BEFORE UPDATE OF lngUserID ON tb_financy_pay
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的收款记录。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.lngUserID AND coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID AND NOT (r.blnIsUse <> 0);
END;

CREATE TRIGGER tr_Bill_In_lngUserID_retired_insert AFTER INSERT ON tb_Bill_In
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngUserID, 0) <> 0 THEN NEW.lngUserID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_In_lngUserID_retired_update BEFORE UPDATE OF lngUserID ON tb_Bill_In
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.lngUserID AND coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngUserID_retired_insert AFTER INSERT ON tb_Bill_Out
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngUserID, 0) <> 0 THEN NEW.lngUserID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Out_lngUserID_retired_update BEFORE UPDATE OF lngUserID ON tb_Bill_Out
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.lngUserID AND coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Move_lngUserID_retired_insert AFTER INSERT ON tb_Bill_Move
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = CASE WHEN coalesce(NEW.lngUserID, 0) <> 0 THEN NEW.lngUserID ELSE coalesce((SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1 COLLATE BINARY), (SELECT min(e.ID) FROM tb_sys_user e WHERE e.strName = NEW.strValue1), 0) END AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;

CREATE TRIGGER tr_Bill_Move_lngUserID_retired_update BEFORE UPDATE OF lngUserID ON tb_Bill_Move
BEGIN
  SELECT Refuse('用户「' || coalesce(r.strName, '') || '」已停用，不能用于新的出入库单据。请另选用户，或在用户列表中修改它以恢复使用。') FROM tb_sys_user r
    WHERE r.ID = NEW.lngUserID AND coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID AND NOT (r.blnIsUse <> 0) AND coalesce(NEW.intTranType, 0) NOT IN (4, 5, 7, 8);
END;
