/*
 * Writes drag payloads to a stream, reads them back, and drops them into a scene. In the stream
 * the drop options come first, then a version number, the descriptor and the data; the two writers
 * and the reader have to keep that order. A payload is sorted by the run-time class of its
 * descriptor into level lists, a library item or a list of parts, and its data must match that
 * class. The drop functions test the fit, hand the work to an adapter and return the reverse
 * command, with the size and outcome in their reference parameters.
 */
#include "DD_DragUtil.h"

#include "AS_CellIterator.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_DragParts.h"
#include "DD_DropModeStream.h"
#include "DD_FileDragAdapter.h"
#include "DD_LentLevels.h"
#include "DD_PresenceFlag.h"
#include "UT_Command.h"

#include <algorithm>

namespace {

// Texts are written as UTF-16 units, which streams older than this hold as bytes.
constexpr int kFirstUtf16Version = 41;

// Whether data read under this version is written again under it: the
// writer lays out texts only as UTF-16 and knows no later version. Other data
// is written, and labelled, as the store's own version.
bool KeepsItsVersion(int version)
{
    // Both ends count as kept: 41 passes, while 40 and 0 do not, nor does a number above the
    // store's current version.
    return version >= kFirstUtf16Version && version <= CPersistentStore::kCurrentVersion;
}

// Puts the store's file version back when it goes.
class FileVersionGuard
{
public:
    // Takes the version as it stands, so the guard has to be built before SetFileVersion is
    // called. The destructor then restores it on each way out, a failed store or a thrown
    // exception included.
    explicit FileVersionGuard(CPersistentStore& store) : m_store(store), m_version(store.GetFileVersion()) {}
    ~FileVersionGuard() { m_store.SetFileVersion(m_version); }
    FileVersionGuard(const FileVersionGuard&) = delete;
    FileVersionGuard& operator=(const FileVersionGuard&) = delete;

private:
    // A reference, so the store has to outlive the guard.
    CPersistentStore& m_store;
    int m_version;
};

// The tags of every visible element of the scene in the group of at.
std::string GroupCompareInfo(CDopeSheetObj& scene, AS_SPCompositionOrder& order, AS_COVisIdx at)
{
    AS_CellIterator sceneCells(&scene, &order);
    sceneCells.SetSelection(at);
    return DD_CellItrDragAdapter::CreateCellItrCompareInfo(sceneCells);
}

// The level drop both target forms share: the fit test (skipped when new
// elements are made), then the drop through an adapter lent the payload's
// lists, and the size of what was dragged.
template <class Fits, class Drop>
std::unique_ptr<UT_Command> DropLevels(const DD_DragObject& object, bool tryIt, bool createNew, Fits fits,
                                       Drop drop, unsigned& height, unsigned& width, bool& canDrop,
                                       bool& noCommand)
{
    // The answers for a drop that is not tried: size 1 by 1, canDrop true and noCommand true. So
    // canDrop turns false just when the fit test ran and refused, not when the payload has no
    // level lists.
    height = width = 1;
    canDrop = noCommand = true;
    const DD_CarriedParts parts(object);
    std::unique_ptr<UT_Command> reverse;
    if (parts.levelDescriptors && parts.levels && tryIt) {
        // The test runs only once tryIt is known to be true. The target list form relies on this,
        // as its test reads the first target.
        if (!createNew)
            canDrop = fits(parts.levelDescriptors->GetDragCompareInfo());
        if (canDrop) {
            const DD_LentLevels adapter(parts.levels, parts.levelDescriptors);
            reverse = drop(adapter.Get());
            long top = 0, left = 0, bottom = 0, right = 0;
            parts.levelDescriptors->GetDragRectangle(top, left, bottom, right);
            // The bottom row is counted in and the right column is not: top 0, bottom 2, left 10
            // and right 22 give height 3 and width 12.
            height = unsigned(bottom - top + 1);
            width = unsigned(right - left);
        }
    }
    // Says only whether there is a reverse to hand back; canDrop carries the result of the fit
    // test, so the two have to be read together.
    noCommand = reverse == nullptr;
    return reverse;
}

// Cells as a payload in a new stream, written with drawing mode 2; null
// when there is nothing to write.
std::unique_ptr<DB_MemFile> StoreCells(const DD_CellItrDragAdapter& object, const DD_DropMode& options)
{
    DD_DropMode written = options;
    // Overrides the caller's drawing mode in the copy that is written; the other options go out as
    // they were given. A reader that takes the stored options therefore gets this mode too.
    written.m_drawingMode = DD_DropMode::kDecidePerElement;
    auto memory = std::make_unique<DB_MemFile>();
    // The store writes through the raw pointer. Moving the unique_ptr out on return leaves the
    // DB_MemFile itself at the same address, so the pointer stays valid until the store is gone.
    CPersistentStore store(memory.get(), true);
    if (!DD_DragUtil::StoreDragObjectToStore(store, object, written))
        return nullptr;
    return memory;
}

} // namespace

// Appends a payload to a store that the caller keeps using. False comes back before anything is
// written when the descriptor or the data is absent; a false from storing the objects comes after
// the options and the version have already gone out.
bool DD_DragUtil::StoreDragObjectToStore(CPersistentStore& store, const DD_DragObject& object,
                                         const DD_DropMode& options)
{
    const DD_DragObjectDescriptor* descriptor = object.GetDragObjectDescriptor();
    const CPersistentObjBase* data = object.GetDragDataObject();
    if (!descriptor || !data)
        return false;
    store << options;
    // Three cases: 0 is written as 0, which the reader takes as the store's own version; 41 up to
    // the current version is written unchanged; another number, such as 30, is replaced by the
    // store's version, because the objects will be laid out that way.
    int version = object.GetDataVersion();
    if (version != 0 && !KeepsItsVersion(version))
        version = store.GetFileVersion();
    store << version;
    // The store belongs to the caller, so its version is changed only while the descriptor and the
    // data are written.
    FileVersionGuard guard(store);
    if (version != 0)
        store.SetFileVersion(version);
    return store.StoreObject(descriptor) && store.StoreObject(data);
}

// Writes the same layout as StoreDragObjectToStore, but into a stream of its own, so
// GetDragObjectFromStore reads either. Null when a half of the payload is absent or cannot be
// stored; a partly written stream is dropped with it.
std::unique_ptr<DB_MemFile> DD_DragUtil::StoreDragObjectForDrag(const DD_DragObject& object,
                                                                const DD_DropMode& options)
{
    const DD_DragObjectDescriptor* descriptor = object.GetDragObjectDescriptor();
    const CPersistentObjBase* data = object.GetDragDataObject();
    if (!descriptor || !data)
        return nullptr;
    auto memory = std::make_unique<DB_MemFile>();
    CPersistentStore store(memory.get(), true);
    store << options;
    const int version = object.GetDataVersion();
    // Version 0 lands in this branch as well, so the stream carries the store's actual version
    // where StoreDragObjectToStore would write 0. No guard is needed, since the store ends with
    // this function.
    if (!KeepsItsVersion(version)) {
        store << store.GetFileVersion();
    } else {
        store.SetFileVersion(version);
        store << version;
    }
    if (!store.StoreObject(descriptor) || !store.StoreObject(data))
        return nullptr;
    return memory;
}

// Reads what the two writers wrote, in the same order. Without keepOptions the stored settings
// replace the caller's; with it they are read just to move past them, except for a drawing mode
// the caller left open.
std::unique_ptr<DD_DragObject> DD_DragUtil::GetDragObjectFromStore(CPersistentStore& store,
                                                                   DD_DropMode& options, bool keepOptions)
{
    DD_DropMode read;
    store >> read;
    // The kind of drop is not taken from the stream: m_copy and m_link are left as the caller set
    // them. LoadSelection depends on this when it sets m_copy before reading.
    if (!keepOptions) {
        options.m_drawingMode = read.m_drawingMode;
        options.m_velocity = read.m_velocity;
        options.m_motion = read.m_motion;
        options.m_scaling = read.m_scaling;
        options.m_rotation = read.m_rotation;
        options.m_skew = read.m_skew;
        options.m_pivotPath = read.m_pivotPath;
        options.m_createKeyframe = read.m_createKeyframe;
        options.m_autoExtendExposure = read.m_autoExtendExposure;
        options.m_drawingTiming = read.m_drawingTiming;
        options.m_keyFrameMode = read.m_keyFrameMode;
        options.m_updateColors = read.m_updateColors;
    } else if (options.m_drawingMode == DD_DropMode::kDecidePerElement) {
        options.m_drawingMode = read.m_drawingMode;
    }
    int version = 0;
    store >> version;
    // Has to stand before SetFileVersion, and it also covers a throw while the items load, so the
    // caller's store does not stay at the payload's version.
    FileVersionGuard guard(store);
    if (version != 0)
        store.SetFileVersion(version);
    else
        version = store.GetFileVersion();
    std::unique_ptr<CPersistentObjBase> first(DD_LoadPayloadItem(store));
    // The cast comes before the release, so that an item of another class still belongs to first
    // and is deleted when the exception leaves.
    auto* descriptor = dynamic_cast<DD_DragObjectDescriptor*>(first.get());
    if (!descriptor)
        store.ThrowUnexpectedData();
    first.release();
    // Holds the descriptor while the data loads, so that a throw there does not leak it. The last
    // line hands both pointers over to the new object.
    std::unique_ptr<DD_DragObjectDescriptor> owned(descriptor);
    std::unique_ptr<CPersistentObjBase> data(DD_LoadPayloadItem(store));
    return std::make_unique<DD_DragObject>(data.release(), owned.release(), version);
}

std::unique_ptr<DB_MemFile> DD_DragUtil::StoreSelection(const CDopeSheetObj& scene,
                                                        const AS_SPCompositionOrder& order,
                                                        const AS_COVisIdxCol& levels, int firstFrame,
                                                        int lastFrame, const DD_DragMode& mode,
                                                        const DD_DropMode& options)
{
    // The adapter is a temporary that lives until StoreCells has returned, which is long enough as
    // the result is a stream of its own.
    return StoreCells(DD_CellItrDragAdapter(scene, order, levels, firstFrame, lastFrame, mode), options);
}

std::unique_ptr<DB_MemFile> DD_DragUtil::StoreSelection(const AS_CellIterator& selection,
                                                        const DD_DragMode& mode, const DD_DropMode& options)
{
    return StoreCells(DD_CellItrDragAdapter(selection, mode), options);
}

// Sorts a payload by the class of its descriptor and then casts the data to the matching class. A
// descriptor can come out set while its data is null, when the data is of another class, so
// callers have to check both.
void DD_DragUtil::GetDragInfo(const DD_DragObject& object, DD_DragLevelDescriptorList*& levelDescriptors,
                              DD_DragLevelList*& levels, DD_DragFileDescriptor*& fileDescriptor,
                              DD_DragFile*& file, DD_DragObjectDescriptorList*& descriptors,
                              DD_DragObjectDataList*& data)
{
    DD_DragObjectDescriptor* descriptor = object.GetDragObjectDescriptor();
    CPersistentObjBase* content = descriptor ? object.GetDragDataObject() : nullptr;
    levelDescriptors = dynamic_cast<DD_DragLevelDescriptorList*>(descriptor);
    levels = levelDescriptors ? dynamic_cast<DD_DragLevelList*>(content) : nullptr;
    fileDescriptor = dynamic_cast<DD_DragFileDescriptor*>(descriptor);
    file = fileDescriptor ? dynamic_cast<DD_DragFile*>(content) : nullptr;
    // A level list is a descriptor list too, but its data is a level list.
    descriptors = levelDescriptors ? nullptr : dynamic_cast<DD_DragObjectDescriptorList*>(descriptor);
    data = descriptors ? dynamic_cast<DD_DragObjectDataList*>(content) : nullptr;
}

DD_DragParts::DD_DragParts(const DD_DragObject& object)
{
    DD_DragUtil::GetDragInfo(object, levelDescriptors, levels, fileDescriptor, file, descriptors, data);
}

DD_CarriedParts::DD_CarriedParts(const DD_DragObject& object)
{
    const DD_DragParts parts(object);
    // Takes a pair only when both halves have matching classes and none of that kind was taken
    // before. A level descriptor list with other data is passed over, so a later complete pair can
    // still be used.
    const auto take = [this](DD_DragObjectDescriptor* descriptor, CPersistentObjBase* data) {
        if (auto* list = dynamic_cast<DD_DragLevelDescriptorList*>(descriptor)) {
            auto* content = dynamic_cast<DD_DragLevelList*>(data);
            if (content && !levels) {
                levelDescriptors = list;
                levels = content;
            }
        } else if (auto* kind = dynamic_cast<DD_DragFileDescriptor*>(descriptor)) {
            auto* record = dynamic_cast<DD_DragFile*>(data);
            if (record && !file) {
                fileDescriptor = kind;
                file = record;
            }
        }
    };
    // The top goes first and so wins over entries of a list. For a plain list of parts neither
    // cast matches, and this call takes nothing.
    take(object.GetDragObjectDescriptor(), object.GetDragDataObject());
    if (parts.descriptors && parts.data) {
        // The two lists are walked in step, so the shorter one sets the end: 3 descriptors with 2
        // data entries give 2 pairs.
        const unsigned count = std::min(parts.descriptors->CountObjectDescriptor(), parts.data->CountData());
        for (unsigned i = 0; i < count; ++i)
            take(parts.descriptors->GetObjectDescriptor(i), parts.data->GetData(i));
    }
}

// Judges by descriptors alone, so unlike DD_CarriedParts it cannot tell whether the data matches.
// When the whole payload is one level list or library item, it returns early and inList stays
// false.
DD_CarriedDescriptors::DD_CarriedDescriptors(const DD_DragObjectDescriptor& descriptor)
{
    const DD_DragObjectDescriptorList* list = nullptr;
    DD_DragUtil::GetDragDescriptorInfo(descriptor, levelDescriptors, fileDescriptor, list);
    if (!list)
        return;
    for (unsigned i = 0; i < list->CountObjectDescriptor(); ++i) {
        const DD_DragObjectDescriptor* part = list->GetObjectDescriptor(i);
        // A second level list fails this condition and the next one too, so the first of each kind
        // is kept.
        if (const auto* levels = dynamic_cast<const DD_DragLevelDescriptorList*>(part);
            levels && !levelDescriptors)
            levelDescriptors = levels;
        else if (const auto* kind = dynamic_cast<const DD_DragFileDescriptor*>(part); kind && !fileDescriptor)
            fileDescriptor = kind;
    }
    inList = levelDescriptors || fileDescriptor;
}

// The same sorting as GetDragInfo, for when there is only a descriptor. A level list is again kept
// out of descriptors, so a caller does not also walk it as a list of parts.
void DD_DragUtil::GetDragDescriptorInfo(const DD_DragObjectDescriptor& descriptor,
                                        const DD_DragLevelDescriptorList*& levelDescriptors,
                                        const DD_DragFileDescriptor*& fileDescriptor,
                                        const DD_DragObjectDescriptorList*& descriptors)
{
    levelDescriptors = dynamic_cast<const DD_DragLevelDescriptorList*>(&descriptor);
    fileDescriptor = dynamic_cast<const DD_DragFileDescriptor*>(&descriptor);
    descriptors = levelDescriptors ? nullptr : dynamic_cast<const DD_DragObjectDescriptorList*>(&descriptor);
}

// Tries the library item first and the level lists after it. With m_link set the level lists are
// not dropped at all, so only a library item can go in.
std::unique_ptr<UT_Command> DD_DragUtil::DropObjectToDopeSheet(
    const DD_DragObject& object, const DD_DropMode& options, CAnimationSetObj* project, CDopeSheetObj& scene,
    AS_SPCompositionOrder& order, AS_COVisIdx at, int frame, bool createNew, bool asChild, bool levelFlag,
    bool makeUndo, unsigned& height, unsigned& width, bool& canDrop, bool& noCommand)
{
    height = width = 1;
    canDrop = noCommand = true;
    // Called only when the level lists are about to go into existing elements, so the scene's
    // compare info is not gathered for nothing.
    const auto fits = [&](const std::string& dragged) {
        return DD_CellItrDragAdapter::CanDrop(options, dragged, GroupCompareInfo(scene, order, at), at)
            .IsDrop();
    };
    const auto drop = [&](const DD_CellItrDragAdapter& adapter) {
        return adapter.DropToDopsheetObject(scene, order, options, createNew, at, frame, asChild, project,
                                            levelFlag, makeUndo);
    };
    // A library item first: into an element it fits (an image into an image
    // element, anything into a media link), or as new elements.
    std::unique_ptr<UT_Command> reverse;
    const DD_CarriedParts parts(object);
    bool fileFits = false;
    if (parts.file && parts.fileDescriptor) {
        fileFits =
            createNew || DD_FileDragAdapter::CanDrop(options, parts.fileDescriptor->GetDragCompareInfo(),
                                                     GroupCompareInfo(scene, order, at), at)
                             .IsDrop();
        if (fileFits) {
            DD_FileDragAdapter item(parts.file, parts.fileDescriptor);
            reverse = item.DropToDopsheetObject(scene, order, options, createNew, at, frame, asChild, project,
                                                makeUndo);
            // The adapter was built over the payload's own record and descriptor. It lets go of
            // both once the drop is done, as they still belong to object.
            item.ReleaseDragDataObject();
            item.ReleaseDragObjectDescriptor();
        }
    }
    if (reverse) {
        height = width = 1;
        canDrop = true;
        // With an item that went in as a new element but gave no reverse, the level lists are left
        // out, so that a template does not go in twice; canDrop and noCommand then keep their
        // starting value of true.
        noCommand = false;
    } else if (!(fileFits && createNew)) {
        // A template's elements go into the elements they fit; as new
        // elements the item itself went in above.
        reverse =
            DropLevels(object, !options.m_link, createNew, fits, drop, height, width, canDrop, noCommand);
        // DropLevels answers canDrop true when there are no level lists, so for a payload with
        // just a library item the item's own fit test has to decide.
        if (!parts.levels && parts.file)
            canDrop = fileFits;
    }
    // New elements may bring cameras: they take the project's camera size.
    if (createNew && project)
        scene.UpdateCameraSettings(static_cast<unsigned int>(project->GetCameraWidth()),
                                   static_cast<unsigned int>(project->GetCameraHeight()));
    return reverse;
}

// Drops the level lists into a given set of elements; a library item in the payload is not looked
// at here.
std::unique_ptr<UT_Command>
DD_DragUtil::DropObjectToDopeSheet(const DD_DragObject& object, const DD_DropMode& options,
                                   CAnimationSetObj* project, CDopeSheetObj& scene,
                                   AS_SPCompositionOrder& order, const AS_COVisIdxCol& targets, int frame,
                                   bool createNew, bool, bool levelFlag, bool makeUndo, unsigned& height,
                                   unsigned& width, bool& canDrop, bool& noCommand, bool announce)
{
    const auto fits = [&](const std::string& dragged) {
        return DD_CellItrDragAdapter::CanDrop(options, dragged,
                                              GroupCompareInfo(scene, order, targets.front()), targets)
            .IsDrop();
    };
    const auto drop = [&](const DD_CellItrDragAdapter& adapter) {
        return adapter.DropToDopsheetObject(project, scene, order, options, targets, frame, levelFlag,
                                            makeUndo, announce);
    };
    // An empty target list counts as a drop not tried. That check also protects targets.front() in
    // the fit test, which DropLevels calls only when this argument is true.
    return DropLevels(object, !options.m_link && !targets.empty(), createNew, fits, drop, height, width,
                      canDrop, noCommand);
}

// Drops from the selection of an iterator: the targets are worked out from it for the number of
// dragged elements, and the top frame is where the drop starts. The payload's data has to be a
// level list itself, as entries of a list of parts are not searched.
std::unique_ptr<UT_Command>
DD_DragUtil::DropObjectToDopeSheet(const DD_DragObject& object, const DD_DropMode& options,
                                   CAnimationSetObj* project, const AS_CellIterator& target, bool levelFlag,
                                   bool makeUndo, unsigned& height, unsigned& width, bool& canDrop,
                                   bool& noCommand, bool announce)
{
    height = width = 1;
    canDrop = noCommand = true;
    CDopeSheetObj* scene = target.GetDopeSheet();
    AS_SPCompositionOrder* order = target.GetSPCompositionOrder();
    const auto* levels = dynamic_cast<const DD_DragLevelList*>(object.GetDragDataObject());
    if (!scene || !order || !levels)
        return nullptr;
    const AS_COVisIdxCol targets = DD_CellItrDragAdapter::TargetsFrom(target, levels->CountLevel());
    return DropObjectToDopeSheet(object, options, project, *scene, *order, targets, target.GetTopFrame(),
                                 false, false, levelFlag, makeUndo, height, width, canDrop, noCommand,
                                 announce);
}

// Reads a payload and drops it into existing elements; new ones are not made on either path. The
// iterator path works out a set of targets, the other passes the left index and can also take a
// library item.
std::unique_ptr<UT_Command> DD_DragUtil::LoadSelection(bool byIterator, CAnimationSetObj* project,
                                                       AS_CellIterator& target, CPersistentStore& store,
                                                       const DD_DropMode& options, bool levelFlag,
                                                       bool makeUndo, bool keepOptions, unsigned& height,
                                                       unsigned& width, bool announce)
{
    // Works on a copy, since reading the stream changes the options and the caller's are const.
    DD_DropMode mode = options;
    if (!mode.IsDrop())
        mode.m_copy = true;
    const std::unique_ptr<DD_DragObject> object = GetDragObjectFromStore(store, mode, keepOptions);
    if (!object)
        return nullptr;
    bool canDrop = true;
    bool noCommand = true;
    if (byIterator)
        return DropObjectToDopeSheet(*object, mode, project, target, levelFlag, makeUndo, height, width,
                                     canDrop, noCommand, announce);
    CDopeSheetObj* scene = target.GetDopeSheet();
    AS_SPCompositionOrder* order = target.GetSPCompositionOrder();
    // Returning here, before a drop function has run, leaves the caller's height and width as they
    // were.
    if (!scene || !order || target.IsEmptySelection())
        return nullptr;
    return DropObjectToDopeSheet(*object, mode, project, *scene, *order, target.GetLeftIdx(),
                                 target.GetTopFrame(), false, false, levelFlag, makeUndo, height, width,
                                 canDrop, noCommand);
}
