/*
 * Holds what the interactive drag commands share: the parent matrix with its inverse, the
 * interactive flag and the choice of drawing colour.
 */
#include "DC_InteractiveCommand.h"

#include "AS_CellIteratorObservable.h"
#include "CGraphicOps.h"
#include "GR_PickingColorTransform.h"
#include "SP_Utils.h"
#include "VS_CanvasObjBuilder.h"

DC_InteractiveCommand::DC_InteractiveCommand(SPO_SettingsMgr* settings) : m_settings(settings)
{
    m_parentMatrix.IdentityMatrix();
    m_inverseParentMatrix.IdentityMatrix();
    InitializeMatrix();
}

void DC_InteractiveCommand::Initialize(CAnimationSetObj*, AS_DopeSheetLevelObj*)
{
    m_interactive = true;
}

void DC_InteractiveCommand::Finalize(SP_ToolContext&)
{
    m_interactive = false;
}

void DC_InteractiveCommand::InitializeMatrix()
{
    SP_Utils::GetParentMatrix(m_parentMatrix, AS_GlobalCellIteratorObservable.GetCurrentFrame(), nullptr);
    // A parent scaled to zero has no inverse; the identity then stands in, so the member still
    // holds a usable matrix.
    if (!m_inverseParentMatrix.MatrixInverse(m_parentMatrix))
        m_inverseParentMatrix.IdentityMatrix();
    m_matrixReady = true;
}

// Has a third outcome: with a colour transform that is neither the default nor a picking one, the
// builder's colour is left alone.
void DC_InteractiveCommand::SetDefaultColor(VS_CanvasObjBuilder* builder, CGraphicOps& ops)
{
    if (!ops.GetColorTransform() || ops.IsDefaultColorTransform()) {
        SetColor(builder, VS_RGBA(0));
        return;
    }
    if (ops.GetPickingTransform())
        SetColor(builder, GR_PickingColorTransform::CodeOf(0));
}

void DC_InteractiveCommand::SetColor(VS_CanvasObjBuilder* builder, VS_RGBA const& colour)
{
    if (builder)
        builder->SetColor(colour);
}
