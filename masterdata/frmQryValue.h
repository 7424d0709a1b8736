#pragma once
// Pick list of the estimates: returns the estimate number.

#include "masterdata/frmQryBase.h"

class frmQryValue : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryValue(QWidget* parent = nullptr);

    // sRONumber: the estimate number; nWorkMainId: the estimate's ID.
    static bool GetValuMainID(QString& sRONumber, std::int32_t& nWorkMainId);
};
