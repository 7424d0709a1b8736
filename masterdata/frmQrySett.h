#pragma once
// Pick list of the settlements other than sales settlements: returns the settlement number.

#include "masterdata/frmQryBase.h"

class frmQrySett : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQrySett(QWidget* parent = nullptr);

    // sRONumber: the settlement number; nWorkMainId: the settlement's ID.
    // FiltPayed: only settlements with an amount still to pay.
    static bool GetWorkSettID(QString& sRONumber, std::int32_t& nWorkMainId, bool FiltPayed);
};
