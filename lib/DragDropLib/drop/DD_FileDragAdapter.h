#pragma once
// A library item in a drag: the item's file record (its guid and name) and
// the descriptor that says what it is (template, Flash movie, image, sound).
// Callers that only lend the two release both before the adapter goes.

#include "AS_COVisIdx.h"
#include "DD_DragObject.h"
#include "DD_DropMode.h"

#include <memory>
#include <string>

class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;
class DD_DragFile;
class DD_DragFileDescriptor;
class TB_TemplateNode;
class UT_Command;

class DD_FileDragAdapter : public DD_DragObject
{
public:
    DD_FileDragAdapter(DD_DragFile* file, DD_DragFileDescriptor* descriptor);

    // The options to drop the item with onto the element at `at`, or default
    // options when it fits there: any item onto a media link (always as a
    // link), an image onto a bitmap element, a sound onto a sound element.
    // Templates and movies become new elements, which need no test.
    static DD_DropMode CanDrop(const DD_DropMode& options, const std::string& fileInfo,
                               const std::string& targetInfo, AS_COVisIdx at);

    // The library item a payload carries: the file record and its
    // descriptor, on their own or among the parts of a composite payload (a
    // template dragged with its elements). False when it carries none.
    static bool GetFileParts(const DD_DragObject& payload, DD_DragFile*& file,
                             DD_DragFileDescriptor*& descriptor);

    // Drops the item, found in the project's library by the file's guid, as
    // new elements (createNew; placed at at, or under it with asChild) or
    // into the element at at, at the frame. The step that undoes it (with
    // makeUndo), or null. An item whose content cannot be placed tells the
    // user so and leaves the scene as it was.
    std::unique_ptr<UT_Command> DropToDopsheetObject(CDopeSheetObj& scene, AS_SPCompositionOrder& order,
                                                     const DD_DropMode& options, bool createNew,
                                                     AS_COVisIdx at, int frame, bool asChild,
                                                     CAnimationSetObj* project, bool makeUndo) const;
    // A template's elements through the drop of dragged elements.
    std::unique_ptr<UT_Command> DropTemplateSequence(TB_TemplateNode* item, CDopeSheetObj& scene,
                                                     AS_SPCompositionOrder& order, const DD_DropMode& options,
                                                     bool createNew, AS_COVisIdx at, int frame, bool asChild,
                                                     CAnimationSetObj* project, bool makeUndo) const;
};
