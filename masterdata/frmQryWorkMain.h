#pragma once
// Pick list of the repair orders, newest first, with their status text: returns the order number.

#include "masterdata/frmQryBase.h"

class frmQryWorkMain : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryWorkMain(QWidget* parent = nullptr);

    // sRONumber: the order number; nWorkMainId: the order's ID. nState and
    // nState1 restrict the list to orders of those statuses (-1: no
    // restriction; nState1 counts only when nState is not -1).
    static bool GetWorkMainID(QString& sRONumber, std::int32_t& nWorkMainId, std::int32_t nState = -1,
                              std::int32_t nState1 = -1);
};
