/*
 * Moves a drop shadow live by overwriting its two axes and its origin, then turns the outcome into
 * a single undoable command. Initialize has to run before the others, since Finalize writes back
 * the values it saved. Transform may run many times in between, and each call replaces the values
 * outright, so nothing adds up. Finalize drops the effect level, after which GetDropShadow gives
 * null and further calls of Transform or Finalize return early.
 */
#include "DC_InteractiveShadowCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_EffectLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_Command.h"
#include "FX_DropShadow.h"
#include "FX_UpdateDropShadowCommand.h"
#include "SP_ToolContext.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

DC_InteractiveShadowCommand::DC_InteractiveShadowCommand(SPO_SettingsMgr* settings, AS_EffectLevel* effect)
    : DC_InteractiveCommand(settings), m_effectLevel(effect)
{
}

FX_DropShadow* DC_InteractiveShadowCommand::GetDropShadow() const
{
    return m_effectLevel ? dynamic_cast<FX_DropShadow*>(m_effectLevel->GetEffect()) : nullptr;
}

VS_Matrix const& DC_InteractiveShadowCommand::GetDrawingMatrix()
{
    // Built on the first request and reused for as long as m_matrixReady stays set.
    if (!m_matrixReady)
        InitializeMatrix();
    return m_parentMatrix;
}

void DC_InteractiveShadowCommand::Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    auto* effect = dynamic_cast<AS_EffectLevel*>(level);
    auto* shadow = effect ? dynamic_cast<FX_DropShadow*>(effect->GetEffect()) : nullptr;
    // Returning before any member is written leaves the earlier state untouched when the level
    // does not fit.
    if (!shadow)
        return;
    m_project = project;
    m_effectLevel = effect;
    m_savedXAxis = shadow->GetXAxis();
    m_savedYAxis = shadow->GetYAxis();
    m_savedOrigin = shadow->GetOrigin();
    m_interactive = true;
}

void DC_InteractiveShadowCommand::Transform(GR_Vector2d const& xAxis, GR_Vector2d const& yAxis,
                                            GR_Point2d const& origin)
{
    FX_DropShadow* shadow = GetDropShadow();
    if (!shadow)
        return;
    shadow->SetXAxis(xAxis);
    shadow->SetYAxis(yAxis);
    shadow->SetOrigin(origin);
    if (m_project && m_project->GetDopeSheetNotifProxy()) {
        AS_DopeSheetUpdateData data;
        data.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
        data.kind = AS_DopeSheetUpdateData::eEffectChanged;
        data.level = m_effectLevel;
        m_project->GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
    }
}

void DC_InteractiveShadowCommand::Finalize(SP_ToolContext& context)
{
    FX_DropShadow* shadow = GetDropShadow();
    if (!shadow)
        return;
    // The dragged values have to be captured before the lines below overwrite them.
    FX_UpdateDropShadowCommand::DropShadowData const data = FX_UpdateDropShadowCommand::Snapshot(*shadow);
    // With the values of the press back in place, the command replaces those, and undo leads back
    // to them. If the project, scene or undo manager is missing, the shadow simply stays at these
    // values.
    shadow->SetXAxis(m_savedXAxis);
    shadow->SetYAxis(m_savedYAxis);
    shadow->SetOrigin(m_savedOrigin);
    CAnimationSetObj* project = CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS : m_project;
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    UT_UndoRedoManager* undo = context.GetUndoRedoManager();
    if (!undo && project)
        undo = project->GetUndoRedoManager();
    if (project && scene && undo) {
        FX_UpdateDropShadowCommand update(project, m_effectLevel->GetLevelId(),
                                          FX_UpdateDropShadowCommand::eAll, data, scene->GetDopeSheetId());
        DC_ExecuteAndAddUndo(update, *undo,
                             UT_LoadString(UT_String("IDS_FXUI_CHANGE_DROP_SHADOW"), "FXUI_Strings"));
    }
    m_effectLevel = nullptr;
    m_interactive = false;
}
