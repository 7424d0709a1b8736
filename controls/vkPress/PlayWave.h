#pragma once
// The button's sounds: a wave file played in the background. A missing
// file, an empty path or no sound device plays nothing and is no error.

#include <QString>

namespace sKEMCommandButton {

// The file a sound setting names: backslashes read as separators, a
// relative path taken from the program folder (never the current
// directory). Empty when that is no existing regular file.
QString SoundFilePath(const QString& setting);

// Starts playing and returns at once; false when nothing was started.
bool PlayWave(const QString& setting);

} // namespace sKEMCommandButton
