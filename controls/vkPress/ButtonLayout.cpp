/*
 * Works out where the button's caption and picture go inside a surface of a given size. The inner
 * area is the surface inset by 4 pixels on each side. A picture alone, or a caption alone, is
 * centred in that area. With both, the pair and a 4-pixel gap between them are centred together
 * along the axis the position code picks. Any rectangle a branch does not set keeps its value from
 * `previous`.
 */
#include "controls/vkPress/ButtonLayout.h"

#include "controls/vkPress/vkPressTypes.h"

namespace sKEMCommandButton {

// Integer division here truncates toward zero, so a caption wider than the
// inner area gets a centring offset rounded toward the middle.
ButtonLayout CalcLayout(int w, int h, bool hasPicture, bool hasCaption, int tw, int th, int pw, int ph,
                        int position, const ButtonLayout& previous) {
    ButtonLayout out = previous;
    out.inner = Rect{4, 4, w - 4, h - 4};
    const Rect& in = out.inner;
    const int iw = in.width();
    const int ih = in.height();
    auto place = [](int left, int top, int width, int height) { return Rect{left, top, left + width, top + height}; };
    // Example: a 75x23 surface gives inner {4,4,71,19}, which is 67x15. A 40x13 caption then lands
    // at left 4+(67-40)/2 = 17 and top 4+(15-13)/2 = 5, giving {17,5,57,18}.
    const Rect centred = place(in.left + (iw - tw) / 2, in.top + (ih - th) / 2, tw, th);

    if (!hasPicture) {
        out.caption = centred;
        return out;
    }
    if (!hasCaption) {
        out.picture = place(in.left + (iw - pw) / 2, in.top + (ih - ph) / 2, pw, ph);
        return out;
    }
    out.caption = centred;
    switch (position) {
    case gbTOP:
        out.picture = place(in.left + (iw - pw) / 2, in.top + (ih - (ph + 4 + th)) / 2, pw, ph);
        out.caption = place(in.left + (iw - tw) / 2, out.picture.bottom + 4, tw, th);
        break;
    case gbLEFT:
        // Example with a 16x16 picture and a 40x13 caption in the 67x15 inner area: the block is
        // 60 wide, so the picture starts at x 4+3 = 7. Its top is 4+(15-16)/2 = 4, because -1/2
        // truncates to 0, giving {7,4,23,20}. The caption starts at x 27.
        out.picture = place(in.left + (iw - (pw + 4 + tw)) / 2, in.top + (ih - ph) / 2, pw, ph);
        out.caption = place(out.picture.right + 4, in.top + (ih - th) / 2, tw, th);
        break;
    case gbRIGHT:
        out.caption = place(in.left + (iw - (tw + 4 + pw)) / 2, in.top + (ih - th) / 2, tw, th);
        out.picture = place(out.caption.right + 4, in.top + (ih - ph) / 2, pw, ph);
        break;
    case gbBOTTOM:
        out.caption = place(in.left + (iw - tw) / 2, in.top + (ih - (ph + 4 + th)) / 2, tw, th);
        out.picture = place(in.left + (iw - pw) / 2, out.caption.bottom + 4, pw, ph);
        break;
    default:
        break;   // the measured caption, the previous picture place
    }
    return out;
}

} // namespace sKEMCommandButton
