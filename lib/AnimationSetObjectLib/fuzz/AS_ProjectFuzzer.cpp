// Feeds damaged project file bodies to the project reader. Every damaged
// input must end in a DB_Exception: no crash, hang, leak or huge allocation.
// What loads is stored and read back, so that nothing accepted at load can
// upset the writer.
//
// Two kinds of input: the bytes themselves as a body, or a valid body of a
// small project (scenes, clones, cameras, a deleted level) with the input's
// bytes written over it at chosen places, which reaches the deeper readers.

#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "FontManager.h"

#include "../tests/AS_TestLevels.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kASProjectVersions[] = {29, 31, 38, 41, 52, 53, 55, 56, 57};

AS_TestCameraBuilder* g_cameras = nullptr;

std::vector<unsigned char> ValidBody(int version)
{
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("Fuzz"));
    auto* scene = new CDopeSheetObj;
    scene->Initialize(project.GetNextDopeSheetId(), UT_String("Two"), project.GetMainPaletteList());
    scene->AddDefaultLevelsForNewScene(500, 375);
    scene->CloneLevel(DopeSheetLevelId(2003), DopeSheetLevelId(-1), true);
    scene->DuplicateLevel(DopeSheetLevelId(2003), DopeSheetLevelId(-1), true);
    scene->GetSPCompositionOrder()->ChangeParent(0, 1);
    project.AddDopeSheet(scene, 0);
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store.SetFileVersion(version);
    project.Store(store);
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

bool Load(CAnimationSetObj& project, unsigned char* bytes, std::size_t size, int version)
{
    DB_BufferFile buffer;
    buffer.SetBuffer(bytes, static_cast<unsigned int>(size), false);
    CPersistentStore store(buffer, false);
    store.SetFileVersion(version);
    try {
        project.Load(store);
        return true;
    } catch (const DB_Exception&) {
        // The expected end of damaged input.
        return false;
    }
}

void Read(unsigned char* bytes, std::size_t size, int version)
{
    CAnimationSetObj project;
    if (!Load(project, bytes, size, version))
        return;
    DB_MemFile memory;
    {
        CPersistentStore store(memory, false);
        store.SetFileVersion(57);
        try {
            project.Store(store);
        } catch (const DB_Exception&) {
            return;
        }
    }
    std::vector<unsigned char> stored(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
    CAnimationSetObj reloaded;
    if (!Load(reloaded, stored.data(), stored.size(), 57))
        __builtin_trap(); // what was written cannot be read back
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Font tables in project files reach the font database.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    // The system's fonts are listed once per process, on the first font
    // table read: list them here, so that an input is not charged for it.
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    // Qt keeps the font engines of the listing in a per-thread cache whose
    // storage is made during the listing, so it would be gone before a static
    // application, which empties that cache, is destroyed: every engine and
    // its FreeType face was left for the leak check to match against the
    // suppressions at exit. Registered now, the application goes first.
    std::atexit([] { delete app; });
    g_cameras = new AS_TestCameraBuilder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int version = kASProjectVersions[data[1] % std::size(kASProjectVersions)];
    if ((data[0] & 1) == 0) {
        std::vector<unsigned char> bytes(data + 2, data + size);
        Read(bytes.data(), bytes.size(), version);
        return 0;
    }
    // Patches of (offset, byte) pairs over a valid body; the body of version
    // 57 is read as whatever version the input names.
    static const std::vector<unsigned char> body = ValidBody(57);
    std::vector<unsigned char> bytes = body;
    for (std::size_t i = 2; i + 2 < size; i += 3) {
        const std::size_t offset = (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) % bytes.size();
        bytes[offset] = data[i + 2];
    }
    if (data[0] & 2)
        bytes.resize(bytes.size() - (data[0] >> 2) % bytes.size());
    Read(bytes.data(), bytes.size(), (data[0] & 4) ? version : 57);
    return 0;
}
