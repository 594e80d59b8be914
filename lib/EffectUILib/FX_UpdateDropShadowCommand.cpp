/*
 * Applies the data of one field, or of all, to a drop shadow and makes the command that undoes it.
 * Execute finds the effect afresh, takes a Snapshot of it for the reverse command, lets Apply
 * change it and then announces the change. The reverse has the same type, so executing it in turn
 * yields the redo.
 */
#include "FX_UpdateDropShadowCommand.h"

#include "FX_CommandTarget.h"
#include "FX_DropShadow.h"

namespace {

void Apply(FX_DropShadow& effect, FX_UpdateDropShadowCommand::enDSDataType type,
           const FX_UpdateDropShadowCommand::DropShadowData& data)
{
    using Cmd = FX_UpdateDropShadowCommand;
    // The setters take whole vectors, so the present ones are read first and only the chosen
    // coordinate is replaced: type eXAxisX with 2 turns an x axis of (1, 0) into (2, 0). For
    // alpha, colour and the hide flag they are written back unchanged.
    GR_Vector2d xAxis = effect.GetXAxis();
    GR_Vector2d yAxis = effect.GetYAxis();
    GR_Point2d origin = effect.GetOrigin();
    switch (type) {
    case Cmd::eXAxisX:
        xAxis.x = data.xAxisX;
        break;
    case Cmd::eXAxisY:
        xAxis.y = data.xAxisY;
        break;
    case Cmd::eYAxisX:
        yAxis.x = data.yAxisX;
        break;
    case Cmd::eYAxisY:
        yAxis.y = data.yAxisY;
        break;
    case Cmd::eOriginX:
        origin.x = data.originX;
        break;
    case Cmd::eOriginY:
        origin.y = data.originY;
        break;
    case Cmd::eAll:
        xAxis = GR_Vector2d(data.xAxisX, data.xAxisY);
        yAxis = GR_Vector2d(data.yAxisX, data.yAxisY);
        origin = GR_Point2d(data.originX, data.originY);
        break;
    default:
        break;
    }
    effect.SetXAxis(xAxis);
    effect.SetYAxis(yAxis);
    effect.SetOrigin(origin);
    // The data counts alpha from 0 to 255, the effect from 0 to 1: 51 becomes 0.2.
    if (type == Cmd::eAlpha || type == Cmd::eAll)
        effect.SetAlpha(static_cast<float>(data.alpha) / 255.0f);
    if (type == Cmd::eColor || type == Cmd::eAll)
        effect.SetColor(data.color);
    if (type == Cmd::eHideElements || type == Cmd::eAll)
        effect.SetHideElements(data.hideElements);
}

} // namespace

FX_UpdateDropShadowCommand::FX_UpdateDropShadowCommand(CAnimationSetObj* project, DopeSheetLevelId element,
                                                       enDSDataType type, const DropShadowData& data,
                                                       const AS_DopeSheetId& scene)
    : m_type(type), m_data(data), m_element(element), m_project(project), m_context(scene)
{
}

FX_UpdateDropShadowCommand::DropShadowData FX_UpdateDropShadowCommand::Snapshot(const FX_DropShadow& effect)
{
    FX_UpdateDropShadowCommand::DropShadowData data;
    data.originX = effect.GetOrigin().x;
    data.originY = effect.GetOrigin().y;
    data.xAxisX = effect.GetXAxis().x;
    data.xAxisY = effect.GetXAxis().y;
    data.yAxisX = effect.GetYAxis().x;
    data.yAxisY = effect.GetYAxis().y;
    // Truncated, not rounded: 0.5 gives 127.5 and so 127.
    data.alpha = static_cast<int>(255.0f * effect.GetAlpha());
    data.color = effect.GetColor();
    data.hideElements = effect.GetHideElements();
    return data;
}

UT_Command* FX_UpdateDropShadowCommand::Execute()
{
    AS_EffectLevel* level = FX_CommandTarget::FindLevel(m_project, m_element);
    auto* effect = FX_CommandTarget::FindEffect<FX_DropShadow>(level);
    if (!effect)
        return nullptr;
    // Has to be made before Apply, as its snapshot must hold the old values.
    auto* reverse = new FX_UpdateDropShadowCommand(m_project, m_element, m_type, Snapshot(*effect),
                                                   m_context.GetSceneId());
    Apply(*effect, m_type, m_data);
    FX_CommandTarget::Announce(m_project, AS_DopeSheetUpdateData::eNoKind,
                               AS_DopeSheetUpdateData::eScenePlanningSubject);
    return reverse;
}
