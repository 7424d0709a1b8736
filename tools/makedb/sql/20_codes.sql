-- Qorvane database: code lists. Most are kept in the set-up lists
-- (tb_sys_config rows 1 to 13); row ID 1 of each is the system's own row,
-- which the set-up list never deletes. blnIsUse is the in-use flag that the
-- code lookup of the table access selects on; new rows are in use. An entry
-- set to 0 is retired: it leaves the pick lists and new documents, and the
-- records that name it keep it (records/EntryInUse.h). Every entry table
-- of the master data and the users carry the same flag.

-- Set-up list 1: vehicle makes.
CREATE TABLE tb_sys_make (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode    VARCHAR(20)  COLLATE NOCASE,
  strMake    VARCHAR(50)  COLLATE NOCASE,
  strRemark  VARCHAR(200) COLLATE NOCASE,
  blnIsUse   BIT DEFAULT 1
);
CREATE INDEX ix_sys_make_code ON tb_sys_make (strCode);
CREATE INDEX ix_sys_make_name ON tb_sys_make (strMake);

-- Vehicle models (dictionary list 8), each of one make.
CREATE TABLE tb_sys_model (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(20)  COLLATE NOCASE,
  strModel     VARCHAR(50)  COLLATE NOCASE,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  sys_make_ID  INTEGER DEFAULT 0,
  dtmCrtDate   DATETIME COLLATE QDATE,
  dtmModDate   DATETIME COLLATE QDATE,
  lngCrtID     INTEGER DEFAULT 0,
  lngModID     INTEGER DEFAULT 0,
  blnIsUse     BIT DEFAULT 1
);
CREATE INDEX ix_sys_model_code ON tb_sys_model (strCode);
CREATE INDEX ix_sys_model_name ON tb_sys_model (strModel);
CREATE INDEX ix_sys_model_make ON tb_sys_model (sys_make_ID);

-- Set-up list 2: repair types.
CREATE TABLE tb_sys_RepaType (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode    VARCHAR(20)  COLLATE NOCASE,
  strType    VARCHAR(50)  COLLATE NOCASE,
  strRemark  VARCHAR(200) COLLATE NOCASE,
  blnIsUse   BIT DEFAULT 1
);
CREATE INDEX ix_sys_RepaType_code ON tb_sys_RepaType (strCode);

-- Set-up list 3: vehicle types.
CREATE TABLE tb_sys_autoType (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(20)  COLLATE NOCASE,
  strAutoType  VARCHAR(50)  COLLATE NOCASE,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  blnIsUse     BIT DEFAULT 1
);

-- Set-up list 4: vehicle colours.
CREATE TABLE tb_sys_Color (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode    VARCHAR(20)  COLLATE NOCASE,
  strColor   VARCHAR(50)  COLLATE NOCASE,
  strRemark  VARCHAR(200) COLLATE NOCASE,
  blnIsUse   BIT DEFAULT 1
);

-- Set-up list 5: labour-item types.
CREATE TABLE tb_sys_ItemType (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(20)  COLLATE NOCASE,
  strItemType  VARCHAR(50)  COLLATE NOCASE,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  blnIsUse     BIT DEFAULT 1
);

-- Set-up list 6: trades of the employees.
CREATE TABLE tb_sys_workType (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(20)  COLLATE NOCASE,
  strWorkType  VARCHAR(50)  COLLATE NOCASE,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  blnIsUse     BIT DEFAULT 1
);

-- Set-up list 7: part types.
CREATE TABLE tb_sys_PartType (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(20)  COLLATE NOCASE,
  strPartType  VARCHAR(50)  COLLATE NOCASE,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  blnIsUse     BIT DEFAULT 1
);

-- Set-up list 8: depots, each with its own open accounting period
-- (intCurrYear 0 until first use) and mark-up rates (fractions).
CREATE TABLE tb_sys_Depot (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode       VARCHAR(20)  COLLATE NOCASE,
  strDepot      VARCHAR(50)  COLLATE NOCASE,
  strMaster     VARCHAR(20)  COLLATE NOCASE,
  strPlace      VARCHAR(100) COLLATE NOCASE,
  strIsDefault  VARCHAR(2)   COLLATE NOCASE DEFAULT '否',  -- '是' on the default depot
  intCurrYear   SMALLINT DEFAULT 0,
  intCurrMont   SMALLINT DEFAULT 0,
  dblRepaRate   DOUBLE   DEFAULT 0,
  dblSaleRate   DOUBLE   DEFAULT 0,
  lngDefaMax    DOUBLE   DEFAULT 0,   -- Double despite the prefix: limits keep decimals
  lngDefaMin    DOUBLE   DEFAULT 0,
  strRemark     VARCHAR(200) COLLATE NOCASE,
  blnIsUse      BIT DEFAULT 1
);
CREATE INDEX ix_sys_Depot_default ON tb_sys_Depot (strIsDefault);

-- Set-up list 9: customer types with the settlement discount rates.
CREATE TABLE tb_sys_custType (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCustType  VARCHAR(50)  COLLATE NOCASE,
  dblRepaDisc  DOUBLE DEFAULT 0,   -- parts discount on repair orders
  dblSaleDisc  DOUBLE DEFAULT 0,
  dblTimeDisc  DOUBLE DEFAULT 0,   -- labour discount
  strRemark    VARCHAR(200) COLLATE NOCASE,
  blnIsUse     BIT DEFAULT 1
);

-- Set-up list 10: money types, the payment kinds of a receipt.
CREATE TABLE tb_Sys_SettWay (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode       VARCHAR(20)  COLLATE NOCASE,
  strSettType   VARCHAR(50)  COLLATE NOCASE,
  strIsDefault  VARCHAR(2)   COLLATE NOCASE DEFAULT '否',
  strRemark     VARCHAR(200) COLLATE NOCASE,
  blnIsUse      BIT DEFAULT 1
);
CREATE INDEX ix_Sys_SettWay_default ON tb_Sys_SettWay (strIsDefault);

-- Set-up list 11: settlement types with their rates.
CREATE TABLE tb_sys_settType (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  strSettName   VARCHAR(50) COLLATE NOCASE,
  dblTimePric   DOUBLE DEFAULT 0,   -- labour price per hour
  dblTimeRate   DOUBLE DEFAULT 0,   -- labour management rate
  dblPartRate   DOUBLE DEFAULT 0,   -- parts management rate
  dblSuppRate   DOUBLE DEFAULT 0,   -- supplementary fee per labour hour
  dblTaxRate    DOUBLE DEFAULT 0,
  strIsHavTax   VARCHAR(2) COLLATE NOCASE DEFAULT '否',  -- '是': tax added to the amount
  strIsDefault  VARCHAR(2) COLLATE NOCASE DEFAULT '否',
  strRemark     VARCHAR(200) COLLATE NOCASE,
  blnIsUse      BIT DEFAULT 1
);
CREATE INDEX ix_sys_settType_default ON tb_sys_settType (strIsDefault);
-- 销售结算 marks a sale's settlement; it is no settlement type's name.
CREATE TRIGGER tr_sys_settType_reserved_insert BEFORE INSERT ON tb_sys_settType
WHEN trim(NEW.strSettName, char(32, 9, 12288)) = '销售结算'
BEGIN
  SELECT Refuse('「销售结算」是配件销售结算单的标记，不能用作结算类型的名称，请另取一个名称。');
END;
CREATE TRIGGER tr_sys_settType_reserved_update BEFORE UPDATE OF strSettName ON tb_sys_settType
WHEN trim(NEW.strSettName, char(32, 9, 12288)) = '销售结算' AND NEW.strSettName IS NOT OLD.strSettName
BEGIN
  SELECT Refuse('「销售结算」是配件销售结算单的标记，不能用作结算类型的名称，请另取一个名称。');
END;

-- Set-up list 12: kinds of follow-up visits.
CREATE TABLE tb_Sys_reviType (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(20)  COLLATE NOCASE,
  strReviType  VARCHAR(50)  COLLATE NOCASE,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  blnIsUse     BIT DEFAULT 1
);

-- Set-up list 13: invoice kinds with their tax rates.
CREATE TABLE tb_sys_Invoice (
  ID          INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode     VARCHAR(20)  COLLATE NOCASE,
  strName     VARCHAR(50)  COLLATE NOCASE,
  dblTaxRate  DOUBLE DEFAULT 0,
  strRemark   VARCHAR(200) COLLATE NOCASE,
  blnIsUse    BIT DEFAULT 1
);

-- Sexes of the employees (not a set-up list; shipped rows only).
CREATE TABLE tb_Sys_sex (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode    VARCHAR(20) COLLATE NOCASE,
  strSex     VARCHAR(10) COLLATE NOCASE,
  blnIsUse   BIT DEFAULT 1
);
