#include "DD_TemplateUpdateDragAdapter.h"

#include "AS_CellIterator.h"
#include "AS_DrawingLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DB_RegisterObjList.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelList.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DD_DropUndoLink.h"
#include "DD_SharedCellsBankList.h"
#include "GR_DrawingObj.h"

#include <memory>
#include <set>

DD_TemplateUpdateDragAdapter::DD_TemplateUpdateDragAdapter(DD_DragLevelDescriptorList* descriptors,
                                                           DD_DragLevelList* levels)
    : m_descriptors(descriptors), m_levels(levels)
{
}

void DD_TemplateUpdateDragAdapter::QueryUpdateDrawings(const DD_DropMode& options,
                                                       AS_DrawingLevelObj& element,
                                                       DD_DrawingUpdateInfoCol& infos) const
{
    if (!m_levels)
        return;
    if (infos.GetTemplateLevelName().empty())
        infos.SetTemplateLevelName(m_levels->GetName());
    for (unsigned int l = 0; l < m_levels->CountLevel(); ++l)
        if (const DD_DragLevel* level = m_levels->GetLevel(l))
            for (unsigned int s = 0; s < level->CountSequences(); ++s)
                if (CPersistentObjBase* sequence = level->GetSequence(s))
                    element.QueryUpdateDrawings(*sequence, options, infos);
}

UT_Command* DD_TemplateUpdateDragAdapter::DropToLevel(CAnimationSetObj* project, CDopeSheetObj& scene,
                                                      const AS_CellIterator& iterator,
                                                      const DD_DropMode& options, AS_DrawingLevelObj& element,
                                                      const DD_DrawingUpdateInfoCol& infos) const
{
    AS_SPCompositionOrder* order = scene.GetSPCompositionOrder();
    if (!m_levels || !order || infos.Count() == 0)
        return nullptr;
    // The element's cells and drawings as they are, for the undo.
    AS_CellIterator cells(iterator);
    cells.InitializeOnlyCompOrder(&scene, order);
    const AS_COVisIdx column = order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, element.GetLevelId());
    if (column.index < 0)
        return nullptr;
    const int last = std::max<int>(0, static_cast<int>(element.LastFrame()));
    cells.SetSelection(0, column, last, column);
    cells.SetCurrentPos(0, column);
    DD_DropUndoLink* link = UT_Link<DD_DropUndoLink>::Get();
    DD_DropMode undoOptions = options;
    undoOptions.m_pasteMode = DD_DropMode::kOverwrite;
    undoOptions.m_removeMode = DD_DropMode::kClear;
    std::unique_ptr<UT_Command> replace(link ? link->MakeReplaceCells(project, cells, undoOptions, true)
                                             : nullptr);
    std::set<AS_DrawingKey> existing;
    for (auto it = element.BeginDrawing(); it != element.EndDrawing(); ++it)
        existing.insert(AS_DrawingKey{scene.GetDopeSheetId(),
                                      DopeSheetLevelId(element.GetCommonLevelId().GetValue()), it->first});

    DD_SharedCellsBankList banks;
    DB_RegisterObjList registered;
    std::set<GR_DrawingObj*> loaded;
    std::set<GR_DrawingObj*> used;
    bool changed = false;
    try {
        for (unsigned int l = 0; l < m_levels->CountLevel(); ++l)
            if (const DD_DragLevel* level = m_levels->GetLevel(l))
                for (unsigned int s = 0; s < level->CountSequences(); ++s)
                    if (CPersistentObjBase* sequence = level->GetSequence(s))
                        changed = element.UpdateDrawings(*sequence, banks, registered, options, infos, loaded,
                                                         used, false, scene.GetDopeSheetId()) ||
                                  changed;
    } catch (const DB_Exception&) {
        // A damaged template stops the update: the drawings already replaced
        // still go back with the undo, and nothing made is left over.
        changed = true;
    }
    for (GR_DrawingObj* object : loaded)
        if (!used.count(object))
            delete object;
    if (!changed)
        return nullptr;
    if (replace)
        link->EmbedDrawingUndo(*replace, banks, existing, project, cells, true);
    return replace.release();
}
