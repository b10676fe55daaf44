/*
 * Keeps the range and neutral value of each picture adjustment in one constant table, built on
 * first use. Lookup turns the enum value into an index, so the rows must follow the enum's order
 * without gaps.
 */
#include "PictureAdjustment.h"

#include <vlc/vlc.h>

static_assert((unsigned)PictureAdjustment::Contrast == libvlc_adjust_Contrast &&
                  (unsigned)PictureAdjustment::Brightness == libvlc_adjust_Brightness &&
                  (unsigned)PictureAdjustment::Hue == libvlc_adjust_Hue &&
                  (unsigned)PictureAdjustment::Saturation == libvlc_adjust_Saturation &&
                  (unsigned)PictureAdjustment::Gamma == libvlc_adjust_Gamma,
              "the adjustments are numbered as the engine numbers them");

const std::vector<PictureAdjustmentSpec>& pictureAdjustments()
{
    static const std::vector<PictureAdjustmentSpec> table = {
        {PictureAdjustment::Contrast, "contrast", 0., 2., 1., false},
        {PictureAdjustment::Brightness, "brightness", 0., 2., 1., false},
        {PictureAdjustment::Hue, "hue", -180., 180., 0., true},
        {PictureAdjustment::Saturation, "saturation", 0., 3., 1., false},
        {PictureAdjustment::Gamma, "gamma", 0.01, 10., 1., false},
    };
    return table;
}

const PictureAdjustmentSpec& pictureAdjustmentSpec(PictureAdjustment adjustment)
{
    // The enum starts at 1 and the index at 0: Hue, 3 - 1 = 2, finds the third row. The argument
    // must be one of the enumerators.
    return pictureAdjustments()[(unsigned)adjustment - (unsigned)PictureAdjustment::Contrast];
}
