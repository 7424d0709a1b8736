#pragma once
// Record class of the set-up list definitions (tb_sys_config, one row per
// set-up type 1 to 13): caption, table, SELECT column list, column titles and
// widths, and the input and check codes of the edited fields, as texts joined
// by "|".

#include "records/RecordBase.h"

namespace records {

class clsSetup : public RecordBase {
public:
    clsSetup();

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strCanNull() const { return strAt(c_strCanNull); }
    void setStrCanNull(const QString& value) { setStrAt(c_strCanNull, value); }
    QString strCheck() const { return strAt(c_strCheck); }
    void setStrCheck(const QString& value) { setStrAt(c_strCheck, value); }
    QString strColTitle() const { return strAt(c_strColTitle); }
    void setStrColTitle(const QString& value) { setStrAt(c_strColTitle, value); }
    QString strColWidth() const { return strAt(c_strColWidth); }
    void setStrColWidth(const QString& value) { setStrAt(c_strColWidth, value); }
    QString strField() const { return strAt(c_strField); }
    void setStrField(const QString& value) { setStrAt(c_strField, value); }
    QString strTableName() const { return strAt(c_strTableName); }
    void setStrTableName(const QString& value) { setStrAt(c_strTableName, value); }
    QString strTitle() const { return strAt(c_strTitle); }
    void setStrTitle(const QString& value) { setStrAt(c_strTitle, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    // Save(1) answers the object's own ID when the add succeeded (the new
    // row's identity is neither returned nor stored), -1 when it failed.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }

private:
    enum Column {
        c_ID,
        c_strCanNull,
        c_strCheck,
        c_strColTitle,
        c_strColWidth,
        c_strField,
        c_strTableName,
        c_strTitle,
    };
};

} // namespace records
