// Feeds arbitrary bytes to the two readers of library files, as they come
// from other people's libraries: the template reader (header and body) and
// the catalog reader (the common file header, then the root node and its
// tree). What reads is written again, into an undo snapshot for catalogs,
// read back and written once more the same way. Damaged input must end in DB_Exception or an invalid
// reader: no crash, hang, leak or huge allocation.
//
// With CELVANE_FUZZ_SEEDS set, the seeds (templates of several versions and
// catalog files) are written into that folder, and it exits.

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_MemFile.h"
#include "DD_DragDataStore.h"
#include "DD_DragFile.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "TB_CatalogRootNode.h"
#include "TB_FileNodes.h"
#include "TB_QuorrelTemplate.h"
#include "TB_QuorrelTemplateReader.h"
#include "TB_QuorrelTemplateWriter.h"
#include "TB_Version.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

void WriteBytes(const std::string& path, const unsigned char* bytes, unsigned int size)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), size);
}

void WriteTemplateSeed(const std::string& path, const std::string& version, int storeVersion)
{
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    store.SetFileVersion(storeVersion);
    DD_DragLevelDescriptorList descriptors;
    auto* vector = new DD_DragVectorLevelDescriptor(1, true);
    vector->AddSequence(0, 4);
    descriptors.AddObjectDescriptor(vector, true);
    descriptors.AddObjectDescriptor(new DD_DragPegLevelDescriptor(2, false), true);
    DD_DragLevelList levels(UT_String("Walk"), AS_DopeSheetId(3));
    auto* level = new DD_DragLevel;
    level->AddSequence(0, new DD_DragFile(UT_Id(7), UT_String("inner")), true);
    levels.AddLevel(level, true);
    levels.AddLevel(nullptr, false);
    TB_QuorrelTemplateWriter(store, TB_Version::kSignature(), UT_String("(c) Studio"), UT_String("Ann"),
                             version, &descriptors, &levels);
    WriteBytes(path, memory.GetBuffer(), memory.GetLength());
}

void WriteCatalogSeed(const std::string& path)
{
    TB_CatalogRootNode root(UT_String("Local"));
    auto* walks = new TB_CatalogNode(&root, UT_String("Walks"), false);
    root.AddChild(walks);
    auto* inner = new TB_CatalogNode(walks, UT_String("Left"), false);
    walks->AddChild(inner);
    auto* item = new TB_QuorrelTemplate;
    item->SetSavePath(UT_String("Walk.zqv"));
    inner->AddChild(item);
    auto* image = new TB_ImageFileNode;
    image->SetSavePath(UT_String("Fond.png"));
    root.AddChild(image);
    root.AddChild(new TB_SoundFileNode);
    root.AddChild(new TB_MovieFileNode);
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    DB_FileIO::WriteHeader(store, DB_FileIO::kCatalogFile);
    // No item holds content: no item file is written.
    store.StoreObject(&root);
    WriteBytes(path, memory.GetBuffer(), memory.GetLength());
}

void WriteTBTemplateSeeds(const std::string& folder)
{
    WriteTemplateSeed(folder + "/template_v4", TB_Version::kVersionCurrent(), 57);
    WriteTemplateSeed(folder + "/template_v3_5", TB_Version::kVersion3_5(), 56);
    WriteTemplateSeed(folder + "/template_2_0", TB_Version::kVersion2_0(), 51);
    WriteTemplateSeed(folder + "/template_1_2", TB_Version::kVersionMac1_2(), 31);
    WriteCatalogSeed(folder + "/catalog");
}

// The template's lists written again in the current version, as a save of
// the library writes them.
std::string WriteTBTemplate(TB_QuorrelTemplateReader& reader)
{
    DD_DragDataStore again;
    TB_QuorrelTemplateWriter(again.GetStore(), TB_Version::kSignature(), reader.GetCopyright(),
                             reader.GetArtistName(), TB_Version::kVersionCurrent(),
                             reader.GetLevelDescriptorList(false), reader.GetLevelList(false));
    return std::string(reinterpret_cast<const char*>(again.GetBuffer()), again.GetStoreSize());
}

[[noreturn]] void FailTBRoundTrip(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void ReadTemplate(const std::uint8_t* data, std::size_t size)
{
    DB_BufferFile file;
    file.SetBuffer(const_cast<std::uint8_t*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(file, false);
    std::unique_ptr<TB_QuorrelTemplateReader> reader;
    try {
        reader = std::make_unique<TB_QuorrelTemplateReader>(store, TB_QuorrelTemplateReader::kHeaderAndBody);
    } catch (const DB_Exception&) {
        return;
    }
    if (!reader->IsValid() && (reader->GetLevelList(false) || reader->GetLevelDescriptorList(false)))
        std::abort();
    if (!reader->IsValid() || !reader->GetLevelList(false) || !reader->GetLevelDescriptorList(false))
        return;
    // Written again in the current version, it reads back whole and is then
    // written the same way again.
    std::string written = WriteTBTemplate(*reader);
    DB_BufferFile copy;
    copy.SetBuffer(reinterpret_cast<unsigned char*>(written.data()),
                   static_cast<unsigned int>(written.size()), false);
    CPersistentStore back(copy, false);
    std::unique_ptr<TB_QuorrelTemplateReader> reread;
    try {
        reread = std::make_unique<TB_QuorrelTemplateReader>(back, TB_QuorrelTemplateReader::kHeaderAndBody);
    } catch (const DB_Exception& exception) {
        std::fprintf(stderr, "%s\n", exception.GetMessage().utf8().c_str());
        FailTBRoundTrip("A template that loaded was written again into one that does not load");
    }
    if (!reread->IsValid() || !reread->GetLevelList(false) || !reread->GetLevelDescriptorList(false) ||
        reread->GetArtistName() != reader->GetArtistName())
        FailTBRoundTrip("A template that loaded was written again into one that loads as something else");
    if (WriteTBTemplate(*reread) != written)
        FailTBRoundTrip("A template that loaded was written again into one that is written otherwise");
}

void ReadCatalog(const std::uint8_t* data, std::size_t size)
{
    DB_BufferFile file;
    file.SetBuffer(const_cast<std::uint8_t*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(file, false);
    std::unique_ptr<CPersistentObjBase> object;
    try {
        DB_FileIO::ParseHeader(store, DB_FileIO::kCatalogFile);
        object.reset(store.LoadDynamic());
    } catch (const DB_Exception&) {
        return;
    }
    auto* root = dynamic_cast<TB_CatalogNode*>(object.get());
    if (!root)
        return;
    // An undo snapshot of the tree reads back.
    DB_MemFile snapshot;
    CPersistentStore writer(&snapshot, true);
    if (!writer.StoreObject(root))
        std::abort();
    CPersistentStore reader(&snapshot, true);
    std::unique_ptr<CPersistentObjBase> back;
    try {
        back.reset(reader.LoadDynamic());
    } catch (const DB_Exception& exception) {
        std::fprintf(stderr, "%s\n", exception.GetMessage().utf8().c_str());
        FailTBRoundTrip("A catalog that loaded was written into a snapshot that does not load");
    }
    if (!dynamic_cast<TB_CatalogNode*>(back.get()))
        FailTBRoundTrip("A catalog that loaded was written into a snapshot of something else");
    DB_MemFile again;
    CPersistentStore rewriter(&again, true);
    if (!rewriter.StoreObject(back.get()) || again.GetLength() != snapshot.GetLength() ||
        std::memcmp(again.GetBuffer(), snapshot.GetBuffer(), snapshot.GetLength()) != 0)
        FailTBRoundTrip("A catalog that loaded was written into a snapshot that is written otherwise");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteTBTemplateSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadTemplate(data, size);
    ReadCatalog(data, size);
    return 0;
}
