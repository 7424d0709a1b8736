#pragma once
// Pick list of the suppliers: returns the supplier name.

#include "masterdata/frmQryBase.h"

class frmQryProvider : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryProvider(QWidget* parent = nullptr);

    // sProV: the supplier name; nProVID: its ID; sKey: the start key (empty for none).
    static bool GetProVID(QString& sProV, std::int32_t& nProVID, const QString& sKey);
};
