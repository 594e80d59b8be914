// The import of a list of drawing files: the built-in reader for Illustrator
// and PDF files, the plug-ins for the rest.

#include "IM_DrawingFactoryImpl.h"
#include "IM_FrameworkImpl.h"
#include "IM_IllustratorAi.h"
#include "IM_MessageHandlerImpl.h"
#include "IM_PaletteManagerImpl.h"
#include "PL_FileSpec.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_Progress.h"

#include <exception>
#include <set>

namespace {

bool IsReaderFile(const PL_FileSpec& file)
{
    const UT_String extension = file.GetExtension();
    return UT_CompareNoCase(extension, UT_String("ai")) == 0 ||
           UT_CompareNoCase(extension, UT_String("pdf")) == 0;
}

// The text is fetched before the reset, which would otherwise come too early for it. The driver
// calls this once after the built-in reader and once after each plug-in run.
UT_String DriverReport(IM_MessageHandlerImpl& messages)
{
    UT_String report;
    messages.GetReport(report);
    std::set<SDK_MessageHandler::UnsupportedFeature> seen;
    messages.Reset(seen);
    return report;
}

} // namespace

// Returns the importer's own result, or -1 when the path is too long or the plug-in throws. Texts
// are appended to report, so what it already holds is kept.
int IM_DrawingFactoryImpl::CallImporter(SDK_DrawingImporter* importer, const PL_FileSpec& file,
                                        IM_DrawingFactoryImpl& factory, UT_String& report)
{
    const UT_String& path = file.GetFilePath();
    // A cut path would name another file: refused instead.
    if (path.size() > kPathUnits - 1) {
        report += UT_FormatMessage(UT_LoadString(UT_String("IDS_IM_PATH_TOO_LONG"), "IM_Strings"), path);
        return -1;
    }
    // The zero fill supplies the terminator: the longest accepted path, 1023 units, takes indices
    // 0 to 1022 and leaves buffer[1023] at zero.
    unsigned short buffer[kPathUnits] = {};
    std::copy(path.begin(), path.end(), buffer);
    try {
        return importer->Import(buffer, &factory);
    } catch (const std::exception& error) {
        report += UT_FormatMessage(UT_LoadString(UT_String("IDS_IM_PLUGIN_FAILED"), "IM_Strings"), path,
                                   UT_String(error.what()));
    } catch (...) {
        report += UT_FormatMessage(UT_LoadString(UT_String("IDS_IM_PLUGIN_FAILED"), "IM_Strings"), path,
                                   UT_String("?"));
    }
    return -1;
}

// Reader files are handled before plug-in files whatever their order in the list: a.svg, b.ai,
// c.pdf run as b.ai, c.pdf, then a.svg.
bool IM_DrawingFactoryImpl::ImportDrawingsFromList(const AS_CellIterator& cell,
                                                   const std::vector<PL_FileSpec>& files,
                                                   CAnimationSetObj* project, UT_String& report,
                                                   bool multiLayer, UT_Progress* progress)
{
    std::vector<PL_FileSpec> readerFiles;
    std::vector<PL_FileSpec> pluginFiles;
    for (const PL_FileSpec& file : files)
        (IsReaderFile(file) ? readerFiles : pluginFiles).push_back(file);
    // Placement moves on from a copy, so the caller's cell stays where it was.
    AS_CellIterator work(cell);
    IM_FrameworkImpl& framework = IM_FrameworkImpl::GetInstance();
    IM_MessageHandlerImpl& messages = framework.GetMessageHandlerImpl();

    int imported = 0;
    UT_String readerMessages;
    if (!readerFiles.empty()) {
        IM_IllustratorAi reader(work, readerFiles, project);
        if (reader.IsValid()) {
            // Declared outside the inner block because it must outlive the setter that points to
            // it; its messages are read once the setter is gone.
            Import_MessageHandler collector;
            {
                UT_MsgHandlerSetter scope(&collector);
                imported += reader.Import(false, progress, multiLayer);
            }
            collector.GetMessages(readerMessages);
            // Plug-in drawings continue from the position the reader reached.
            work = reader.GetCellPosition();
        }
    }
    UT_String text;
    // Emptied before the plug-in loop, so that the reader's messages do not appear under a plug-in
    // file's name.
    const UT_String features = DriverReport(messages);
    if (!features.empty())
        text = UT_LoadString(UT_String("IDS_IM_PDF_REPORT_HEADER"), "IM_Strings") + features + readerMessages;
    else
        text = readerMessages;

    std::vector<UT_String> unsupported;
    for (const PL_FileSpec& file : pluginFiles) {
        // Cancelling stops before the next file; drawings already placed stay and still count in
        // the result.
        if (progress && progress->Cancelled())
            break;
        SDK_DrawingImporter* importer = framework.GetDrawingImporterFor(file);
        if (!importer) {
            unsupported.push_back(file.GetFilePath());
            continue;
        }
        // Must precede the importer's run: the framework takes its undo manager and palette list
        // from this project and returns null for both without one.
        framework.SetProject(project);
        IM_DrawingFactoryImpl factory(multiLayer, progress);
        UT_String failure;
        if (CallImporter(importer, file, factory, failure) >= 0)
            ++imported;
        text += failure;
        const UT_String fileReport = DriverReport(messages);
        if (!fileReport.empty())
            text += file.GetFilePath() + ":\n" + fileReport;
        // Asked apart from the importer's result: a file that failed after finishing some drawings
        // still has them placed, though it is not counted.
        if (factory.HasDrawings()) {
            InsertDrawings(project, work, factory.GetPages());
            // The pages hold raw pointers to drawings that now belong to the scene, so the factory
            // must let go of them before it is destroyed.
            factory.ForgetPages();
        }
        framework.GetPaletteManagerImpl().ResetUndoRedo();
    }
    if (!text.empty())
        report += text;
    if (!unsupported.empty()) {
        report += UT_String("\n");
        report += UT_LoadString(UT_String("IDS_IM_UNSUPPORTED_FILE_FORMAT"), "IM_Strings");
        for (const UT_String& path : unsupported)
            report += path + "\n";
    }
    return imported != 0;
}
