-- Qorvane database: repair orders, their lines, worker assignments and
-- parts, reminders, and estimates.

-- Repair orders. intStatus: 10 diagnosis, 20 in repair, 30 finished,
-- 40 settled, 60 handed over (names in tb_sys_State).
CREATE TABLE tb_Work_Main (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  strWorkNumb      VARCHAR(20)  COLLATE NOCASE,   -- "RO" + yyyyMM + 4-digit sequence
  intStatus        SMALLINT DEFAULT 10,
  client_auto_ID   INTEGER  DEFAULT 0,
  client_owner_ID  INTEGER  DEFAULT 0,
  dtmAccept        DATETIME COLLATE QDATE,        -- reception
  dtmFinish        DATETIME COLLATE QDATE,        -- promised hand-over
  lngMileage       INTEGER  DEFAULT 0,
  curValue         CURRENCY DEFAULT 0,            -- estimated amount
  sys_RepaType_ID  INTEGER  DEFAULT 0,
  strRepaType      VARCHAR(50)  COLLATE NOCASE,
  sys_user_ID      INTEGER  DEFAULT 0,            -- receptionist
  strAccepter      VARCHAR(50)  COLLATE NOCASE,
  lngClieTypeId    INTEGER  DEFAULT 0,
  strClieType      VARCHAR(50)  COLLATE NOCASE,
  strCustom        VARCHAR(100) COLLATE NOCASE,
  strLinkMan       VARCHAR(30)  COLLATE NOCASE,
  strPhone         VARCHAR(30)  COLLATE NOCASE,
  strAddress       VARCHAR(200) COLLATE NOCASE,
  strLicense       VARCHAR(20)  COLLATE NOCASE,
  strMake          VARCHAR(50)  COLLATE NOCASE,
  strModel         VARCHAR(50)  COLLATE NOCASE,
  strModeYear      VARCHAR(10)  COLLATE NOCASE,
  strColor         VARCHAR(50)  COLLATE NOCASE,
  strVin           VARCHAR(30)  COLLATE NOCASE,
  strEngine        VARCHAR(30)  COLLATE NOCASE,
  strBussNo        VARCHAR(30)  COLLATE NOCASE,
  strRemark        VARCHAR(200) COLLATE NOCASE,
  -- the entries the record copies a name of, by ID
  lngModelID       INTEGER DEFAULT 0,
  lngMakeID        INTEGER DEFAULT 0,
  lngColorID       INTEGER DEFAULT 0
);
CREATE INDEX ix_Work_Main_numb ON tb_Work_Main (strWorkNumb);
CREATE INDEX ix_Work_Main_status ON tb_Work_Main (intStatus);
CREATE INDEX ix_Work_Main_auto ON tb_Work_Main (client_auto_ID);
CREATE INDEX ix_Work_Main_owner ON tb_Work_Main (client_owner_ID);
CREATE INDEX ix_Work_Main_licence ON tb_Work_Main (strLicense);
CREATE INDEX ix_Work_Main_accept ON tb_Work_Main (dtmAccept);

-- Fault lines of a repair order.
CREATE TABLE tb_Work_Abort (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  work_main_ID  INTEGER  DEFAULT 0,
  intSerial     SMALLINT DEFAULT 0,
  strCode       VARCHAR(30)  COLLATE NOCASE,
  strAbort      VARCHAR(200) COLLATE NOCASE,
  strMaster     VARCHAR(50)  COLLATE NOCASE,
  strReason     VARCHAR(200) COLLATE NOCASE,
  strRemark     VARCHAR(200) COLLATE NOCASE,
  -- the entries the record copies a name of, by ID
  lngAbortID    INTEGER DEFAULT 0
);
CREATE INDEX ix_Work_Abort_order ON tb_Work_Abort (work_main_ID);

-- Labour lines of a repair order.
CREATE TABLE tb_Work_Item (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  work_main_ID  INTEGER  DEFAULT 0,
  intSerial     SMALLINT DEFAULT 0,
  lngItemId     INTEGER  DEFAULT 0,            -- tb_dict_item.ID
  strCode       VARCHAR(30)  COLLATE NOCASE,
  strItem       VARCHAR(100) COLLATE NOCASE,
  strItemType   VARCHAR(50)  COLLATE NOCASE,
  strAbort      VARCHAR(200) COLLATE NOCASE,
  strMaster     VARCHAR(50)  COLLATE NOCASE,   -- chief mechanic's name
  dblBaseTime   DOUBLE   DEFAULT 0,
  dblAddTime    DOUBLE   DEFAULT 0,
  dblAssiTime   DOUBLE   DEFAULT 0,            -- hours to dispatch to workers
  curPrice      CURRENCY DEFAULT 0,
  dtmFinsTime   DATETIME COLLATE QDATE,        -- Null until finished
  -- the entries the record copies a name of, by ID
  lngAbortID    INTEGER DEFAULT 0,
  lngMasterID   INTEGER DEFAULT 0,
  lngItemTypeID INTEGER DEFAULT 0
);
CREATE INDEX ix_Work_Item_order ON tb_Work_Item (work_main_ID);
CREATE INDEX ix_Work_Item_item ON tb_Work_Item (lngItemId);
CREATE INDEX ix_Work_Item_finish ON tb_Work_Item (dtmFinsTime);

-- Other costs of a repair order.
CREATE TABLE tb_Work_OtheCost (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  lngWorkMainID    INTEGER  DEFAULT 0,
  intSerial        SMALLINT DEFAULT 0,
  lngOtherID       INTEGER  DEFAULT 0,
  strOtheCostCode  VARCHAR(30)  COLLATE NOCASE,
  strOtheCost      VARCHAR(100) COLLATE NOCASE,
  curSum           CURRENCY DEFAULT 0
);
CREATE INDEX ix_Work_OtheCost_order ON tb_Work_OtheCost (lngWorkMainID);

-- Worker assignments: hours of a labour line given to a worker.
CREATE TABLE tb_work_worker (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  lngWorkMainId   INTEGER DEFAULT 0,
  work_item_ID    INTEGER DEFAULT 0,
  lngSerial       INTEGER DEFAULT 0,
  dict_worker_ID  INTEGER DEFAULT 0,
  strWkrCode      VARCHAR(30) COLLATE NOCASE,
  strWkrName      VARCHAR(50) COLLATE NOCASE,
  dtmAssign       DATETIME COLLATE QDATE,
  dtmFinish       DATETIME COLLATE QDATE,
  dblGetTime      DOUBLE DEFAULT 0,
  blnIsFini       BIT    DEFAULT 0,
  blnIsUse        BIT    DEFAULT 1   -- the record class lists only rows in use
);
CREATE INDEX ix_work_worker_order ON tb_work_worker (lngWorkMainId);
CREATE INDEX ix_work_worker_item ON tb_work_worker (work_item_ID);
CREATE INDEX ix_work_worker_worker ON tb_work_worker (dict_worker_ID);
CREATE INDEX ix_work_worker_assign ON tb_work_worker (dtmAssign);

-- Parts issued to a repair order, net of returns (one row per part and order).
CREATE TABLE tb_work_part (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  lngWorkMainID  INTEGER  DEFAULT 0,
  dict_part_ID   INTEGER  DEFAULT 0,
  strCode        VARCHAR(30)  COLLATE NOCASE,
  strPartName    VARCHAR(100) COLLATE NOCASE,
  strUnit        VARCHAR(10)  COLLATE NOCASE,
  dblAmount      DOUBLE   DEFAULT 0,
  curSum         CURRENCY DEFAULT 0
);
CREATE INDEX ix_work_part_order ON tb_work_part (lngWorkMainID, dict_part_ID);
CREATE INDEX ix_work_part_part ON tb_work_part (dict_part_ID);

-- Come-back reminders.
CREATE TABLE tb_Work_Notice (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  dtmDate       DATETIME COLLATE QDATE,
  lngAutoID     INTEGER DEFAULT 0,
  strOwner      VARCHAR(100) COLLATE NOCASE,
  strLicense    VARCHAR(20)  COLLATE NOCASE,
  strLinkMan    VARCHAR(30)  COLLATE NOCASE,
  strLinkPhone  VARCHAR(30)  COLLATE NOCASE,
  strAddress    VARCHAR(200) COLLATE NOCASE,
  strContent    MEMO COLLATE NOCASE,
  strRemark     VARCHAR(200) COLLATE NOCASE
);
CREATE INDEX ix_Work_Notice_date ON tb_Work_Notice (dtmDate);
CREATE INDEX ix_Work_Notice_auto ON tb_Work_Notice (lngAutoID);

-- Estimates. Vehicles are referred to by plate (strLicense).
CREATE TABLE tb_value_main (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  strValuNumb     VARCHAR(20)  COLLATE NOCASE,   -- "GJ" + yyyyMM + 4-digit sequence
  dtmValueDate    DATETIME COLLATE QDATE,
  lngRepaId       INTEGER  DEFAULT 0,
  strRepaType     VARCHAR(50)  COLLATE NOCASE,
  strSettType     VARCHAR(50)  COLLATE NOCASE,
  strUser         VARCHAR(50)  COLLATE NOCASE,
  strCustom       VARCHAR(100) COLLATE NOCASE,
  strCustType     VARCHAR(50)  COLLATE NOCASE,
  strLinkMan      VARCHAR(30)  COLLATE NOCASE,
  strPhone        VARCHAR(30)  COLLATE NOCASE,
  strAddress      VARCHAR(200) COLLATE NOCASE,
  strLicense      VARCHAR(20)  COLLATE NOCASE,
  strMake         VARCHAR(50)  COLLATE NOCASE,
  strModel        VARCHAR(50)  COLLATE NOCASE,
  strModeYear     VARCHAR(10)  COLLATE NOCASE,
  strColor        VARCHAR(50)  COLLATE NOCASE,
  strVin          VARCHAR(30)  COLLATE NOCASE,
  strEngine       VARCHAR(30)  COLLATE NOCASE,
  strBussNo       VARCHAR(30)  COLLATE NOCASE,
  lngMileage      INTEGER  DEFAULT 0,
  strRemark       VARCHAR(200) COLLATE NOCASE,
  curTimeFee      CURRENCY DEFAULT 0,
  curTimeManaFee  CURRENCY DEFAULT 0,
  curPartFee      CURRENCY DEFAULT 0,
  curPartManaFee  CURRENCY DEFAULT 0,
  curSuppFee      CURRENCY DEFAULT 0,
  curOtheFee      CURRENCY DEFAULT 0,
  curTaxFee       CURRENCY DEFAULT 0,
  curSumFee       CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngOwnerID      INTEGER DEFAULT 0,
  lngAutoID       INTEGER DEFAULT 0,
  lngModelID      INTEGER DEFAULT 0,
  lngMakeID       INTEGER DEFAULT 0,
  lngColorID      INTEGER DEFAULT 0,
  lngCustTypeID   INTEGER DEFAULT 0,
  lngSettTypeID   INTEGER DEFAULT 0,
  lngUserID       INTEGER DEFAULT 0
);
CREATE INDEX ix_value_main_numb ON tb_value_main (strValuNumb);
CREATE INDEX ix_value_main_licence ON tb_value_main (strLicense);

-- Labour lines of an estimate.
CREATE TABLE tb_value_item (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  lngValuId     INTEGER  DEFAULT 0,
  lngSerial     INTEGER  DEFAULT 0,
  lngItemId     INTEGER  DEFAULT 0,
  strAbort      VARCHAR(200) COLLATE NOCASE,
  strItemCode   VARCHAR(30)  COLLATE NOCASE,
  strItem       VARCHAR(100) COLLATE NOCASE,
  strItemType   VARCHAR(50)  COLLATE NOCASE,
  dblBaseTime   DOUBLE   DEFAULT 0,
  dblAddTime    DOUBLE   DEFAULT 0,
  curTimePrice  CURRENCY DEFAULT 0,
  curSumFee     CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngAbortID    INTEGER DEFAULT 0,
  lngItemTypeID INTEGER DEFAULT 0
);
CREATE INDEX ix_value_item_valu ON tb_value_item (lngValuId);
CREATE INDEX ix_value_item_item ON tb_value_item (lngItemId);

-- Parts lines of an estimate.
CREATE TABLE tb_value_part (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  lngValuId    INTEGER  DEFAULT 0,
  lngSerial    INTEGER  DEFAULT 0,
  strPartCode  VARCHAR(30)  COLLATE NOCASE,
  strPartName  VARCHAR(100) COLLATE NOCASE,
  strMake      VARCHAR(50)  COLLATE NOCASE,
  strModel     VARCHAR(50)  COLLATE NOCASE,
  strProducer  VARCHAR(100) COLLATE NOCASE,
  strUnit      VARCHAR(10)  COLLATE NOCASE,
  dblAmount    DOUBLE   DEFAULT 0,
  curValuPric  CURRENCY DEFAULT 0,
  curSum       CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngPartID    INTEGER DEFAULT 0,
  lngModelID   INTEGER DEFAULT 0,
  lngMakeID    INTEGER DEFAULT 0
);
CREATE INDEX ix_value_part_valu ON tb_value_part (lngValuId);

-- Other costs of an estimate.
CREATE TABLE tb_value_OtheCost (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  lngValuId        INTEGER  DEFAULT 0,
  lngSerial        INTEGER  DEFAULT 0,
  strOtheCostCode  VARCHAR(30)  COLLATE NOCASE,
  strOtheCost      VARCHAR(100) COLLATE NOCASE,
  curOtheCostSum   CURRENCY DEFAULT 0,
  -- the entries the record copies a name of, by ID
  lngOtherID       INTEGER DEFAULT 0
);
CREATE INDEX ix_value_OtheCost_valu ON tb_value_OtheCost (lngValuId);

-- A settled (40) or handed-over (60) order's figures never move: its labour
-- lines, worker rows, parts and other costs take no row, no change and no
-- deletion, whatever command writes them. The refusal names the order;
-- the programs tell it to the user in these words (Refuse: a rule refusal).
-- Moving the order's state (settle, cancel the settlement, hand over)
-- writes only tb_Work_Main and stays free.
CREATE VIEW vw_Work_Fixed AS
  SELECT ID, '委托书' || IFNULL(strWorkNumb, '')
             || CASE intStatus WHEN 60 THEN '已交车，不能再改动它的维修项目、派工、配件和其他费用。'
                ELSE '已结算，不能再改动它的维修项目、派工、配件和其他费用，请先取消结算。' END AS strRefusal
  FROM tb_Work_Main WHERE intStatus IN (40, 60);

CREATE TRIGGER tr_Work_Item_fixed_insert BEFORE INSERT ON tb_Work_Item
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = NEW.work_main_ID; END;
CREATE TRIGGER tr_Work_Item_fixed_update BEFORE UPDATE ON tb_Work_Item
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID IN (OLD.work_main_ID, NEW.work_main_ID) LIMIT 1; END;
CREATE TRIGGER tr_Work_Item_fixed_delete BEFORE DELETE ON tb_Work_Item
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = OLD.work_main_ID; END;

CREATE TRIGGER tr_work_worker_fixed_insert BEFORE INSERT ON tb_work_worker
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = NEW.lngWorkMainId; END;
CREATE TRIGGER tr_work_worker_fixed_update BEFORE UPDATE ON tb_work_worker
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID IN (OLD.lngWorkMainId, NEW.lngWorkMainId) LIMIT 1; END;
CREATE TRIGGER tr_work_worker_fixed_delete BEFORE DELETE ON tb_work_worker
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = OLD.lngWorkMainId; END;

CREATE TRIGGER tr_work_part_fixed_insert BEFORE INSERT ON tb_work_part
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = NEW.lngWorkMainID; END;
CREATE TRIGGER tr_work_part_fixed_update BEFORE UPDATE ON tb_work_part
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID IN (OLD.lngWorkMainID, NEW.lngWorkMainID) LIMIT 1; END;
CREATE TRIGGER tr_work_part_fixed_delete BEFORE DELETE ON tb_work_part
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = OLD.lngWorkMainID; END;

CREATE TRIGGER tr_Work_OtheCost_fixed_insert BEFORE INSERT ON tb_Work_OtheCost
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = NEW.lngWorkMainID; END;
CREATE TRIGGER tr_Work_OtheCost_fixed_update BEFORE UPDATE ON tb_Work_OtheCost
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID IN (OLD.lngWorkMainID, NEW.lngWorkMainID) LIMIT 1; END;
CREATE TRIGGER tr_Work_OtheCost_fixed_delete BEFORE DELETE ON tb_Work_OtheCost
BEGIN SELECT Refuse(strRefusal) FROM vw_Work_Fixed WHERE ID = OLD.lngWorkMainID; END;
