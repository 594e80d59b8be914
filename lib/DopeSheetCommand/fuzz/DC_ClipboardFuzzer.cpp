// Feeds arbitrary bytes to the dope sheet's paste, as any program may put
// anything on the clipboard under the private flavour. The first byte
// chooses the paste (even: cells at the dope sheet's selection, odd:
// elements at the timeline's columns); the rest is the flavour's bytes. A
// refused paste must leave the scene and the undo list as they were; one
// that pastes is undone again, after its payload is passed on again and a
// copy of the cells it made is read back. No crash, hang, leak or huge allocation.

#include "../../DragDropLib/fuzz/DD_PayloadRoundTrip.h"
#include "../bench/DC_BenchProject.h"
#include "AS_CellIterator.h"
#include "AS_DrawingLevelObj.h"
#include "CDopeSheetCellObj.h"
#include "DB_MemFile.h"
#include "DC_ClipBoardInfo.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"
#include "DD_DropMode.h"
#include "GR_DrawingObj.h"
#include "UT_UndoRedoManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct PasteScene : DC_BenchProject
{
    PasteScene()
    {
        source = AddElement("A", 6);
        target = AddElement("B", 4);
    }
    AS_CellIterator Cells(const AS_DopeSheetLevelObj& level, int from, int to) const
    {
        AS_CellIterator cells(scene, scene->GetSPCompositionOrder());
        cells.SetSelection(from, Column(level), to, Column(level));
        cells.SetCurrentPos(from, Column(level));
        return cells;
    }
    // What the user sees of the drawing elements: each one's cells and its
    // drawings with their names and contents. (A refused drop may leave the
    // counter of drawing ids higher; ids are never given twice.)
    std::string DrawingState() const
    {
        DB_MemFile memory;
        CPersistentStore store(&memory, true);
        for (const CDopeSheetObj::LevelListElem& entry : scene->GetLevelList()) {
            const auto* element = dynamic_cast<const AS_DrawingLevelObj*>(entry.GetLevel());
            if (!element)
                continue;
            store << element->GetLevelId() << element->GetCells();
            for (auto it = element->BeginDrawing(); it != element->EndDrawing(); ++it) {
                store << it->first << it->second.GetNameSuffix();
                if (const GR_DrawingObj* content =
                        it->second.IsLoaded() ? it->second.GetDrawingObj() : nullptr)
                    content->StoreObject(store);
            }
        }
        return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetLength());
    }

    AS_VectorGraphicLevelObj* source = nullptr;
    AS_VectorGraphicLevelObj* target = nullptr;
};

PasteScene* g_paste = nullptr;

void WriteDCClipboardSeed(const std::string& path, char kind, const DB_MemFile& payload)
{
    std::string bytes(1, kind);
    bytes.append(reinterpret_cast<const char*>(payload.GetBuffer()), payload.GetLength());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seeds: copies of one and of two columns, with and without drawing data.
void WriteDCClipboardSeeds(const std::string& folder)
{
    const DD_DropMode copy = DD_DropMode::GetClipBoardDefault();
    const auto one =
        DD_DragUtil::StoreSelection(g_paste->Cells(*g_paste->source, 0, 3), DD_DragMode(false), copy);
    WriteDCClipboardSeed(folder + "/cells", '\0', *one);
    WriteDCClipboardSeed(folder + "/elements", '\1', *one);
    const auto undo =
        DD_DragUtil::StoreSelection(g_paste->Cells(*g_paste->source, 1, 5), DD_DragMode(true), copy);
    WriteDCClipboardSeed(folder + "/undo_snapshot", '\0', *undo);
    AS_CellIterator both = g_paste->Cells(*g_paste->source, 0, 1);
    both.SetSelection(0, g_paste->Column(*g_paste->target), 1, g_paste->Column(*g_paste->source));
    const auto two = DD_DragUtil::StoreSelection(both, DD_DragMode(false), copy);
    WriteDCClipboardSeed(folder + "/two_columns", '\0', *two);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_paste = new PasteScene;
    // The scene lives for the whole run; its folder goes at exit.
    std::atexit([] { g_paste->folder.remove(); });
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteDCClipboardSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DB_MemFile stream;
    stream.Write(data + 1, static_cast<unsigned long>(size - 1));
    UT_UndoRedoManager& undo = *g_paste->project.GetUndoRedoManager();
    const std::size_t steps = undo.GetUndoCount();
    const std::string before = g_paste->DrawingState();
    bool pasted = false;
    if (data[0] & 1) {
        const AS_COVisIdxCol columns{g_paste->Column(*g_paste->target)};
        pasted = DC_ClipBoardInfo::PasteStream(&g_paste->project, g_paste->scene,
                                               g_paste->scene->GetSPCompositionOrder(), columns, 1, stream,
                                               DD_DropMode::GetSPDefault(), false);
    } else {
        AS_CellIterator at = g_paste->Cells(*g_paste->target, 1, 1);
        unsigned int frames = 0;
        unsigned int others = 0;
        pasted = DC_ClipBoardInfo::PasteStream(&g_paste->project, at, stream,
                                               DD_DropMode::GetClipBoardDefault(), false, frames, others);
    }
    if (pasted) {
        // What pasted is the payload of a copy: passed on again it loads,
        // and so does a copy of the cells it made.
        DD_DropMode options;
        if (const std::unique_ptr<DD_DragObject> object =
                DD_LoadPayloadBytes(std::string(reinterpret_cast<const char*>(data + 1), size - 1), options))
            DD_CheckPayloadRoundTrip(*object, options);
        else
            DD_FailPayloadRoundTrip("as a paste no longer loads");
        const std::unique_ptr<DB_MemFile> copy = DD_DragUtil::StoreSelection(
            g_paste->Cells(*g_paste->target, 0, 6), DD_DragMode(false), DD_DropMode::GetClipBoardDefault());
        DD_DropMode copied;
        if (!copy ||
            !DD_LoadPayloadBytes(
                std::string(reinterpret_cast<const char*>(copy->GetBuffer()), copy->GetLength()), copied))
            DD_FailPayloadRoundTrip("was pasted into cells whose copy does not load");
        undo.Undo();
        undo.ClearAll();
        return 0;
    }
    // Refused: nothing may have changed.
    if (undo.GetUndoCount() != steps || g_paste->DrawingState() != before)
        std::abort();
    return 0;
}
