#pragma once
// The fixed shape that paints a frame's background colour: a square from
// (-1, -1) to (1, 1) filled with transparent black, placed with a colour
// transform whose add terms give the colour.

#include "flaCharacterBase.h"
#include "flaMatrix.h"

class flaGeometryBackground : public flaCharacterBase
{
public:
    explicit flaGeometryBackground(int id) : flaCharacterBase(id) {}

    // Kept and applied when the shape is built; the square itself never moves.
    void SetTransformation(flaMatrix const& m) override { m_transformation = m; }
    // DefineShape3: one solid fill, the outline as straight edges.
    void DumpCharacterInFile(flaDump& writer) const override;

private:
    flaMatrix m_transformation;
};
