/*
 * Renders one frame to an image file through a movie export component of subtype "grex".
 * PrepareExport opens the component, applies the stored settings and registers a video source;
 * DoExport then runs the component, which pulls the frame through the static callbacks, and moves
 * the result to the target. The component, target file and source are kept in members between the
 * two calls, so DoExport needs a PrepareExport that succeeded. The callbacks, the settings dialog
 * and the preference entry names are borrowed from EX_QuickTimeExporter, so both classes must
 * agree on the layout of the settings.
 */
#include "EX_SnapshotExporter.h"

#include "CAnimationSetObj.h"
#include "EX_QuickTimeExporter.h"
#include "MMX_TrackSource.h"
#include "PR_Preferences.h"
#include "QT_Exception.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const char* const kSnapshotSettingsSection = "ExportQuickTime";
constexpr unsigned long kImageSequence = QT_FourCC("grex");

} // namespace

EX_SnapshotExporter::EX_SnapshotExporter() : format(kImageSequence) {}

EX_SnapshotExporter::~EX_SnapshotExporter()
{
    Close();
}

// Can be called repeatedly: the pointer is cleared after closing, so a second call closes nothing.
// The video source was built on the component and goes first.
void EX_SnapshotExporter::Close()
{
    videoSource.reset();
    if (exporter)
        CloseComponent(exporter);
    exporter = nullptr;
}

void EX_SnapshotExporter::GetFormatsInfo(std::vector<FormatInfo>& formats) const
{
    // The movie exporter lists its formats and just the image sequence is passed on; entries
    // already in the caller's list stay.
    std::vector<FormatInfo> all;
    EX_QuickTimeExporter().GetFormatsInfo(all);
    for (const FormatInfo& info : all)
        if (info.format == kImageSequence)
            formats.push_back(info);
}

// Naming the flag in the mask as well makes the search demand it, so a component that cannot
// export from procedures is not matched. A failed search and a failed opening both end in the same
// exception.
void EX_SnapshotExporter::SetupExporterComponent(ComponentInstance& instance)
{
    ComponentDescription description;
    description.componentType = kMovieExportType;
    description.componentSubType = format;
    description.componentFlags = kMovieExportFromProcedures;
    description.componentFlagsMask = kMovieExportFromProcedures;
    Component component = FindNextComponent(nullptr, description);
    instance = component ? OpenComponent(component) : nullptr;
    if (!instance)
        throw QT_Exception(QT_Exception::kNullPointer);
}

// False means the component keeps the settings it has: nothing is stored yet, no component is
// open, or it refused the stored bytes. PrepareExport carries on in each case.
bool EX_SnapshotExporter::LoadSettings(unsigned long settingsFormat)
{
    const std::string bytes = PR_Preferences::GetInstance().LoadUserBinaryPref(
        UT_String(kSnapshotSettingsSection), EX_QuickTimeExporter::SettingsEntryName(settingsFormat));
    if (bytes.empty() || !exporter)
        return false;
    auto_handle settings(bytes.data(), static_cast<unsigned long>(bytes.size()));
    return MovieExportSetSettingsFromAtomContainer(exporter, settings.get()) == 0;
}

void EX_SnapshotExporter::SaveSettings(unsigned long settingsFormat)
{
    QT_Handle settings = nullptr;
    if (!exporter || MovieExportGetSettingsAsAtomContainer(exporter, &settings) != 0)
        return;
    // The component hands over a new handle; auto_handle takes it so that it is released on
    // return.
    auto_handle owned;
    owned.reset(settings);
    // The size is passed explicitly because the settings are binary and may contain zero bytes.
    PR_Preferences::GetInstance().StoreUserBinaryPref(UT_String(kSnapshotSettingsSection),
                                                      EX_QuickTimeExporter::SettingsEntryName(settingsFormat),
                                                      std::string(*owned.get(), owned.size()));
}

bool EX_SnapshotExporter::PrepareExport(unsigned long exportFormat, PL_FileSpec const& target,
                                        AS_SceneExportIterator const& frames, VL_DrawingView* drawingView,
                                        Settings, QWidget*)
{
    // A component left from an earlier PrepareExport is closed before its pointer is overwritten.
    Close();
    format = exportFormat;
    file = target;
    scenes = frames;
    view = drawingView;
    SetupExporterComponent(exporter);
    LoadSettings(format);
    QT_Handle settings = nullptr;
    // Settings are read back from the component, not from the preferences, so a first export with
    // nothing stored still gets a depth from the component's defaults.
    if (const long error = MovieExportGetSettingsAsAtomContainer(exporter, &settings); error != 0)
        throw QT_Exception(error);
    auto_handle owned;
    owned.reset(settings);
    // 32 stands in twice: when the settings have no depth atom, and when the atom exists but holds
    // 0.
    int depth = EX_QuickTimeExporter::TryGetDepth(owned.get(), 32);
    if (depth == 0)
        depth = 32;
    // The image has the size of the project's camera, not one from the settings. The iterator's
    // own project wins over the global one; with neither, it is 640 by 480.
    const CAnimationSetObj* project =
        scenes.GetAnimationSet() ? scenes.GetAnimationSet() : CAnimationSetObj::s_pAS;
    const int width = project ? project->GetCameraWidth() : 640;
    const int height = project ? project->GetCameraHeight() : 480;
    videoSource = std::make_unique<MMX_VideoTrackSource>(exporter, width, height, depth, scenes, view);
    // The component keeps a raw pointer to the source and passes it to both callbacks, so
    // videoSource must stay alive until DoExport has finished.
    if (const long error =
            MovieExportAddDataSource(exporter, QT_FourCC("vide"), 51200, videoSource->GetTrackIdField(),
                                     GetPropertyProc, GetDataProc, videoSource.get());
        error != 0)
        throw QT_Exception(error);
    // Reached once the component has accepted the source, so a failed preparation leaves the
    // stored settings alone.
    SaveSettings(format);
    return true;
}

bool EX_SnapshotExporter::DoExport(UT_Progress* progress, UT_String*)
{
    if (!exporter || !file.IsValid())
        return false;
    try {
        // The component numbers its images: it writes the one frame into a
        // folder of its own beside the target, which the image then
        // replaces, so a failure leaves the earlier file as it was.
        const QString target = file.GetFilePath().ToQString();
        const QFileInfo info(target);
        // Being in the target's own folder keeps the final rename on one volume. The folder and
        // anything left in it are removed when this object goes out of scope.
        QTemporaryDir beside(info.dir().filePath(QStringLiteral(".snapshot-XXXXXX")));
        if (!beside.isValid())
            return false;
        const QString inside = beside.filePath(info.fileName());
        if (progress) {
            if (const long error = MovieExportSetProgressProc(exporter, movieExportProgressProc, progress);
                error != 0)
                throw QT_Exception(error);
        }
        if (const long error = MovieExportFromProceduresToDataRef(exporter, inside, QT_FourCC("alis"));
            error != 0)
            throw QT_Exception(error);
        // The name has to be asked for, since the component adds a number to the one it was given;
        // index 0 is the first and only image.
        const QString written = MovieExportImageFileName(inside, 0);
        // QFile::rename does not overwrite, so an existing target has to go first. This happens
        // after the component has reported success.
        QFile::remove(target);
        return QFile::rename(written, target);
    } catch (const std::exception&) {
        // Standard exceptions end as a plain false, leaving the message to the caller; anything
        // else is reported here too.
        return false;
    } catch (...) {
        UT_MessageBox(UT_MessageHandler::Warning, UT_String(),
                      UT_LoadString(UT_String("IDS_QUICKTIME_PLAYBACK_ERROR"), "MMX_Strings"), UT_String(),
                      UT_String(), UT_String());
        return false;
    }
}

// A temporary movie exporter runs the dialog, so a component this object has open is not touched.
void EX_SnapshotExporter::configureExport(unsigned long settingsFormat, const PL_FileSpec& target,
                                          const AS_SceneExportIterator& frames, VL_DrawingView* drawingView)
{
    // The image sequence's own settings dialog, over the settings both
    // exports keep.
    EX_QuickTimeExporter().configureExport(settingsFormat, target, frames, drawingView);
}

short EX_SnapshotExporter::GetDataProc(void* source, MovieExportGetDataParams* params)
{
    return EX_QuickTimeExporter::GetDataProc(source, params);
}

short EX_SnapshotExporter::GetPropertyProc(void* source, long trackID, unsigned long propertyType,
                                           void* value)
{
    return EX_QuickTimeExporter::GetPropertyProc(source, trackID, propertyType, value);
}

short EX_SnapshotExporter::movieExportProgressProc(void* movie, short message, short whatToDo,
                                                   long percentDone, void* progress)
{
    return EX_QuickTimeExporter::movieExportProgressProc(movie, message, whatToDo, percentDone, progress);
}
