#pragma once
// The movie exporter (movies, image sequences). This build writes no movie
// format: preparing says so and refuses, and nothing is written.

#include "EX_ExporterBase.h"

class EX_QuickTimeExporter : public EX_ExporterBase
{
public:
    EX_QuickTimeExporter() = default;

    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const& frames,
                       VL_DrawingView* view, Settings settings, QWidget* parent) override;
    bool DoExport(UT_Progress* progress, UT_String* title) override;
};
