#include "DT_Selection.h"

#include "DT_VectorToolContext.h"
#include "GR_VectorDrawingObj.h"

void DT_Selection::Restore(DT_VectorToolContext& context)
{
    m_nodes.clear();
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
    if (!drawing)
        return;
    for (UT_NodePosition const& node : m_backup)
        if (drawing->GetNodeAt(node))
            m_nodes.insert(node);
}
