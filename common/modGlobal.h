#pragma once
// The driver of the progress window frmAide. Each routine creates the
// window first when there is none. A long job calls ShowGuage with its
// number of steps, then per step SetGuagePrompt and SetGuageValue; the
// value that reaches the maximum closes the window.

#include <QString>
#include <cstdint>

namespace modGlobal {

// Maximum, minimum (32-bit: long jobs have more than 32767 steps), prompt,
// a fourth argument that is not read, and whether the bar shows; the
// window becomes visible.
void ShowGuage(std::int32_t maximum, std::int32_t minimum, const QString& prompt, std::int32_t unused, bool showBar);
void SetGuageVisible(bool visible);
void SetGuagePrompt(const QString& text);
void SetGuageValue(std::int32_t value);
void HideGuage();
// Unloads the window (the windows that use it do this as they unload).
void UnloadGuage();

} // namespace modGlobal
