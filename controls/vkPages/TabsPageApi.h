#pragma once
// How a host opens the tab strip's design page "Tabs": the library exports
// a function that builds the page for a placed tab strip. The page is
// returned unshown; the caller shows it (modal or not) and owns it.

#include "controls/vkPages/mCommonDialog.h"
#include "platform/com/Dispatch.h"

class QDialog;
class QWidget;

namespace vkPages {

inline constexpr const char* kCreateTabsPageSymbol = "vkPagesCreateTabsPage";

// tabStrip: the edited control's dispatch interface. showOpen: the file
// dialog to ask for pictures with; null for the system one.
using CreateTabsPageFn = QDialog* (*)(qv::IDispatch* tabStrip, QWidget* parent,
                                      const mCommonDialog::ShowOpenFn* showOpen);

} // namespace vkPages
