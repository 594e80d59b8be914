#include "UT_Coordinate.h"

#include <cmath>

float UT_COORDINATE_WORLD_SIZE = 5000.0f;
float UT_COORDINATE_24_FIELD_SIZE = 5000.0f;

namespace {

// Half-angle of the camera at which half the world width fills half the view.
constexpr double kCameraHalfAngle = 0.261903;

} // namespace

UT_Coordinate::UT_Coordinate()
{
    const double worldSize = UT_COORDINATE_WORLD_SIZE;
    const double E = worldSize / 24.0;
    const double N = 0.75 * E;
    const double D = (worldSize / 2.0) / (std::tan(kCameraHalfAngle) * 12.0);
    const double DI = D / (2.0 * E);
    m_fieldEW = E;
    m_fieldNS = N;
    m_fieldFB = D;
    m_fieldEWInch = 0.5;
    m_fieldNSInch = 0.375;
    m_fieldFBInch = DI;

    // Fields of different directions have no factor of their own; they
    // convert through world units like any other pair.
    const double table[kUnitCount][kUnitCount] = {
        {1.0, 1.0 / 2.54, E / 1.27, 1.0 / 1.27, 1.0 / 0.9525, 1.0 / (2.54 * DI)},
        {2.54, 1.0, 2.0 * E, 2.0, 8.0 / 3.0, 1.0 / DI},
        {1.27 / E, 1.0 / (2.0 * E), 1.0, 1.0 / E, 1.0 / N, 1.0 / D},
        {1.27, 0.5, E, 1.0, E / N, E / D},
        {0.9525, 0.375, N, N / E, 1.0, N / D},
        {2.54 * DI, DI, D, D / E, D / N, 1.0},
    };
    for (int from = 0; from < kUnitCount; ++from)
        for (int to = 0; to < kUnitCount; ++to)
            m_factors[from][to] = table[from][to];
}
