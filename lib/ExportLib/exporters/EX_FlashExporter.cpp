/*
 * Exports scenes as a Flash movie, with its options kept in the user preferences. PrepareExport
 * settles the options and copies the target and frame iterator into the exporter; DoExport then
 * works from those members, so it has to come second. It walks the frames twice through one
 * FL_FlashExport, first to prepare and then to export, and ends with the file, an optional HTML
 * page and either warnings or a size report. DoExport moves the stored iterator along, so another
 * export starts with PrepareExport again.
 */
#include "EX_FlashExporter.h"

#include "AS_CellIterator.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "EX_FlashSettingsDialog.h"
#include "EX_HTMLExport.h"
#include "FL_FlashExport.h"
#include "FL_SizeReporter.h"
#include "PR_Preferences.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_Progress.h"

#include <algorithm>
#include <string>

namespace {

const char* const kFlashSection = "Export";
// Serves both as the fallback when no quality is stored and as the value the default settings
// write back.
constexpr int kDefaultJpegQuality = 80;

int LoadFlag(PR_Preferences const& preferences, const char* entry)
{
    return preferences.LoadUserPref(UT_String(kFlashSection), UT_String(entry), 0);
}

} // namespace

void EX_FlashExporter::LoadSettings()
{
    PR_Preferences const& preferences = PR_Preferences::GetInstance();
    // A stored value outside the range is pulled in, 150 becoming 100, before the dialog or the
    // export sees it.
    jpegQuality = std::clamp(preferences.LoadUserPref(UT_String(kFlashSection), UT_String("FlashJpegQuality"),
                                                      kDefaultJpegQuality),
                             0, 100);
    protectMovie = LoadFlag(preferences, "FlashProtectMovie") != 0;
    exportClip = LoadFlag(preferences, "FlashClip") != 0;
    exportPalette = LoadFlag(preferences, "FlashPalette") != 0;
    compress = LoadFlag(preferences, "FlashCompression") != 0;
    includePreloader = LoadFlag(preferences, "IncludePreloader") != 0;
}

void EX_FlashExporter::SaveSettings() const
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    UT_String const section(kFlashSection);
    preferences.StoreUserPref(section, UT_String("FlashJpegQuality"), jpegQuality);
    preferences.StoreUserPref(section, UT_String("FlashProtectMovie"), protectMovie ? 1 : 0);
    preferences.StoreUserPref(section, UT_String("FlashClip"), exportClip ? 1 : 0);
    preferences.StoreUserPref(section, UT_String("FlashPalette"), exportPalette ? 1 : 0);
    preferences.StoreUserPref(section, UT_String("FlashCompression"), compress ? 1 : 0);
    preferences.StoreUserPref(section, UT_String("IncludePreloader"), includePreloader ? 1 : 0);
}

// Can be asked before PrepareExport and follows the same rule for the defaults. Otherwise it
// overwrites the option members with the stored ones; for kAskSettings the answer is the stored
// choice, which the dialog may still change.
bool EX_FlashExporter::willCompress(Settings settings)
{
    if (settings == kDefaultSettings)
        return false;
    LoadSettings();
    return compress;
}

bool EX_FlashExporter::RunCustomizationDialog(QWidget* parent)
{
    EX_FlashSettingsDialog dialog(jpegQuality, protectMovie, exportClip, exportPalette, compress,
                                  includePreloader, parent);
    // The members are assigned after acceptance, so a cancelled dialog leaves them as loaded.
    if (dialog.Exec() != 1)
        return false;
    jpegQuality = dialog.GetJpegQuality();
    protectMovie = dialog.GetProtectMovie();
    exportClip = dialog.GetExportClip();
    exportPalette = dialog.GetExportPalette();
    compress = dialog.GetKompress();
    includePreloader = dialog.GetIncludePreloader();
    return true;
}

bool EX_FlashExporter::PrepareSettings(Settings settings, QWidget* parent)
{
    // Loaded first so that the dialog opens on the stored choices; the defaults replace all six
    // values.
    LoadSettings();
    if (settings == kDefaultSettings) {
        jpegQuality = kDefaultJpegQuality;
        protectMovie = exportClip = exportPalette = compress = includePreloader = false;
    } else if (settings == kAskSettings && !RunCustomizationDialog(parent)) {
        return false;
    }
    // A cancelled dialog has already returned, so it never changes the stored settings.
    if (settings != kStoredSettings)
        SaveSettings();
    return true;
}

void EX_FlashExporter::GetFormatsInfo(std::vector<FormatInfo>& formats) const
{
    FormatInfo info;
    info.format = 0;
    info.name = UT_LoadString(UT_String("Flash Movie"), nullptr);
    info.extension = UT_String("swf");
    info.customizable = true;
    info.playable = true;
    formats.push_back(info);
}

// The format is ignored, as one is offered. The iterator is copied, but the view is kept as a
// pointer and must outlive DoExport. After a cancel the previous target, frames and view stay in
// place.
bool EX_FlashExporter::PrepareExport(unsigned long, PL_FileSpec const& target,
                                     AS_SceneExportIterator const& frames, VL_DrawingView* drawingView,
                                     Settings settings, QWidget* parent)
{
    if (!PrepareSettings(settings, parent))
        return false;
    file = target;
    scenes = frames;
    view = drawingView;
    return true;
}

bool EX_FlashExporter::DoExport(UT_Progress* progress, UT_String* report)
{
    CAnimationSetObj* project = scenes.GetAnimationSet();
    if (!project)
        return false;
    // A full animation takes the project's main palettes, a single scene the current list.
    CM_PaletteList const* palettes =
        scenes.ExportFullAnimation() ? project->GetMainPaletteList() : project->GetCurrentPaletteList();
    CDopeSheetObj* current = project->GetCurrentDopeSheet();
    if (!palettes || !current)
        return false;
    FL_FlashExport run(scenes.InScenePlanning(), static_cast<unsigned>(project->GetFrameRate()),
                       static_cast<unsigned>(project->GetCameraWidth()),
                       static_cast<unsigned>(project->GetCameraHeight()), protectMovie, exportClip,
                       exportPalette, static_cast<unsigned>(jpegQuality), compress, includePreloader,
                       *palettes, current->GetDopeSheetId(), view, progress);
    int const total = scenes.GetTotalNbOfFrames();
    if (includePreloader)
        run.ExportPreloader();
    // Without a progress window the export cannot be cancelled.
    auto cancelled = [progress]() { return progress && progress->Cancelled(); };
    {
        // Walks a copy, so that the member iterator is still at its start for the second pass.
        AS_SceneExportIterator prepare(scenes);
        AS_CellIterator cells;
        while (!cancelled() && prepare.GetNextIterator(cells))
            run.PrepareScene(cells);
    }
    // The loop ends alike on cancel and on the last scene, so the flag is asked again. Leaving
    // here skips EndExport, the call that receives the target file.
    if (cancelled())
        return false;
    run.BeginExport(total);
    {
        AS_CellIterator cells;
        while (!cancelled() && scenes.GetNextIterator(cells))
            run.ExportScene(cells);
    }
    if (cancelled())
        return false;
    // A movie that could not be written is a failed export, not a finished one.
    if (!run.EndExport(file))
        return false;
    // The page is made unless the preference turns it off, and after the movie has been written.
    if (PR_Preferences::GetInstance().LoadUserPref(UT_String(kFlashSection), UT_String("exportHTML"), 1) != 0)
        EX_HTMLExport::DoExport(file);
    // Warnings take the place of the size report; a compressed movie gets none either, and the
    // caller's text is then left untouched.
    if (!run.GetWarnings().empty()) {
        UT_String text;
        for (UT_String const& warning : run.GetWarnings())
            text += warning + UT_String("\n");
        UT_WarningMessage(text);
    } else if (report && !run.GetCompress()) {
        AppendSizeReport(run.GetSizeReporter(), *report);
    }
    return true;
}

void EX_FlashExporter::AppendSizeReport(FL_SizeReporter const& reporter, UT_String& report)
{
    // Sorting reorders the items, so it is done on a copy and the run's reporter stays as it was.
    FL_SizeReporter sorted(reporter);
    report += sorted.GetHeader();
    report += UT_LoadString(UT_String("IDS_XRV_FLASH_REPORT_HEADER"), "Localizable");
    sorted.SortItems();
    for (auto item = sorted.BeginItems(); item != sorted.EndItems(); ++item) {
        UT_String line;
        // Level 1 is not indented; level 3 gets two steps, eight spaces.
        for (int level = sorted.GetItemLevel(item); level > 1; --level)
            line += u"    ";
        line += item->GetName();
        // The indent counts towards the 32 characters: a 30 character name at level 2 makes 34 and
        // is cut, while exactly 32 stays whole.
        if (line.size() > 32)
            line = line.substr(0, 32) + UT_String("...");
        line += u"\t";
        // Whole bytes, rounded down: 8007 bits give 1000. The line break counts in the padding, so
        // "1000" has length 5 and gets five pairs of spaces.
        std::string const bytes = std::to_string(item->GetBitCount() >> 3) + "\n";
        for (int pad = 10 - static_cast<int>(bytes.size()); pad > 0; --pad)
            line += u"  ";
        line += UT_String(bytes);
        report += line;
    }
}
