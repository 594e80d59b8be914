#pragma once
// The steps of dropping one library item into a scene, by kind: templates
// become elements and cells like dragged cells, Flash movies go through the
// Flash import, images become bitmap drawings, sounds sound cells, and any
// item dropped onto a media link becomes media cells that play it. Without
// undo; the library item is reached only through AS_TemplateLibrary.

#include "AS_COVisIdx.h"

class AS_DopeSheetLevelObj;
class AS_SPCompositionOrder;
class CDopeSheetObj;
class DD_DragFileDescriptor;
class DD_DropMode;
class DD_SharedCellsBankList;
class TB_TemplateNode;

class DD_DropTemplateNodeUtil
{
public:
    // The item as new elements; true when something was dropped.
    static bool DropTemplateToDopeSheet(const TB_TemplateNode& item, CDopeSheetObj& scene,
                                        AS_SPCompositionOrder& order, const DD_DragFileDescriptor& descriptor,
                                        const DD_DropMode& options, AS_COVisIdx at, int frame, bool asChild);
    // A template's elements, new (createNew) or into those from at on.
    static bool DropTemplateSequence(const TB_TemplateNode* item, CDopeSheetObj& scene,
                                     AS_SPCompositionOrder& order, bool createNew, AS_COVisIdx at, int frame,
                                     bool asChild, DD_SharedCellsBankList& banks, const DD_DropMode& options);
    static bool DropMovieSequence(const TB_TemplateNode* item, CDopeSheetObj& scene);
    // A new element for the item, added to the scene: a media link with
    // link, else a sound element for a sound, a bitmap element for an
    // image, a media link for a Flash movie; null for anything else.
    static AS_DopeSheetLevelObj* CreateNewLevel(const TB_TemplateNode* item, CDopeSheetObj& scene,
                                                const DD_DragFileDescriptor& descriptor, bool link);
    // The item into one element at the frame, by the element's kind; count
    // receives the frames filled.
    static bool DropTemplateToLevel(const TB_TemplateNode* item, const DD_DragFileDescriptor& descriptor,
                                    AS_DopeSheetLevelObj* level, int frame, const DD_DropMode& options,
                                    unsigned& count, DD_SharedCellsBankList& banks);
    static bool DropBitmapSequence(const TB_TemplateNode* item, AS_DopeSheetLevelObj* level, int frame,
                                   const DD_DropMode& options, unsigned& count,
                                   DD_SharedCellsBankList& banks);
    static bool DropSoundSequence(const TB_TemplateNode* item, AS_DopeSheetLevelObj* level, int frame,
                                  const DD_DropMode& options, unsigned& count);
    static bool DropMediaLinkSequence(const TB_TemplateNode* item, AS_DopeSheetLevelObj* level, int frame,
                                      const DD_DropMode& options, unsigned& count);
    // Moves a new element (made in front of every other) to its place at
    // at, or under the element there with asChild.
    static void DropTemplateReorderLevel(AS_DopeSheetLevelObj* level, AS_SPCompositionOrder& order,
                                         AS_COVisIdx at, bool asChild);
};
