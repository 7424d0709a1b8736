#pragma once
// Pick list of the customers (vehicle owners): returns the customer's name.

#include "masterdata/frmQryBase.h"

class frmQryOwner : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryOwner(QWidget* parent = nullptr);

    // sOwner: the customer name; nOwnerId: its ID.
    static bool GetOwnerID(QString& sOwner, std::int32_t& nOwnerId);
};
