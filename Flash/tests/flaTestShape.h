#pragma once
// A character for the frame tests: its definition is an empty tag of code 2.

#include "flaCharacterBase.h"
#include "flaDump.h"
#include "flaMatrix.h"

class flaTestShape : public flaCharacterBase
{
public:
    using flaCharacterBase::flaCharacterBase;
    void SetTransformation(flaMatrix const& m) override { transformation = m; }
    void DumpCharacterInFile(flaDump& writer) const override { writer.DataU16(2 << 6); }

    flaMatrix transformation;
};
