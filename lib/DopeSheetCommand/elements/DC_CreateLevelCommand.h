#pragma once
// Creates elements of one kind with unique names and ids in order, placed
// next to the element at a column (under the same parent); pegs are not
// shown in the scene, cameras take the default camera's size. The
// reparenting form also puts the element at the column under the new one.
// Effects come with a parameter-group element per parameter, under them.
// Clones and duplicates are made of an element. Each reverse removes what
// was made; a failure after some elements were made still gives the
// removal of those.

#include "DC_IteratorCommand.h"

#include "AS_COVisIdx.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_LevelIds.h"
#include "UT_String.h"

#include <vector>

class AS_DopeSheetLevelObj;

// Builds and adds count elements: the first one built, or null when nothing
// was built or a step failed (those built before stay, in the lists).
AS_DopeSheetLevelObj* DC_CreateLevel(CDopeSheetObj* scene, unsigned count, const UT_String& name,
                                     const AS_DopeSheetLevelType& type, int duration,
                                     std::vector<DopeSheetLevelId>& ids,
                                     std::vector<AS_CommonLevelId>& sharedIds);
// A clone sharing the source's data; whether one was made.
bool DC_CloneLevel(CDopeSheetObj* scene, const DopeSheetLevelId& source, DopeSheetLevelId& clone,
                   bool copyData);

class DC_CreateLevelCommand : public DC_Command
{
public:
    DC_CreateLevelCommand(CAnimationSetObj* project, bool notify, unsigned count, const UT_String& name,
                          const AS_DopeSheetLevelType& type, const AS_COVisIdx& column, int duration,
                          const AS_DopeSheetId& scene, bool placement);

    UT_Command* Execute() override;
    virtual UT_Command* GetReverseCommand(const std::vector<DopeSheetLevelId>& created);

protected:
    UT_Command* Create(bool reparent);

    unsigned m_count;
    UT_String m_name;
    AS_DopeSheetLevelType m_type;
    AS_COVisIdx m_column;
    int m_duration;
    bool m_placement;
};

class DC_CreateLevelReparentCommand : public DC_CreateLevelCommand
{
public:
    DC_CreateLevelReparentCommand(CAnimationSetObj* project, bool notify, const UT_String& name,
                                  const AS_DopeSheetLevelType& type, const AS_COVisIdx& column, int duration,
                                  const AS_CellIterator& iterator, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    // The removal, with the order as it is now put back before it.
    UT_Command* GetReverseCommand(const std::vector<DopeSheetLevelId>& created) override;

private:
    AS_CellIterator m_iterator;
};

class DC_CreateEffectCommand : public DC_Command
{
public:
    // The column is not used: the elements go where the scene adds them.
    DC_CreateEffectCommand(CAnimationSetObj* project, bool notify, const UT_String& name, int count,
                           int effectType, AS_COVisIdx column, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    UT_String m_name;
    int m_effectType;
    AS_COVisIdx m_column;
    int m_count;
};

class DC_CloneLevelCommand : public DC_IteratorCommand
{
public:
    DC_CloneLevelCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                         const AS_DopeSheetId& scene, const DopeSheetLevelId& source);

    UT_Command* Execute() override;

protected:
    UT_Command* Make(bool duplicate);

    DopeSheetLevelId m_source;
};

class DC_DuplicateLevelCommand : public DC_CloneLevelCommand
{
public:
    using DC_CloneLevelCommand::DC_CloneLevelCommand;

    UT_Command* Execute() override { return Make(true); }
};
