-- Qorvane database: views read by pick lists, the dispatch window and the
-- reports. Where a window reads a view with "select *" and pastes the
-- fields into a designed grid by position, the column order here is that
-- grid's order and the view has no further columns.

-- Stock rows with their part, part type and depot (stock set-up, stock
-- alarm, depot stock report). Name is the in-use flag as display text.
CREATE VIEW View_StorStru AS
SELECT s.ID, s.lngDepoID, d.strDepot, s.lngPartID,
       p.strCode, p.strName, p.strProducer, p.strMake, p.strModel, t.strPartType,
       s.dblQuanLeft, s.strUnit, s.strShelf,
       s.curPricIn, s.curPricCost, s.curPricOut, s.curPricSale,
       s.lngMaxStor, s.lngMinStor, s.blnIsUse,
       CASE WHEN s.blnIsUse <> 0 THEN '是' ELSE '否' END AS Name
FROM tb_Part_StorStru s
JOIN tb_dict_part p ON p.ID = s.lngPartID
LEFT JOIN tb_sys_PartType t ON t.ID = p.sys_partType_ID
LEFT JOIN tb_sys_Depot d ON d.ID = s.lngDepoID;

-- Monthly ledger rows with their part (monthly parts ledger report). The
-- opening cost is the closing stock value of the same part and depot in the
-- month last carried into this one (a month-end may skip months, which then
-- have no rows), 0 when the part has no earlier row. It is found on
-- ix_Part_IOS_part (the part's months in the depot, in order), stepping
-- back from the month's year, never among the depot's months of every
-- part nor by sorting all the part's months (a part of a file a dozen
-- years old has some hundred and fifty).
CREATE VIEW View_PartIOS AS
SELECT p.strCode, p.strName, p.strProducer, p.strMake, p.strModel,
       i.dblQuanInit, i.dblQuanLeft, i.dblQuanIn, i.dblQuanOut,
       i.curAmouIn, i.curAmouOut,
       COALESCE((SELECT v.intAmouCostLeft FROM tb_Part_IOS v
                 WHERE v.lngPartID = i.lngPartID AND v.lngDepoId = i.lngDepoId AND v.intCurrYear <= i.intCurrYear
                   AND v.intCurrYear * 12 + v.intCurrMonth < i.intCurrYear * 12 + i.intCurrMonth
                 ORDER BY v.intCurrYear DESC, v.intCurrMonth DESC, v.ID LIMIT 1), 0) AS curAmouCostInit,
       i.curAmouCostOut, i.intAmouCostLeft,
       i.lngDepoId, i.intCurrYear, i.intCurrMonth, i.lngPartID, i.ID
FROM tb_Part_IOS i
JOIN tb_dict_part p ON p.ID = i.lngPartID;

-- Lines of audited receipt bills (receipts, stock-take surplus, repair
-- returns), with the IDs of their bill and line and of the make and model
-- they name: the receipt analysis counts a make or model by its ID, under
-- its present name. strName is the bill type's name, the analysis's first
-- category. Unaudited bills have moved no stock and are left out.
CREATE VIEW View_PartInLines AS
SELECT b.strSeqWater, b.strSelfName, t.strName, b.strBuddName, b.dtmBillDate,
       l.lngSerial, l.strPartCode, l.strPartName, l.strProdPlac, l.strMake, l.strModel,
       l.curPrice, l.dblAmount, l.strUnit, b.strValue1, l.curSum,
       b.ID AS lngBillId, l.ID AS lngLineId, l.lngMakeID, l.lngModelID
FROM tb_Bill_In b
JOIN tb_Bill_InList l ON l.lngBillId = b.ID
LEFT JOIN tb_sys_Tran t ON t.ID = b.intTranType
WHERE b.intState = 2;

-- The same lines as the receipt report's grid reads them, column by column.
CREATE VIEW View_PartIn AS
SELECT strSeqWater, strSelfName, strName, strBuddName, dtmBillDate,
       lngSerial, strPartCode, strPartName, strProdPlac, strMake, strModel,
       curPrice, dblAmount, strUnit, strValue1, curSum
FROM View_PartInLines
ORDER BY lngBillId, lngLineId;   -- a bill's lines together: the report joins their bill cells

-- Lines of audited issue bills (sales and repair issues, stock-take loss)
-- and of audited transfers, which issue from their own depot, with the IDs
-- of the make and model they name. The issue analysis has a column for
-- every issue type, transfers among them, and counts a make or model by its
-- ID.
CREATE VIEW View_PartOutLines AS
SELECT b.strSeqWater, b.strSelfName, t.strName, b.strBuddName, b.dtmBillDate,
       l.lngSerial, l.strPartCode, l.strPartName, l.strProdPlac, l.strMake, l.strModel,
       l.curCostPric, l.curPrice, l.dblAmount, l.strUnit, b.strValue1, l.curSum, l.lngMakeID, l.lngModelID
FROM tb_Bill_Out b
JOIN tb_Bill_OutList l ON l.lngBillId = b.ID
LEFT JOIN tb_sys_Tran t ON t.ID = b.intTranType
WHERE b.intState = 2
UNION ALL
SELECT b.strSeqWater, b.strSelfName, t.strName, b.strBuddName, b.dtmBillDate,
       l.lngSerial, l.strPartCode, l.strPartName, l.strProdPlac, l.strMake, l.strModel,
       l.curCostPric, l.curPrice, l.dblAmount, l.strUnit, b.strValue1, l.curSum, l.lngMakeID, l.lngModelID
FROM tb_Bill_Move b
JOIN tb_Bill_MoveList l ON l.lngBillId = b.ID
LEFT JOIN tb_sys_Tran t ON t.ID = b.intTranType
WHERE b.intState = 2;

-- The same lines in the issue report grid's columns; the report orders by
-- number and line itself.
CREATE VIEW View_PartOut AS
SELECT strSeqWater, strSelfName, strName, strBuddName, dtmBillDate,
       lngSerial, strPartCode, strPartName, strProdPlac, strMake, strModel,
       curCostPric, curPrice, dblAmount, strUnit, strValue1, curSum
FROM View_PartOutLines;

-- Lines of audited sales issue bills (type 2), in the order of the sales
-- report's grid; curPrice is the sale price.
CREATE VIEW View_PartSale AS
SELECT b.strSeqWater, b.dtmBillDate,
       l.lngSerial, l.strPartCode, l.strPartName, l.strProdPlac, l.strMake, l.strModel,
       l.curCostPric, l.curPrice, l.dblAmount, l.strUnit, b.strValue1
FROM tb_Bill_Out b
JOIN tb_Bill_OutList l ON l.lngBillId = b.ID
WHERE b.intState = 2 AND b.intTranType = 2
ORDER BY b.ID, l.ID;

-- Labour lines of the repair orders with their order (labour-hours report).
CREATE VIEW View_WorkItem AS
SELECT m.strWorkNumb, m.strLicense, i.strCode, i.strItem,
       i.dblBaseTime, i.dblAddTime, i.dblAssiTime,
       m.dtmAccept, i.work_main_ID, i.ID
FROM tb_Work_Item i
JOIN tb_Work_Main m ON m.ID = i.work_main_ID;

-- Worker assignments with labour item and order, in the order of the
-- worker-hours report's grid; a worker by the code and name the worker has
-- now (the rows of a worker no longer listed by the names they copied).
CREATE VIEW View_WorkerTime AS
SELECT d.strCode AS strWkrCode, d.strName AS strWkrName, i.strItem, w.dtmAssign, w.dblGetTime,
       m.strWorkNumb, m.strLicense, m.strCustom
FROM tb_work_worker w
JOIN tb_Work_Item i ON i.ID = w.work_item_ID
JOIN tb_Work_Main m ON m.ID = w.lngWorkMainId
JOIN tb_dict_worker d ON d.ID = w.dict_worker_ID
UNION ALL
SELECT w.strWkrCode, w.strWkrName, i.strItem, w.dtmAssign, w.dblGetTime,
       m.strWorkNumb, m.strLicense, m.strCustom
FROM tb_work_worker w
JOIN tb_Work_Item i ON i.ID = w.work_item_ID
JOIN tb_Work_Main m ON m.ID = w.lngWorkMainId
WHERE NOT EXISTS (SELECT 1 FROM tb_dict_worker d WHERE d.ID = w.dict_worker_ID);

-- Settlements with their repair order. A sales settlement's work_Main_ID is
-- a sales bill id, so only other settlements are joined to tb_Work_Main; a
-- sales settlement shows its bill's number as strWorkNumb and has no order
-- columns (intStatus Null keeps it out of the follow-up list).
CREATE VIEW view_workSett AS
SELECT s.ID, s.strSettNumb, COALESCE(m.strWorkNumb, b.strSeqWater) AS strWorkNumb,
       m.strLicense, s.strCustom, s.dblSettSum, s.strUser, s.dtmSettTime,
       s.strSettType, s.curTimeFee, s.curTimeMana, s.curTimeDisc, s.curSuppFee,
       s.curPartFee, s.curPartMana, s.curPartDisc, s.curOtheFee, s.curTaxFee,
       s.dblPayed, s.dblWillPay, s.work_Main_ID,
       m.strRepaType, m.strModel, m.strColor, m.dtmAccept, m.strAccepter,
       m.intStatus, m.strLinkMan, m.strVin
FROM tb_Financy_Sett s
LEFT JOIN tb_Work_Main m ON m.ID = s.work_Main_ID AND s.strSettType <> '销售结算'
LEFT JOIN tb_Bill_Out b ON b.ID = s.work_Main_ID AND s.strSettType = '销售结算';

-- Payment receipts (receipt pick list).
CREATE VIEW view_finaPay AS
SELECT p.ID, p.strPayNumb, p.strCustom, p.dtmPayTime, p.strPayWay, p.curPaySum,
       p.strInvoice, p.strUser, p.lngSettID, s.strSettNumb
FROM tb_financy_pay p
LEFT JOIN tb_Financy_Sett s ON s.ID = p.lngSettID;

-- Labour lines of the orders with their worker assignments (dispatch
-- window). A line without assignments appears once with empty assignment
-- columns, so the dispatcher sees what is left to assign.
CREATE VIEW view_assiWork AS
SELECT w.ID, w.dict_worker_ID, i.ID AS work_item_ID, i.work_main_ID, i.intSerial,
       i.strCode, i.strItem, i.dblBaseTime, i.dblAddTime, i.dblAssiTime,
       w.strWkrCode, w.strWkrName, w.dblGetTime, w.dtmAssign, w.dtmFinish
FROM tb_Work_Item i
LEFT JOIN tb_work_worker w ON w.work_item_ID = i.ID;

-- Worker assignments with their labour item and order (dispatch sheet).
CREATE VIEW View_assiForm AS
SELECT m.strWorkNumb, m.strRepaType, m.strAccepter, m.strCustom, m.dtmAccept,
       m.strLicense, m.strVin, m.strMake, m.strModel, m.strModeYear,
       i.strCode, i.strItem,
       w.dict_worker_ID, w.strWkrCode, w.strWkrName, w.dblGetTime, w.dtmAssign,
       w.ID, w.work_item_ID, w.lngWorkMainId
FROM tb_work_worker w
JOIN tb_Work_Item i ON i.ID = w.work_item_ID
JOIN tb_Work_Main m ON m.ID = w.lngWorkMainId;

-- Vehicles with their owner's name (vehicle pick list).
CREATE VIEW view_ClieAuto AS
SELECT a.ID, a.strLisence, o.strCustom, a.strVin, a.strModel, a.strMake,
       a.strModeYear, a.strColor, a.strAutoType, a.strPerson, a.strPhone,
       a.client_owner_ID
FROM tb_client_auto a
LEFT JOIN tb_client_owner o ON o.ID = a.client_owner_ID;

-- Models with their make (model pick list): code, model, make, model id, make id.
CREATE VIEW View_Model AS
SELECT m.strCode, m.strModel, k.strMake, m.ID, m.sys_make_ID
FROM tb_sys_model m
LEFT JOIN tb_sys_make k ON k.ID = m.sys_make_ID;
