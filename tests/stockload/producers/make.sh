#!/bin/sh
# Writes the workbooks the import tests read, from Sheets.fods, with the
# programs that write them in the shops: LibreOffice Calc 7.4 ("MS Excel 97"
# .xls and .xlsx, saved as the sheet stands without computing it again, as
# Save As and --convert-to do) and Gnumeric 1.12's ssconvert (excel_biff8
# and xlsx2, from the .ods LibreOffice writes of the sheet). Run from this
# folder: sh make.sh (the programs: bash scripts/deps.sh --fixtures)
set -e
here=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="file://$work/profile"
soffice -env:UserInstallation="$profile" --headless --terminate_after_init
# LibreOffice shows as a Chinese workshop's does: a code without a locale
# tag (as Gnumeric writes them) in zh-CN (星期二, not Tuesday).
sed -i 's|</oor:items>|<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>zh-CN</value></prop></item></oor:items>|' \
  "$work/profile/user/registrymodifications.xcu"
cat > "$work/profile/user/basic/Standard/Module1.xba" <<'BASIC'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">
Sub Convert(source As String, target As String, filter As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(source), "_blank", 0, load())
  Dim store(0) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName" : store(0).Value = filter
  doc.storeToURL(ConvertToURL(target), store())
  doc.close(True)
End Sub
Sub MakeFormats(folder As String, ods As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, load())
  Dim loc As New com.sun.star.lang.Locale
  loc.Language = "zh" : loc.Country = "CN"
  formats = doc.NumberFormats
  fkeys = formats.queryKeys(0, loc, True)
  Dim codes(200) As String
  nc = 0
  For i = LBound(fkeys) To UBound(fkeys)
    ' BOOLEAN shows a truth value, no number
    If formats.getByKey(fkeys(i)).FormatString &lt;&gt; "BOOLEAN" Then
      codes(nc) = formats.getByKey(fkeys(i)).FormatString : nc = nc + 1
    End If
  Next
  extra = Array("0.0E+0", "# ?/?", "[&lt;100]""A""0", "YYYY/MM/DD", "DD.MM.YYYY", "YYYY""年""M""月""D""日""", "YYYYMMDD", "[DBNum1]0", "[DBNum2]0", "[DBNum3]0", _
    "[DBNum1]General", "000000", """BJ-""0", "0;(0);""零""", "[RED]0.0;[BLUE]-0.0", "[&gt;=1000]#,##0,""K"";0", "0.0%", "#,##0.0,,", "? ?/8", "0 ??/100", _
    "h:mm AM/PM", "hh:mm:ss A/P", "[h]:mm", "[mm]:ss", "mmm d, yyyy", "dddd", "ddd mmm", "[$-409]mmmm d, yyyy", "[$-804]yyyy""年""m""月""d""日"";@", "[$USD] #,##0.00", _
    "0.00_);(0.00)", "00.00E+00", "##0.0E+0", "\A\B\C-0", "@""号""", "yy-m-d h:mm", "mm:ss.0", "[DBNum1][$-804]yyyy""年""m""月""d""日""", "[DBNum2][$-804]m""月""d""日""", "[NatNum1]0", _
    """PN-""@", "0;-0;0;""文本:""@", "0;-0;0;""文本""", "@@", "[RED]@", "@_)", "# 0000/0000", "# ??0/??0", "# ?0/0?", "# 0?/?0", _
    "# 0/?", "0 00/00", "# ##/##", "[$-804]AAAA", "[$-804]yyyy\年m\月d""日 ""AAAA", "[$-804]AAA", "[&lt;=100]""A""0;""B""0", "[DBNum1]yyyy""年""m""月""d""日""")
  For i = LBound(extra) To UBound(extra)
    codes(nc) = extra(i) : nc = nc + 1
  Next
  ' numbers, and texts (through the text's section where the code has one)
  vals = Array(45363, 45363.3541666667, 12345, 12.5, 42, 123, -1234.567, 0, 0.5, 1234567.891, -0.25, 3.14159, 36525.75, 1001, "ABC", "0012")
  sheet = doc.Sheets.getByIndex(0)
  sheet.Name = "格式"
  sheet.getCellByPosition(0, 0).String = "配件号"
  sheet.getCellByPosition(1, 0).String = "格式"
  r = 1
  For i = 0 To nc - 1
    fkey = formats.queryKey(codes(i), loc, False)
    If fkey = -1 Then
      On Error Resume Next
      fkey = formats.addNew(codes(i), loc)
      On Error Goto 0
    End If
    If fkey &lt;&gt; -1 Then
      For j = LBound(vals) To UBound(vals)
        c = sheet.getCellByPosition(0, r)
        If VarType(vals(j)) = 8 Then c.String = vals(j) Else c.Value = vals(j)
        c.NumberFormat = fkey
        sheet.getCellByPosition(1, r).String = codes(i)
        r = r + 1
      Next
    End If
  Next
  ' formulas giving texts, through text sections
  fcodes = Array("""PN-""@", "0;-0;0;""文本:""@")
  fcells = Array("=""X""&amp;""Y""", "=UPPER(""xyz"")")
  For i = LBound(fcodes) To UBound(fcodes)
    c = sheet.getCellByPosition(0, r)
    c.Formula = fcells(i)
    c.NumberFormat = formats.queryKey(fcodes(i), loc, False)
    sheet.getCellByPosition(1, r).String = fcodes(i)
    r = r + 1
  Next
  StoreAll(doc, folder + "/Formats", ods)
End Sub
' Saves the sheet as .xlsx, as .xls ("MS Excel 97") and as .ods, and closes it.
Sub StoreAll(doc, name As String, ods As String)
  Dim store(0) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName"
  store(0).Value = "Calc MS Excel 2007 XML" : doc.storeToURL(ConvertToURL(name + ".xlsx"), store())
  store(0).Value = "MS Excel 97" : doc.storeToURL(ConvertToURL(name + ".xls"), store())
  store(0).Value = "calc8" : doc.storeToURL(ConvertToURL(ods), store())
  doc.close(True)
End Sub
Sub Csv(source As String, target As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(source), "_blank", 0, load())
  Dim store(1) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName" : store(0).Value = "Text - txt - csv (StarCalc)"
  store(1).Name = "FilterOptions" : store(1).Value = "44,34,76,1,,0,false,true,true"
  doc.storeToURL(ConvertToURL(target), store())
  doc.close(True)
End Sub
' The sheet worked out, as it shows it: the first sheet's cells as text.
Sub RecalculatedCsv(source As String, target As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(source), "_blank", 0, load())
  doc.calculateAll()
  Dim store(1) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName" : store(0).Value = "Text - txt - csv (StarCalc)"
  store(1).Name = "FilterOptions" : store(1).Value = "44,34,76,1,,0,false,true,true"
  doc.storeToURL(ConvertToURL(target), store())
  doc.close(True)
End Sub
Sub Put(sheet, name As String, v)
  c = sheet.getCellRangeByName(name)
  If VarType(v) = 8 Then
    If Left(v, 1) = "=" Then c.Formula = v Else c.String = v
  Else
    c.Value = v
  End If
End Sub
Sub Fmt(doc, sheet, name As String, code As String)
  Dim loc As New com.sun.star.lang.Locale
  loc.Language = "zh" : loc.Country = "CN"
  formats = doc.NumberFormats
  fkey = formats.queryKey(code, loc, False)
  If fkey = -1 Then fkey = formats.addNew(code, loc)
  sheet.getCellRangeByName(name).NumberFormat = fkey
End Sub
Sub PutRow(sheet, r, vals)
  cols = Array("A", "B", "C", "D", "E", "F", "G", "H")
  For i = LBound(vals) To UBound(vals)
    If Not IsEmpty(vals(i)) Then Put(sheet, cols(i) &amp; r, vals(i))
  Next
End Sub
Sub MakeClerk(folder As String, ods As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, load())
  doc.Sheets.insertNewByName("附表", 1)
  doc.Sheets.insertNewByName("标题", 2)
  s = doc.Sheets.getByIndex(0)
  s.Name = "配件"
  PutRow(s, 1, Array("配件号", "名称", "价格", "单位", "产地", "序号", "基价", "品名"))
  For r = 2 To 7
    PutRow(s, r, Array("=""GS-""&amp;F" &amp; r, "机油滤清器", "=G" &amp; r &amp; "*1.1", "个", "天津", r - 1, 98 + r))
  Next
  Put(s, "G7", 3)
  PutRow(s, 8, Array("ER-8", "轮胎", "=1/0", "条", "上海"))
  PutRow(s, 9, Array("NA-9", "=NA()", 6, "个"))
  PutRow(s, 10, Array("XS-10", "=$附表.A2", "=$附表.B2*2", "=$附表.C2"))
  kinds = Array("机滤", "空滤", "汽滤")
  For r = 11 To 13
    PutRow(s, r, Array("AR-" &amp; r, Empty, 20, "个", Empty, Empty, Empty, kinds(r - 11)))
  Next
  s.getCellRangeByName("B11:B13").setArrayFormula("=H11:H13&amp;""套装""")
  codes = Array("0.00", "#,##0.00", "0%", "0""%""", "0.0\%", "##0.0E+0", "##0.0E+0", "YYYY-MM-DD", "@", "[$¥-804]#,##0.00", "0.00%", "# ?/?")
  vals = Array(12.5, 1234.5, 0.25, 5, 12.5, 0.9999, 12345, 46371, 123, 25, 0.125, 12.5)
  For i = LBound(codes) To UBound(codes)
    r = 16 + i
    PutRow(s, r, Array("FM-" &amp; r, "格式" &amp; codes(i), vals(i), "个", codes(i)))
    Fmt(doc, s, "C" &amp; r, codes(i))
  Next
  r = 28
  Fmt(doc, s, "A" &amp; r, "@")
  PutRow(s, r, Array("0012", "文本格式的数字", 3, "个", "=DATE(2026;12;15)"))
  Fmt(doc, s, "E" &amp; r, "YYYY""年""M""月""D""日""")
  PutRow(s, 29, Array("  SP-29  ", " 前后空格 ", 1, " 个", "天津 "))
  PutRow(s, 30, Array("CAFE" &amp; Chr(769) &amp; "-30", "Cafe" &amp; Chr(769) &amp; "咖啡壶", 88, "台", Chr(201) &amp; "cole"))
  longName = ""
  For i = 1 To 24
    longName = longName &amp; "很长的名称"
  Next
  longNote = ""
  For i = 1 To 100
    longNote = longNote &amp; "备注" &amp; Format(i, "00")
  Next
  PutRow(s, 31, Array("LG-31", longName, 2, "个", "天津市滨海新区汽车配件有限公司第一分公司销售部", Empty, Empty, longNote))
  PutRow(s, 32, Array("RT-32", "前刹车片（新款）陶瓷", 45, "副", "广州"))
  c = s.getCellRangeByName("B32")
  cur = c.createTextCursor()
  cur.gotoStart(False)
  cur.goRight(4, False)
  cur.goRight(4, True)
  cur.CharWeight = 150
  cur.CharColor = RGB(255, 0, 0)
  PutRow(s, 33, Array("MG-33", "横向合并", 9, "套"))
  s.getCellRangeByName("D33:E33").merge(True)
  PutRow(s, 34, Array("MG-34", "纵向合并", 10, "个", "广州"))
  PutRow(s, 35, Array("MG-35", "纵向合并下", 11, "个"))
  s.getCellRangeByName("E34:E35").merge(True)
  PutRow(s, 36, Array("HD-36", "隐藏行", 12, "个"))
  s.Rows.getByIndex(35).IsVisible = False
  s.Columns.getByIndex(5).IsVisible = False
  PutRow(s, 38, Array("=UPPER(""up-38"")", "=""大写""&amp;""件""", "=SUM(C16:C17)", "个", "=IF(C38&gt;0;""有货"";""无货"")"))
  PutRow(s, 39, Array(20261215, "数字配件号", "=ROUND(G2/3;2)", "个", "=TEXT(C16;""0.00"")"))

  a = doc.Sheets.getByName("附表")
  PutRow(a, 1, Array("名称", "价格", "单位"))
  PutRow(a, 2, Array("铜垫片", 3.5, "片"))

  t = doc.Sheets.getByName("标题")
  Put(t, "A1", "2026年12月配件价格表")
  t.getCellRangeByName("A1:E1").merge(True)
  Put(t, "A2", "制表：采购部")
  PutRow(t, 3, Array("配件号", "名称", "价格", "单位", "产地"))
  PutRow(t, 4, Array("T-4", "标题下件", 5, "个", "北京"))
  PutRow(t, 5, Array("T-5", "=B4&amp;""二""", "=C4*2", "个", "北京"))

  doc.calculateAll()
  StoreAll(doc, folder + "/Clerk", ods)
End Sub
Sub Recalculated(source As String, target As String, filter As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL(ConvertToURL(source), "_blank", 0, load())
  doc.calculateAll()
  Dim store(0) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName" : store(0).Value = filter
  doc.storeToURL(ConvertToURL(target), store())
  doc.close(True)
End Sub
Sub MakeChart(folder As String)
  Dim load(0) As New com.sun.star.beans.PropertyValue
  load(0).Name = "Hidden" : load(0).Value = True
  doc = StarDesktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, load())
  s = doc.Sheets.getByIndex(0)
  s.Name = "图表车型"
  PutRow(s, 1, Array("配件号", "名称", "价格", "单位"))
  For r = 2 To 121
    PutRow(s, r, Array("CH-" &amp; r, "图表件" &amp; r, r + 0.5, "个"))
  Next
  Dim rect As New com.sun.star.awt.Rectangle
  rect.X = 12000 : rect.Y = 1000 : rect.Width = 10000 : rect.Height = 7000
  Dim ranges(0) As New com.sun.star.table.CellRangeAddress
  ranges(0).Sheet = 0 : ranges(0).StartColumn = 2 : ranges(0).StartRow = 0 : ranges(0).EndColumn = 2 : ranges(0).EndRow = 120
  s.Charts.addNewByName("价格图", rect, ranges(), True, False)
  Dim store(0) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName"
  store(0).Value = "MS Excel 97" : doc.storeToURL(ConvertToURL(folder + "/Chart.xls"), store())
  store(0).Value = "Calc MS Excel 2007 XML" : doc.storeToURL(ConvertToURL(folder + "/Chart.xlsx"), store())
  doc.close(True)
End Sub
</script:module>
BASIC
calc() {
  soffice -env:UserInstallation="$profile" --headless \
    "macro:///Standard.Module1.Convert(\"$here/$1\",\"$2\",\"$3\")"
}
recalculated() {
  soffice -env:UserInstallation="$profile" --headless \
    "macro:///Standard.Module1.Recalculated(\"$here/$1\",\"$2\",\"$3\")"
}
# sh make.sh clerk, kept, arithmetic, prices, keptprices or chart: the
# clerk's workbooks alone, the kept-results table's, the arithmetic
# table's, the producers' table's, the kept prices' or the chart's alone
# (below).
if [ -z "$1" ]; then
calc Sheets.fods "$here/Calc.xls" "MS Excel 97"
calc Sheets.fods "$here/Calc.xlsx" "Calc MS Excel 2007 XML"
calc Sheets.fods "$work/Sheets.ods" "calc8"
ssconvert -T Gnumeric_Excel:excel_biff8 "$work/Sheets.ods" "$here/Gnumeric.xls" 2>/dev/null
ssconvert -T Gnumeric_Excel:xlsx2 "$work/Sheets.ods" "$here/Gnumeric.xlsx" 2>/dev/null
# Part numbers with blanks (space, no-break, ideographic, em) and invisible
# characters (zero-width space, non-joiner, joiner, the direction marks, the
# word joiner, the byte order mark, the soft hyphen) alone, at the start,
# inside and at the end; names, units and producers holding such characters
# (Codes.fods, written by make_codes_fods.py): as each program writes them.
calc Codes.fods "$here/Codes.xls" "MS Excel 97"
calc Codes.fods "$here/Codes.xlsx" "Calc MS Excel 2007 XML"
calc Codes.fods "$work/Codes.ods" "calc8"
ssconvert -T Gnumeric_Excel:excel_biff8 "$work/Codes.ods" "$here/GnumericCodes.xls" 2>/dev/null
ssconvert -T Gnumeric_Excel:xlsx2 "$work/Codes.ods" "$here/GnumericCodes.xlsx" 2>/dev/null
# A sheet of numbers and texts, each through each number format of
# LibreOffice's zh-CN list and more, and of two formulas giving texts
# through text sections (Formats.xlsx, Formats.xls: values in A, the code
# in B); the same sheet as Gnumeric writes it, in its own codes
# (GnumericFormats.xlsx; of its .xls of the sheet freexl lists no sheet);
# and LibreOffice's own rendering of each file as text: every cell as it is
# shown (<file>.csv).
soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.MakeFormats(\"$here\",\"$work/Formats.ods\")"
ssconvert -T Gnumeric_Excel:xlsx2 "$work/Formats.ods" "$here/GnumericFormats.xlsx" 2>/dev/null
for f in Formats.xlsx Formats.xls GnumericFormats.xlsx; do
  soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.Csv(\"$here/$f\",\"$here/$f.csv\")"
done
# A part with a note of 9,000 characters (18,000 bytes: its shared string
# goes on over three records) as Gnumeric writes it (GnumericLong.xls), and
# the same sheet in Gnumeric's "Excel 95" (BIFF7: Gnumeric95.xls).
python3 -c '
import csv, sys
w = csv.writer(sys.stdout)
w.writerow(["配件号", "名称", "价格", "单位", "产地", "备注"])
w.writerow(["L-1", "长备注件", "12.5", "个", "天津", "".join("备注%04d" % i for i in range(1500))])
w.writerow(["L-2", "短备注件", "3", "个", "天津", "末"])
' > "$work/Long.csv"
ssconvert -T Gnumeric_Excel:excel_biff8 "$work/Long.csv" "$here/GnumericLong.xls" 2>/dev/null
ssconvert -T Gnumeric_Excel:excel_biff7 "$work/Long.csv" "$here/Gnumeric95.xls" 2>/dev/null
fi
# A clerk's parts workbook typed in LibreOffice (Sub MakeClerk: formulas
# joining, computing a price, filled down, =1/0, =NA(), an array formula, a
# reference to another sheet; number formats; Chinese texts, a decomposed
# É, spaces around texts, long texts, a text in two formats; merged cells,
# a hidden row and column, empty rows; a sheet under a title), worked out
# and saved as .xls and .xlsx (Clerk.xls, Clerk.xlsx), and its .ods saved
# by Gnumeric (GnumericClerk.xls, GnumericClerk.xlsx). The scripts'
# workbooks (make_unsaved_results.py) opened, worked out and saved again
# by each program (CalcXlwt.xls, CalcXlsxWriter.xlsx, GnumericXlwt.xls,
# GnumericXlsxWriter.xlsx), and XlsxWriter's converted as it stands,
# nothing worked out, by LibreOffice (ConvertXlsxWriter.xls, .xlsx) and by
# Gnumeric (GnumericConvertXlsxWriter.xlsx).
if [ -z "$1" ] || [ "$1" = clerk ]; then
soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.MakeClerk(\"$here\",\"$work/Clerk.ods\")"
ssconvert -T Gnumeric_Excel:excel_biff8 "$work/Clerk.ods" "$here/GnumericClerk.xls" 2>/dev/null
ssconvert -T Gnumeric_Excel:xlsx2 "$work/Clerk.ods" "$here/GnumericClerk.xlsx" 2>/dev/null
recalculated Xlwt.xls "$here/CalcXlwt.xls" "MS Excel 97"
recalculated XlsxWriter.xlsx "$here/CalcXlsxWriter.xlsx" "Calc MS Excel 2007 XML"
ssconvert --recalc -T Gnumeric_Excel:excel_biff8 Xlwt.xls "$here/GnumericXlwt.xls" 2>/dev/null
ssconvert --recalc -T Gnumeric_Excel:xlsx2 XlsxWriter.xlsx "$here/GnumericXlsxWriter.xlsx" 2>/dev/null
for format in xls xlsx; do
  soffice -env:UserInstallation="$profile" --headless --convert-to $format --outdir "$work" XlsxWriter.xlsx >/dev/null
  mv "$work/XlsxWriter.$format" "$here/ConvertXlsxWriter.$format"
done
ssconvert -T Gnumeric_Excel:xlsx2 XlsxWriter.xlsx "$here/GnumericConvertXlsxWriter.xlsx" 2>/dev/null
fi
# The kept-results table (make_kept_results.py writes xlwt's and
# XlsxWriter's workbooks and Kept.csv): XlsxWriter's workbook worked out by
# LibreOffice and saved (KeptCalc.xls, .xlsx), converted as it stands
# (KeptConvert.xls, .xlsx); xlwt's saved by LibreOffice as .xlsx as it
# opens it (KeptSaveAs.xlsx); each converted by Gnumeric without working it
# out (KeptGnumeric.xls from xlwt's, KeptGnumeric.xlsx from XlsxWriter's).
if [ -z "$1" ] || [ "$1" = kept ]; then
/usr/bin/python3 make_kept_results.py
recalculated KeptXlsxWriter.xlsx "$here/KeptCalc.xls" "MS Excel 97"
recalculated KeptXlsxWriter.xlsx "$here/KeptCalc.xlsx" "Calc MS Excel 2007 XML"
for format in xls xlsx; do
  soffice -env:UserInstallation="$profile" --headless --convert-to $format --outdir "$work" KeptXlsxWriter.xlsx >/dev/null
  mv "$work/KeptXlsxWriter.$format" "$here/KeptConvert.$format"
done
calc KeptXlwt.xls "$here/KeptSaveAs.xlsx" "Calc MS Excel 2007 XML"
ssconvert -T Gnumeric_Excel:excel_biff8 KeptXlwt.xls "$here/KeptGnumeric.xls" 2>/dev/null
ssconvert -T Gnumeric_Excel:xlsx2 KeptXlsxWriter.xlsx "$here/KeptGnumeric.xlsx" 2>/dev/null
fi
# The arithmetic table (make_arithmetic.py writes xlwt's and XlsxWriter's
# workbooks and Arithmetic.csv): xlwt's worked out by LibreOffice and saved
# (ArithmeticCalc.xls, .xlsx), where it keeps its own results; its rendering
# of the sheet worked out (the .xls it opens works every formula out):
# Arithmetic.csv.
if [ -z "$1" ] || [ "$1" = arithmetic ]; then
/usr/bin/python3 make_arithmetic.py
soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.Csv(\"$here/ArithmeticXlwt.xls\",\"$here/Arithmetic.csv\")"
recalculated ArithmeticXlwt.xls "$here/ArithmeticCalc.xls" "MS Excel 97"
recalculated ArithmeticXlwt.xls "$here/ArithmeticCalc.xlsx" "Calc MS Excel 2007 XML"
fi
# The producers' table: the price list of make_prices.py as each program
# leaves it, and the arithmetic table's script workbooks likewise (from
# the files above, not written again). LibreOffice: xlwt's price list worked
# out and saved (PricesCalc.xlsx), saved as .xlsx as it opens it
# (PricesSaveAs.xlsx), XlsxWriter's converted with its defaults, nothing
# worked out (PricesConvert.xlsx, ArithmeticConvert.xlsx); Gnumeric's
# ssconvert without and with --recalc, of XlsxWriter's to .xlsx and of
# xlwt's to .xls (PricesGnumeric*.*, ArithmeticGnumeric*.*); LibreOffice's
# rendering of the price list worked out (Prices.csv).
if [ -z "$1" ] || [ "$1" = prices ]; then
/usr/bin/python3 make_prices.py
soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.Csv(\"$here/PricesXlwt.xls\",\"$here/Prices.csv\")"
recalculated PricesXlwt.xls "$here/PricesCalc.xlsx" "Calc MS Excel 2007 XML"
calc PricesXlwt.xls "$here/PricesSaveAs.xlsx" "Calc MS Excel 2007 XML"
for book in Prices Arithmetic; do
  soffice -env:UserInstallation="$profile" --headless --convert-to xlsx --outdir "$work" ${book}XlsxWriter.xlsx >/dev/null
  mv "$work/${book}XlsxWriter.xlsx" "$here/${book}Convert.xlsx"
  ssconvert -T Gnumeric_Excel:xlsx2 ${book}XlsxWriter.xlsx "$here/${book}Gnumeric.xlsx" 2>/dev/null
  ssconvert --recalc -T Gnumeric_Excel:xlsx2 ${book}XlsxWriter.xlsx "$here/${book}GnumericRecalc.xlsx" 2>/dev/null
  ssconvert -T Gnumeric_Excel:excel_biff8 ${book}Xlwt.xls "$here/${book}Gnumeric.xls" 2>/dev/null
  ssconvert --recalc -T Gnumeric_Excel:excel_biff8 ${book}Xlwt.xls "$here/${book}GnumericRecalc.xls" 2>/dev/null
done
# Gnumeric's own results (its arithmetic is not LibreOffice's): the sheet
# as LibreOffice shows each such file (<file>.csv).
for f in ArithmeticGnumericRecalc.xlsx ArithmeticGnumericRecalc.xls; do
  soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.Csv(\"$here/$f\",\"$here/$f.csv\")"
done
fi
# The kept prices (make_kept_prices.py): the price list with two prices by
# functions this reader does not work out, one a true 0. LibreOffice's
# rendering of xlwt's worked out (KeptPrices.csv) gives XlsxWriter's its
# results (KeptPricesXlsxWriter.xlsx; KeptPricesXlsxWriterNone.xlsx keeps
# 0s). Each converted by LibreOffice with its defaults, nothing worked out
# (KeptPricesConvert.xlsx, KeptPricesNoneConvert.xlsx) and by Gnumeric
# without --recalc (KeptPricesGnumeric.xlsx, KeptPricesNoneGnumeric.xlsx);
# XlsxWriter's with results loaded and saved by openpyxl, which keeps no
# result (KeptPricesOpenpyxl.xlsx); xlwt's worked out and saved by
# LibreOffice (KeptPricesCalc.xlsx).
if [ -z "$1" ] || [ "$1" = keptprices ]; then
/usr/bin/python3 make_kept_prices.py
soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.Csv(\"$here/KeptPricesXlwt.xls\",\"$here/KeptPrices.csv\")"
/usr/bin/python3 make_kept_prices.py results
recalculated KeptPricesXlwt.xls "$here/KeptPricesCalc.xlsx" "Calc MS Excel 2007 XML"
for book in KeptPricesXlsxWriter KeptPricesXlsxWriterNone; do
  soffice -env:UserInstallation="$profile" --headless --convert-to xlsx --outdir "$work" $book.xlsx >/dev/null
  mv "$work/$book.xlsx" "$here/$(echo $book | sed 's/XlsxWriter//')Convert.xlsx"
  ssconvert -T Gnumeric_Excel:xlsx2 $book.xlsx "$here/$(echo $book | sed 's/XlsxWriter//')Gnumeric.xlsx" 2>/dev/null
done
/usr/bin/python3 -c 'import openpyxl; openpyxl.load_workbook("KeptPricesXlsxWriter.xlsx").save("KeptPricesOpenpyxl.xlsx")'
fi
# A sheet of 120 parts with a chart of their prices beside them, as
# LibreOffice saves it (Chart.xls, Chart.xlsx): the chart's own records
# stand in the sheet's.
if [ -z "$1" ] || [ "$1" = chart ]; then
soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.MakeChart(\"$here\")"
fi
# The conformance table (make_conformance.py writes XlsxWriter's and xlwt's
# workbooks of several thousand formulas): each worked out by LibreOffice
# and written as it shows the sheet (<file>.csv).
if [ -z "$1" ] || [ "$1" = conformance ]; then
/usr/bin/python3 make_conformance.py
for f in ConformanceXlsxWriter.xlsx ConformanceXlwt.xls; do
  soffice -env:UserInstallation="$profile" --headless "macro:///Standard.Module1.RecalculatedCsv(\"$here/$f\",\"$here/$f.csv\")"
done
fi
