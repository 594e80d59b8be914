#pragma once
// What the vector and bitmap drawing elements share apart from their kind:
// building, cloning and duplicating an element on shared data of its kind.

#include "AS_DrawingLevelObj.h"

template <class Level, class Common, AS_DopeSheetLevelType kType>
class AS_DrawingLevelKind : public AS_DrawingLevelObj
{
public:
    AS_DrawingLevelKind(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common)
        : AS_DrawingLevelObj(common, id, kType)
    {
    }
    AS_DrawingLevelKind(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common,
                        AS_CommonPegLevel* pegSource)
        : AS_DrawingLevelObj(common, id, kType, pegSource)
    {
    }

    // A new element on new shared data whose id is the level id.
    static Level* BuildLevel(const UT_String& name, const DopeSheetLevelId& id)
    {
        return new Level(id, new Common(name, AS_CommonLevelId(id.GetValue())));
    }

    // On new shared data of that name, with copies of the drawings when the
    // data is copied.
    AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool copyData) const override
    {
        return MakeCopy<Level>(new Common(name, AS_CommonLevelId(id.GetValue())), id, copyData, copyData);
    }
    bool IsDuplicatable() const override { return true; }
    // On the same shared data.
    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool copyData) const override
    {
        return MakeCopy<Level>(GetCommon(), id, copyData, false);
    }
    bool IsClonable() const override { return true; }

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override
    {
        return dynamic_cast<const Common*>(&common) != nullptr;
    }
};
