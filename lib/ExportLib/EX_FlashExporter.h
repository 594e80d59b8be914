#pragma once
// The Flash (SWF) exporter. This build writes no SWF movie: it offers no
// format, preparing says so and refuses, and nothing is written.

#include "EX_ExporterBase.h"

class EX_FlashExporter : public EX_ExporterBase
{
public:
    EX_FlashExporter() = default;

    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const& frames,
                       VL_DrawingView* view, Settings settings, QWidget* parent) override;
    bool DoExport(UT_Progress* progress, UT_String* title) override;
    // Whether the settings compress the movie (the player cannot open it).
    static bool willCompress(Settings) { return false; }
};
