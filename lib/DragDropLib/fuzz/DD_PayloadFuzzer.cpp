// Feeds arbitrary bytes to the drag payload reader, as a drop or a paste
// receives them from another process: the options, the data version, the
// descriptor and the data object. A payload that reads is written again and
// read back, as a drag passed on does. Damaged input must end in
// DB_Exception: no crash, hang, leak or huge allocation.
//
// With CELVANE_FUZZ_SEEDS set, the seeds (payloads of elements and of files
// at several versions) are written into that folder, and it exits.

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCatalogFileDescriptor.h"
#include "DD_DragFile.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropModeStream.h"
#include "DD_PayloadRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

void WriteDDPayloadSeed(const std::string& path, const DD_DragObject& object, const DD_DropMode& options)
{
    DB_MemFile memory;
    CPersistentStore store(&memory, true);
    if (!DD_DragUtil::StoreDragObjectToStore(store, object, options))
        return;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(memory.GetBuffer()),
               static_cast<std::streamsize>(memory.GetLength()));
}

// Elements of each kind with their sequences, and files of each kind.
void WriteDDPayloadSeeds(const std::string& folder)
{
    for (int version : {57, 53, 44, 31}) {
        auto* descriptors = new DD_DragLevelDescriptorList;
        auto* vector = new DD_DragVectorLevelDescriptor(1, true);
        vector->AddSequence(0, 4);
        vector->AddSequence(2, 3);
        descriptors->AddObjectDescriptor(vector, true);
        auto* peg = new DD_DragPegLevelDescriptor(1, false);
        peg->AddSequence(1, 8);
        descriptors->AddObjectDescriptor(peg, true);
        descriptors->AddObjectDescriptor(new DD_DragBitmapLevelDescriptor(2, true), true);
        descriptors->AddObjectDescriptor(new DD_DragSoundLevelDescriptor(1, true), true);
        descriptors->AddSequence(3, 2);
        auto* levels = new DD_DragLevelList(UT_String("Walk cycle"), AS_DopeSheetId(3));
        auto* level = new DD_DragLevel;
        level->AddSequence(0, new DD_DragFile(UT_Id(7), UT_String("inner")), true);
        level->AddSequence(1, nullptr, false);
        levels->AddLevel(level, true);
        levels->AddLevel(new DD_DragLevel, true);
        levels->AddLevel(nullptr, false);
        DD_DropMode options;
        options.m_drawingMode = 1;
        options.m_pasteMode = 2;
        WriteDDPayloadSeed(folder + "/elements_" + std::to_string(version),
                           DD_DragObject(levels, descriptors, version), options);
    }
    auto* files = new DD_DragObjectDescriptorList;
    files->AddObjectDescriptor(new DD_DragSoundFileDescriptor, true);
    files->AddObjectDescriptor(new DD_DragImageFileDescriptor, true);
    files->AddObjectDescriptor(new DD_DragMovieFileDescriptor, true);
    files->AddObjectDescriptor(new DD_DragTemplateFileDescriptor, true);
    files->AddObjectDescriptor(new DD_DragCatalogFileDescriptor, true);
    auto* data = new DD_DragObjectDataList;
    data->AddData(new DD_DragFile(UT_Id(1), UT_String("tone.wav")), true);
    data->AddData(new DD_DragFile(UT_Id(2), UT_String("Fond.png")), true);
    data->AddData(new DD_DragFile(UT_Id(3), UT_String("film.mov")), true);
    data->AddData(new DD_DragFile(UT_Id(-1), UT_String("Marche \xC3\xA0 gauche")), true);
    data->AddData(nullptr, false);
    WriteDDPayloadSeed(folder + "/files", DD_DragObject(data, files), DD_DropMode());
    WriteDDPayloadSeed(
        folder + "/one_file",
        DD_DragObject(new DD_DragFile(UT_Id(9), UT_String("catalog")), new DD_DragCatalogFileDescriptor, 30),
        DD_DropMode());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteDDPayloadSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DB_MemFile stream;
    stream.Write(data, static_cast<unsigned long>(size));
    DD_DropMode options;
    std::unique_ptr<DD_DragObject> object;
    try {
        CPersistentStore store(&stream, true);
        object = DD_DragUtil::GetDragObjectFromStore(store, options, false);
    } catch (const DB_Exception&) {
        return 0;
    }
    if (object)
        DD_CheckPayloadRoundTrip(*object, options);
    return 0;
}
