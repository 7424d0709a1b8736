-- Qorvane database: settlements and payment receipts.

-- Settlements. work_Main_ID is the settled repair order, except for a sales
-- settlement (strSettType '销售结算'), where it holds the id of the sales
-- issue bill (tb_Bill_Out.ID). The three dbl... amounts are money and are
-- kept exact like every other amount.
CREATE TABLE tb_Financy_Sett (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  work_Main_ID    INTEGER  DEFAULT 0,
  strSettNumb     VARCHAR(20)  COLLATE NOCASE,   -- "JS" + yyyyMM + 4-digit sequence
  strSettType     VARCHAR(50)  COLLATE NOCASE,
  dtmSettTime     DATETIME COLLATE QDATE,
  strCustom       VARCHAR(100) COLLATE NOCASE,
  strUser         VARCHAR(50)  COLLATE NOCASE,
  dblTimePric     DOUBLE   DEFAULT 0,
  intItemPayType  SMALLINT DEFAULT 0,
  curTimeFee      CURRENCY DEFAULT 0,
  curTimeMana     CURRENCY DEFAULT 0,
  curTimeDisc     CURRENCY DEFAULT 0,
  curSuppFee      CURRENCY DEFAULT 0,
  curPartFee      CURRENCY DEFAULT 0,
  curPartMana     CURRENCY DEFAULT 0,
  curPartDisc     CURRENCY DEFAULT 0,
  curOtheFee      CURRENCY DEFAULT 0,
  curTaxFee       CURRENCY DEFAULT 0,
  dblSettSum      CURRENCY DEFAULT 0,   -- amount to be received
  dblPayed        CURRENCY DEFAULT 0,   -- received so far
  dblWillPay      CURRENCY DEFAULT 0,   -- still owed
  -- the entries the record copies a name of, by ID
  lngSettTypeID   INTEGER DEFAULT 0,
  lngUserID       INTEGER DEFAULT 0
);
CREATE INDEX ix_Financy_Sett_numb ON tb_Financy_Sett (strSettNumb);
CREATE INDEX ix_Financy_Sett_order ON tb_Financy_Sett (work_Main_ID);
CREATE INDEX ix_Financy_Sett_time ON tb_Financy_Sett (dtmSettTime);

-- Payment receipts against a settlement.
CREATE TABLE tb_financy_pay (
  ID          INTEGER PRIMARY KEY AUTOINCREMENT,
  lngSettID   INTEGER  DEFAULT 0,
  strPayNumb  VARCHAR(20)  COLLATE NOCASE,   -- "SK" + yyyyMM + 4-digit sequence
  dtmPayTime  DATETIME COLLATE QDATE,
  curPaySum   CURRENCY DEFAULT 0,
  strPayWay   VARCHAR(50)  COLLATE NOCASE,   -- tb_Sys_SettWay.strSettType
  strInvoice  VARCHAR(50)  COLLATE NOCASE,
  strUser     VARCHAR(50)  COLLATE NOCASE,
  strCustom   VARCHAR(100) COLLATE NOCASE,
  -- the entries the record copies a name of, by ID
  lngPayWayID INTEGER DEFAULT 0,
  lngInvoiceID INTEGER DEFAULT 0,
  lngUserID   INTEGER DEFAULT 0
);
CREATE INDEX ix_financy_pay_sett ON tb_financy_pay (lngSettID);
CREATE INDEX ix_financy_pay_numb ON tb_financy_pay (strPayNumb);
CREATE INDEX ix_financy_pay_time ON tb_financy_pay (dtmPayTime);

-- What a settlement still owes is never more than its settled amount less
-- the receipts stored against it, whichever program writes it (less only
-- by a remainder written off, 欠款不计): a correction over a receipt, a
-- receipt whose amount is not taken off, or a settlement written owing
-- more than it settles, is refused whole.
CREATE TRIGGER tr_Financy_Sett_owed BEFORE UPDATE OF dblSettSum, dblPayed, dblWillPay ON tb_Financy_Sett
WHEN NEW.dblWillPay - (NEW.dblSettSum - (SELECT coalesce(sum(curPaySum), 0) FROM tb_financy_pay
                                          WHERE lngSettID = NEW.ID)) > 0.00005
BEGIN
  SELECT RAISE(ABORT, '结算单的欠款金额不能多于结算金额减去已收款的金额，本次操作的数据都没有保存。');
END;
CREATE TRIGGER tr_Financy_Sett_owed_insert BEFORE INSERT ON tb_Financy_Sett
WHEN NEW.dblWillPay - (NEW.dblSettSum - (SELECT coalesce(sum(curPaySum), 0) FROM tb_financy_pay
                                          WHERE lngSettID = NEW.ID)) > 0.00005
BEGIN
  SELECT RAISE(ABORT, '结算单的欠款金额不能多于结算金额减去已收款的金额，本次操作的数据都没有保存。');
END;
-- The receipts stored against a settlement never come to more than its
-- settled amount, whichever program writes them: a receipt beyond it is
-- refused on insert as on update.
CREATE TRIGGER tr_financy_pay_beyond_insert AFTER INSERT ON tb_financy_pay
WHEN (SELECT sum(curPaySum) FROM tb_financy_pay WHERE lngSettID = NEW.lngSettID)
     - (SELECT dblSettSum FROM tb_Financy_Sett WHERE ID = NEW.lngSettID) > 0.00005
BEGIN
  SELECT RAISE(ABORT, '收款金额合计不能多于结算单的结算金额，本次操作的数据都没有保存。');
END;
CREATE TRIGGER tr_financy_pay_beyond_update AFTER UPDATE OF curPaySum, lngSettID ON tb_financy_pay
WHEN (SELECT sum(curPaySum) FROM tb_financy_pay WHERE lngSettID = NEW.lngSettID)
     - (SELECT dblSettSum FROM tb_Financy_Sett WHERE ID = NEW.lngSettID) > 0.00005
BEGIN
  SELECT RAISE(ABORT, '收款金额合计不能多于结算单的结算金额，本次操作的数据都没有保存。');
END;
