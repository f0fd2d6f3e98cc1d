#include "graphics/pages/PageGeometry.h"

#include "graphics/display/BaseRec.h"

tPictureGeometry WheelGifGeometry(int kind, int32_t Size)
{
    if (kind >= 11 && kind <= 14)
        return {QSize(Size, RoundHalfEven(0.75 * Size)), {0, 0, Size / 10, Size / 10, 100, 100}};
    if (kind >= 21 && kind <= 24) {
        // Both scales follow the height: the portrait pages are laid out on
        // a square of the picture's height, of which the left part shows.
        const int32_t height = RoundHalfEven(1.33 * Size);
        return {QSize(Size, height), {0, 0, height / 10, height / 10, 100, 100}};
    }
    return {QSize(Size, Size), {0, 0, Size / 10, Size / 10, 100, 100}};
}
