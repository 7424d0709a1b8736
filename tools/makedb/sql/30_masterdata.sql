-- Qorvane database: master data (the dictionary lists 1 to 9) and the
-- customer-care tables. dtmCrtDate/lngCrtID and dtmModDate/lngModID are the
-- audit columns: who created and who last changed a row, and when.

-- Dictionary 4: parts.
CREATE TABLE tb_dict_part (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode          VARCHAR(30)  COLLATE NOCASE,   -- part number
  strName          VARCHAR(100) COLLATE NOCASE,
  strAbbr          VARCHAR(50)  COLLATE NOCASE,   -- pinyin initials of the name
  sys_partType_ID  INTEGER  DEFAULT 0,
  sys_Make_ID      INTEGER  DEFAULT 0,
  strMake          VARCHAR(50)  COLLATE NOCASE,
  sys_model_ID     INTEGER  DEFAULT 0,
  strModel         VARCHAR(50)  COLLATE NOCASE,
  strUnit          VARCHAR(10)  COLLATE NOCASE,
  strProducer      VARCHAR(100) COLLATE NOCASE,
  curPrice         CURRENCY DEFAULT 0,   -- supply price
  curValuPric      CURRENCY DEFAULT 0,   -- estimate price
  curRefeInPric    CURRENCY DEFAULT 0,
  curRefeRepaPric  CURRENCY DEFAULT 0,
  curRefeSalePric  CURRENCY DEFAULT 0,
  dblRefeDisc      DOUBLE   DEFAULT 0,
  blnUnitNi        BIT      DEFAULT 0,
  strRemark        VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate       DATETIME COLLATE QDATE,
  dtmModDate       DATETIME COLLATE QDATE,
  lngCrtID         INTEGER  DEFAULT 0,
  lngModID         INTEGER  DEFAULT 0,
  blnIsUse         BIT      DEFAULT 1
);
-- The code with the model: the part finder reads in code order joined to
-- the models, and steps over the parts without one from the index alone.
CREATE INDEX ix_dict_part_code_model ON tb_dict_part (strCode, sys_model_ID);
CREATE INDEX ix_dict_part_abbr ON tb_dict_part (strAbbr);
CREATE INDEX ix_dict_part_name ON tb_dict_part (strName);
CREATE INDEX ix_dict_part_type ON tb_dict_part (sys_partType_ID);
CREATE INDEX ix_dict_part_make ON tb_dict_part (sys_Make_ID);
CREATE INDEX ix_dict_part_model ON tb_dict_part (sys_model_ID);

-- Dictionary 1: fault descriptions.
CREATE TABLE tb_dict_abort (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(30)  COLLATE NOCASE,
  strAbort     VARCHAR(200) COLLATE NOCASE,
  intUsedTime  SMALLINT DEFAULT 0,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate   DATETIME COLLATE QDATE,
  dtmModDate   DATETIME COLLATE QDATE,
  lngCrtID     INTEGER DEFAULT 0,
  lngModID     INTEGER DEFAULT 0,
  blnIsUse     BIT DEFAULT 1
);
CREATE INDEX ix_dict_abort_code ON tb_dict_abort (strCode);

-- Dictionary 3: other costs.
CREATE TABLE tb_dict_otheCost (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode      VARCHAR(30)  COLLATE NOCASE,
  strOtheCost  VARCHAR(100) COLLATE NOCASE,
  curPrice     CURRENCY DEFAULT 0,
  strRemark    VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate   DATETIME COLLATE QDATE,
  dtmModDate   DATETIME COLLATE QDATE,
  lngCrtID     INTEGER DEFAULT 0,
  lngModID     INTEGER DEFAULT 0,
  blnIsUse     BIT DEFAULT 1
);
CREATE INDEX ix_dict_otheCost_code ON tb_dict_otheCost (strCode);

-- Dictionary 2: labour items.
CREATE TABLE tb_dict_item (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode          VARCHAR(30)  COLLATE NOCASE,
  strItem          VARCHAR(100) COLLATE NOCASE,
  sys_itemType_ID  INTEGER  DEFAULT 0,
  dblBaseTime      DOUBLE   DEFAULT 0,
  dblAddTime       DOUBLE   DEFAULT 0,
  dblAssignTime    DOUBLE   DEFAULT 0,   -- hours credited to workers at dispatch
  curPrice         CURRENCY DEFAULT 0,
  strRemark        VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate       DATETIME COLLATE QDATE,
  dtmModDate       DATETIME COLLATE QDATE,
  lngCrtID         INTEGER  DEFAULT 0,
  lngModID         INTEGER  DEFAULT 0,
  blnIsUse         BIT      DEFAULT 1
);
CREATE INDEX ix_dict_item_code ON tb_dict_item (strCode);
CREATE INDEX ix_dict_item_type ON tb_dict_item (sys_itemType_ID);

-- Dictionary 5: employees.
CREATE TABLE tb_dict_worker (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode          VARCHAR(30) COLLATE NOCASE,
  strName          VARCHAR(50) COLLATE NOCASE,
  intAge           SMALLINT DEFAULT 0,
  sys_sex_ID       INTEGER  DEFAULT 0,
  sys_workType_ID  INTEGER  DEFAULT 0,
  strRemark        VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate       DATETIME COLLATE QDATE,
  dtmModDate       DATETIME COLLATE QDATE,
  lngCrtID         INTEGER  DEFAULT 0,
  lngModID         INTEGER  DEFAULT 0,
  blnIsUse         BIT      DEFAULT 1
);
CREATE INDEX ix_dict_worker_code ON tb_dict_worker (strCode);
CREATE INDEX ix_dict_worker_name ON tb_dict_worker (strName);
CREATE INDEX ix_dict_worker_sex ON tb_dict_worker (sys_sex_ID);
CREATE INDEX ix_dict_worker_type ON tb_dict_worker (sys_workType_ID);

-- Dictionary 9: suppliers.
CREATE TABLE tb_dict_provide (
  ID          INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode     VARCHAR(30)  COLLATE NOCASE,
  strProvide  VARCHAR(100) COLLATE NOCASE,
  strLinkMan  VARCHAR(30)  COLLATE NOCASE,
  strPhone    VARCHAR(30)  COLLATE NOCASE,
  strAddress  VARCHAR(200) COLLATE NOCASE,
  strRemark   VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate  DATETIME COLLATE QDATE,
  dtmModDate  DATETIME COLLATE QDATE,
  lngCrtID    INTEGER DEFAULT 0,
  lngModID    INTEGER DEFAULT 0,
  blnIsUse    BIT DEFAULT 1
);
CREATE INDEX ix_dict_provide_code ON tb_dict_provide (strCode);

-- Dictionary 7: customers (vehicle owners).
CREATE TABLE tb_client_owner (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  strCode          VARCHAR(30)  COLLATE NOCASE,
  strCustom        VARCHAR(100) COLLATE NOCASE,
  sys_custType_ID  INTEGER DEFAULT 0,
  strPerson        VARCHAR(30)  COLLATE NOCASE,
  strPhone         VARCHAR(30)  COLLATE NOCASE,
  strMobile        VARCHAR(30)  COLLATE NOCASE,
  strFax           VARCHAR(30)  COLLATE NOCASE,
  strAddress       VARCHAR(200) COLLATE NOCASE,
  strRemark        VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate       DATETIME COLLATE QDATE,
  dtmModDate       DATETIME COLLATE QDATE,
  lngCrtID         INTEGER DEFAULT 0,
  lngModID         INTEGER DEFAULT 0,
  blnIsUse         BIT DEFAULT 1
);
CREATE INDEX ix_client_owner_code ON tb_client_owner (strCode);
CREATE INDEX ix_client_owner_name ON tb_client_owner (strCustom);
CREATE INDEX ix_client_owner_type ON tb_client_owner (sys_custType_ID);

-- Dictionary 6: vehicles. Make, model, type and colour are kept as texts.
CREATE TABLE tb_client_auto (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  client_owner_ID  INTEGER DEFAULT 0,
  strLisence       VARCHAR(20)  COLLATE NOCASE,   -- licence plate
  strMake          VARCHAR(50)  COLLATE NOCASE,
  strModel         VARCHAR(50)  COLLATE NOCASE,
  strModeYear      VARCHAR(10)  COLLATE NOCASE,
  strAutoType      VARCHAR(50)  COLLATE NOCASE,
  strColor         VARCHAR(50)  COLLATE NOCASE,
  strVin           VARCHAR(30)  COLLATE NOCASE,
  strEngine        VARCHAR(30)  COLLATE NOCASE,
  strBussNo        VARCHAR(30)  COLLATE NOCASE,
  strPerson        VARCHAR(30)  COLLATE NOCASE,
  strPhone         VARCHAR(30)  COLLATE NOCASE,
  lngMileage       DOUBLE  DEFAULT 0,   -- last recorded mileage, km
  strRemark        VARCHAR(200) COLLATE NOCASE,
  dtmCrtDate       DATETIME COLLATE QDATE,
  dtmModDate       DATETIME COLLATE QDATE,
  lngCrtID         INTEGER DEFAULT 0,
  lngModID         INTEGER DEFAULT 0,
  blnIsUse         BIT DEFAULT 1,
  -- the entries the record copies a name of, by ID
  lngModelID       INTEGER DEFAULT 0,
  lngMakeID        INTEGER DEFAULT 0,
  lngAutoTypeID    INTEGER DEFAULT 0,
  lngColorID       INTEGER DEFAULT 0
);
CREATE INDEX ix_client_auto_owner ON tb_client_auto (client_owner_ID);
CREATE INDEX ix_client_auto_licence ON tb_client_auto (strLisence);

-- Follow-up visits of settled repair orders (lngClientID = tb_Work_Main.ID).
CREATE TABLE tb_client_revisit (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  lngClientID   INTEGER DEFAULT 0,
  dtmVisitTime  DATETIME COLLATE QDATE,
  strVisitor    VARCHAR(30)  COLLATE NOCASE,
  strVisitType  VARCHAR(50)  COLLATE NOCASE,
  strPhone      VARCHAR(30)  COLLATE NOCASE,
  strContent    MEMO COLLATE NOCASE,
  strRemark     VARCHAR(200) COLLATE NOCASE,
  -- the entries the record copies a name of, by ID
  lngVisitTypeID INTEGER DEFAULT 0
);
CREATE INDEX ix_client_revisit_order ON tb_client_revisit (lngClientID);
