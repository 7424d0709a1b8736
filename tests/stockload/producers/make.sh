#!/bin/sh
# Writes the workbooks the import tests read, from Sheets.fods, with the
# programs that write them in the shops: LibreOffice Calc 7.4 ("MS Excel 97"
# .xls and .xlsx, saved as the sheet stands without computing it again, as
# Save As and --convert-to do) and Gnumeric 1.12's ssconvert (excel_biff8
# and xlsx2, from the .ods LibreOffice writes of the sheet). Run from this
# folder: sh make.sh
set -e
here=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="file://$work/profile"
soffice -env:UserInstallation="$profile" --headless --terminate_after_init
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
</script:module>
BASIC
calc() {
  soffice -env:UserInstallation="$profile" --headless \
    "macro:///Standard.Module1.Convert(\"$here/Sheets.fods\",\"$1\",\"$2\")"
}
calc "$here/Calc.xls" "MS Excel 97"
calc "$here/Calc.xlsx" "Calc MS Excel 2007 XML"
calc "$work/Sheets.ods" "calc8"
ssconvert -T Gnumeric_Excel:excel_biff8 "$work/Sheets.ods" "$here/Gnumeric.xls" 2>/dev/null
ssconvert -T Gnumeric_Excel:xlsx2 "$work/Sheets.ods" "$here/Gnumeric.xlsx" 2>/dev/null
