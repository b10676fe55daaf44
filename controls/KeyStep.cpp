/*
 * Rounds a fortieth of the range in its leading digit, then fits it to whole intervals.
 */
#include "KeyStep.h"

#include <algorithm>
#include <cmath>

namespace
{
const double stepsPerRange = 40.;
} // namespace

double keyStep(double minimum, double maximum, double interval)
{
    const double raw = (maximum - minimum) / stepsPerRange;
    // Negated so that NaN leaves here too.
    if (!(raw > 0.) || !std::isfinite(raw))
        return interval;
    // For 0 to 100 with interval 1, raw is 2.5, magnitude 1 and the step 2.
    const double magnitude = std::pow(10., std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    const double round = norm < 1.5 ? 1. : norm < 3.5 ? 2. : norm < 7.5 ? 5. : 10.;
    double step = round * magnitude;
    if (interval > 0.)
        step = std::max(1., std::round(step / interval)) * interval;
    return step;
}
