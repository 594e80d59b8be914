#pragma once
// SetBackgroundColor tag: R, G, B (the alpha is kept but not written).

#include "flaActionRecord.h"

class flaActionSetBackgroundColor : public flaActionRecord
{
public:
    flaActionSetBackgroundColor() : flaActionRecord(9) {}
    void SetColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    unsigned char m_rgba[4] = {255, 255, 255, 255};
};
