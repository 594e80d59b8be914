#pragma once
// The Flash (SWF) exporter: six settings stored in the preferences ("Export"
// section), changed in the Flash settings dialog, and the size report of a
// movie turned into the text the player window shows. One format, the Flash
// movie: the chosen scenes and frames written by one export run.

#include "AS_SceneExportIterator.h"
#include "EX_ExporterBase.h"

class FL_SizeReporter;

class EX_FlashExporter : public EX_ExporterBase
{
public:
    EX_FlashExporter() = default;

    void GetFormatsInfo(std::vector<FormatInfo>& formats) const override;
    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const& frames,
                       VL_DrawingView* view, Settings settings, QWidget* parent) override;
    bool DoExport(UT_Progress* progress, UT_String* report) override;

    // Whether the settings compress the movie (the player cannot open it):
    // false for the defaults, else the stored choice (reloaded).
    bool willCompress(Settings settings);
    // The settings dialog over the current values; OK takes its values.
    bool RunCustomizationDialog(QWidget* parent);
    void LoadSettings();
    void SaveSettings() const;
    // The settings steps of preparing: stored values loaded, replaced by the
    // defaults (0) or asked for (2, false on cancel), and stored unless 1.
    bool PrepareSettings(Settings settings, QWidget* parent);

    // The report's header, the column header, then one line per item in tree
    // order (the reporter is sorted on a copy).
    static void AppendSizeReport(FL_SizeReporter const& reporter, UT_String& report);

    int jpegQuality = 80;
    bool protectMovie = false;
    bool exportClip = false;
    bool exportPalette = false;
    bool compress = false;
    bool includePreloader = false;

private:
    PL_FileSpec file;
    AS_SceneExportIterator scenes;
    VL_DrawingView* view = nullptr;
};
