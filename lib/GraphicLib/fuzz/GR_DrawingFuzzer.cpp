// Feeds arbitrary bytes to the drawing file reader, as a whole ".qzd" file
// (header, body, colour recovery), with palettes attached so that the
// self-merge a drawing asks for runs as on opening. Every damaged input must
// end in a DB_Exception: no crash, hang, leak or huge allocation.

#include "CGraphicOps.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_FileIO.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_VectorDrawingObj.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AS_DopeSheetId const scene(1);
    CM_PaletteList palettes(false);
    palettes.AddNewScene(scene);
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(buffer, false);
    store.SetColorContext(&palettes, scene);
    GR_VectorDrawingObj drawing;
    try {
        DB_FileIO::ParseHeader(store, DB_FileIO::kVectorDrawingFile);
        store.LoadObject(&drawing);
    } catch (const DB_Exception&) {
        // The expected end of damaged input.
        return 0;
    }
    // A drawing that loaded is edited next: its topology and its index.
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer())
            layer->GetContourBegin();
    CGraphicOps ops(nullptr);
    ops.AttachPalettes(&palettes, scene);
    GR_DrawingAccess access(&ops);
    access.SetCurrentDrawing(&drawing);
    access.GetGeometricIndex();
    return 0;
}
