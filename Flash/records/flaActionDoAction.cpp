#include "flaActionDoAction.h"

#include "flaAction.h"
#include "flaActionBranchIfTrue.h"
#include "flaActionDeclareDictionary.h"
#include "flaActionGotoFrame.h"
#include "flaActionPlay.h"
#include "flaDump.h"

void flaActionDoAction::AddCode(int code)
{
    m_records.push_back(std::make_unique<flaActionRecord>(code));
}

void flaActionDoAction::CallMethod()
{
    AddCode(0x52);
}

void flaActionDoAction::CallFunction()
{
    AddCode(0x3D);
}

void flaActionDoAction::GetVariable()
{
    AddCode(0x1C);
}

void flaActionDoAction::SetVariable()
{
    AddCode(0x1D);
}

void flaActionDoAction::SetAttribute()
{
    AddCode(0x4F);
}

void flaActionDoAction::Divide()
{
    AddCode(0x0D);
}

void flaActionDoAction::Multiply()
{
    AddCode(0x0C);
}

void flaActionDoAction::TypedAdd()
{
    AddCode(0x47);
}

void flaActionDoAction::TypedEquals()
{
    AddCode(0x49);
}

void flaActionDoAction::Not()
{
    AddCode(0x12);
}

void flaActionDoAction::End()
{
    AddCode(0x00);
}

void flaActionDoAction::Play()
{
    m_records.push_back(std::make_unique<flaActionPlay>());
}

void flaActionDoAction::GoToFrame(int frame)
{
    m_records.push_back(std::make_unique<flaActionGotoFrame>(frame));
}

void flaActionDoAction::BranchIfTrue(int offset)
{
    m_records.push_back(std::make_unique<flaActionBranchIfTrue>(offset));
}

void flaActionDoAction::DeclareDictionary(flaDictionaryEntryList const* entries)
{
    auto pool = std::make_unique<flaActionDeclareDictionary>();
    if (entries)
        for (std::string const& entry : *entries)
            pool->AddEntry(entry);
    m_records.push_back(std::move(pool));
}

void flaActionDoAction::AddActionRecord(flaActionRecord* record)
{
    if (record)
        m_records.emplace_back(record);
}

void flaActionDoAction::DumpActionRecordInFile(flaDump& writer)
{
    // The script's own End() supplies the end-of-actions byte.
    flaDumpDoActionTag(writer, m_records, false);
}
