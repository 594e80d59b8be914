#pragma once
// DoAction tag: a script of action records, built call by call. Nothing is
// written when it holds no record; the caller ends a script with End().

#include "flaActionRecord.h"

class flaActionDoAction : public flaActionRecord
{
public:
    flaActionDoAction() : flaActionRecord(12) {}

    void CallMethod();
    void CallFunction();
    void GetVariable();
    void SetVariable();
    void SetAttribute();
    void Divide();
    void Multiply();
    void TypedAdd();
    void TypedEquals();
    void Not();
    void End();
    void Play();
    void GoToFrame(int frame);
    void BranchIfTrue(int offset);
    // A constant pool with copies of the strings.
    void DeclareDictionary(flaDictionaryEntryList const* entries);
    // Takes ownership.
    void AddActionRecord(flaActionRecord* record);

    std::size_t GetRecordCount() const { return m_records.size(); }
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    void AddCode(int code);

    flaActionRecordList m_records;
};
