// Feeds arbitrary bytes to the select tool's paste, as the system clipboard
// may hold anything under the drawing clipboard's format. The first byte
// chooses the format (odd: the older one, read as file version 51); the rest
// is the payload. A payload that is refused must leave the drawing and the
// undo list as they were; one that pastes is copied again, pasted again and
// undone both times. No crash, hang, leak or huge allocation.

#include "../bench/DT_BenchProject.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_MemFile.h"
#include "DT_SelectTool.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Color.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_TextLayer.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct PasteScene : DT_BenchProject
{
    PasteScene()
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        tool = std::make_unique<DT_SelectTool>(context->GetSelection().GetPaintedZoneSelection(), *context);
    }
    ~PasteScene() { tool.reset(); }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    std::unique_ptr<DT_SelectTool> tool;
};

PasteScene* g_scene = nullptr;

std::string DrawingBytes()
{
    DB_MemFile file;
    CPersistentStore store(&file, true);
    g_scene->drawing->Store(store);
    return std::string(reinterpret_cast<char const*>(file.GetBuffer()), file.GetLength());
}

void WriteDTClipboardSeed(std::string const& path, int version)
{
    DB_MemFile file;
    CPersistentStore store(&file, true);
    store.SetFileVersion(version);
    g_scene->tool->SerializeToStore(store);
    std::string bytes(1, version == 51 ? '\1' : '\0');
    bytes.append(reinterpret_cast<char const*>(file.GetBuffer()), file.GetLength());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seeds: filled, drawn and textured strokes, two layers of a group and a
// text block, in both formats, and an empty selection.
void WriteDTClipboardSeeds(std::string const& folder)
{
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(*g_scene->context);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    UT_NodePosition group(0);
    group.Append(0);
    access.CreateGroupNodeAt(group);
    for (unsigned i = 0; i < 3; ++i) {
        UT_NodePosition at = i < 2 ? group : UT_NodePosition(0);
        at.Append(i < 2 ? i : 1);
        GR_Layer* layer = access.CreateLayerNodeAt(GR_Layer::Brush, at)->GetLayer();
        GR_StrokeData data = vectortest::Data(vectortest::Square(20.0 * i, 0.0, 10.0));
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(1), 2.0f);
        data.m_colors[1] =
            i == 1 ? GR_Color::CreateWith(CM_ColorId_t(9), GR_Matrix2x3::CreateScale(GR_Vector2d(2, 2)))
                   : GR_Color::CreateWith(CM_ColorId_t(5));
        access.Insert(data, layer);
    }
    GR_TextLayer* text = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    access.EndOperations(true);
    text->insertString(UT_String("Paste"));
    WriteDTClipboardSeed(folder + "/empty", 57);
    g_scene->tool->SelectAll();
    WriteDTClipboardSeed(folder + "/layers_and_text", 57);
    WriteDTClipboardSeed(folder + "/older_format", 51);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_scene = new PasteScene;
    // The scene lives for the whole run; its folder goes at exit.
    std::atexit([] { g_scene->folder.remove(); });
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteDTClipboardSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data + 1), static_cast<unsigned int>(size - 1), false);
    CPersistentStore store(buffer, true);
    if (data[0] & 1)
        store.SetFileVersion(51);
    UT_UndoRedoManager& undo = *g_scene->project.GetUndoRedoManager();
    std::size_t const steps = undo.GetUndoCount();
    std::string const before = DrawingBytes();
    if (g_scene->tool->AddFromStore(store)) {
        // What pasted, copied again as the selection it is now, pastes again
        // (the drawing's clean-up may have left nothing of it to copy).
        DB_MemFile copy;
        const bool selected = g_scene->tool->SelectionExist();
        if (selected) {
            CPersistentStore writer(&copy, true);
            g_scene->tool->SerializeToStore(writer);
        }
        undo.Undo();
        if (!selected)
            return 0;
        CPersistentStore reader(&copy, true);
        if (!g_scene->tool->AddFromStore(reader)) {
            std::fprintf(stderr, "A pasted selection copied again does not paste\n");
            std::abort();
        }
        undo.Undo();
        return 0;
    }
    // Refused: nothing may have changed.
    if (undo.GetUndoCount() != steps || DrawingBytes() != before)
        std::abort();
    return 0;
}
