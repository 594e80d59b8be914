#pragma once
// One exporter: it lists the formats it offers, is prepared with a format,
// the file to write, the frames (a scene export iterator), a copy of the
// drawing editor's view geometry and its settings, then writes the file
// under a progress window.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <vector>

class AS_SceneExportIterator;
class QWidget;
class UT_Progress;
class VL_DrawingView;

class EX_ExporterBase
{
public:
    // 0 the exporter's defaults, which become the stored settings; 1 the
    // stored settings as they are; 2 the exporter's settings dialog first
    // (cancel aborts), the accepted settings stored.
    using Settings = unsigned long;
    static constexpr Settings kDefaultSettings = 0;
    static constexpr Settings kStoredSettings = 1;
    static constexpr Settings kAskSettings = 2;

    struct FormatInfo
    {
        // Given back to PrepareExport: 0 for the Flash movie, the subtype of
        // the movie export component for the movie formats.
        unsigned long format = 0;
        UT_String name;
        // Without the dot.
        UT_String extension;
        bool customizable = false;
        // The result can be opened in the player window.
        bool playable = false;
    };

    virtual ~EX_ExporterBase() = default;

    // Appends the formats offered, in the order they are listed.
    virtual void GetFormatsInfo(std::vector<FormatInfo>&) const {}
    // False when the export cannot or should not proceed; the reason has been
    // reported and no file was written.
    virtual bool PrepareExport(unsigned long format, PL_FileSpec const& file,
                               AS_SceneExportIterator const& frames, VL_DrawingView* view, Settings settings,
                               QWidget* parent) = 0;
    // Writes the file; true on success. report receives a text for the
    // player window when there is one.
    virtual bool DoExport(UT_Progress* progress, UT_String* report) = 0;
};
