#pragma once
// The program folder registers its own libraries: a folder copied
// elsewhere, or started by a login whose registration store is empty or
// names another folder's copy, runs all the same.

#include <QStringList>

namespace qv::com {

// Registers the component and control libraries of the program folder
// (LibraryDirectory(), the files "vk*.so") that the store does not name
// there, through their own registration as regsvr does. Returns the
// failures' texts, empty when every library is registered.
QStringList RegisterProgramLibraries();

} // namespace qv::com
