#pragma once
// ConstantPool: the strings that push records name by index. Nothing is
// written when it holds none.

#include "flaActionRecord.h"

class flaActionDeclareDictionary : public flaActionRecord
{
public:
    flaActionDeclareDictionary() : flaActionRecord(0x88) {}
    // Keeps a copy.
    void AddEntry(std::string const& entry) { m_entries.push_back(entry); }
    void DumpActionRecordInFile(flaDump& writer) override;
    void DumpExtraActionInfoInFile(flaDump& writer) override;

private:
    flaDictionaryEntryList m_entries;
};
