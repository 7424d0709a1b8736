-- Qorvane database: the rows a new database ships with. Every window relies
-- on them: the system parameter row, the default user and its rights, the
-- stock document types with their line-grid columns, the dictionary-list
-- and set-up-list definitions, and row 1 of every code list.
-- User 1's password is not here: the creation tool stores the hash of the
-- password chosen when the database is created.

-- System parameters: rights control on, automatic login off, 10 printed
-- rows per document page, A5 documents (paper code 11) and A4 reports (9).
-- The company texts are filled in the system parameter window.
INSERT INTO tb_sys_Main (ID, strClieName, strShorName, strAddress, strBoss, strLinkMan,
  strPhone, strFax, strPost, strEmail, strTaxNum, strBank, strCountNum, dblTaxRati,
  bIsHavRight, blnNewPrice, blnIsNotice, blnIsAutoLogi, strAutoCode, strAutoPswd,
  intModeQuer, intItemPayType, intPrintRows, lngBillIndex, lngReportIndex,
  blnHasInited, blnIsUse, intIsLeft, intSysVersion, strPwsOfInit)
VALUES (1, '', '', '', '', '', '', '', '', '', '', '', '', 0,
  1, 1, 1, 0, '', '',
  0, 0, 10, 11, 9,
  1, 1, 0, 1, '');

-- User 1, the system default user; it cannot be deleted, and every new
-- user starts with a copy of its rights.
INSERT INTO tb_sys_user (ID, strCode, strName, strPassword, strRemark, dtmLastLogiDate)
VALUES (1, 'admin', '系统管理员', NULL, '系统缺省用户', NULL);

-- User 1's rights: one row per module key of the dispatcher, in menu order.
WITH modules (serial, modukey, moduname, menu) AS (VALUES
  ( 1, 'frmRevisit',          '维修跟踪回访',       '客户服务'),
  ( 2, 'frmNoticeList',       '客户提醒',           '客户服务'),
  ( 3, 'frmDictOwner',        '客户档案',           '基础数据'),
  ( 4, 'frmDictAuto',         '车辆档案',           '基础数据'),
  ( 5, 'frmDictModel',        '车型档案',           '基础数据'),
  ( 6, 'frmDictPart',         '配件信息维护',       '基础数据'),
  ( 7, 'frmDictAbort',        '维修故障维护',       '基础数据'),
  ( 8, 'frmDictTime',         '工时项目维护',       '基础数据'),
  ( 9, 'frmDictOther',        '其他费用维护',       '基础数据'),
  (10, 'frmDictProvider',     '供应商信息维护',     '基础数据'),
  (11, 'frmDictWorker',       '企业员工维护',       '基础数据'),
  (12, 'frmValue',            '维修估价',           '业务管理'),
  (13, 'frmAccept',           '业务接待',           '业务管理'),
  (14, 'frmAssignWorker',     '工时分配',           '业务管理'),
  (15, 'frmSettlement',       '维修结算',           '业务管理'),
  (16, 'frmPay',              '结算付款',           '业务管理'),
  (17, 'frmBillIn',           '配件入库',           '配件管理'),
  (18, 'frmBillInBack',       '入库冲红',           '配件管理'),
  (19, 'frmBillSaleOut',      '配件出库',           '配件管理'),
  (20, 'frmBillRepaOut',      '维修领料',           '配件管理'),
  (21, 'frmBillRepaBack',     '维修退库',           '配件管理'),
  (22, 'frmBillMove',         '库房调拨',           '配件管理'),
  (23, 'frmBillChkIn',        '盘盈入库',           '配件管理'),
  (24, 'frmBillChkOut',       '盘亏出库',           '配件管理'),
  (25, 'frmCheckRpt',         '盘点校对表',         '配件管理'),
  (26, 'frmMonthCheck',       '月末结转',           '配件管理'),
  (27, 'frmSetStorStru',      '配件库存设置',       '配件管理'),
  (28, 'frmRptAccept',        '委托书查询',         '查询统计'),
  (29, 'frmRptSett',          '结算单查询',         '查询统计'),
  (30, 'frmRptPay',           '付款单查询',         '查询统计'),
  (31, 'frmRptWill',          '结算欠款查询',       '查询统计'),
  (32, 'frmRptTimeItem',      '维修工时查询',       '查询统计'),
  (33, 'frmRptWorkerTime',    '员工工时查询',       '查询统计'),
  (34, 'frmRptPartIn',        '配件入库单查询',     '查询统计'),
  (35, 'frmRptPartOut',       '配件出库单查询',     '查询统计'),
  (36, 'frmRptPartSale',      '配件销售单查询',     '查询统计'),
  (37, 'frmRptCountIn',       '配件入库统计报表',   '查询统计'),
  (38, 'frmRptCountOut',      '配件出库统计报表',   '查询统计'),
  (39, 'frmRptStock',         '配件库存报表',       '查询统计'),
  (40, 'frmRptIOS',           '配件月度进销存报表', '查询统计'),
  (41, 'frmAnalAccept',       '接车业务分析',       '业务分析'),
  (42, 'frmAnalRepair',       '维修业务分析',       '业务分析'),
  (43, 'frmAnalPartIn',       '配件入库分析',       '业务分析'),
  (44, 'frmAnalPartOut',      '配件出库分析',       '业务分析'),
  (45, 'frmSystemConfig',     '系统参数设置',       '系统维护'),
  (46, 'frmUserRight',        '用户权限设置',       '系统维护'),
  (47, 'frmSetupMake',        '车辆品牌设置',       '系统常用设置'),
  (48, 'frmSetupAuto',        '车辆类型设置',       '系统常用设置'),
  (49, 'frmSetupColor',       '车辆颜色设置',       '系统常用设置'),
  (50, 'frmSetupRepaType',    '维修类型设置',       '系统常用设置'),
  (51, 'frmSetupItemType',    '工时类型设置',       '系统常用设置'),
  (52, 'frmSetupClientType',  '客户类型设置',       '系统常用设置'),
  (53, 'frmSetupSettleType',  '结算类型设置',       '系统常用设置'),
  (54, 'frmSetupMoneyType',   '货币类型设置',       '系统常用设置'),
  (55, 'frmSetupInvoiceType', '发票类型设置',       '系统常用设置'),
  (56, 'frmSetupSeviceType',  '回访类型设置',       '系统常用设置'),
  (57, 'frmSetupWorkerType',  '工种类型设置',       '系统常用设置'),
  (58, 'frmSetupPartType',    '配件类型设置',       '系统常用设置'),
  (59, 'frmSetupDepot',       '仓库设置',           '系统常用设置'))
INSERT INTO tb_sys_userright (intSerial, lngUserId, strModuKey, strModuName, strDesc, blnEnabled)
SELECT serial, 1, modukey, moduname, menu || '：' || moduname, 1 FROM modules ORDER BY serial;

-- Repair-order states and stock bill states.
INSERT INTO tb_sys_State (ID, intValue, strState) VALUES
  (1, 10, '诊断'), (2, 20, '在修'), (3, 30, '竣工'), (4, 40, '结算'), (5, 60, '交车');
INSERT INTO tb_sys_BillStage (ID, strName, strRemark) VALUES
  (1, '未审核', '新单据'), (2, '已审核', '已记入库存');

-- Row 1 of every code list: the system's own row.
INSERT INTO tb_sys_make (ID, strCode, strMake, strRemark) VALUES (1, '00', '通用', '系统数据');
INSERT INTO tb_sys_RepaType (ID, strCode, strType, strRemark) VALUES (1, '00', '一般维修', '系统数据');
INSERT INTO tb_sys_autoType (ID, strCode, strAutoType, strRemark) VALUES (1, '00', '轿车', '系统数据');
INSERT INTO tb_sys_Color (ID, strCode, strColor, strRemark) VALUES (1, '00', '白色', '系统数据');
INSERT INTO tb_sys_ItemType (ID, strCode, strItemType, strRemark) VALUES (1, '00', '机修', '系统数据');
INSERT INTO tb_sys_workType (ID, strCode, strWorkType, strRemark) VALUES (1, '00', '机修工', '系统数据');
INSERT INTO tb_sys_PartType (ID, strCode, strPartType, strRemark) VALUES (1, '00', '通用配件', '系统数据');
INSERT INTO tb_sys_Depot (ID, strCode, strDepot, strMaster, strPlace, strIsDefault,
  intCurrYear, intCurrMont, dblRepaRate, dblSaleRate, lngDefaMax, lngDefaMin, strRemark)
VALUES (1, '00', '主仓库', '', '', '是', 0, 0, 0, 0, 100, 1, '系统数据');
INSERT INTO tb_sys_custType (ID, strCustType, dblRepaDisc, dblSaleDisc, dblTimeDisc, strRemark)
VALUES (1, '普通客户', 0, 0, 0, '系统数据');
INSERT INTO tb_Sys_SettWay (ID, strCode, strSettType, strIsDefault, strRemark)
VALUES (1, '00', '人民币', '是', '系统数据');
-- Customer-type discounts are separate; this type charges at the rates as stored.
INSERT INTO tb_sys_settType (ID, strSettName, dblTimePric, dblTimeRate, dblPartRate,
  dblSuppRate, dblTaxRate, strIsHavTax, strIsDefault, strRemark)
VALUES (1, '普通结算', 0, 0, 0, 0, 0, '否', '是', '系统数据');
INSERT INTO tb_Sys_reviType (ID, strCode, strReviType, strRemark) VALUES (1, '00', '电话回访', '系统数据');
INSERT INTO tb_sys_Invoice (ID, strCode, strName, dblTaxRate, strRemark) VALUES
  (1, '00', '普通发票', 0, '系统数据'),
  (2, '01', '增值税专用发票', 0.13, '');
INSERT INTO tb_Sys_sex (ID, strCode, strSex) VALUES (1, '1', '男'), (2, '2', '女');

-- Dictionary lists 1 to 9. strColTitle: corner cell, hidden ID, then one
-- title per further column of strSQL. strSQL has no Where: the list
-- appends " Where Id=" to refresh one row. strTableName of rows 4, 6 and 7
-- is spelt exactly as the list's reference checks compare it.
INSERT INTO tb_sys_dict (ID, strDictTitle, strTableName, strSQL, strColTitle, strColWidth) VALUES
 (1, '维修故障维护', 'tb_Dict_Abort',
  'Select ID,strCode,strAbort,strRemark From tb_Dict_Abort',
  '序号|ID|故障编码|故障描述|备注', '4|0|12|40|30'),
 (2, '工时项目维护', 'tb_Dict_Item',
  'Select ID,strCode,strItem,dblBaseTime,dblAddTime,dblAssignTime,curPrice,strRemark From tb_Dict_Item',
  '序号|ID|项目编码|项目名称|基本工时|附加工时|派工工时|项目金额|备注', '4|0|12|30|10|10|10|12|30'),
 (3, '其他费用维护', 'tb_Dict_OtheCost',
  'Select ID,strCode,strOtheCost,curPrice,strRemark From tb_Dict_OtheCost',
  '序号|ID|费用编码|费用名称|价格|备注', '4|0|12|30|12|30'),
 (4, '配件信息维护', 'tb_Dict_Part',
  'Select ID,strCode,strName,strAbbr,strMake,strModel,strUnit,strProducer,curPrice,curValuPric,strRemark From tb_Dict_Part',
  '序号|ID|配件号|配件名称|拼音码|车系|车型|单位|生产厂家|供货价格|估价价格|备注', '4|0|14|24|10|10|12|6|20|10|10|20'),
 (5, '企业员工维护', 'tb_Dict_Worker',
  'Select ID,strCode,strName,intAge,strRemark From tb_Dict_Worker',
  '序号|ID|工人编码|工人姓名|年龄|备注', '4|0|12|16|6|30'),
 (6, '车辆档案', 'tb_Client_Auto',
  'Select ID,strLisence,strCustom,strMake,strModel,strModeYear,strAutoType,strColor,strVin,strPerson,strPhone From view_ClieAuto',
  '序号|ID|车牌号|车主|车系|车型|年款|车辆类型|颜色|底盘号|联系人|联系电话', '4|0|10|20|10|12|6|10|8|18|10|14'),
 (7, '客户档案', 'tb_Client_Owner',
  'Select ID,strCode,strCustom,strPerson,strPhone,strMobile,strFax,strAddress,strRemark From tb_Client_Owner',
  '序号|ID|客户编码|客户名称|联系人|电话|手机|传真|联系地址|备注', '4|0|12|24|10|14|14|14|30|20'),
 (8, '车型档案', 'tb_sys_model',
  'Select ID,strCode,strModel,strMake From View_Model',
  '序号|ID|车型编码|车型名称|车辆品牌', '4|0|12|20|16'),
 (9, '供应商信息维护', 'tb_Dict_Provide',
  'Select ID,strCode,strProvide,strLinkMan,strPhone,strAddress,strRemark From tb_Dict_Provide',
  '序号|ID|供应商编码|供应商名称|联系人|联系电话|地址|备注', '4|0|12|24|10|14|30|20');

-- Set-up lists 1 to 13. strField starts with ID; strCanNull and strCheck
-- hold one code per further field (input kind: 0 text, 1 required text,
-- 2 number >= 0, 3 number 0..1, 6 yes/no box; check: 1 unique,
-- 2 the default mark strIsDefault).
INSERT INTO tb_sys_config (ID, strTitle, strTableName, strField, strColTitle, strColWidth, strCanNull, strCheck) VALUES
 (1,  '车辆品牌设置', 'tb_sys_make',     'ID,strCode,strMake,strRemark',
      '序号|ID|品牌编码|品牌名称|备注', '', '1|1|0', '1|1|0'),
 (2,  '维修类型设置', 'tb_sys_RepaType', 'ID,strCode,strType,strRemark',
      '序号|ID|类型编码|维修类型|备注', '', '1|1|0', '1|1|0'),
 (3,  '车辆类型设置', 'tb_sys_autoType', 'ID,strCode,strAutoType,strRemark',
      '序号|ID|类型编码|车辆类型|备注', '', '1|1|0', '1|1|0'),
 (4,  '车辆颜色设置', 'tb_sys_Color',    'ID,strCode,strColor,strRemark',
      '序号|ID|颜色编码|车辆颜色|备注', '', '1|1|0', '1|1|0'),
 (5,  '工时类型设置', 'tb_sys_ItemType', 'ID,strCode,strItemType,strRemark',
      '序号|ID|类型编码|工时类型|备注', '', '1|1|0', '1|1|0'),
 (6,  '工种类型设置', 'tb_sys_workType', 'ID,strCode,strWorkType,strRemark',
      '序号|ID|工种编码|工种名称|备注', '', '1|1|0', '1|1|0'),
 (7,  '配件类型设置', 'tb_sys_PartType', 'ID,strCode,strPartType,strRemark',
      '序号|ID|类型编码|配件类型|备注', '', '1|1|0', '1|1|0'),
 (8,  '仓库设置',     'tb_sys_Depot',
      'ID,strCode,strDepot,strMaster,strPlace,dblRepaRate,dblSaleRate,strIsDefault,strRemark',
      '序号|ID|仓库编码|仓库名称|负责人|仓库位置|领料加价率|销售加价率|默认仓库|备注', '',
      '1|1|0|0|2|2|6|0', '1|1|0|0|0|0|2|0'),
 (9,  '客户类型设置', 'tb_sys_custType',
      'ID,strCustType,dblTimeDisc,dblRepaDisc,dblSaleDisc,strRemark',
      '序号|ID|客户类型|工时折扣率|配件折扣率|销售折扣率|备注', '',
      '1|3|3|3|0', '1|0|0|0|0'),
 (10, '货币类型设置', 'tb_Sys_SettWay',  'ID,strCode,strSettType,strIsDefault,strRemark',
      '序号|ID|货币编码|货币名称|默认|备注', '', '1|1|6|0', '1|1|2|0'),
 (11, '结算类型设置', 'tb_sys_settType',
      'ID,strSettName,dblTimePric,dblTimeRate,dblPartRate,dblSuppRate,dblTaxRate,strIsHavTax,strIsDefault,strRemark',
      '序号|ID|结算类型|工时单价|工时管理费率|配件管理费率|辅料费率|税率|计税|默认|备注', '',
      '1|2|3|3|2|3|6|6|0', '1|0|0|0|0|0|0|2|0'),
 (12, '回访类型设置', 'tb_Sys_reviType', 'ID,strCode,strReviType,strRemark',
      '序号|ID|类型编码|回访方式|备注', '', '1|1|0', '1|1|0'),
 (13, '发票类型设置', 'tb_sys_Invoice',  'ID,strCode,strName,dblTaxRate,strRemark',
      '序号|ID|发票编码|发票类型|税率|备注', '', '1|1|3|0', '1|1|0|0');

-- Stock document types 1 to 8. Category (intTheType): 1 and 4 use
-- tb_Bill_In, 2 and 3 tb_Bill_Out, 5 tb_Bill_Move; types 3, 4 and 5 carry
-- the categories 3, 1 and 2 that the estimate conversion and the
-- stock-take write. strPricFielName is the stock-row price a new line
-- starts with. The line grid's query is
--   SELECT <strKeyWord of the columns> From <lines> Where lngBillId = <bill id> Order By ID
INSERT INTO tb_sys_Tran (ID, strCode, strName, intTheType, intDirection, blnIsRed, blnIsAboutTax,
  strHeader, strSelf, strBudd, strLabel1, strLabel2, strLabel3, strLabel4, strLabel5,
  blnIsPrtLabel1, blnIsPrtLabel2, blnIsPrtLabel3, blnIsPrtLabel4, blnIsPrtLabel5,
  strDefaValue1, strDefaValue2, strDefaValue3, strDefaValue4, strDefaValue5,
  strSqlFromDetail, strSqlOtheDetail, strSqlWherDetail, strSqlWherDetail2,
  intColsFrozDetail, intRowHeightList, strPricFielName, strPrimTable, strSubTable, strCalcSign, strRemark)
VALUES
 (1, 'RK', '配件入库', 1, 1, 0, 1, '配件入库单', '入库库房', '供应商',
  '经办人', '发票号码', '送货人', '联系电话', '附注', 1, 1, 0, 0, 0, '', '', '', '', '',
  'From tb_Bill_InList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricIn', 'tb_Bill_In', 'tb_Bill_InList', '+', ''),
 (2, 'CK', '配件出库', 2, 2, 0, 1, '配件销售单', '出库库房', '客户',
  '经办人', '发票号码', '提货人', '联系电话', '附注', 1, 1, 0, 0, 0, '', '', '', '', '',
  'From tb_Bill_OutList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricSale', 'tb_Bill_Out', 'tb_Bill_OutList', '-', ''),
 (3, 'LL', '维修领料', 3, 2, 0, 0, '维修领料单', '出库库房', '委托书号',
  '经办人', '领料人', '车牌号码', '联系电话', '附注', 1, 1, 1, 0, 0, '', '', '', '', '',
  'From tb_Bill_OutList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricOut', 'tb_Bill_Out', 'tb_Bill_OutList', '-', ''),
 (4, 'PY', '盘盈入库', 1, 1, 0, 0, '盘盈入库单', '盘点库房', '盘点库房',
  '经办人', '盘点人', '监盘人', '盘点日期', '附注', 1, 1, 1, 0, 0, '', '', '', '', '',
  'From tb_Bill_InList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricCost', 'tb_Bill_In', 'tb_Bill_InList', '+', ''),
 (5, 'PK', '盘亏出库', 2, 2, 0, 0, '盘亏出库单', '盘点库房', '盘点库房',
  '经办人', '盘点人', '监盘人', '盘点日期', '附注', 1, 1, 1, 0, 0, '', '', '', '', '',
  'From tb_Bill_OutList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricCost', 'tb_Bill_Out', 'tb_Bill_OutList', '-', ''),
 (6, 'DB', '库房调拨', 5, 2, 0, 0, '库房调拨单', '调出库房', '调入库房',
  '经办人', '调拨人', '接收人', '联系电话', '附注', 1, 1, 1, 0, 0, '', '', '', '', '',
  'From tb_Bill_MoveList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricCost', 'tb_Bill_Move', 'tb_Bill_MoveList', '-', ''),
 (7, 'TK', '维修退库', 4, 1, 0, 0, '维修退库单', '入库库房', '委托书号',
  '经办人', '退料人', '车牌号码', '联系电话', '附注', 1, 1, 1, 0, 0, '', '', '', '', '',
  'From tb_Bill_InList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricOut', 'tb_Bill_In', 'tb_Bill_InList', '+', ''),
 (8, 'CH', '入库冲红', 1, 1, 1, 1, '入库冲红单', '入库库房', '供应商',
  '经办人', '发票号码', '送货人', '联系电话', '附注', 1, 1, 0, 0, 0, '', '', '', '', '',
  'From tb_Bill_InList', 'Order By ID', 'Where lngBillId =', '',
  5, 12, 'curPricIn', 'tb_Bill_In', 'tb_Bill_InList', '-', '');

-- Line-grid columns of the eight types. The sixteen columns and their order
-- are what the bill detail window relies on (1 line id, 2 serial, 3 part id,
-- 4 part code, ..., 16 tax). Cell types: 1 text, 2 decimal number;
-- alignment: 0 left, 1 right; colour 3 blue. Prices and costs are money
-- and keep its four decimals. The price column is captioned
-- per type; the tax columns are hidden where the type carries no tax.
WITH cols (serial, caption, keyword, width, celltype, prec, align, color, must, lock, hide) AS (VALUES
  ( 1, 'ID.h',       'Id',          0,  1, 0, 0, 0, 0, 1, 1),
  ( 2, '序号.h',     'lngSerial',   0,  1, 0, 0, 0, 0, 1, 1),
  ( 3, '配件ID.h',   'lngPartId',   0,  1, 0, 0, 0, 0, 1, 1),
  ( 4, '配件编码',   'strPartCode', 12, 1, 0, 0, 3, 1, 0, 0),
  ( 5, '配件名称',   'strPartName', 18, 1, 0, 0, 0, 0, 1, 0),
  ( 6, '产地',       'strProdPlac', 10, 1, 0, 0, 0, 0, 1, 0),
  ( 7, '车系',       'strMake',     8,  1, 0, 0, 0, 0, 1, 0),
  ( 8, '车型',       'strModel',    10, 1, 0, 0, 0, 0, 1, 0),
  ( 9, '',           'curPrice',    9,  2, 4, 1, 0, 0, 0, 0),
  (10, '成本价',     'curCostPric', 9,  2, 4, 1, 0, 0, 1, 0),
  (11, '数量',       'dblAmount',   8,  2, 2, 1, 3, 1, 0, 0),
  (12, '单位',       'strUnit',     5,  1, 0, 0, 0, 0, 1, 0),
  (13, '金额',       'curSum',      10, 2, 2, 1, 0, 0, 1, 0),
  (14, '仓位',       'strShelf',    8,  1, 0, 0, 0, 0, 0, 0),
  (15, '税率',       'curTaxRate',  6,  2, 2, 1, 0, 0, 1, 0),
  (16, '税额',       'curTaxSum',   9,  2, 2, 1, 0, 0, 1, 0))
INSERT INTO tb_sys_TranFace (lngTranId, intSerial, strCaption, strKeyWord, dblColWidth,
  intDataType, intThePrecision, intAlignment, intColColor, blnIsMust, blnIsLock, blnIsHide,
  lngMaxLength, strTip)
SELECT t.ID, c.serial,
       CASE WHEN c.serial = 9 THEN
         CASE t.ID WHEN 1 THEN '进价' WHEN 2 THEN '销售价' WHEN 3 THEN '领料价'
                   WHEN 7 THEN '退料价' WHEN 8 THEN '进价' ELSE '成本价' END
       ELSE c.caption END,
       c.keyword, c.width, c.celltype, c.prec, c.align, c.color, c.must,
       -- stock-take and transfer lines are valued at cost, not typed in
       CASE WHEN c.serial = 9 AND t.ID IN (4, 5, 6) THEN 1 ELSE c.lock END,
       CASE WHEN c.serial IN (15, 16) AND t.blnIsAboutTax = 0 THEN 1 ELSE c.hide END,
       CASE WHEN c.celltype = 1 AND c.serial > 3 THEN 50 ELSE 0 END,
       ''
FROM tb_sys_Tran t CROSS JOIN cols c
ORDER BY t.ID, c.serial;
