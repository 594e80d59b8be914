#pragma once
// Dropping a level payload into a scene: finding the element that receives
// each dragged element, dropping properties and sequences into them,
// widening the selection of what was dropped, and the exposure changes a
// drop makes first.

#include "AS_COVisIdx.h"
#include "AS_DopeSheetId.h"
#include "AS_DrawingKey.h"
#include "AS_LevelIds.h"
#include "CSelection.h"
#include "UT_String.h"

#include <memory>
#include <set>
#include <vector>

class AS_DopeSheetLevelObj;
class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;
class DB_RegisterObjList;
class DD_DragLevel;
class DD_DragLevelDescriptor;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class DD_DropMode;
class DD_DropUndoLink;
class DD_SharedCellsBankList;
class UT_Command;
class UT_ComplexCommand;

class DD_CellItrDragUtil
{
public:
    // No drop reaches past this frame (over 12 hours at 24 frames a
    // second): a payload whose content would is refused as damaged, so that
    // no element grows its cells without bound.
    static constexpr long long kDropFrameLimit = 1 << 20;

    // One per dragged element, in the order of the level list.
    struct LevelInfo
    {
        DopeSheetLevelId levelId = -1;      // the element receiving it, -1 for none
        AS_CommonLevelId commonId = -1;     // that element's shared data
        AS_CommonLevelId sourceCommon = -1; // the shared data it had in its own scene
    };

    // A new element for the dragged one, not yet in the scene: the scene's
    // next level id, the name, the element class the descriptor calls for.
    // Null for a kind no element class of the scene model makes (cameras
    // among them) or when the build fails; the caller owns it.
    static AS_DopeSheetLevelObj* CreateLevel(const DD_DragLevelDescriptor* descriptor, CDopeSheetObj& scene,
                                             const UT_String& name);
    // Finds the element receiving each dragged element. Existing elements:
    // from at on, one per dragged element. New elements (createNew): made,
    // named uniquely, dragged clones cloned, placed under their parents from
    // at on (after it as children with asChild), each with its dragged
    // scene visibility. False when an element could not be made or added;
    // infos then names those made before, for their removal.
    static bool BuildLevel(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors,
                           CDopeSheetObj& scene, AS_SPCompositionOrder& order, bool createNew, AS_COVisIdx at,
                           bool asChild, std::vector<LevelInfo>& infos);
    // Drops properties and sequences of every dragged element that has a
    // target; false when a persistence error stopped it (what was dropped
    // stays).
    static bool DropSequences(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors,
                              const DD_DropMode& options, CDopeSheetObj& scene, AS_SPCompositionOrder& order,
                              int frame, std::vector<LevelInfo>& infos, bool takeName, bool levelFlag,
                              CSelection& first, CSelection& last, DD_SharedCellsBankList& banks);
    static void DropLevelSequences(const DD_DragLevelDescriptor& descriptor, const DD_DragLevel& dragLevel,
                                   DD_SharedCellsBankList& banks, AS_DopeSheetLevelObj& target, int frame,
                                   const DD_DropMode& options, CSelection& first, CSelection& last,
                                   AS_SPCompositionOrder& order, int left, DB_RegisterObjList& registered,
                                   bool levelFlag, const AS_DopeSheetId& scene);
    // Widens the box of dropped cells; a first corner at frame -1 is unset.
    static void SelectSequence(AS_COVisIdx at, long frame, long length, CSelection& first, CSelection& last);
    // With drawing timing and auto extend (paste mode not 3, frame 1 or
    // more): the exposure changes made before the drop so that each target's
    // last drawing reaches it, as one group of undo steps, or null.
    static std::unique_ptr<UT_ComplexCommand> ExtendExposure(const DD_DropMode& options,
                                                             const std::vector<LevelInfo>& infos, int frame,
                                                             CDopeSheetObj& scene,
                                                             AS_SPCompositionOrder& order,
                                                             CAnimationSetObj* project, bool notify = true);
    // The dragged element's name and shared data, read from the head of its
    // property record; false without a record.
    static bool ExtractProperty(DD_DragLevel* dragLevel, UT_String& name, AS_CommonLevelId& commonId);

    // The drop into existing elements (one per dragged element) shared by
    // the adapter's drop operations: the undo snapshot first, then the
    // drop, the selection of the dropped cells and the announcement. A drop
    // that a damaged payload stops is taken back (by its reverse) and ends
    // in DB_Exception.
    static std::unique_ptr<UT_Command>
    DropIntoElements(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors,
                     std::vector<LevelInfo>& infos, const AS_COVisIdxCol& targets, CAnimationSetObj* project,
                     CDopeSheetObj& scene, AS_SPCompositionOrder& order, const DD_DropMode& options,
                     const DD_DropMode& undoOptions, int frame, bool levelFlag, bool makeUndo, bool announce);

    // The drop as new elements from at (as children of it with asChild):
    // the reverse removes the elements made, also when making one failed
    // (nothing else is dropped then). A drop that a damaged payload stops
    // is taken back and ends in DB_Exception.
    static std::unique_ptr<UT_Command>
    DropIntoNewElements(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors,
                        CAnimationSetObj* project, CDopeSheetObj& scene, AS_SPCompositionOrder& order,
                        const DD_DropMode& options, AS_COVisIdx at, int frame, bool asChild, bool levelFlag,
                        bool makeUndo);

private:
    static bool BuildNewLevels(DD_DragLevelList& levels, DD_DragLevelDescriptorList& descriptors,
                               CDopeSheetObj& scene, AS_SPCompositionOrder& order, AS_COVisIdx at,
                               bool asChild, std::vector<LevelInfo>& infos);
    // Throws DB_Exception when a sequence is negative or the drop at the
    // frame would reach past kDropFrameLimit.
    static void CheckExtent(const DD_DragLevelDescriptorList& descriptors, int frame);
    // The drawings of the targets' shared data before a drop.
    static std::set<AS_DrawingKey> ExistingDrawings(const std::vector<LevelInfo>& infos,
                                                    CDopeSheetObj& scene);
    // Each target takes the scene visibility of its own dragged element;
    // through the link's step when there is one (answering the step that
    // puts the old flags back), else directly and without undo.
    static std::unique_ptr<UT_Command> ShowAsDragged(const DD_DragLevelDescriptorList* descriptors,
                                                     const std::vector<LevelInfo>& infos,
                                                     CAnimationSetObj* project, CDopeSheetObj& scene,
                                                     AS_SPCompositionOrder& order, DD_DropUndoLink* link,
                                                     bool announce);
};
