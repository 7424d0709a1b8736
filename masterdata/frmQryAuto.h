#pragma once
// Pick list of the customers' vehicles: returns the plate.

#include "masterdata/frmQryBase.h"

class frmQryAuto : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryAuto(QWidget* parent = nullptr);

    // sLicense: the plate; nAutoId: the vehicle's ID.
    static bool GetAutoID(QString& sLicense, std::int32_t& nAutoId);
};
