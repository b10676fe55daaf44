#pragma once

// The step by which a key moves a value across a range: about a fortieth of
// the range, rounded to 1, 2 or 5 times a power of ten, so that the value
// shown moves by a round amount, and a whole number of the slider's
// intervals (at least one). Units are the range's own; an empty or reversed
// range gives the interval.
double keyStep(double minimum, double maximum, double interval);
