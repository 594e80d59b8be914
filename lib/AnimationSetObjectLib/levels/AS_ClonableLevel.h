#pragma once
// A level split in two: its own part (id, clone number, annotation) and the
// data it shares with its clones (AS_CommonLevel).

#include "AS_CommonLevel.h"
#include "AS_DopeSheetLevelObj.h"
#include "UT_SharedPtr.h"

class AS_ClonableLevel : public AS_DopeSheetLevelObj
{
public:
    AS_ClonableLevel(AS_CommonLevel* common, const AS_DopeSheetLevelType& type);
    AS_ClonableLevel(AS_CommonLevel* common, const DopeSheetLevelId& id, const AS_DopeSheetLevelType& type);
    ~AS_ClonableLevel() override;

    // Refuses a body whose shared data is missing or of another kind: every
    // accessor of a clone goes through it.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    AS_CommonLevelId GetCommonLevelId() const override;
    UT_String GetLevelName() const override;
    // "name(n)" while another holder shares the data, else the plain name.
    UT_String GetDecoratedLevelName() const override;
    void SetLevelName(const UT_String& name) override;

    virtual bool IsLastClone() const;
    virtual void StoreWithoutCommon(CPersistentStore& store) const;
    virtual void LoadWithoutCommon(CPersistentStore& store);
    virtual bool IsCloneBrotherLevel(const AS_DopeSheetLevelObj* other) const;
    virtual void SetCloneBrother(AS_ClonableLevel* brother);
    virtual AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool copyData) const;
    virtual bool IsDuplicatable() const { return false; }
    virtual AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool copyData) const;
    virtual bool IsClonable() const { return false; }

    AS_CommonLevel* GetCommon() const { return m_common.get(); }
    int GetCloneNumber() const { return m_cloneNumber; }
    // 0 without shared data; otherwise the next number of the series.
    int GetNextCloneId() const;

protected:
    // Whether shared data read from a stream is of this level's kind.
    virtual bool AcceptsCommon(const AS_CommonLevel& common) const;

private:
    int m_cloneNumber = 0;
    UT_SharedPtr<AS_CommonLevel> m_common;
};
