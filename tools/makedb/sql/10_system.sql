-- Qorvane database: system tables.
--
-- Conventions for every file of the schema (the record sets type their
-- values by these declared names, see platform/db/ColumnTypes.h):
--   ID          INTEGER PRIMARY KEY AUTOINCREMENT  (ids are never reused)
--   lng..., ..._ID   INTEGER   (32-bit)
--   int...           SMALLINT  (16-bit)
--   dbl...           DOUBLE
--   cur...           CURRENCY  (exact four-decimal money)
--   bln...           BIT       (0/1)
--   dtm...           DATETIME COLLATE QDATE  (date texts compare as dates)
--   str...           VARCHAR(n) / MEMO COLLATE NOCASE
-- Numbers default to 0 (posting adds to columns an insert left out);
-- texts may be Null (the record classes read Null as the empty text).

-- The system parameter record: one row, ID 1, shipped with the database.
CREATE TABLE tb_sys_Main (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  strClieName     VARCHAR(100) COLLATE NOCASE,
  strShorName     VARCHAR(15)  COLLATE NOCASE,
  strAddress      VARCHAR(200) COLLATE NOCASE,
  strBoss         VARCHAR(10)  COLLATE NOCASE,
  strLinkMan      VARCHAR(10)  COLLATE NOCASE,
  strPhone        VARCHAR(20)  COLLATE NOCASE,
  strFax          VARCHAR(20)  COLLATE NOCASE,
  strPost         VARCHAR(20)  COLLATE NOCASE,
  strEmail        VARCHAR(50)  COLLATE NOCASE,
  strTaxNum       VARCHAR(19)  COLLATE NOCASE,
  strBank         VARCHAR(100) COLLATE NOCASE,
  strCountNum     VARCHAR(19)  COLLATE NOCASE,
  dblTaxRati      DOUBLE   DEFAULT 0,
  bIsHavRight     BIT      DEFAULT 0,   -- module rights switched on
  blnNewPrice     BIT      DEFAULT 0,   -- receipts rewrite out and sale prices
  blnIsNotice     BIT      DEFAULT 0,   -- stock alarm
  blnIsAutoLogi   BIT      DEFAULT 0,   -- automatic login
  strAutoCode     VARCHAR(15)  COLLATE NOCASE,
  strAutoPswd     VARCHAR(200) COLLATE NOCASE,
  intModeQuer     SMALLINT DEFAULT 0,   -- part query: 0 by code, 1 by pinyin
  intItemPayType  SMALLINT DEFAULT 0,   -- labour: 0 hours x rate, 1 item price
  intPrintRows    SMALLINT DEFAULT 10,
  lngBillIndex    INTEGER  DEFAULT 0,   -- paper size code for documents
  lngReportIndex  INTEGER  DEFAULT 0,   -- paper size code for reports
  blnHasInited    BIT      DEFAULT 0,
  blnIsUse        BIT      DEFAULT 1,
  intIsLeft       SMALLINT DEFAULT 0,
  intSysVersion   SMALLINT DEFAULT 0,
  strPwsOfInit    VARCHAR(50)  COLLATE NOCASE
);

-- Users. strPassword holds a salted hash (platform/security/PasswordHash),
-- never the password itself.
CREATE TABLE tb_sys_user (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode          VARCHAR(15)  COLLATE NOCASE,
  strName          VARCHAR(50)  COLLATE NOCASE,
  strPassword      VARCHAR(200) COLLATE NOCASE,
  strRemark        VARCHAR(200) COLLATE NOCASE,
  dtmLastLogiDate  DATETIME COLLATE QDATE,
  blnIsUse         BIT DEFAULT 1   -- 0: retired, kept for the records that name the user
);
CREATE INDEX ix_sys_user_code ON tb_sys_user (strCode);
CREATE INDEX ix_sys_user_name ON tb_sys_user (strName);
-- A user's name is held by one user only, retired or not: documents, lists
-- and queries show a user by name.
CREATE TRIGGER tr_sys_user_name_insert BEFORE INSERT ON tb_sys_user
WHEN EXISTS (SELECT 1 FROM tb_sys_user u WHERE u.strName = trim(NEW.strName, char(32, 9, 12288)))
BEGIN
  SELECT Refuse('用户名称「' || trim(NEW.strName) || '」已有用户使用，请另取一个名称。');
END;
CREATE TRIGGER tr_sys_user_name_update BEFORE UPDATE OF strName ON tb_sys_user
WHEN EXISTS (SELECT 1 FROM tb_sys_user u WHERE u.ID <> NEW.ID AND u.strName = trim(NEW.strName, char(32, 9, 12288)))
BEGIN
  SELECT Refuse('用户名称「' || trim(NEW.strName) || '」已有用户使用，请另取一个名称。');
END;

-- Module rights: one row per user and module; user 1's rows are the module list.
CREATE TABLE tb_sys_userright (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  intSerial    SMALLINT DEFAULT 0,
  lngUserId    INTEGER  DEFAULT 0,
  strModuKey   VARCHAR(50)  COLLATE NOCASE,
  strModuName  VARCHAR(50)  COLLATE NOCASE,
  strDesc      VARCHAR(200) COLLATE NOCASE,
  blnEnabled   BIT      DEFAULT 0
);
CREATE INDEX ix_sys_userright_user ON tb_sys_userright (lngUserId, strModuKey);

-- Definitions of the nine dictionary lists (ID = dictionary number).
CREATE TABLE tb_sys_dict (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  strColTitle   MEMO COLLATE NOCASE,
  strColWidth   MEMO COLLATE NOCASE,
  strDictTitle  VARCHAR(50) COLLATE NOCASE,
  strSQL        MEMO COLLATE NOCASE,
  strTableName  VARCHAR(50) COLLATE NOCASE
);

-- Definitions of the thirteen set-up lists (ID = set-up type).
CREATE TABLE tb_sys_config (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  strCanNull    VARCHAR(100) COLLATE NOCASE,
  strCheck      VARCHAR(100) COLLATE NOCASE,
  strColTitle   MEMO COLLATE NOCASE,
  strColWidth   MEMO COLLATE NOCASE,
  strField      MEMO COLLATE NOCASE,
  strTableName  VARCHAR(50) COLLATE NOCASE,
  strTitle      VARCHAR(50) COLLATE NOCASE
);

-- Stock document types (ID 1 to 8). The document-type loader reads the
-- Booleans directly, so they are never Null.
CREATE TABLE tb_sys_Tran (
  ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode            VARCHAR(20)  COLLATE NOCASE,
  strName            VARCHAR(50)  COLLATE NOCASE,
  intTheType         INTEGER  DEFAULT 0,   -- bill category 1 to 5
  intDirection       SMALLINT DEFAULT 0,   -- 1 into stock, 2 out of stock
  blnIsRed           BIT NOT NULL DEFAULT 0,
  blnIsAboutTax      BIT NOT NULL DEFAULT 0,
  strHeader          VARCHAR(50)  COLLATE NOCASE,
  strSelf            VARCHAR(20)  COLLATE NOCASE,
  strBudd            VARCHAR(20)  COLLATE NOCASE,
  strLabel1          VARCHAR(20)  COLLATE NOCASE,
  strLabel2          VARCHAR(20)  COLLATE NOCASE,
  strLabel3          VARCHAR(20)  COLLATE NOCASE,
  strLabel4          VARCHAR(20)  COLLATE NOCASE,
  strLabel5          VARCHAR(20)  COLLATE NOCASE,
  blnIsPrtLabel1     BIT NOT NULL DEFAULT 0,
  blnIsPrtLabel2     BIT NOT NULL DEFAULT 0,
  blnIsPrtLabel3     BIT NOT NULL DEFAULT 0,
  blnIsPrtLabel4     BIT NOT NULL DEFAULT 0,
  blnIsPrtLabel5     BIT NOT NULL DEFAULT 0,
  strDefaValue1      VARCHAR(50)  COLLATE NOCASE,
  strDefaValue2      VARCHAR(50)  COLLATE NOCASE,
  strDefaValue3      VARCHAR(50)  COLLATE NOCASE,
  strDefaValue4      VARCHAR(50)  COLLATE NOCASE,
  strDefaValue5      VARCHAR(50)  COLLATE NOCASE,
  strSqlFromDetail   MEMO COLLATE NOCASE,  -- FROM part of the line grid's query
  strSqlOtheDetail   MEMO COLLATE NOCASE,  -- closing part (ordering)
  strSqlWherDetail   MEMO COLLATE NOCASE,  -- WHERE part, the bill id follows
  strSqlWherDetail2  MEMO COLLATE NOCASE,  -- optional condition, the depot id follows
  intColsFrozDetail  SMALLINT DEFAULT 0,
  intRowHeightList   SMALLINT DEFAULT 0,
  strPricFielName    VARCHAR(30)  COLLATE NOCASE,  -- stock-row price column for new lines
  strPrimTable       VARCHAR(30)  COLLATE NOCASE,
  strSubTable        VARCHAR(30)  COLLATE NOCASE,
  strCalcSign        VARCHAR(10)  COLLATE NOCASE,
  strRemark          VARCHAR(200) COLLATE NOCASE
);
CREATE INDEX ix_sys_Tran_type ON tb_sys_Tran (intTheType);

-- Line-grid column definitions of the document types, in intSerial order.
CREATE TABLE tb_sys_TranFace (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  lngTranId        INTEGER  DEFAULT 0,
  intSerial        SMALLINT DEFAULT 0,
  strCaption       VARCHAR(50)  COLLATE NOCASE,  -- ending in ".h" hides the column
  strKeyWord       VARCHAR(200) COLLATE NOCASE,  -- item of the SELECT list
  dblColWidth      DOUBLE   DEFAULT 0,
  intDataType      SMALLINT DEFAULT 1,           -- grid cell type code
  intThePrecision  SMALLINT DEFAULT 0,
  intAlignment     SMALLINT DEFAULT 0,
  intColColor      SMALLINT DEFAULT 0,
  blnIsMust        BIT NOT NULL DEFAULT 0,
  blnIsLock        BIT NOT NULL DEFAULT 0,
  blnIsHide        BIT NOT NULL DEFAULT 0,
  blnIsCipher      BIT NOT NULL DEFAULT 0,
  lngMaxLength     INTEGER  DEFAULT 0,
  intIMEMode       SMALLINT DEFAULT 0,
  blnIsUpdate      BIT NOT NULL DEFAULT 0,
  blnIsFix         BIT NOT NULL DEFAULT 0,
  strFixValue      VARCHAR(50)  COLLATE NOCASE,
  blnIsWithId      BIT NOT NULL DEFAULT 0,
  blnMustSelect    BIT NOT NULL DEFAULT 0,
  intMaxValue      SMALLINT DEFAULT 0,
  intMinValue      SMALLINT DEFAULT 0,
  strTip           VARCHAR(100) COLLATE NOCASE,
  blnIsMultLine    BIT NOT NULL DEFAULT 0,
  intTheType       SMALLINT DEFAULT 0,
  lngRowHeight     INTEGER  DEFAULT 0,
  strRemark        VARCHAR(200) COLLATE NOCASE
);
CREATE INDEX ix_sys_TranFace_tran ON tb_sys_TranFace (lngTranId, intSerial);

-- Repair-order status names (intValue = tb_Work_Main.intStatus).
CREATE TABLE tb_sys_State (
  ID        INTEGER PRIMARY KEY AUTOINCREMENT,
  intValue  SMALLINT DEFAULT 0,
  strState  VARCHAR(20) COLLATE NOCASE
);
CREATE INDEX ix_sys_State_value ON tb_sys_State (intValue);

-- Stock bill states: 1 unaudited, 2 audited.
CREATE TABLE tb_sys_BillStage (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  strName    VARCHAR(20)  COLLATE NOCASE,
  strRemark  VARCHAR(200) COLLATE NOCASE
);
