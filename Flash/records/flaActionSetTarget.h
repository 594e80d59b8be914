#pragma once
// SetTarget: the name of the instance the next actions address.

#include "flaActionRecord.h"

class flaActionSetTarget : public flaActionRecord
{
public:
    flaActionSetTarget() : flaActionRecord(0x8B) {}
    void SetTargetName(std::string const& name) { m_name = name; }
    void DumpExtraActionInfoInFile(flaDump& writer) override;

private:
    std::string m_name;
};
