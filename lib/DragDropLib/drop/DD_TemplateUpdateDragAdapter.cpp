/*
 * Compares an element's drawings with those of a library item's dragged elements, and replaces or
 * adds drawings without touching the cells. Query and update share one walk, ForEachOfKind, which
 * passes over dragged elements of another kind, so both see the same candidates in the same order.
 * A query fills the info list, and DropToLevel then takes that list back; its other overload works
 * without one. DropToLevelInt records the element's cells and drawing keys before the first
 * change, since the undo is built from them. DB_Exception from a damaged payload is caught in both
 * passes.
 */
#include "DD_TemplateUpdateDragAdapter.h"

#include "AS_CellIterator.h"
#include "AS_DrawingLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DB_RegisterObjList.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_CellItrDragUtil.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DD_DropUndoLink.h"
#include "DD_SharedCellsBankList.h"
#include "GR_DrawingObj.h"

#include <memory>
#include <set>

namespace {

// Calls visit(level, name, named, source) for each dragged element of the
// target's kind, with its name and shared data when its properties say.
template <class Visit>
void ForEachOfKind(const DD_DragLevelList& levels, const DD_DragLevelDescriptorList& descriptors,
                   const DD_DragLevelDescriptor& kind, Visit visit)
{
    // Elements and descriptors are paired by index, so the two lists must keep the same order. An
    // entry missing on either side is skipped.
    for (unsigned int l = 0; l < levels.CountLevel(); ++l) {
        DD_DragLevel* level = levels.GetLevel(l);
        const DD_DragLevelDescriptor* descriptor = descriptors.GetLevelDescriptor(l);
        // Dragged elements of another kind have nothing for this one.
        if (!level || !descriptor || !descriptor->IsCompatibleWith(kind))
            continue;
        UT_String name;
        AS_CommonLevelId source = -1;
        const bool named = DD_CellItrDragUtil::ExtractProperty(level, name, source);
        // An element without readable properties goes under the name of the whole list, with named
        // false. The visitor has to check that flag before it relies on the source id, which
        // starts as -1.
        visit(*level, named ? name : levels.GetName(), named, source);
    }
}

} // namespace

// The descriptors come first here, whereas DD_CellItrDragAdapter takes the levels first.
DD_TemplateUpdateDragAdapter::DD_TemplateUpdateDragAdapter(DD_DragLevelDescriptorList* descriptors,
                                                           DD_DragLevelList* levels)
    : m_descriptors(descriptors), m_levels(levels)
{
}

bool DD_TemplateUpdateDragAdapter::QueryUpdateDrawings(const DD_DropMode& options,
                                                       AS_DrawingLevelObj& element,
                                                       DD_DrawingUpdateInfoCol& infos) const
{
    // Having nothing to compare counts as success, because false is kept for a damaged payload.
    if (!m_levels || !m_descriptors)
        return true;
    const std::unique_ptr<DD_DragLevelDescriptor> kind(
        DD_CellItrDragAdapter::GetLevelDescriptor(&element, 0, true));
    if (!kind)
        return true;
    try {
        ForEachOfKind(*m_levels, *m_descriptors, *kind,
                      [&](DD_DragLevel& level, const UT_String& name, bool, AS_CommonLevelId) {
                          // The name is set before the sequences are queried, so that entries
                          // found in them belong to this dragged element. DropToLevelInt sets the
                          // same name again when it applies the list.
                          infos.SetTemplateLevelName(name);
                          for (unsigned int s = 0; s < level.CountSequences(); ++s)
                              if (CPersistentObjBase* sequence = level.GetSequence(s))
                                  element.QueryUpdateDrawings(*sequence, options, infos);
                      });
    } catch (const DB_Exception&) {
        return false;
    }
    return true;
}

UT_Command* DD_TemplateUpdateDragAdapter::DropToLevel(CAnimationSetObj* project, CDopeSheetObj& scene,
                                                      const AS_CellIterator& iterator,
                                                      const DD_DropMode& options, AS_DrawingLevelObj& element,
                                                      const DD_DrawingUpdateInfoCol& infos) const
{
    // An empty list means nothing was confirmed, so this stops before any snapshot is made. It
    // must not be passed on as null, which stands for an update without a list.
    if (infos.Count() == 0)
        return nullptr;
    return DropToLevelInt(project, scene, iterator, options, element, &infos);
}

UT_Command* DD_TemplateUpdateDragAdapter::DropToLevel(CAnimationSetObj* project, CDopeSheetObj& scene,
                                                      const AS_CellIterator& iterator,
                                                      const DD_DropMode& options,
                                                      AS_DrawingLevelObj& element) const
{
    return DropToLevelInt(project, scene, iterator, options, element, nullptr);
}

UT_Command* DD_TemplateUpdateDragAdapter::DropToLevelInt(CAnimationSetObj* project, CDopeSheetObj& scene,
                                                         const AS_CellIterator& iterator,
                                                         const DD_DropMode& options,
                                                         AS_DrawingLevelObj& element,
                                                         const DD_DrawingUpdateInfoCol* infos) const
{
    // Every early return from here to the column check happens before the element is touched, so
    // null then means unchanged.
    AS_SPCompositionOrder* order = scene.GetSPCompositionOrder();
    if (!m_levels || !m_descriptors || !order)
        return nullptr;
    const std::unique_ptr<DD_DragLevelDescriptor> kind(
        DD_CellItrDragAdapter::GetLevelDescriptor(&element, 0, true));
    if (!kind)
        return nullptr;
    // The element's cells and drawings as they are, for the undo.
    AS_CellIterator cells(iterator);
    // The caller's iterator is copied and tied to this scene's own order, because the column
    // looked up next is an index into that order.
    cells.InitializeOnlyCompOrder(&scene, order);
    const AS_COVisIdx column = order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, element.GetLevelId());
    if (column.index < 0)
        return nullptr;
    // The whole element is selected: a last frame of 23 gives 0 to 23. A negative last frame is
    // raised to 0, which keeps the range valid with one frame.
    const int last = std::max<int>(0, static_cast<int>(element.LastFrame()));
    cells.SetSelection(0, column, last, column);
    cells.SetCurrentPos(0, column);
    DD_DropUndoLink* link = UT_Link<DD_DropUndoLink>::Get();
    DD_DropMode undoOptions = options;
    undoOptions.m_pasteMode = DD_DropMode::kOverwrite;
    undoOptions.m_removeMode = DD_DropMode::kClear;
    // Without an installed link the update still runs, but the caller gets null even though
    // drawings changed.
    std::unique_ptr<UT_Command> replace(link ? link->MakeReplaceCells(project, cells, undoOptions, true)
                                             : nullptr);
    // These keys must be collected before the update, as they mark which drawings were there
    // already.
    std::set<AS_DrawingKey> existing;
    for (auto it = element.BeginDrawing(); it != element.EndDrawing(); ++it)
        existing.insert(AS_DrawingKey{scene.GetDopeSheetId(),
                                      DopeSheetLevelId(element.GetCommonLevelId().GetValue()), it->first});

    // These collections live outside the try block so that a damaged template does not lose them:
    // the undo and the cleanup below need whatever was gathered up to the exception.
    DD_SharedCellsBankList banks;
    DB_RegisterObjList registered;
    std::set<GR_DrawingObj*> loaded;
    std::set<GR_DrawingObj*> used;
    bool changed = false;
    try {
        ForEachOfKind(*m_levels, *m_descriptors, *kind,
                      [&](DD_DragLevel& level, const UT_String& name, bool named, AS_CommonLevelId source) {
                          // Drawings only: the cells stay as they are.
                          DD_DropMode own = options;
                          own.m_pasteMode = DD_DropMode::kReflectedInsert;
                          own.m_removeMode = DD_DropMode::kReflectedClear;
                          // Same-name replacement is chosen only if the payload comes from this
                          // scene and the dragged element shares its data with the target. With
                          // scene 3 and common id 5 on both sides, drawings are replaced; with
                          // source id 6, or without readable properties, they are added as new.
                          // The choice is made on a local copy, so the next dragged element
                          // decides afresh.
                          if (own.m_drawingMode == DD_DropMode::kDecidePerElement)
                              own.m_drawingMode = m_levels->GetSceneId() == scene.GetDopeSheetId() && named &&
                                                          source == element.GetCommonLevelId()
                                                      ? DD_DropMode::kReplaceSameName
                                                      : DD_DropMode::kNewDrawings;
                          std::unique_ptr<DD_DrawingUpdateInfoCol> namedInfos;
                          // The caller's list is const, so each dragged element works on a copy
                          // that carries its own name.
                          if (infos) {
                              namedInfos = std::make_unique<DD_DrawingUpdateInfoCol>(*infos);
                              namedInfos->SetTemplateLevelName(name);
                          }
                          for (unsigned int s = 0; s < level.CountSequences(); ++s) {
                              CPersistentObjBase* sequence = level.GetSequence(s);
                              if (!sequence)
                                  continue;
                              // With a list, only that route can fill loaded and used; the plain
                              // drop leaves both sets empty. The result is stored first and merged
                              // afterwards, so an earlier change never causes a later sequence to
                              // be skipped.
                              const bool one =
                                  namedInfos
                                      ? element.UpdateDrawings(*sequence, banks, registered, own, *namedInfos,
                                                               loaded, used, false, scene.GetDopeSheetId())
                                      : element.DropSequence(0, 0, *sequence, own, banks, registered, false,
                                                             scene.GetDopeSheetId());
                              changed = one || changed;
                          }
                      });
    } catch (const DB_Exception&) {
        // A damaged template stops the update: the drawings already replaced
        // still go back with the undo, and nothing made is left over.
        changed = true;
    }
    // Drawing objects that were loaded but not put to use have no other owner and are deleted
    // here. This stands after the catch so that it also runs when the update was cut short.
    // Deleting one listed in used would pull it from under the element.
    for (GR_DrawingObj* object : loaded)
        if (!used.count(object))
            delete object;
    // When no sequence changed anything, the prepared snapshot is dropped and no empty undo step
    // reaches the user.
    if (!changed)
        return nullptr;
    // The drawing part can be added only now, because the banks are filled during the update.
    if (replace)
        link->EmbedDrawingUndo(*replace, banks, existing, project, cells, true);
    // Ownership of the step passes to the caller.
    return replace.release();
}
