#pragma once
// A record written exactly as built: an action of a script (code 0x80 and
// above carry a length and data) or a tag of a hand-assembled frame.

#include <memory>
#include <string>
#include <vector>

class flaDump;

class flaActionRecord
{
public:
    explicit flaActionRecord(int code) : m_code(code) {}
    virtual ~flaActionRecord();
    flaActionRecord(flaActionRecord const&) = delete;
    flaActionRecord& operator=(flaActionRecord const&) = delete;

    // The code byte; from 0x80 on, a U16 length patched after the data.
    virtual void DumpActionRecordInFile(flaDump& writer);
    virtual void DumpExtraActionInfoInFile(flaDump& writer) {}

    int GetCode() const { return m_code; }

private:
    int m_code;
};

using flaActionRecordList = std::vector<std::unique_ptr<flaActionRecord>>;
using flaDictionaryEntryList = std::vector<std::string>;
