-- Qorvane database: stock per part and depot, the monthly ledger, and the
-- stock bills (header and line tables of the three bill categories).

-- Stock rows: one per part and depot.
CREATE TABLE tb_Part_StorStru (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  lngPartID        INTEGER  DEFAULT 0,
  lngDepoID        INTEGER  DEFAULT 0,
  dblQuanLeft      DOUBLE   DEFAULT 0,   -- on hand
  strShelf         VARCHAR(30) COLLATE NOCASE,
  strUnit          VARCHAR(10) COLLATE NOCASE,
  curPricIn        CURRENCY DEFAULT 0,   -- last receipt price
  curPricCost      CURRENCY DEFAULT 0,   -- moving average cost
  curPricOut       CURRENCY DEFAULT 0,   -- repair issue price
  curPricSale      CURRENCY DEFAULT 0,   -- sale price
  curPricLastOut   CURRENCY DEFAULT 0,
  curPricLastSale  CURRENCY DEFAULT 0,
  lngMaxStor       INTEGER  DEFAULT 0,   -- alarm limits
  lngMinStor       INTEGER  DEFAULT 0,
  blnIsUse         BIT      DEFAULT 1
);
CREATE INDEX ix_Part_StorStru_part ON tb_Part_StorStru (lngPartID, lngDepoID);
-- The depot with the shelf and the part: the stock-take sheet reads a
-- depot's parts in shelf order from the index alone, without sorting them
-- all first.
CREATE INDEX ix_Part_StorStru_depot_shelf ON tb_Part_StorStru (lngDepoID, strShelf, lngPartID);

-- Monthly ledger: one row per part, depot, year and month.
CREATE TABLE tb_Part_IOS (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  lngPartID        INTEGER  DEFAULT 0,
  lngDepoId        INTEGER  DEFAULT 0,
  intCurrYear      SMALLINT DEFAULT 0,
  intCurrMonth     SMALLINT DEFAULT 0,
  dblQuanInit      DOUBLE   DEFAULT 0,   -- opening quantity
  dblQuanIn        DOUBLE   DEFAULT 0,
  curAmouIn        CURRENCY DEFAULT 0,
  dblQuanOut       DOUBLE   DEFAULT 0,
  curAmouOut       CURRENCY DEFAULT 0,
  curAmouCostOut   CURRENCY DEFAULT 0,
  intAmouCostLeft  CURRENCY DEFAULT 0,   -- closing stock value: money despite the prefix
  dblQuanLeft      DOUBLE   DEFAULT 0,   -- closing quantity
  dblQuanFact      DOUBLE   DEFAULT 0    -- counted at stock-take
);
CREATE INDEX ix_Part_IOS_key ON tb_Part_IOS (lngDepoId, intCurrYear, intCurrMonth, lngPartID);
-- A part's months depot by depot, in order: the month last carried into
-- one is found by a short step back, not by sorting all the part's months.
CREATE INDEX ix_Part_IOS_part ON tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth);

-- Bill headers: receipts, stock-take surplus, repair returns (categories 1 and 4).
CREATE TABLE tb_Bill_In (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  intTranType    INTEGER  DEFAULT 0,   -- tb_sys_Tran.ID
  intBillType    INTEGER  DEFAULT 0,   -- category 1 to 5
  strSeqWater    VARCHAR(20)  COLLATE NOCASE,   -- bill number
  strType        VARCHAR(50)  COLLATE NOCASE,
  dtmBillDate    DATETIME COLLATE QDATE,
  dtmimpoDate    DATETIME COLLATE QDATE,
  dtmChecDate    DATETIME COLLATE QDATE,
  strChecker     VARCHAR(50)  COLLATE NOCASE,
  intState       SMALLINT DEFAULT 1,   -- tb_sys_BillStage.ID
  intNowYear     SMALLINT DEFAULT 0,   -- period posted into
  intNowMont     SMALLINT DEFAULT 0,
  lngDepotId     INTEGER  DEFAULT 0,
  strSelfName    VARCHAR(100) COLLATE NOCASE,
  lngBuddId      INTEGER  DEFAULT 0,   -- counter party, by type
  strBuddName    VARCHAR(100) COLLATE NOCASE,
  strRemark      VARCHAR(200) COLLATE NOCASE,
  strValue1      VARCHAR(50)  COLLATE NOCASE,   -- operator
  strValue2      VARCHAR(50)  COLLATE NOCASE,
  strValue3      VARCHAR(50)  COLLATE NOCASE,
  strValue4      VARCHAR(50)  COLLATE NOCASE,
  strValue5      VARCHAR(50)  COLLATE NOCASE,
  strVoucher     VARCHAR(50)  COLLATE NOCASE,
  strOrdeNo      VARCHAR(50)  COLLATE NOCASE,
  lngInvoId      INTEGER  DEFAULT 0,
  strInvoice     VARCHAR(50)  COLLATE NOCASE,
  dblTaxRate     DOUBLE   DEFAULT 0,
  curPaySum      CURRENCY DEFAULT 0,
  curTaxSum      CURRENCY DEFAULT 0,
  curCostSum     CURRENCY DEFAULT 0,
  curShouPaySum  CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngUserID      INTEGER DEFAULT 0
);
CREATE INDEX ix_Bill_In_numb ON tb_Bill_In (strSeqWater);
CREATE INDEX ix_Bill_In_type ON tb_Bill_In (intBillType, intTranType);
CREATE INDEX ix_Bill_In_depot ON tb_Bill_In (lngDepotId);
CREATE INDEX ix_Bill_In_budd ON tb_Bill_In (lngBuddId);
CREATE INDEX ix_Bill_In_date ON tb_Bill_In (dtmBillDate);

-- Bill lines of tb_Bill_In.
CREATE TABLE tb_Bill_InList (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  lngBillId    INTEGER  DEFAULT 0,
  lngPartId    INTEGER  DEFAULT 0,
  lngSerial    INTEGER  DEFAULT 0,
  strPartCode  VARCHAR(30)  COLLATE NOCASE,
  strPartName  VARCHAR(100) COLLATE NOCASE,
  strProdPlac  VARCHAR(100) COLLATE NOCASE,
  strMake      VARCHAR(50)  COLLATE NOCASE,
  strModel     VARCHAR(50)  COLLATE NOCASE,
  strUnit      VARCHAR(10)  COLLATE NOCASE,
  strShelf     VARCHAR(30)  COLLATE NOCASE,
  dblAmount    DOUBLE   DEFAULT 0,
  curPrice     CURRENCY DEFAULT 0,
  curSum       CURRENCY DEFAULT 0,
  curTaxRate   DOUBLE   DEFAULT 0,
  curTaxSum    CURRENCY DEFAULT 0,
  curCostPric  CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngModelID   INTEGER DEFAULT 0,
  lngMakeID    INTEGER DEFAULT 0,
  -- the value a return from a repair order brought back where no
  -- four-decimal cost gives it (its share of what went out); Null: curSum
  curCostSum   CURRENCY
);
CREATE INDEX ix_Bill_InList_bill ON tb_Bill_InList (lngBillId);
CREATE INDEX ix_Bill_InList_part ON tb_Bill_InList (lngPartId);

-- Bill headers: sales and repair issues, stock-take loss (categories 2 and 3).
CREATE TABLE tb_Bill_Out (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  intTranType    INTEGER  DEFAULT 0,   -- tb_sys_Tran.ID
  intBillType    INTEGER  DEFAULT 0,   -- category 1 to 5
  strSeqWater    VARCHAR(20)  COLLATE NOCASE,   -- bill number
  strType        VARCHAR(50)  COLLATE NOCASE,
  dtmBillDate    DATETIME COLLATE QDATE,
  dtmimpoDate    DATETIME COLLATE QDATE,
  dtmChecDate    DATETIME COLLATE QDATE,
  strChecker     VARCHAR(50)  COLLATE NOCASE,
  intState       SMALLINT DEFAULT 1,   -- tb_sys_BillStage.ID
  intNowYear     SMALLINT DEFAULT 0,   -- period posted into
  intNowMont     SMALLINT DEFAULT 0,
  lngDepotId     INTEGER  DEFAULT 0,
  strSelfName    VARCHAR(100) COLLATE NOCASE,
  lngBuddId      INTEGER  DEFAULT 0,   -- counter party, by type
  strBuddName    VARCHAR(100) COLLATE NOCASE,
  strRemark      VARCHAR(200) COLLATE NOCASE,
  strValue1      VARCHAR(50)  COLLATE NOCASE,   -- operator
  strValue2      VARCHAR(50)  COLLATE NOCASE,
  strValue3      VARCHAR(50)  COLLATE NOCASE,
  strValue4      VARCHAR(50)  COLLATE NOCASE,
  strValue5      VARCHAR(50)  COLLATE NOCASE,
  strVoucher     VARCHAR(50)  COLLATE NOCASE,
  strOrdeNo      VARCHAR(50)  COLLATE NOCASE,
  lngInvoId      INTEGER  DEFAULT 0,
  strInvoice     VARCHAR(50)  COLLATE NOCASE,
  dblTaxRate     DOUBLE   DEFAULT 0,
  curPaySum      CURRENCY DEFAULT 0,
  curTaxSum      CURRENCY DEFAULT 0,
  curCostSum     CURRENCY DEFAULT 0,
  curShouPaySum  CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngUserID      INTEGER DEFAULT 0
);
CREATE INDEX ix_Bill_Out_numb ON tb_Bill_Out (strSeqWater);
CREATE INDEX ix_Bill_Out_type ON tb_Bill_Out (intBillType, intTranType);
CREATE INDEX ix_Bill_Out_depot ON tb_Bill_Out (lngDepotId);
CREATE INDEX ix_Bill_Out_budd ON tb_Bill_Out (lngBuddId);
CREATE INDEX ix_Bill_Out_date ON tb_Bill_Out (dtmBillDate);

-- Bill lines of tb_Bill_Out.
CREATE TABLE tb_Bill_OutList (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  lngBillId    INTEGER  DEFAULT 0,
  lngPartId    INTEGER  DEFAULT 0,
  lngSerial    INTEGER  DEFAULT 0,
  strPartCode  VARCHAR(30)  COLLATE NOCASE,
  strPartName  VARCHAR(100) COLLATE NOCASE,
  strProdPlac  VARCHAR(100) COLLATE NOCASE,
  strMake      VARCHAR(50)  COLLATE NOCASE,
  strModel     VARCHAR(50)  COLLATE NOCASE,
  strUnit      VARCHAR(10)  COLLATE NOCASE,
  strShelf     VARCHAR(30)  COLLATE NOCASE,
  dblAmount    DOUBLE   DEFAULT 0,
  curPrice     CURRENCY DEFAULT 0,
  curSum       CURRENCY DEFAULT 0,
  curTaxRate   DOUBLE   DEFAULT 0,
  curTaxSum    CURRENCY DEFAULT 0,
  curCostPric  CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngModelID   INTEGER DEFAULT 0,
  lngMakeID    INTEGER DEFAULT 0,
  -- the value the line took out of its depot where no four-decimal cost
  -- gives it (the last pieces out); Null: curCostPric × dblAmount to the cent
  curCostSum   CURRENCY
);
CREATE INDEX ix_Bill_OutList_bill ON tb_Bill_OutList (lngBillId);
CREATE INDEX ix_Bill_OutList_part ON tb_Bill_OutList (lngPartId);

-- Bill headers: transfers between depots (category 5).
CREATE TABLE tb_Bill_Move (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  intTranType    INTEGER  DEFAULT 0,   -- tb_sys_Tran.ID
  intBillType    INTEGER  DEFAULT 0,   -- category 1 to 5
  strSeqWater    VARCHAR(20)  COLLATE NOCASE,   -- bill number
  strType        VARCHAR(50)  COLLATE NOCASE,
  dtmBillDate    DATETIME COLLATE QDATE,
  dtmimpoDate    DATETIME COLLATE QDATE,
  dtmChecDate    DATETIME COLLATE QDATE,
  strChecker     VARCHAR(50)  COLLATE NOCASE,
  intState       SMALLINT DEFAULT 1,   -- tb_sys_BillStage.ID
  intNowYear     SMALLINT DEFAULT 0,   -- period posted into
  intNowMont     SMALLINT DEFAULT 0,
  lngDepotId     INTEGER  DEFAULT 0,
  strSelfName    VARCHAR(100) COLLATE NOCASE,
  lngBuddId      INTEGER  DEFAULT 0,   -- counter party, by type
  strBuddName    VARCHAR(100) COLLATE NOCASE,
  strRemark      VARCHAR(200) COLLATE NOCASE,
  strValue1      VARCHAR(50)  COLLATE NOCASE,   -- operator
  strValue2      VARCHAR(50)  COLLATE NOCASE,
  strValue3      VARCHAR(50)  COLLATE NOCASE,
  strValue4      VARCHAR(50)  COLLATE NOCASE,
  strValue5      VARCHAR(50)  COLLATE NOCASE,
  strVoucher     VARCHAR(50)  COLLATE NOCASE,
  strOrdeNo      VARCHAR(50)  COLLATE NOCASE,
  lngInvoId      INTEGER  DEFAULT 0,
  strInvoice     VARCHAR(50)  COLLATE NOCASE,
  dblTaxRate     DOUBLE   DEFAULT 0,
  curPaySum      CURRENCY DEFAULT 0,
  curTaxSum      CURRENCY DEFAULT 0,
  curCostSum     CURRENCY DEFAULT 0,
  curShouPaySum  CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngUserID      INTEGER DEFAULT 0
);
CREATE INDEX ix_Bill_Move_numb ON tb_Bill_Move (strSeqWater);
CREATE INDEX ix_Bill_Move_type ON tb_Bill_Move (intBillType, intTranType);
CREATE INDEX ix_Bill_Move_depot ON tb_Bill_Move (lngDepotId);
CREATE INDEX ix_Bill_Move_budd ON tb_Bill_Move (lngBuddId);
CREATE INDEX ix_Bill_Move_date ON tb_Bill_Move (dtmBillDate);

-- Bill lines of tb_Bill_Move.
CREATE TABLE tb_Bill_MoveList (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  lngBillId    INTEGER  DEFAULT 0,
  lngPartId    INTEGER  DEFAULT 0,
  lngSerial    INTEGER  DEFAULT 0,
  strPartCode  VARCHAR(30)  COLLATE NOCASE,
  strPartName  VARCHAR(100) COLLATE NOCASE,
  strProdPlac  VARCHAR(100) COLLATE NOCASE,
  strMake      VARCHAR(50)  COLLATE NOCASE,
  strModel     VARCHAR(50)  COLLATE NOCASE,
  strUnit      VARCHAR(10)  COLLATE NOCASE,
  strShelf     VARCHAR(30)  COLLATE NOCASE,
  dblAmount    DOUBLE   DEFAULT 0,
  curPrice     CURRENCY DEFAULT 0,
  curSum       CURRENCY DEFAULT 0,
  curTaxRate   DOUBLE   DEFAULT 0,
  curTaxSum    CURRENCY DEFAULT 0,
  curCostPric  CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngModelID   INTEGER DEFAULT 0,
  lngMakeID    INTEGER DEFAULT 0,
  -- the value the line took out of its depot where no four-decimal cost
  -- gives it (the last pieces out); Null: curCostPric × dblAmount to the cent
  curCostSum   CURRENCY
);
CREATE INDEX ix_Bill_MoveList_bill ON tb_Bill_MoveList (lngBillId);
CREATE INDEX ix_Bill_MoveList_part ON tb_Bill_MoveList (lngPartId);


-- An audited bill is history: its header and its lines are never changed
-- nor deleted, whichever program writes (a second audit would post it
-- twice, a deleted one would leave its postings without a bill). The writes it still takes are the file's own naming
-- rules': giving an entry ID the bill left empty (0) the entry its text names, and copying onto a bill or line
-- written with an entry's ID the text that entry holds (a bill written audited at once, say).
-- The refusal names the bill; the programs tell it in these words.
CREATE TRIGGER tr_Bill_In_audited_update BEFORE UPDATE ON tb_Bill_In
WHEN OLD.intState = 2
  AND (NEW.ID IS NOT OLD.ID OR NEW.intTranType IS NOT OLD.intTranType OR
       NEW.intBillType IS NOT OLD.intBillType OR NEW.strSeqWater IS NOT OLD.strSeqWater COLLATE BINARY OR
       NEW.strType IS NOT OLD.strType COLLATE BINARY OR
       NEW.dtmBillDate IS NOT OLD.dtmBillDate COLLATE BINARY OR
       NEW.dtmimpoDate IS NOT OLD.dtmimpoDate COLLATE BINARY OR
       NEW.dtmChecDate IS NOT OLD.dtmChecDate COLLATE BINARY OR
       NEW.strChecker IS NOT OLD.strChecker COLLATE BINARY OR NEW.intState IS NOT OLD.intState OR
       NEW.intNowYear IS NOT OLD.intNowYear OR NEW.intNowMont IS NOT OLD.intNowMont OR
       NEW.lngDepotId IS NOT OLD.lngDepotId OR (NEW.strSelfName IS NOT OLD.strSelfName COLLATE BINARY AND NEW.strSelfName IS NOT (SELECT e.strDepot FROM tb_sys_Depot e WHERE e.ID = NEW.lngDepotId) COLLATE BINARY) OR
       (NEW.strBuddName IS NOT OLD.strBuddName COLLATE BINARY AND NEW.strBuddName IS NOT (SELECT e.strProvide FROM tb_dict_provide e WHERE e.ID = NEW.lngBuddId AND NEW.intTranType IN (1, 8)) COLLATE BINARY) OR
       NEW.strRemark IS NOT OLD.strRemark COLLATE BINARY OR
       (NEW.strValue1 IS NOT OLD.strValue1 COLLATE BINARY AND NEW.strValue1 IS NOT (SELECT e.strName FROM tb_sys_user e WHERE e.ID = NEW.lngUserID) COLLATE BINARY) OR
       NEW.strValue2 IS NOT OLD.strValue2 COLLATE BINARY OR
       NEW.strValue3 IS NOT OLD.strValue3 COLLATE BINARY OR
       NEW.strValue4 IS NOT OLD.strValue4 COLLATE BINARY OR
       NEW.strValue5 IS NOT OLD.strValue5 COLLATE BINARY OR
       NEW.strVoucher IS NOT OLD.strVoucher COLLATE BINARY OR
       NEW.strOrdeNo IS NOT OLD.strOrdeNo COLLATE BINARY OR NEW.lngInvoId IS NOT OLD.lngInvoId OR
       NEW.strInvoice IS NOT OLD.strInvoice COLLATE BINARY OR NEW.dblTaxRate IS NOT OLD.dblTaxRate OR
       NEW.curPaySum IS NOT OLD.curPaySum OR NEW.curTaxSum IS NOT OLD.curTaxSum OR
       NEW.curCostSum IS NOT OLD.curCostSum OR NEW.curShouPaySum IS NOT OLD.curShouPaySum OR
       (coalesce(OLD.lngBuddId, 0) <> 0 AND NEW.lngBuddId IS NOT OLD.lngBuddId) OR
       (coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID))
BEGIN SELECT Refuse('单据' || coalesce(OLD.strSeqWater, '') || '已经审核，不能再修改。'); END;
CREATE TRIGGER tr_Bill_In_audited_delete BEFORE DELETE ON tb_Bill_In
WHEN OLD.intState = 2
BEGIN SELECT Refuse('单据' || coalesce(OLD.strSeqWater, '') || '已经审核，不能删除。'); END;
CREATE TRIGGER tr_Bill_InList_audited_update BEFORE UPDATE ON tb_Bill_InList
WHEN (NEW.ID IS NOT OLD.ID OR NEW.lngBillId IS NOT OLD.lngBillId OR NEW.lngPartId IS NOT OLD.lngPartId OR
      NEW.lngSerial IS NOT OLD.lngSerial OR (NEW.strPartCode IS NOT OLD.strPartCode COLLATE BINARY AND NEW.strPartCode IS NOT (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId) COLLATE BINARY) OR
      NEW.strPartName IS NOT OLD.strPartName COLLATE BINARY OR
      NEW.strProdPlac IS NOT OLD.strProdPlac COLLATE BINARY OR
      (NEW.strMake IS NOT OLD.strMake COLLATE BINARY AND NEW.strMake IS NOT (SELECT e.strMake FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID) COLLATE BINARY) OR (NEW.strModel IS NOT OLD.strModel COLLATE BINARY AND NEW.strModel IS NOT (SELECT e.strModel FROM tb_sys_model e WHERE e.ID = NEW.lngModelID) COLLATE BINARY) OR
      NEW.strUnit IS NOT OLD.strUnit COLLATE BINARY OR NEW.strShelf IS NOT OLD.strShelf COLLATE BINARY OR
      NEW.dblAmount IS NOT OLD.dblAmount OR NEW.curPrice IS NOT OLD.curPrice OR
      NEW.curSum IS NOT OLD.curSum OR NEW.curTaxRate IS NOT OLD.curTaxRate OR
      NEW.curTaxSum IS NOT OLD.curTaxSum OR NEW.curCostPric IS NOT OLD.curCostPric OR NEW.curCostSum IS NOT OLD.curCostSum OR
      (coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID) OR
      (coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID))
BEGIN
  SELECT Refuse('单据' || coalesce(strSeqWater, '') || '已经审核，不能再修改或删除它的配件明细。')
    FROM tb_Bill_In WHERE ID IN (OLD.lngBillId, NEW.lngBillId) AND intState = 2 LIMIT 1;
END;
CREATE TRIGGER tr_Bill_InList_audited_delete BEFORE DELETE ON tb_Bill_InList
BEGIN
  SELECT Refuse('单据' || coalesce(strSeqWater, '') || '已经审核，不能再修改或删除它的配件明细。')
    FROM tb_Bill_In WHERE ID = OLD.lngBillId AND intState = 2;
END;

CREATE TRIGGER tr_Bill_Out_audited_update BEFORE UPDATE ON tb_Bill_Out
WHEN OLD.intState = 2
  AND (NEW.ID IS NOT OLD.ID OR NEW.intTranType IS NOT OLD.intTranType OR
       NEW.intBillType IS NOT OLD.intBillType OR NEW.strSeqWater IS NOT OLD.strSeqWater COLLATE BINARY OR
       NEW.strType IS NOT OLD.strType COLLATE BINARY OR
       NEW.dtmBillDate IS NOT OLD.dtmBillDate COLLATE BINARY OR
       NEW.dtmimpoDate IS NOT OLD.dtmimpoDate COLLATE BINARY OR
       NEW.dtmChecDate IS NOT OLD.dtmChecDate COLLATE BINARY OR
       NEW.strChecker IS NOT OLD.strChecker COLLATE BINARY OR NEW.intState IS NOT OLD.intState OR
       NEW.intNowYear IS NOT OLD.intNowYear OR NEW.intNowMont IS NOT OLD.intNowMont OR
       NEW.lngDepotId IS NOT OLD.lngDepotId OR (NEW.strSelfName IS NOT OLD.strSelfName COLLATE BINARY AND NEW.strSelfName IS NOT (SELECT e.strDepot FROM tb_sys_Depot e WHERE e.ID = NEW.lngDepotId) COLLATE BINARY) OR
       (NEW.strBuddName IS NOT OLD.strBuddName COLLATE BINARY AND NEW.strBuddName IS NOT (SELECT e.strCustom FROM tb_client_owner e WHERE e.ID = NEW.lngBuddId AND NEW.intTranType = 2) COLLATE BINARY) OR
       NEW.strRemark IS NOT OLD.strRemark COLLATE BINARY OR
       (NEW.strValue1 IS NOT OLD.strValue1 COLLATE BINARY AND NEW.strValue1 IS NOT (SELECT e.strName FROM tb_sys_user e WHERE e.ID = NEW.lngUserID) COLLATE BINARY) OR
       NEW.strValue2 IS NOT OLD.strValue2 COLLATE BINARY OR
       NEW.strValue3 IS NOT OLD.strValue3 COLLATE BINARY OR
       NEW.strValue4 IS NOT OLD.strValue4 COLLATE BINARY OR
       NEW.strValue5 IS NOT OLD.strValue5 COLLATE BINARY OR
       NEW.strVoucher IS NOT OLD.strVoucher COLLATE BINARY OR
       NEW.strOrdeNo IS NOT OLD.strOrdeNo COLLATE BINARY OR NEW.lngInvoId IS NOT OLD.lngInvoId OR
       NEW.strInvoice IS NOT OLD.strInvoice COLLATE BINARY OR NEW.dblTaxRate IS NOT OLD.dblTaxRate OR
       NEW.curPaySum IS NOT OLD.curPaySum OR NEW.curTaxSum IS NOT OLD.curTaxSum OR
       NEW.curCostSum IS NOT OLD.curCostSum OR NEW.curShouPaySum IS NOT OLD.curShouPaySum OR
       (coalesce(OLD.lngBuddId, 0) <> 0 AND NEW.lngBuddId IS NOT OLD.lngBuddId) OR
       (coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID))
BEGIN SELECT Refuse('单据' || coalesce(OLD.strSeqWater, '') || '已经审核，不能再修改。'); END;
CREATE TRIGGER tr_Bill_Out_audited_delete BEFORE DELETE ON tb_Bill_Out
WHEN OLD.intState = 2
BEGIN SELECT Refuse('单据' || coalesce(OLD.strSeqWater, '') || '已经审核，不能删除。'); END;
CREATE TRIGGER tr_Bill_OutList_audited_update BEFORE UPDATE ON tb_Bill_OutList
WHEN (NEW.ID IS NOT OLD.ID OR NEW.lngBillId IS NOT OLD.lngBillId OR NEW.lngPartId IS NOT OLD.lngPartId OR
      NEW.lngSerial IS NOT OLD.lngSerial OR (NEW.strPartCode IS NOT OLD.strPartCode COLLATE BINARY AND NEW.strPartCode IS NOT (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId) COLLATE BINARY) OR
      NEW.strPartName IS NOT OLD.strPartName COLLATE BINARY OR
      NEW.strProdPlac IS NOT OLD.strProdPlac COLLATE BINARY OR
      (NEW.strMake IS NOT OLD.strMake COLLATE BINARY AND NEW.strMake IS NOT (SELECT e.strMake FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID) COLLATE BINARY) OR (NEW.strModel IS NOT OLD.strModel COLLATE BINARY AND NEW.strModel IS NOT (SELECT e.strModel FROM tb_sys_model e WHERE e.ID = NEW.lngModelID) COLLATE BINARY) OR
      NEW.strUnit IS NOT OLD.strUnit COLLATE BINARY OR NEW.strShelf IS NOT OLD.strShelf COLLATE BINARY OR
      NEW.dblAmount IS NOT OLD.dblAmount OR NEW.curPrice IS NOT OLD.curPrice OR
      NEW.curSum IS NOT OLD.curSum OR NEW.curTaxRate IS NOT OLD.curTaxRate OR
      NEW.curTaxSum IS NOT OLD.curTaxSum OR NEW.curCostPric IS NOT OLD.curCostPric OR
      NEW.curCostSum IS NOT OLD.curCostSum OR
      (coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID) OR
      (coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID))
BEGIN
  SELECT Refuse('单据' || coalesce(strSeqWater, '') || '已经审核，不能再修改或删除它的配件明细。')
    FROM tb_Bill_Out WHERE ID IN (OLD.lngBillId, NEW.lngBillId) AND intState = 2 LIMIT 1;
END;
CREATE TRIGGER tr_Bill_OutList_audited_delete BEFORE DELETE ON tb_Bill_OutList
BEGIN
  SELECT Refuse('单据' || coalesce(strSeqWater, '') || '已经审核，不能再修改或删除它的配件明细。')
    FROM tb_Bill_Out WHERE ID = OLD.lngBillId AND intState = 2;
END;

CREATE TRIGGER tr_Bill_Move_audited_update BEFORE UPDATE ON tb_Bill_Move
WHEN OLD.intState = 2
  AND (NEW.ID IS NOT OLD.ID OR NEW.intTranType IS NOT OLD.intTranType OR
       NEW.intBillType IS NOT OLD.intBillType OR NEW.strSeqWater IS NOT OLD.strSeqWater COLLATE BINARY OR
       NEW.strType IS NOT OLD.strType COLLATE BINARY OR
       NEW.dtmBillDate IS NOT OLD.dtmBillDate COLLATE BINARY OR
       NEW.dtmimpoDate IS NOT OLD.dtmimpoDate COLLATE BINARY OR
       NEW.dtmChecDate IS NOT OLD.dtmChecDate COLLATE BINARY OR
       NEW.strChecker IS NOT OLD.strChecker COLLATE BINARY OR NEW.intState IS NOT OLD.intState OR
       NEW.intNowYear IS NOT OLD.intNowYear OR NEW.intNowMont IS NOT OLD.intNowMont OR
       NEW.lngDepotId IS NOT OLD.lngDepotId OR (NEW.strSelfName IS NOT OLD.strSelfName COLLATE BINARY AND NEW.strSelfName IS NOT (SELECT e.strDepot FROM tb_sys_Depot e WHERE e.ID = NEW.lngDepotId) COLLATE BINARY) OR
       (NEW.strBuddName IS NOT OLD.strBuddName COLLATE BINARY AND NEW.strBuddName IS NOT (SELECT e.strDepot FROM tb_sys_Depot e WHERE e.ID = NEW.lngBuddId) COLLATE BINARY) OR
       NEW.strRemark IS NOT OLD.strRemark COLLATE BINARY OR
       (NEW.strValue1 IS NOT OLD.strValue1 COLLATE BINARY AND NEW.strValue1 IS NOT (SELECT e.strName FROM tb_sys_user e WHERE e.ID = NEW.lngUserID) COLLATE BINARY) OR
       NEW.strValue2 IS NOT OLD.strValue2 COLLATE BINARY OR
       NEW.strValue3 IS NOT OLD.strValue3 COLLATE BINARY OR
       NEW.strValue4 IS NOT OLD.strValue4 COLLATE BINARY OR
       NEW.strValue5 IS NOT OLD.strValue5 COLLATE BINARY OR
       NEW.strVoucher IS NOT OLD.strVoucher COLLATE BINARY OR
       NEW.strOrdeNo IS NOT OLD.strOrdeNo COLLATE BINARY OR NEW.lngInvoId IS NOT OLD.lngInvoId OR
       NEW.strInvoice IS NOT OLD.strInvoice COLLATE BINARY OR NEW.dblTaxRate IS NOT OLD.dblTaxRate OR
       NEW.curPaySum IS NOT OLD.curPaySum OR NEW.curTaxSum IS NOT OLD.curTaxSum OR
       NEW.curCostSum IS NOT OLD.curCostSum OR NEW.curShouPaySum IS NOT OLD.curShouPaySum OR
       (coalesce(OLD.lngBuddId, 0) <> 0 AND NEW.lngBuddId IS NOT OLD.lngBuddId) OR
       (coalesce(OLD.lngUserID, 0) <> 0 AND NEW.lngUserID IS NOT OLD.lngUserID))
BEGIN SELECT Refuse('单据' || coalesce(OLD.strSeqWater, '') || '已经审核，不能再修改。'); END;
CREATE TRIGGER tr_Bill_Move_audited_delete BEFORE DELETE ON tb_Bill_Move
WHEN OLD.intState = 2
BEGIN SELECT Refuse('单据' || coalesce(OLD.strSeqWater, '') || '已经审核，不能删除。'); END;
CREATE TRIGGER tr_Bill_MoveList_audited_update BEFORE UPDATE ON tb_Bill_MoveList
WHEN (NEW.ID IS NOT OLD.ID OR NEW.lngBillId IS NOT OLD.lngBillId OR NEW.lngPartId IS NOT OLD.lngPartId OR
      NEW.lngSerial IS NOT OLD.lngSerial OR (NEW.strPartCode IS NOT OLD.strPartCode COLLATE BINARY AND NEW.strPartCode IS NOT (SELECT e.strCode FROM tb_dict_part e WHERE e.ID = NEW.lngPartId) COLLATE BINARY) OR
      NEW.strPartName IS NOT OLD.strPartName COLLATE BINARY OR
      NEW.strProdPlac IS NOT OLD.strProdPlac COLLATE BINARY OR
      (NEW.strMake IS NOT OLD.strMake COLLATE BINARY AND NEW.strMake IS NOT (SELECT e.strMake FROM tb_sys_make e WHERE e.ID = NEW.lngMakeID) COLLATE BINARY) OR (NEW.strModel IS NOT OLD.strModel COLLATE BINARY AND NEW.strModel IS NOT (SELECT e.strModel FROM tb_sys_model e WHERE e.ID = NEW.lngModelID) COLLATE BINARY) OR
      NEW.strUnit IS NOT OLD.strUnit COLLATE BINARY OR NEW.strShelf IS NOT OLD.strShelf COLLATE BINARY OR
      NEW.dblAmount IS NOT OLD.dblAmount OR NEW.curPrice IS NOT OLD.curPrice OR
      NEW.curSum IS NOT OLD.curSum OR NEW.curTaxRate IS NOT OLD.curTaxRate OR
      NEW.curTaxSum IS NOT OLD.curTaxSum OR NEW.curCostPric IS NOT OLD.curCostPric OR
      NEW.curCostSum IS NOT OLD.curCostSum OR
      (coalesce(OLD.lngModelID, 0) <> 0 AND NEW.lngModelID IS NOT OLD.lngModelID) OR
      (coalesce(OLD.lngMakeID, 0) <> 0 AND NEW.lngMakeID IS NOT OLD.lngMakeID))
BEGIN
  SELECT Refuse('单据' || coalesce(strSeqWater, '') || '已经审核，不能再修改或删除它的配件明细。')
    FROM tb_Bill_Move WHERE ID IN (OLD.lngBillId, NEW.lngBillId) AND intState = 2 LIMIT 1;
END;
CREATE TRIGGER tr_Bill_MoveList_audited_delete BEFORE DELETE ON tb_Bill_MoveList
BEGIN
  SELECT Refuse('单据' || coalesce(strSeqWater, '') || '已经审核，不能再修改或删除它的配件明细。')
    FROM tb_Bill_Move WHERE ID = OLD.lngBillId AND intState = 2;
END;
