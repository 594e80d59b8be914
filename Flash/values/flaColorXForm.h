#pragma once
// A SWF colour transform: each component v becomes v × multiply / 256 + add,
// the terms of a cleared flag not applying.

class flaDump;
class flaRead;

class flaColorXForm
{
public:
    flaColorXForm() = default;
    // Has-multiply when a multiply term is not 256, has-add when an add term is not 0.
    flaColorXForm(short mr, short mg, short mb, short ma, short ar, short ag, short ab, short aa);

    void Reset();
    bool Equal(flaColorXForm const& other) const;
    // This becomes inner followed by this (this is the outer transform).
    void Compose(flaColorXForm const& inner);

    void DumpInFile(flaDump& writer) const;
    void ReadFromFile(flaRead& reader, bool alpha);

    bool hasMultiply = false;
    bool hasAdd = false;
    short multiplyRed = 256;
    short multiplyGreen = 256;
    short multiplyBlue = 256;
    short multiplyAlpha = 256;
    short addRed = 0;
    short addGreen = 0;
    short addBlue = 0;
    short addAlpha = 0;
};
