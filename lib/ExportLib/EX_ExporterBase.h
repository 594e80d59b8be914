#pragma once
// One exporter: it is prepared with a format, the file to write, the frames
// (a scene export iterator), a copy of the drawing editor's view geometry
// and its settings, then writes the file under a progress window.

#include "PL_FileSpec.h"

class AS_SceneExportIterator;
class QWidget;
class UT_Progress;
class UT_String;
class VL_DrawingView;

class EX_ExporterBase
{
public:
    // Bits of options the caller chooses; 0 for the defaults.
    using Settings = unsigned long;

    virtual ~EX_ExporterBase() = default;

    // False when the export cannot or should not proceed; the reason has been
    // reported and no file was written.
    virtual bool PrepareExport(unsigned long format, PL_FileSpec const& file,
                               AS_SceneExportIterator const& frames, VL_DrawingView* view, Settings settings,
                               QWidget* parent) = 0;
    // Writes the file; true on success. title receives the movie's title when
    // there is one.
    virtual bool DoExport(UT_Progress* progress, UT_String* title) = 0;
};
