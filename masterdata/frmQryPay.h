#pragma once
// Pick list of the payment receipts: returns the receipt number.

#include "masterdata/frmQryBase.h"

class frmQryPay : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryPay(QWidget* parent = nullptr);

    // sSKNumber: the receipt number; nWorkMainId: the receipt's ID.
    static bool GetPayID(QString& sSKNumber, std::int32_t& nWorkMainId);
};
