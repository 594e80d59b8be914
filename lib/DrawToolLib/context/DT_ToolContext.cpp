#include "DT_ToolContext.h"

#include "AS_CellIteratorObservable.h"
#include "DT_ToolServices.h"

DT_ToolContext::DT_ToolContext(DT_ToolServices& manager, DT_ToolsSettings& settings)
    : m_manager(manager), m_settings(settings)
{
}

DT_ToolContext::~DT_ToolContext() = default;

GR_DrawingObj* DT_ToolContext::LoadDrawingObj(bool* existed)
{
    return m_manager.LoadDrawingObj(existed);
}

GR_DrawingObj* DT_ToolContext::GetDrawingObj() const
{
    return m_manager.GetDrawingObj();
}

AS_DrawingKey DT_ToolContext::GetCurrentDrawingId() const
{
    return m_manager.GetCurrentDrawingId();
}

bool DT_ToolContext::IsInOverrideMode() const
{
    return m_manager.IsInOverrideMode();
}

bool DT_ToolContext::IsLocked() const
{
    return m_manager.IsLocked();
}

int DT_ToolContext::GetCurrentFrame() const
{
    return AS_GlobalCellIteratorObservable.GetCurrentFrame();
}
