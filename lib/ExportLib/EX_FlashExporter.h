#pragma once
// The Flash (SWF) exporter. This build writes no SWF movie: preparing says
// so and refuses, and nothing is written.

#include "EX_ExporterBase.h"

class EX_FlashExporter : public EX_ExporterBase
{
public:
    EX_FlashExporter() = default;

    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const& frames,
                       VL_DrawingView* view, Settings settings, QWidget* parent) override;
    bool DoExport(UT_Progress* progress, UT_String* title) override;
};
