#pragma once
// Pick list of the depots, found also by their code: returns the depot name.

#include "masterdata/frmQryBase.h"

class frmQryDepot : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryDepot(QWidget* parent = nullptr);

    // sDepot: the depot name; nDepotId: its ID; sKey: the start key (empty for none).
    static bool GetDepotID(QString& sDepot, std::int32_t& nDepotId, const QString& sKey);
};
