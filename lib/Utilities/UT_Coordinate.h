#pragma once
// A length in centimetres, inches, world units or the three field units of the
// animation camera, converted on reading.

#include "UT_UnitValue.h"

// Width of the world in world units (24 east-west fields); set at start-up,
// read when a coordinate is constructed.
extern float UT_COORDINATE_WORLD_SIZE;
// Width of the 24-field frame in world units (SWF exchange, vectorizer).
extern float UT_COORDINATE_24_FIELD_SIZE;

enum class UT_CoordinateUnit : int {
    eCentimeter = 0,
    eInch = 1,
    eWorld = 2, // the unit of drawings and scenes
    eFieldEastWest = 3,
    eFieldNorthSouth = 4,
    eFieldFrontBack = 5,
};

class UT_Coordinate : public UT_UnitValue<UT_CoordinateUnit, 6>
{
public:
    using enum UT_CoordinateUnit;

    UT_Coordinate();

protected:
    // World units per east-west, north-south and front-back field.
    double m_fieldEW;
    double m_fieldNS;
    double m_fieldFB;
    // Inches per east-west, north-south and front-back field.
    double m_fieldEWInch;
    double m_fieldNSInch;
    double m_fieldFBInch;
};
