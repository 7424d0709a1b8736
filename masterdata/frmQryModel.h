#pragma once
// Pick list of the vehicle models with their make: returns the model name.

#include "masterdata/frmQryBase.h"

class frmQryModel : public frmQryBase {
    Q_OBJECT
public:
    explicit frmQryModel(QWidget* parent = nullptr);

    // sModelName, nModelID: the model; sMakeName and nMakeId, when given, its make.
    static bool GetModelID(QString& sModelName, std::int32_t& nModelID, QString* sMakeName = nullptr,
                           std::int32_t* nMakeId = nullptr);
};
