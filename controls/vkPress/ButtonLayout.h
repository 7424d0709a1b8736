#pragma once
// Where the button puts its caption and picture: pure geometry, so the
// placement can be checked without drawing. Rectangles are (left, top,
// right, bottom) in pixels, right and bottom excluded.

namespace sKEMCommandButton {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct ButtonLayout {
    Rect inner;     // the area caption and picture are centred in
    Rect caption;
    Rect picture;
};

// `captionWidth` x `captionHeight` is the measured caption; `previous`
// holds the rectangles of the last layout, kept where the rules leave a
// rectangle as it was (an empty caption keeps the caption rectangle, an
// unknown position keeps the picture rectangle).
ButtonLayout CalcLayout(int surfaceWidth, int surfaceHeight, bool hasPicture, bool hasCaption, int captionWidth,
                        int captionHeight, int pictureWidth, int pictureHeight, int picturePosition,
                        const ButtonLayout& previous);

} // namespace sKEMCommandButton
