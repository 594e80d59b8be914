// Feeds arbitrary bytes to the object-stream and file-header readers. Every
// damaged input must end in a DB_Exception: no crash, hang, leak or huge
// allocation (run with -malloc_limit_mb to catch the latter).

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_DynamicContainers.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"

#include "../tests/DB_TestObjects.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace {

// The second input byte picks one of these by remainder, so each version stays reachable whatever
// byte the fuzzer tries.
constexpr int kDBObjectStreamVersions[] = {30, 31, 41, 51, 57};

// Each turn takes at least the selector byte, so the loop ends once the input is used up. Objects
// of the four kinds can follow each other in one store, which lets a later reference point at an
// object read by an earlier turn.
void ReadObjects(CPersistentStore& store)
{
    // Shared objects stay referenced for the store's whole life, as members of
    // real readers would.
    std::vector<UT_SharedPtr<DB_TestShape>> shapes;
    std::vector<UT_SharedPtr<DB_MemFile>> memories;
    while (store.GetBytesLeft() > 0) {
        unsigned char kind = 0;
        store >> kind;
        switch (kind % 4) {
        case 0:
            shapes.emplace_back();
            store >> shapes.back();
            break;
        case 1:
            memories.emplace_back();
            store >> memories.back();
            break;
        case 2:
            // LoadDynamic hands the object to its caller; deleting at once is also fine for a null
            // result.
            delete store.LoadDynamic();
            break;
        case 3: {
            DB_TestNode node;
            store.LoadObject(&node);
            break;
        }
        }
    }
}

void ReadValues(CPersistentStore& store)
{
    UT_String text;
    std::vector<UT_String> texts;
    std::map<int, UT_String> named;
    std::list<double> numbers;
    std::vector<std::vector<short>> nested;
    UT_NodePosition position;
    UT_Id id(0);
    AS_DopeSheetId scene;
    store >> text >> texts >> named >> numbers >> nested >> position >> id >> scene;
    // This overload returns an array the caller must free, while the one below fills at most the
    // 16 bytes it is given.
    delete[] store.ReadStringNull();
    char buffer[16];
    store.ReadStringNull(buffer, sizeof buffer);
}

void ReadContainersOfObjects(CPersistentStore& store)
{
    DB_MemFile memory;
    memory.Load(store);
    std::map<int, DB_TestShape*> shapes;
    std::vector<DB_TestNode*> nodes;
    // The maps hold plain pointers, so objects loaded before a failure have to be deleted here
    // before the exception travels on.
    try {
        DB_LoadDynamicMap(store, shapes);
        DB_LoadDynamicVector(store, nodes);
    } catch (...) {
        for (auto& [key, shape] : shapes)
            delete shape;
        for (DB_TestNode* node : nodes)
            delete node;
        throw;
    }
    for (auto& [key, shape] : shapes)
        delete shape;
    for (DB_TestNode* node : nodes)
        delete node;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two bytes steer the run and the rest is the stream.
    if (size < 2)
        return 0;
    const unsigned char mode = data[0];
    const unsigned char variant = data[1];
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data + 2), static_cast<unsigned int>(size - 2), false);
    CPersistentStore store(buffer, (variant & 0x80) != 0);
    // A variant of 0x83 is 131: 131 % 5 = 1 selects version 31, 131 % 3 = 2 the catalog type in
    // mode 0, and the high bit makes the store's second argument true.
    store.SetFileVersion(kDBObjectStreamVersions[variant % std::size(kDBObjectStreamVersions)]);
    // Only DB_Exception is caught. Anything else, such as std::bad_alloc, leaves the function and
    // libFuzzer reports it as a crash.
    try {
        switch (mode % 4) {
        case 0: {
            static constexpr DB_FileIO::FileType kTypes[] = {
                DB_FileIO::kProjectFile, DB_FileIO::kVectorDrawingFile, DB_FileIO::kCatalogFile};
            DB_FileIO::ParseHeader(store, kTypes[variant % 3]);
            ReadObjects(store);
            break;
        }
        case 1:
            ReadObjects(store);
            break;
        case 2:
            ReadValues(store);
            break;
        case 3:
            ReadContainersOfObjects(store);
            break;
        }
    } catch (const DB_Exception&) {
        // The expected end of damaged input.
    }
    return 0;
}
