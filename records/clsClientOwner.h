#pragma once
// The second record class over the customer table (tb_client_owner): the
// members, loads and save lists of clsOwner under its own name, but
// Save(1) answers the object's own ID, not the new row's.

#include "records/clsOwner.h"

namespace records {

class clsClientOwner : public clsOwner {
public:
    clsClientOwner();

protected:
    // Save(1) answers the object's own ID when the add succeeded (the new
    // row's identity is neither returned nor stored), -1 when it failed.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }
};

} // namespace records
