#pragma once
// The program speaks Chinese whatever the machine's language: Qt's own
// dialogs (print, page set-up, file) through Qt's Chinese translations,
// and the calendars, month and day names through the Chinese locale.

namespace qv::ui {

// Once, after the application object exists. True when Qt's translations
// were found and installed; the locale is set either way.
bool InstallChineseLocale();

} // namespace qv::ui
