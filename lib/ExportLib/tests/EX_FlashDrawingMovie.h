#pragma once
// A 640 by 480 movie of the given frames with the drawing exporter of the
// export tests' project: drawings are exported into it one by one.

#include "EX_TestProject.h"
#include "FL_ExportBitmap.h"
#include "FL_ExportDrawing.h"
#include "FL_ExportMatrix.h"
#include "flaMovie.h"

#include <memory>

namespace extest {

struct FlashDrawingMovie
{
    FlashDrawingMovie(TestProject& test, int frames, bool palette = false)
    {
        movie.SetFrameSize(640, 480);
        movie.SetPaletteTag(palette);
        bitmaps = std::make_unique<FL_ExportBitmap>(movie, 80, m12, nullptr);
        drawings = std::make_unique<FL_ExportDrawing>(movie, *bitmaps, *test.project.GetMainPaletteList(),
                                                      m12, nullptr, test.first->GetDopeSheetId());
        movie.CreateFrames(frames);
    }

    flaMovie movie;
    VS_Matrix m12 = Get12FieldsToFlashTransformation(640.0 / 480.0);
    std::unique_ptr<FL_ExportBitmap> bitmaps;
    std::unique_ptr<FL_ExportDrawing> drawings;
};

} // namespace extest
