#pragma once
// Dragged cells and elements of a scene as a payload: a level descriptor
// list saying which kinds of element are dragged and where their content
// lies, and a level list holding the content. Also compares what is dragged
// with the elements under the pointer, and drops such a payload into
// existing elements of a scene (DD_CellItrDragUtil does the work).

#include "AS_COVisIdx.h"
#include "DD_DragMode.h"
#include "DD_DragObject.h"
#include "DD_DropMode.h"

#include <memory>
#include <string>

class AS_CellIterator;
class AS_DopeSheetId;
class AS_DopeSheetLevelObj;
class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;
class DB_RegisterObjList;
class DD_DragLevel;
class DD_DragLevelDescriptor;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class UT_Command;

class DD_CellItrDragAdapter : public DD_DragObject
{
public:
    static DD_DragMode s_dragMode;

    DD_CellItrDragAdapter() = default;
    // Wraps the parts; they are deleted with the adapter unless released.
    DD_CellItrDragAdapter(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors);
    // The visible levels given, over the frames first .. last.
    DD_CellItrDragAdapter(const CDopeSheetObj& scene, const AS_SPCompositionOrder& order,
                          const AS_COVisIdxCol& levels, int firstFrame, int lastFrame,
                          const DD_DragMode& mode);
    // The selection of a cell iterator: its frames, over its first element
    // and each following top-level element.
    DD_CellItrDragAdapter(const AS_CellIterator& selection, const DD_DragMode& mode);

    DD_DragLevelList* GetLevelList() const;
    DD_DragLevelDescriptorList* GetLevelDescriptorList() const;

    // A new descriptor of the element's kind, or null for an unknown kind.
    static DD_DragLevelDescriptor* GetLevelDescriptor(AS_DopeSheetLevelObj* level, int depth, bool visible);
    // The element's property record, and its frames as one sequence when
    // length is at least 1.
    static void AdaptLevel(AS_DopeSheetLevelObj* level, DB_RegisterObjList& registered, int firstFrame,
                           int length, const DD_DragMode& mode, DD_DragLevelDescriptor* descriptor,
                           DD_DragLevel* dragLevel, const AS_DopeSheetId& scene);
    // "VEC", "BMP", "MML", "SND", "CAM", "PEG", "EFF", "PRM", or "UNK".
    static std::string GetInfoForLevel(const AS_DopeSheetLevelObj* level);
    // The tags of every visible element of the iterator's scene, in the
    // iterator's group, three letters each.
    static std::string CreateCellItrCompareInfo(const AS_CellIterator& iterator);
    // The tags of the levels at the given visible indexes, in order.
    static std::string CreateCompareInfo(const AS_SPCompositionOrder& order, const AS_COVisIdxCol& levels);
    // The options to drop with, or default options (no action) when the
    // dragged tags do not fit the target's from the element at.
    static DD_DropMode CanDrop(const DD_DropMode& options, const std::string& dragInfo,
                               const std::string& targetInfo, AS_COVisIdx at);
    static DD_DropMode CanDrop(const DD_DropMode& options, const std::string& dragInfo,
                               const std::string& targetInfo);
    static DD_DropMode CanDrop(const DD_DropMode& options, const std::string& dragInfo,
                               const std::string& targetInfo, const AS_COVisIdxCol& targets);

    // Drops into existing elements from at, one per dragged element, at the
    // frame, or with createNew into new elements placed at at (as children
    // with asChild); answers the reverse command (with makeUndo and the
    // program's undo link installed) or null.
    std::unique_ptr<UT_Command> DropToDopsheetObject(CDopeSheetObj& scene, AS_SPCompositionOrder& order,
                                                     const DD_DropMode& options, bool createNew,
                                                     AS_COVisIdx at, int frame, bool asChild,
                                                     CAnimationSetObj* project, bool levelFlag,
                                                     bool makeUndo) const;
    std::unique_ptr<UT_Command> DropToDopsheetObject(CAnimationSetObj& project, CDopeSheetObj& scene,
                                                     AS_SPCompositionOrder& order, const DD_DropMode& options,
                                                     bool createNew, AS_COVisIdx at, int frame,
                                                     bool asChild) const;
    // Into the given elements, one per dragged element. announce: with
    // makeUndo, the program's selection takes the dropped cells and the
    // change is announced.
    std::unique_ptr<UT_Command> DropToDopsheetObject(CAnimationSetObj* project, CDopeSheetObj& scene,
                                                     AS_SPCompositionOrder& order, const DD_DropMode& options,
                                                     const AS_COVisIdxCol& targets, int frame, bool levelFlag,
                                                     bool makeUndo, bool announce = true) const;
    // Into the iterator's elements from its top-left one on, at its top frame.
    std::unique_ptr<UT_Command> DropToDopsheetObject(CAnimationSetObj* project, const AS_CellIterator& target,
                                                     const DD_DropMode& options, bool levelFlag,
                                                     bool makeUndo, bool announce = true) const;

    // The elements a drop into the iterator's elements reaches: from its
    // top-left element on, as many as count, within its group.
    static AS_COVisIdxCol TargetsFrom(const AS_CellIterator& target, unsigned int count);

private:
    void BuildDragObject(const CDopeSheetObj& scene, const AS_SPCompositionOrder& order,
                         const AS_COVisIdxCol& levels, int firstFrame, int lastFrame,
                         const DD_DragMode& mode);
};
