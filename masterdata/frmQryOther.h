#pragma once
// Pick list of the other-cost items, newest first: returns the item name.

#include "masterdata/frmQryBase.h"

class frmQryOther : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryOther(QWidget* parent = nullptr);

    // sOtherName: the item name; nOtherID: its ID; sKey: the start key (empty for none).
    static bool GetOtherID(QString& sOtherName, std::int32_t& nOtherID, const QString& sKey);
};
