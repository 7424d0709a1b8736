#pragma once
// The file-open dialog the tab property page asks for a picture with.

#include <QString>
#include <functional>

namespace vkPages::mCommonDialog {

// "Description|pattern|..." as the dialog filter text: every "|" becomes a
// null character and one null character closes the text.
QString MakeApiFilter(const QString& filter);

// The same filter in the form the Qt file dialog takes ("Description (*.a *.b)").
QString QtFilter(const QString& filter);

// Shows the file-open dialog; the chosen path, or an empty text when the
// user cancels.
QString ShowOpen(const QString& title, const QString& filter, const QString& defaultExtension);

// Stand-in for ShowOpen (title, filter, default extension), e.g. in tests.
using ShowOpenFn = std::function<QString(const QString& title, const QString& filter, const QString& defaultExtension)>;

} // namespace vkPages::mCommonDialog
