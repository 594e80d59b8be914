#pragma once

// The multiple of step nearest to value (halves round up).
double UT_Round(double value, double step);
