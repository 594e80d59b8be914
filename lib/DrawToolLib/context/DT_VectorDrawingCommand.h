#pragma once
// Puts a copy of a drawing back in place of the drawing that a key names;
// its reverse holds the drawing it replaced. The drawing is looked up by key
// at each execution, so the step outlives the drawing's record being removed
// and restored by other steps of the same undo group.

#include "AS_DrawingKey.h"
#include "UT_Command.h"

#include <memory>

class CAnimationSetObj;
class AS_DopeSheetDrawingObj;
class GR_VectorDrawingObj;

class DT_VectorDrawingCommand : public UT_Command
{
public:
    DT_VectorDrawingCommand(CAnimationSetObj* project, AS_DrawingKey const& drawing,
                            std::unique_ptr<GR_VectorDrawingObj> content);
    ~DT_VectorDrawingCommand() override;

    UT_Command* Execute() override;

    // The drawing of a key in the project, or none.
    static AS_DopeSheetDrawingObj* FindDrawing(CAnimationSetObj* project, AS_DrawingKey const& key);
    // A deep copy, or none for none.
    static std::unique_ptr<GR_VectorDrawingObj> Copy(GR_VectorDrawingObj const* drawing);

private:
    CAnimationSetObj* m_project;
    AS_DrawingKey m_drawing;
    std::unique_ptr<GR_VectorDrawingObj> m_content;
};
