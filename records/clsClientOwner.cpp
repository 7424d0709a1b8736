/*
 * Gives clsOwner a layout named clsClientOwner, built on the first construction and shared
 * afterwards.
 */
#include "records/clsClientOwner.h"

namespace records {

clsClientOwner::clsClientOwner() : clsOwner([]() -> const RecordLayout& {
    static const RecordLayout layout = Layout("clsClientOwner");
    return layout;
}()) {}

} // namespace records
