-- A database as the build before schema versions made it, from a new one:
-- the part code indexed without the model, the depot's stock rows indexed
-- by the depot alone, the issue view without transfers, the bill lines'
-- prices and costs shown to two decimals, no rule on what a settlement
-- owes, none on a settled order's figures, and no version (0).
DROP TRIGGER tr_Financy_Sett_owed;
DROP TRIGGER tr_Work_Item_fixed_insert;
DROP TRIGGER tr_Work_Item_fixed_update;
DROP TRIGGER tr_Work_Item_fixed_delete;
DROP TRIGGER tr_work_worker_fixed_insert;
DROP TRIGGER tr_work_worker_fixed_update;
DROP TRIGGER tr_work_worker_fixed_delete;
DROP TRIGGER tr_work_part_fixed_insert;
DROP TRIGGER tr_work_part_fixed_update;
DROP TRIGGER tr_work_part_fixed_delete;
DROP TRIGGER tr_Work_OtheCost_fixed_insert;
DROP TRIGGER tr_Work_OtheCost_fixed_update;
DROP TRIGGER tr_Work_OtheCost_fixed_delete;
DROP VIEW vw_Work_Fixed;
DROP INDEX ix_dict_part_code_model;
CREATE INDEX ix_dict_part_code ON tb_dict_part (strCode);
DROP INDEX ix_Part_StorStru_depot_shelf;
CREATE INDEX ix_Part_StorStru_depot ON tb_Part_StorStru (lngDepoID);

DROP VIEW View_PartOut;
CREATE VIEW View_PartOut AS
SELECT b.strSeqWater, b.strSelfName, t.strName, b.strBuddName, b.dtmBillDate,
       l.lngSerial, l.strPartCode, l.strPartName, l.strProdPlac, l.strMake, l.strModel,
       l.curCostPric, l.curPrice, l.dblAmount, l.strUnit, b.strValue1, l.curSum
FROM tb_Bill_Out b
JOIN tb_Bill_OutList l ON l.lngBillId = b.ID
LEFT JOIN tb_sys_Tran t ON t.ID = b.intTranType
WHERE b.intState = 2
ORDER BY b.ID, l.ID;

UPDATE tb_sys_TranFace SET intThePrecision = 2 WHERE strKeyWord IN ('curPrice', 'curCostPric');

PRAGMA user_version = 0;
