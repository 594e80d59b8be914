#include "DT_VectorDrawingCommand.h"

#include "AS_CommonDrawingLevel.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_CopyObject.h"
#include "GR_VectorDrawingObj.h"

DT_VectorDrawingCommand::DT_VectorDrawingCommand(CAnimationSetObj* project, AS_DrawingKey const& drawing,
                                                 std::unique_ptr<GR_VectorDrawingObj> content)
    : m_project(project), m_drawing(drawing), m_content(std::move(content))
{
}

DT_VectorDrawingCommand::~DT_VectorDrawingCommand() = default;

AS_DopeSheetDrawingObj* DT_VectorDrawingCommand::FindDrawing(CAnimationSetObj* project,
                                                             AS_DrawingKey const& key)
{
    CDopeSheetObj* scene = project ? project->GetDopeSheet(key.sceneId) : nullptr;
    auto* level = scene ? dynamic_cast<AS_DrawingLevelObj*>(
                              scene->GetLevelPtr(AS_CommonLevelId(static_cast<int>(key.levelId))))
                        : nullptr;
    AS_CommonDrawingLevel* common = level ? level->GetCommon() : nullptr;
    return common ? common->GetDrawing(key.drawingId) : nullptr;
}

std::unique_ptr<GR_VectorDrawingObj> DT_VectorDrawingCommand::Copy(GR_VectorDrawingObj const* drawing)
{
    if (!drawing)
        return nullptr;
    GR_VectorDrawingObj* copy = nullptr;
    DB_CopyObject(drawing, copy, nullptr, AS_DopeSheetId());
    return std::unique_ptr<GR_VectorDrawingObj>(copy);
}

UT_Command* DT_VectorDrawingCommand::Execute()
{
    AS_DopeSheetDrawingObj* drawing = FindDrawing(m_project, m_drawing);
    if (!drawing || !m_content)
        return nullptr;
    std::unique_ptr<GR_VectorDrawingObj> replaced =
        Copy(dynamic_cast<GR_VectorDrawingObj const*>(drawing->GetDrawingObj()));
    drawing->SetDrawingObj(Copy(m_content.get()).release());
    return new DT_VectorDrawingCommand(m_project, m_drawing, std::move(replaced));
}
