#pragma once
// Pick list of the labour items with their hours: returns the item code.

#include "masterdata/frmQryBase.h"

class frmQryTimeItem : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryTimeItem(QWidget* parent = nullptr);

    // sItem: the labour-item code; nItemID: its ID; sKey: the start key (empty for none).
    static bool GetItemID(QString& sItem, std::int32_t& nItemID, const QString& sKey);
};
