/*
 * Forwards every call to the shared progress window, creating it through Instance when none is
 * loaded. UnloadGuage is the exception: it acts only on a window that already exists.
 */
#include "common/modGlobal.h"

#include "common/frmAide.h"

#include <QProgressBar>

namespace modGlobal {

void ShowGuage(std::int32_t maximum, std::int32_t minimum, const QString& prompt, std::int32_t, bool showBar) {
    frmAide* aide = frmAide::Instance();
    // The maximum comes before the minimum because setGuageMin reads the stored maximum.
    aide->setGuageMax(maximum);
    aide->setGuageMin(minimum);
    aide->setGuagePrompt(prompt);
    aide->setVisible(true);
    // Applied after the window is shown, so it overrides the bar's visibility for this job.
    aide->pbrAide->setVisible(showBar);
}

void SetGuageVisible(bool visible) {
    frmAide::Instance()->setVisible(visible);
}

void SetGuagePrompt(const QString& text) {
    frmAide::Instance()->setGuagePrompt(text);
}

void SetGuageValue(std::int32_t value) {
    frmAide::Instance()->setGuageValue(value);
}

void HideGuage() {
    frmAide::Instance()->hide();
}

void UnloadGuage() {
    if (frmAide* aide = frmAide::Loaded()) aide->Unload();
}

} // namespace modGlobal
