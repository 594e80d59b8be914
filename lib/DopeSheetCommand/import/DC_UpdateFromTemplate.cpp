/*
 * Traces the drawings in the chosen columns back to their library items and drops each item onto
 * its element again. Walk is the shared path: it resolves columns to drawing elements, gathers
 * their item ids, loads each item's drag lists and passes them to a visitor. CheckChangedDrawings
 * gives it a visitor that queries, Update one that drops and collects the reverses. Both work on
 * the same kind of infos collection, so the query has to run before the update.
 */
#include "DC_UpdateFromTemplate.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TemplateLibrary.h"
#include "CDopeSheetObj.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DD_TemplateUpdateDragAdapter.h"
#include "UT_ComplexCommand.h"

#include <algorithm>
#include <memory>

DC_UpdateFromTemplate::DC_UpdateFromTemplate(CAnimationSetObj* project, const AS_CellIterator& iterator,
                                             const AS_COVisIdxCol& columns)
    : m_iterator(iterator), m_project(project), m_columns(columns)
{
}

// Ids are appended and then the whole vector is sorted, so ids the caller left in it are merged
// in. Drawings with ids 7, 0, 3, 7 give 3, 7.
void DC_UpdateFromTemplate::GetTemplateIds(AS_DrawingLevelObj* element, std::vector<UT_Id>& ids)
{
    if (!element)
        return;
    // Drawings made here come from no item.
    for (auto it = element->BeginDrawing(); it != element->EndDrawing(); ++it)
        if (it->second.GetTemplateId() != UT_Id(0))
            ids.push_back(it->second.GetTemplateId());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

template <class Visit> void DC_UpdateFromTemplate::Walk(bool updateColours, Visit visit)
{
    const AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    AS_MediaManager* media = AS_MediaManager::GetInstance();
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    if (!order || !media || !library)
        return;
    for (const AS_COVisIdx& column : m_columns) {
        // The index is checked before the lookup, and the cast turns a column holding another kind
        // of element into null, which is skipped.
        auto* element = order->checkVisibilityIndex(column)
                            ? dynamic_cast<AS_DrawingLevelObj*>(order->GetLevelVisiblePtr(column))
                            : nullptr;
        if (!element)
            continue;
        // The ids are copied out before any visit, so a visitor that changes the element's
        // drawings does not disturb the loop below.
        std::vector<UT_Id> ids;
        GetTemplateIds(element, ids);
        for (const UT_Id& id : ids) {
            TB_TemplateNode* node = library->AsTemplateNode(media->FindTemplateNode(id));
            if (!node)
                continue;
            DD_DragLevelDescriptorList* descriptors = nullptr;
            DD_DragLevelList* levels = nullptr;
            library->GetDragLevelList(*node, descriptors, levels);
            // Handed over: deleted after use.
            const std::unique_ptr<DD_DragLevelDescriptorList> ownedDescriptors(descriptors);
            // Both lists get an owner before the null test, so a list that arrives without its
            // partner is still deleted. They die at the end of this pass; a visitor must not keep
            // the adapter.
            const std::unique_ptr<DD_DragLevelList> ownedLevels(levels);
            if (!descriptors || !levels)
                continue;
            DD_DropMode options;
            options.SetTemplateSource(id, library->GetVersionId(*node));
            options.m_updateColors = updateColours;
            visit(*element, DD_TemplateUpdateDragAdapter(descriptors, levels), options);
        }
    }
}

void DC_UpdateFromTemplate::CheckChangedDrawings(DD_DrawingUpdateInfoCol& infos)
{
    // Colours are off for the query; the user's choice about them arrives with Update.
    Walk(false, [&](AS_DrawingLevelObj& element, const DD_TemplateUpdateDragAdapter& adapter,
                    const DD_DropMode& options) { adapter.QueryUpdateDrawings(options, element, infos); });
}

UT_Command* DC_UpdateFromTemplate::Update(DD_DrawingUpdateInfoCol& infos, bool updateColours)
{
    CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    if (!scene || infos.Count() == 0)
        return nullptr;
    auto group = std::make_unique<UT_ComplexCommand>();
    Walk(updateColours, [&](AS_DrawingLevelObj& element, const DD_TemplateUpdateDragAdapter& adapter,
                            const DD_DropMode& options) {
        group->AddCommand(adapter.DropToLevel(m_project, *scene, m_iterator, options, element, infos));
    });
    // An empty group would leave an undo step that does nothing.
    if (group->IsEmpty())
        return nullptr;
    return group.release();
}
