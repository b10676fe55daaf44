#pragma once

#include <vector>

// The picture adjustments of the engine's adjustment filter. The values are
// the engine's own numbers for them.
enum class PictureAdjustment : unsigned
{
    Contrast = 1,
    Brightness = 2,
    Hue = 3,
    Saturation = 4,
    Gamma = 5
};

// What the engine's filter takes for one adjustment.
struct PictureAdjustmentSpec
{
    PictureAdjustment adjustment;
    const char* option; // the filter's option ("contrast", ...)
    // The range the filter declares; the engine is handed any value as it
    // stands.
    double minimum, maximum;
    double neutral; // leaves the picture as it is: the filter's default
    // Given to the engine as a whole number (truncated) and read back as
    // one: the hue, in degrees.
    bool whole;
};

// The table of every adjustment, in the order of the enum. Any thread.
const std::vector<PictureAdjustmentSpec>& pictureAdjustments();
const PictureAdjustmentSpec& pictureAdjustmentSpec(PictureAdjustment adjustment);
