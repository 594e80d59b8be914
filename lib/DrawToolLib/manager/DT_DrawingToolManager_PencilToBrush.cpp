#include "DT_DrawingToolManager.h"
#include "DT_PencilToBrush.h"
#include "DT_ToolContext.h"
#include "GUT_CmdUI.h"

// A locked drawing is never converted, as it is never edited by a tool.
void DT_DrawingToolManager::OnCommandPencilToBrush()
{
    DT_ToolContext* context = GetCurrentToolContext();
    if (!context || IsLocked())
        return;
    RestoreSelection();
    DT_PencilToBrush::ConvertPencilToBrush(*context, context->GetPenStyle());
}

void DT_DrawingToolManager::OnUpdateCommandPencilToBrush(GUT_CmdUI* cmd)
{
    DT_ToolContext* context = GetCurrentToolContext();
    if (context && !IsLocked())
        RestoreSelection();
    cmd->SetEnabled(context && !IsLocked() && DT_PencilToBrush::WouldPerformWork(*context));
}
