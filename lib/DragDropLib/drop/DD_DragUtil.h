#pragma once
// The payload as one byte stream (the drag layer and the dope-sheet
// clipboard carry it), cell selections written as payloads, the parts of a
// payload, and payloads dropped into a scene or pasted from a stream.
//
// The stream: the drop options (46 bytes), the data version (signed 32-bit),
// then the descriptor and the data object as typed objects written and read
// under that version. Counts are bounded by the bytes left, and a first
// object that is no descriptor is refused like any damaged stream.

#include "AS_COVisIdx.h"
#include "DB_MemFile.h"

#include <memory>

class AS_CellIterator;
class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;
class CPersistentStore;
class DD_DragFile;
class DD_DragFileDescriptor;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class DD_DragMode;
class DD_DragObject;
class DD_DragObjectDataList;
class DD_DragObjectDescriptor;
class DD_DragObjectDescriptorList;
class DD_DropMode;
class UT_Command;

class DD_DragUtil
{
public:
    // Options, data version, descriptor and data object at the store's
    // position; false (nothing written past the options) when the object
    // lacks a descriptor or data. Data of a version older than 41 (8-bit
    // texts) or newer than the current one is written, and labelled, as the
    // store's version.
    static bool StoreDragObjectToStore(CPersistentStore& store, const DD_DragObject& object,
                                       const DD_DropMode& options);
    // The payload a toolkit drag carries: as above in a new stream (data of
    // the oldest template versions, 30 and 31, laid out as current).
    static std::unique_ptr<DB_MemFile> StoreDragObjectForDrag(const DD_DragObject& object,
                                                              const DD_DropMode& options);
    // Reads a payload. Without keepOptions the eleven option flags and the
    // drawing mode read reach options; with it only the drawing mode, and
    // only when options had mode 2. Damage throws DB_Exception.
    static std::unique_ptr<DD_DragObject> GetDragObjectFromStore(CPersistentStore& store,
                                                                 DD_DropMode& options, bool keepOptions);

    // Cells as a payload in a new memory stream (in-memory store), with the
    // drawing mode written as 2; null when no element is selected.
    static std::unique_ptr<DB_MemFile> StoreSelection(const CDopeSheetObj& scene,
                                                      const AS_SPCompositionOrder& order,
                                                      const AS_COVisIdxCol& levels, int firstFrame,
                                                      int lastFrame, const DD_DragMode& mode,
                                                      const DD_DropMode& options);
    static std::unique_ptr<DB_MemFile> StoreSelection(const AS_CellIterator& selection,
                                                      const DD_DragMode& mode, const DD_DropMode& options);

    // The parts of a payload, each null when absent; they stay the object's.
    // Parts inside a list of parts are not looked into (DD_CarriedParts is).
    static void GetDragInfo(const DD_DragObject& object, DD_DragLevelDescriptorList*& levelDescriptors,
                            DD_DragLevelList*& levels, DD_DragFileDescriptor*& fileDescriptor,
                            DD_DragFile*& file, DD_DragObjectDescriptorList*& descriptors,
                            DD_DragObjectDataList*& data);
    static void GetDragDescriptorInfo(const DD_DragObjectDescriptor& descriptor,
                                      const DD_DragLevelDescriptorList*& levelDescriptors,
                                      const DD_DragFileDescriptor*& fileDescriptor,
                                      const DD_DragObjectDescriptorList*& descriptors);

    // Drops a payload at the frame: into existing elements from at, or with
    // createNew as new elements there (asChild: under the element at). A
    // library item goes in first where it fits (or as new elements), else
    // the element lists it carries (a template's) or is. height and width:
    // rows and frames of what was dragged; canDrop: whether it fitted;
    // noCommand: no reverse was made.
    static std::unique_ptr<UT_Command>
    DropObjectToDopeSheet(const DD_DragObject& object, const DD_DropMode& options, CAnimationSetObj* project,
                          CDopeSheetObj& scene, AS_SPCompositionOrder& order, AS_COVisIdx at, int frame,
                          bool createNew, bool asChild, bool levelFlag, bool makeUndo, unsigned& height,
                          unsigned& width, bool& canDrop, bool& noCommand);
    // Levels only, into the given elements.
    static std::unique_ptr<UT_Command>
    DropObjectToDopeSheet(const DD_DragObject& object, const DD_DropMode& options, CAnimationSetObj* project,
                          CDopeSheetObj& scene, AS_SPCompositionOrder& order, const AS_COVisIdxCol& targets,
                          int frame, bool createNew, bool asChild, bool levelFlag, bool makeUndo,
                          unsigned& height, unsigned& width, bool& canDrop, bool& noCommand,
                          bool announce = true);
    // Levels only, into the iterator's elements from its top-left one on.
    static std::unique_ptr<UT_Command>
    DropObjectToDopeSheet(const DD_DragObject& object, const DD_DropMode& options, CAnimationSetObj* project,
                          const AS_CellIterator& target, bool levelFlag, bool makeUndo, unsigned& height,
                          unsigned& width, bool& canDrop, bool& noCommand, bool announce = true);
    // Pastes a payload read from the store at the target: with byIterator
    // into its elements, otherwise at its top frame and left element. The
    // options become a copy when they name no action. The reverse, or null
    // when nothing could be dropped; damage throws DB_Exception. announce
    // (into the iterator's elements) as in the drop.
    static std::unique_ptr<UT_Command> LoadSelection(bool byIterator, CAnimationSetObj* project,
                                                     AS_CellIterator& target, CPersistentStore& store,
                                                     const DD_DropMode& options, bool levelFlag,
                                                     bool makeUndo, bool keepOptions, unsigned& height,
                                                     unsigned& width, bool announce = true);
};
