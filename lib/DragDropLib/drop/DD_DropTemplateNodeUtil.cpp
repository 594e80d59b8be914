/*
 * Turns a library item into scene content, choosing the path by the descriptor's kind for new
 * elements and by the element's class for an existing one. A movie goes to the Flash import and a
 * template's level lists go through the dragged-cell code. Other items get a new element that is
 * created, filled and only then moved into place, or deleted when the fill is refused. The movie,
 * bitmap and sound paths work on a copy of the item's bytes, while a media link is handed the item
 * itself.
 */
#include "DD_DropTemplateNodeUtil.h"

#include "AS_BitmapLevelObj.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_TemplateLibrary.h"
#include "BM_StoredBitmap.h"
#include "BM_System.h"
#include "BM_ZQVBitmap.h"
#include "CDopeSheetObj.h"
#include "CSelection.h"
#include "DD_CellItrDragUtil.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DropMode.h"
#include "DD_FlashImportHook.h"
#include "GR_BitmapDrawingObj.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <memory>
#include <vector>

namespace {

const AS_TemplateLibrary* Library()
{
    return UT_Link<AS_TemplateLibrary>::Get();
}

// The item's file bytes and their length; none when the library has none.
struct ItemBytes
{
    std::unique_ptr<unsigned char[]> bytes;
    unsigned int size = 0;
};

ItemBytes CloneItemBytes(const TB_TemplateNode& item)
{
    ItemBytes result;
    if (const AS_TemplateLibrary* library = Library()) {
        result.bytes.reset(library->CloneFileBuffer(item));
        // The size is asked for only when a buffer came back, so null bytes go with size 0. A
        // buffer can still come with size 0, which is why the bitmap and sound steps test both.
        result.size = result.bytes ? library->GetSize(item) : 0;
    }
    return result;
}

UT_String ItemName(const TB_TemplateNode& item)
{
    const AS_TemplateLibrary* library = Library();
    return library ? library->GetName(item) : UT_String();
}

template <class Descriptor> bool Is(const DD_DragFileDescriptor& descriptor)
{
    return descriptor.IsKindOf(*Descriptor::s_pObjectType);
}

bool HasImage(AS_DopeSheetDrawingObj* drawing)
{
    GR_DrawingObj* object = drawing ? drawing->GetDrawingObj() : nullptr;
    if (!object)
        return false;
    // A bitmap drawing counts as an image only when its holder and the bitmap inside are both set,
    // so an empty one leaves the frame free for a drop. Any other drawing object counts as filled.
    if (const auto* bitmap = dynamic_cast<const GR_BitmapDrawingObj*>(object))
        return bitmap->GetBitmap() && bitmap->GetBitmap()->GetBitmap();
    return true;
}

} // namespace

bool DD_DropTemplateNodeUtil::DropTemplateToDopeSheet(const TB_TemplateNode& item, CDopeSheetObj& scene,
                                                      AS_SPCompositionOrder& order,
                                                      const DD_DragFileDescriptor& descriptor,
                                                      const DD_DropMode& options, AS_COVisIdx at, int frame,
                                                      bool asChild)
{
    // Tested before anything else, so a movie is imported here even with m_link set, and at, frame
    // and asChild have no effect on it.
    if (Is<DD_DragMovieFileDescriptor>(descriptor))
        return DropMovieSequence(&item, scene);
    DD_SharedCellsBankList banks;
    if (Is<DD_DragTemplateFileDescriptor>(descriptor))
        return DropTemplateSequence(&item, scene, order, true, at, frame, asChild, banks, options);
    AS_DopeSheetLevelObj* level = CreateNewLevel(&item, scene, descriptor, options.m_link);
    if (!level)
        return false;
    unsigned count = 0;
    // The fill needs an element that already exists, so a refused fill, for instance at frame -1,
    // has to take the new element out of the scene again or an empty one would stay behind.
    if (DropTemplateToLevel(&item, descriptor, level, frame, options, count, banks))
        DropTemplateReorderLevel(level, order, at, asChild);
    else
        scene.DeleteLevel(level->GetLevelId(), true);
    return count != 0;
}

bool DD_DropTemplateNodeUtil::DropTemplateSequence(const TB_TemplateNode* item, CDopeSheetObj& scene,
                                                   AS_SPCompositionOrder& order, bool createNew,
                                                   AS_COVisIdx at, int frame, bool asChild,
                                                   DD_SharedCellsBankList& banks, const DD_DropMode& options)
{
    const AS_TemplateLibrary* library = Library();
    DD_DragLevelDescriptorList* descriptorsOut = nullptr;
    DD_DragLevelList* levelsOut = nullptr;
    if (!item || !library || !library->GetDragLevelList(*item, descriptorsOut, levelsOut))
        return false;
    // Owned from here on, so each later return frees both lists, also when only one of them was
    // delivered.
    const std::unique_ptr<DD_DragLevelDescriptorList> descriptors(descriptorsOut);
    const std::unique_ptr<DD_DragLevelList> levels(levelsOut);
    if (!descriptors || !levels)
        return false;
    std::vector<DD_CellItrDragUtil::LevelInfo> infos;
    // BuildLevel works on infos before DropSequences receives it, so the two calls belong in this
    // order and must get the same lists and the same createNew.
    if (!DD_CellItrDragUtil::BuildLevel(levels.get(), descriptors.get(), scene, order, createNew, at, asChild,
                                        infos))
        return false;
    // The paste mode is replaced in a copy: a caller's kReflectedInsert still reaches
    // DropSequences as kOverwrite, while the other options pass unchanged.
    DD_DropMode copy = options;
    copy.m_pasteMode = DD_DropMode::kOverwrite;
    CSelection first;
    first.frame = -1;
    CSelection last;
    return DD_CellItrDragUtil::DropSequences(levels.get(), descriptors.get(), copy, scene, order, frame,
                                             infos, createNew, false, first, last, banks);
}

bool DD_DropTemplateNodeUtil::DropMovieSequence(const TB_TemplateNode* item, CDopeSheetObj& scene)
{
    if (!item)
        return false;
    ItemBytes file = CloneItemBytes(*item);
    if (!file.bytes)
        return false;
    DD_FlashImportHook* import = UT_Link<DD_FlashImportHook>::Get();
    if (!import) {
        UT_InfoMessage(UT_LoadString(UT_String("IDS_DD_CANNOT_IMPORT_ZQV"), "DD_Strings"));
        return false;
    }
    // The import reads from the buffer that file owns, so file has to live until the call returns.
    // An import that reports success still counts as failed when the scene has no element
    // afterwards.
    return import->Import(ItemName(*item), scene, reinterpret_cast<char*>(file.bytes.get()), file.size,
                          nullptr) &&
           scene.GetNumberOfLevel() > 0;
}

AS_DopeSheetLevelObj* DD_DropTemplateNodeUtil::CreateNewLevel(const TB_TemplateNode* item,
                                                              CDopeSheetObj& scene,
                                                              const DD_DragFileDescriptor& descriptor,
                                                              bool link)
{
    if (!item)
        return nullptr;
    // The kinds exclude each other in this order, and link wins over the descriptor: a sound with
    // link set gives media true and sound false, so it becomes a media link. When none applies,
    // the method returns before asking the scene for a name or an id.
    const bool media = link || Is<DD_DragMovieFileDescriptor>(descriptor);
    const bool sound = !media && Is<DD_DragSoundFileDescriptor>(descriptor);
    const bool image = !media && !sound && Is<DD_DragImageFileDescriptor>(descriptor);
    if (!media && !sound && !image)
        return nullptr;
    const UT_String name = scene.UniqLevelName(ItemName(*item));
    const DopeSheetLevelId id = scene.GetNextLevelId();
    AS_DopeSheetLevelObj* level = nullptr;
    if (media) {
        AS_MediaLinkLevelObj* mediaLink = AS_MediaLinkLevelObj::BuildLevel(name, id);
        mediaLink->SetMediaManager(scene.GetMediaManager());
        level = mediaLink;
    } else if (sound) {
        level = AS_SoundLevel::BuildLevel(name, id);
    } else {
        level = AS_BitmapLevelObj::BuildLevel(name, id);
    }
    if (!scene.AddLevel(level))
        return nullptr;
    return level;
}

bool DD_DropTemplateNodeUtil::DropTemplateToLevel(const TB_TemplateNode* item, const DD_DragFileDescriptor&,
                                                  AS_DopeSheetLevelObj* level, int frame,
                                                  const DD_DropMode& options, unsigned& count,
                                                  DD_SharedCellsBankList& banks)
{
    // Cleared before the tests, so the caller reads 0 after an early refusal instead of an old
    // value.
    count = 0;
    if (!item || !level || frame < 0)
        return false;
    // The descriptor is not consulted: an image item dropped on a sound element still goes to
    // DropSoundSequence. An element of none of these three classes refuses the drop.
    if (dynamic_cast<AS_BitmapLevelObj*>(level))
        return DropBitmapSequence(item, level, frame, options, count, banks);
    if (dynamic_cast<AS_MediaLinkLevelObj*>(level))
        return DropMediaLinkSequence(item, level, frame, options, count);
    if (dynamic_cast<AS_SoundLevel*>(level))
        return DropSoundSequence(item, level, frame, options, count);
    return false;
}

bool DD_DropTemplateNodeUtil::DropBitmapSequence(const TB_TemplateNode* item, AS_DopeSheetLevelObj* level,
                                                 int frame, const DD_DropMode& options, unsigned& count,
                                                 DD_SharedCellsBankList& banks)
{
    count = 0;
    auto* element = dynamic_cast<AS_BitmapLevelObj*>(level);
    // The frame is tested here as well because it is cast to unsigned below, where -1 would turn
    // into a huge frame number.
    if (!item || !element || frame < 0)
        return false;
    // Only a frame without an image is filled, whatever the paste mode. Testing this before the
    // bytes are cloned spares the copy for a refused drop.
    if (HasImage(element->GetDrawing(static_cast<unsigned>(frame))))
        return false;
    ItemBytes file = CloneItemBytes(*item);
    if (!file.bytes || file.size == 0)
        return false;
    // Held in a variable declared before stored, so the text behind c_str() outlives it.
    const std::string name = ItemName(*item).utf8();
    BM_StoredBitmap stored(name.c_str());
    // release() gives the buffer away, so file.bytes is null afterwards. The size is a separate
    // value and stays right in whichever order the arguments are evaluated.
    stored.SetBuffer(file.bytes.release(), file.size);
    std::unique_ptr<BM_Bitmap> image(BM_System::Load(stored, 0));
    if (!image)
        return false;
    auto* bitmap = new BM_ZQVBitmap(image.release());
    element->DropDrawing(new GR_BitmapDrawingObj(bitmap), static_cast<unsigned>(frame), options, banks);
    // The return value tells that the drop was carried out; count is 1, or 0 for a reflected
    // insert.
    count = options.m_pasteMode == DD_DropMode::kReflectedInsert ? 0 : 1;
    return true;
}

bool DD_DropTemplateNodeUtil::DropSoundSequence(const TB_TemplateNode* item, AS_DopeSheetLevelObj* level,
                                                int frame, const DD_DropMode& options, unsigned& count)
{
    count = 0;
    auto* element = dynamic_cast<AS_SoundLevel*>(level);
    if (!item || !element)
        return false;
    ItemBytes file = CloneItemBytes(*item);
    if (!file.bytes || file.size == 0)
        return false;
    long length = 0;
    // The buffer is only lent with get(), unlike in the bitmap step, so file still owns it and
    // frees it on return.
    const bool dropped =
        element->DropSound(file.bytes.get(), file.size, ItemName(*item), frame, options, length);
    // A negative length would become a huge unsigned count, so 24 gives 24 but -1 gives 0. The
    // result of DropSound is returned separately from it.
    count = length > 0 ? static_cast<unsigned>(length) : 0;
    return dropped;
}

bool DD_DropTemplateNodeUtil::DropMediaLinkSequence(const TB_TemplateNode* item, AS_DopeSheetLevelObj* level,
                                                    int frame, const DD_DropMode& options, unsigned& count)
{
    count = 0;
    auto* element = dynamic_cast<AS_MediaLinkLevelObj*>(level);
    if (!item || !element)
        return false;
    // The frame is passed on untested, as in the sound step; DropTemplateToLevel turns negative
    // frames away before either is reached.
    return element->DropMedia(*item, frame, options, count);
}

void DD_DropTemplateNodeUtil::DropTemplateReorderLevel(AS_DopeSheetLevelObj* level,
                                                       AS_SPCompositionOrder& order, AS_COVisIdx at,
                                                       bool asChild)
{
    if (!level)
        return;
    const auto group = at.group;
    const int visible = order.GetVisibleSize(group);
    // The element was made in front of every other: the one at at is now at
    // at + 1.
    int position = at.index + 1;
    // With rows A, B, C and the new N in front (N, A, B, C), an at.index of 1 means B, now at row
    // 2. Without asChild N takes B's parent, with asChild B itself becomes the parent. -1 stands
    // for no parent to set.
    int parent = -1;
    if (!asChild) {
        if (position >= 0 && position < visible) {
            const int there = order.GetIdxFromVisIdx(group, position);
            parent = there < 0 ? -1 : order.GetParentIdx(there);
        }
    } else if (at.index == -1) {
        // Index -1 with asChild names no element to go under, so the new one is sent to the end
        // and its parent is left alone.
        position = order.GetSize();
    } else if (position >= 0 && position < visible) {
        parent = order.GetIdxFromVisIdx(group, position);
    }
    const DopeSheetLevelId id = level->GetLevelId();
    if (parent >= 0)
        order.ChangeParent(order.GetIdxFromLevelId(id), parent);
    // Read after ChangeParent, so an element that already stands at the wanted row is not moved
    // again.
    if (order.GetVisIdxFromLevelId(group, id).index == position)
        return;
    const int node = order.GetIdxFromLevelId(id);
    if (node < 0)
        return;
    // Row 0 has no row before it, so the element is placed against the one now at row 0, with the
    // flag the other way round from the call below.
    if (position < 1) {
        const int there = position >= 0 && position < visible ? order.GetIdxFromVisIdx(group, position) : -1;
        if (there >= 0 && there != node)
            order.ReorderLevel(node, there, true);
        return;
    }
    // The element is placed by the row before its target: for position 2 in N, A, B, C that is row
    // 1, A. A position past the visible rows falls back to the last one, so position 6 with 4
    // visible rows uses row 3.
    const int before = position - 1 < visible ? order.GetIdxFromVisIdx(group, position - 1)
                                              : order.GetIdxFromVisIdx(group, visible - 1);
    // The row found can be the new element itself, which must not be ordered against itself.
    if (before >= 0 && before != node)
        order.ReorderLevel(node, before, false);
}
