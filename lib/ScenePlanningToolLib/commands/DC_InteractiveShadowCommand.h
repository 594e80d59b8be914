#pragma once
// The drag of a drop shadow's placement: each step writes the x axis, the y
// axis and the origin into the live effect; the release puts back the values
// of the press and records the whole drag as one undo step.

#include "DC_InteractiveCommand.h"
#include "GR_Point2d.h"
#include "GR_Vector2d.h"

class AS_EffectLevel;
class FX_DropShadow;

class DC_InteractiveShadowCommand : public DC_InteractiveCommand
{
public:
    DC_InteractiveShadowCommand(SPO_SettingsMgr* settings, AS_EffectLevel* effect);

    // Only an effect level with a drop shadow starts the drag.
    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void SetSelectedHandle(int handle) override { m_selectedHandle = handle; }

    void Transform(GR_Vector2d const& xAxis, GR_Vector2d const& yAxis, GR_Point2d const& origin);

    AS_EffectLevel* GetLevelObj() const { return m_effectLevel; }
    // The drop shadow of the effect level, or none.
    FX_DropShadow* GetDropShadow() const;
    int GetSelectedHandle() const { return m_selectedHandle; }
    // The parent pegs' matrix at the current frame, made on demand.
    VS_Matrix const& GetDrawingMatrix();

private:
    int m_selectedHandle = -1;
    AS_EffectLevel* m_effectLevel; // not owned
    GR_Vector2d m_savedXAxis{0.0, 0.0};
    GR_Vector2d m_savedYAxis{0.0, 0.0};
    GR_Point2d m_savedOrigin{0.0, 0.0};
};
