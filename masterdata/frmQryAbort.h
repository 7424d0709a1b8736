#pragma once
// Pick list of the fault descriptions: returns the fault code.

#include "masterdata/frmQryBase.h"

class frmQryAbort : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryAbort(QWidget* parent = nullptr);

    // sAbort: the fault code; nAbortID: its ID; sKey: the start key (empty for none).
    static bool GetAbortID(QString& sAbort, std::int32_t& nAbortID, const QString& sKey);
};
