/*
 * Writes movies through a QuickTime export component that pulls frames and sound by callback.
 * PrepareExport opens the component for a format, settles its settings and registers a video and
 * an audio source; DoExport then runs the component, which calls GetPropertyProc and GetDataProc
 * for the tracks. Settings live in the component: they are taken out as an atom container, changed
 * there and put back. CloseExporter ends a preparation and also runs before the next one. Numbers
 * inside the atoms are big-endian, with frame sizes and rates in 16.16 fixed point.
 */
#include "EX_QuickTimeExporter.h"

#include "CAnimationSetObj.h"
#include "EX_HTMLExport.h"
#include "MMX_SoundTrackExporter.h"
#include "MMX_TrackSource.h"
#include "PR_Preferences.h"
#include "QT_AtomContainer.h"
#include "QT_Exception.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_Progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QtEndian>

#include <cstring>

namespace {

const char* const kExportQuickTimeSection = "ExportQuickTime";

// Frees what the component hands out.
struct SettingsHandle
{
    // The empty state lets a handle be declared outside a try block, assigned inside it and still
    // be used afterwards.
    SettingsHandle() = default;
    explicit SettingsHandle(ComponentInstance exporter)
    {
        QT_Handle settings = nullptr;
        if (const long error = MovieExportGetSettingsAsAtomContainer(exporter, &settings); error != 0)
            throw QT_Exception(error);
        handle.reset(settings);
    }
    auto_handle handle;
};

// A null container counts as a missing parameter, so callers can fall back on their defaults in
// both cases.
bool GetParameter(QT_Handle settings, unsigned long parent, unsigned long type, unsigned long size, void* out)
{
    return settings && QT_AtomContainerGetParameter(settings, parent, type, size, out);
}

void SetParameter(QT_Handle settings, unsigned long parent, unsigned long type, unsigned long size,
                  const void* data)
{
    QT_AtomContainerSetParameter(settings, parent, type, size, data);
}

// The value is read into a scratch buffer and dropped; only the success of the read counts.
// Callers use this to change a parameter only where the component already has it.
bool HasParameter(QT_Handle settings, unsigned long parent, unsigned long type, unsigned long size)
{
    std::vector<unsigned char> bytes(size);
    return GetParameter(settings, parent, type, size, bytes.data());
}

void ShowPlaybackError()
{
    UT_MessageBox(UT_MessageHandler::Warning, UT_String(),
                  UT_LoadString(UT_String("IDS_QUICKTIME_PLAYBACK_ERROR"), "MMX_Strings"), UT_String(),
                  UT_String(), UT_String());
}

UT_String ExportString(const char* id)
{
    return UT_LoadString(UT_String(id), "EX_Strings");
}

// The iterator's own project wins over the global one. The result can still be null, which is why
// the callers carry 12 frames a second and 640 by 480 as substitutes.
const CAnimationSetObj* ProjectOf(const AS_SceneExportIterator& scenes)
{
    return scenes.GetAnimationSet() ? scenes.GetAnimationSet() : CAnimationSetObj::s_pAS;
}

} // namespace

EX_QuickTimeExporter::EX_QuickTimeExporter() = default;

EX_QuickTimeExporter::~EX_QuickTimeExporter()
{
    CloseExporter();
}

// The sources go first because they were built with the component's instance. Clearing m_exporter
// makes a second call do nothing and makes DoExport refuse to run until the next preparation.
void EX_QuickTimeExporter::CloseExporter()
{
    m_videoSource.reset();
    m_audioSource.reset();
    if (m_exporter)
        CloseComponent(m_exporter);
    m_exporter = nullptr;
}

// Takes the four bytes in memory order, so on a little-endian machine the entry for "MooV" is
// called "VooM", and stored settings are found only under that spelling. The value is narrowed to
// 32 bits first because unsigned long can have 8 bytes.
UT_String EX_QuickTimeExporter::SettingsEntryName(unsigned long format)
{
    const auto value = static_cast<std::uint32_t>(format);
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return UT_String(QString::fromLatin1(bytes, 4));
}

void EX_QuickTimeExporter::GetFormatsInfo(std::vector<FormatInfo>& formats) const
{
    ComponentDescription looking;
    looking.componentType = kMovieExportType;
    // Flag and mask together select the components that can export from callbacks, which the track
    // sources depend on.
    looking.componentFlags = kMovieExportFromProcedures;
    looking.componentFlagsMask = kMovieExportFromProcedures;
    for (Component c = FindNextComponent(nullptr, looking); c; c = FindNextComponent(c, looking)) {
        auto_handle resource;
        if (GetComponentPublicResource(c, QT_FourCC("src#"), 1, resource) != 0 || resource.size() < 8)
            continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(*resource.get());
        const std::uint32_t count = qFromBigEndian<std::uint32_t>(bytes);
        bool video = false;
        // Records of 12 bytes follow a head of 8, each starting with its media type. The second
        // test stops at the end of the resource whatever count says: with 32 bytes and a count of
        // 3, records 0 and 1 are read, but record 2 would end at 44 and is not.
        for (std::uint32_t i = 0; i < count && 8 + 12 * (i + 1) <= resource.size(); ++i)
            video = video || qFromBigEndian<std::uint32_t>(bytes + 8 + 12 * i) == QT_FourCC("vide");
        if (!video)
            continue;
        ComponentDescription description;
        std::string name;
        if (GetComponentInfo(c, description, name) != 0)
            continue;
        const unsigned long subtype = description.componentSubType;
        if (subtype != QT_FourCC("MooV") && subtype != QT_FourCC("dvc!") && subtype != QT_FourCC("grex") &&
            subtype != QT_FourCC("VfW "))
            continue;
        // This instance is opened only to ask for the file extension and is closed at once, so
        // listing the formats leaves a prepared m_exporter alone.
        ComponentInstance instance = OpenComponent(c);
        if (!instance)
            continue;
        unsigned long code = 0;
        MovieExportGetFileNameExtension(instance, &code);
        CloseComponent(instance);
        QString extension;
        // The first character sits in the high byte and short extensions are padded with spaces: a
        // code of "mov " ends as "mov".
        for (int shift = 24; shift >= 0; shift -= 8)
            extension += QChar::fromLatin1(static_cast<char>((code >> shift) & 0xFF));
        while (!extension.isEmpty() && extension.back().isSpace())
            extension.chop(1);
        FormatInfo info;
        info.format = subtype;
        // The component's own name serves as the id for the string lookup.
        info.name = UT_LoadString(UT_String(QString::fromLocal8Bit(name.c_str())), nullptr);
        info.extension = UT_String(extension);
        info.customizable = (description.componentFlags & kMovieExportHasDialog) != 0;
        info.playable = subtype != QT_FourCC("grex");
        formats.push_back(info);
    }
}

// Leaves the component open and the members filled, or throws; both callers catch that and close.
// description comes back with the search terms, whose subtype SetDefaultSettings needs later.
// video and sound tell which tracks the component accepts, and sound is also false when the scenes
// have none.
void EX_QuickTimeExporter::preparePlainExport(unsigned long format, const PL_FileSpec& file,
                                              const AS_SceneExportIterator& scenes, VL_DrawingView* view,
                                              ComponentDescription& description, bool& video, bool& sound)
{
    CloseExporter();
    description = ComponentDescription();
    description.componentType = kMovieExportType;
    description.componentSubType = format;
    description.componentFlags = kMovieExportFromProcedures;
    description.componentFlagsMask = kMovieExportFromProcedures;
    Component component = FindNextComponent(nullptr, description);
    if (!component)
        throw QT_Exception(QT_Exception::kNullPointer);
    auto_handle resource;
    if (const long error = GetComponentPublicResource(component, QT_FourCC("src#"), 1, resource); error != 0)
        throw QT_Exception(error);
    if (resource.size() < 8)
        throw QT_Exception(QT_Exception::kNullPointer);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*resource.get());
    const std::uint32_t count = qFromBigEndian<std::uint32_t>(bytes);
    video = false;
    sound = false;
    for (std::uint32_t i = 0; i < count && 8 + 12 * (i + 1) <= resource.size(); ++i) {
        const std::uint32_t type = qFromBigEndian<std::uint32_t>(bytes + 8 + 12 * i);
        video = video || type == QT_FourCC("vide");
        sound = sound || type == QT_FourCC("soun");
    }
    m_exporter = OpenComponent(component);
    if (!m_exporter)
        throw QT_Exception(QT_Exception::kNullPointer);
    m_format = format;
    m_file = file;
    m_scenes = scenes;
    m_view = view;
    MMX_SoundTrackExporter::DoExport(m_scenes, m_sounds);
    // DisableSounds works on the open component, so this has to follow OpenComponent. With sound
    // cleared no audio source is added later, whatever the loaded settings say.
    if (m_sounds.empty()) {
        DisableSounds();
        sound = false;
    }
}

// False comes only from the dialog: cancelled, or its settings not taken by the component. Default
// settings bypass the store. Stored ones that are missing or refused give way to the defaults, so
// the dialog starts from one or the other.
bool EX_QuickTimeExporter::configureExport(unsigned long format, Settings settings,
                                           ComponentDescription& description)
{
    if (settings == kDefaultSettings) {
        SetDefaultSettings(description);
        return true;
    }
    if (!LoadSettings(format))
        SetDefaultSettings(description);
    if (settings == kAskSettings)
        return RunCustomizationDialog();
    return true;
}

bool EX_QuickTimeExporter::PrepareExport(unsigned long format, PL_FileSpec const& file,
                                         AS_SceneExportIterator const& scenes, VL_DrawingView* view,
                                         Settings settings, QWidget*)
{
    try {
        ComponentDescription description;
        bool video = false;
        bool sound = false;
        preparePlainExport(format, file, scenes, view, description, video, sound);
        if (!configureExport(format, settings, description))
            return false;
        const CAnimationSetObj* project = ProjectOf(m_scenes);
        const int frameRate = project ? project->GetFrameRate() : 12;
        if (video) {
            // Size and depth are read back from the component rather than from the project, as
            // stored settings or the dialog may have chosen others.
            SettingsHandle current(m_exporter);
            const auto [width, height] =
                TryGetVideoSize(current.handle.get(), {project ? project->GetCameraWidth() : 640,
                                                       project ? project->GetCameraHeight() : 480});
            int depth = TryGetDepth(current.handle.get(), 32);
            // A depth present but 0 is treated like a missing one and becomes 32.
            if (depth == 0)
                depth = 32;
            m_videoSource =
                std::make_unique<MMX_VideoTrackSource>(m_exporter, width, height, depth, m_scenes, m_view);
            // The time scale gives each frame 100 units: 1200 units a second at 12 frames a
            // second. The component is handed a raw pointer to the source, so the member has to
            // keep it alive until the export is over.
            if (const long error = MovieExportAddDataSource(m_exporter, QT_FourCC("vide"), frameRate * 100,
                                                            m_videoSource->GetTrackIdField(), GetPropertyProc,
                                                            GetDataProc, m_videoSource.get());
                error != 0)
                throw QT_Exception(error);
        }
        if (sound) {
            m_audioSource = std::make_unique<MMX_AudioTrackSource>(
                m_exporter, m_sounds, m_scenes.GetTotalNbOfFrames() - 1, frameRate);
            if (const long error = MovieExportAddDataSource(m_exporter, QT_FourCC("soun"), 44100,
                                                            m_audioSource->GetTrackIdField(), GetPropertyProc,
                                                            GetDataProc, m_audioSource.get());
                error != 0)
                throw QT_Exception(error);
        }
        // Reached only after the sources were added, so a preparation that fails there stores
        // nothing. With kStoredSettings nothing is saved, not even defaults that stood in for
        // settings that could not be loaded.
        if (settings != kStoredSettings)
            SaveSettings(format);
        if (format == QT_FourCC("dvc!"))
            UT_InfoMessage(ExportString("IDS_EX_DV_FRAMES"));
        return true;
    } catch (const std::exception&) {
        // Closing also drops a source registered before the failure, so DoExport cannot start from
        // half a preparation.
        CloseExporter();
        ShowPlaybackError();
        return false;
    }
}

bool EX_QuickTimeExporter::DoExport(UT_Progress* progress, UT_String*)
{
    if (!m_exporter || !m_file.IsValid())
        return false;
    try {
        // The component writes beside the target and replaces it only at
        // the end, so a failed or cancelled export leaves the earlier file.
        if (progress) {
            // progress travels as the refCon and comes back in movieExportProgressProc. Without it
            // no callback is set, and the run offers no cancelling.
            if (const long error = MovieExportSetProgressProc(m_exporter, movieExportProgressProc, progress);
                error != 0)
                throw QT_Exception(error);
        }
        // The track sources are called from inside this call, which returns when the movie is
        // finished or an error ends it. A cancel from the progress callback arrives here as an
        // error too.
        if (const long error = MovieExportFromProceduresToDataRef(
                m_exporter, m_file.GetFilePath().ToQString(), QT_FourCC("alis"));
            error != 0)
            throw QT_Exception(error);
        // The page is written unless the preference is 0, and its outcome does not change the
        // result, as the movie is already complete. EX_HTMLExport goes by the extension, so a file
        // that is neither swf nor mov gets no page.
        if (PR_Preferences::GetInstance().LoadUserPref(UT_String("Export"), UT_String("exportHTML"), 1) != 0)
            EX_HTMLExport::DoExport(m_file);
        return true;
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        ShowPlaybackError();
        return false;
    }
}

// Message 0 opens the progress and 1 reports a position in 16.16 fixed point, so 65536 is the
// whole and 32768 the half; others only pump events. Pumping comes before Cancelled so that a
// click on Cancel is noticed in the same call. A nonzero return tells the component to stop.
short EX_QuickTimeExporter::movieExportProgressProc(void*, short message, short, long percentDone,
                                                    void* refCon)
{
    auto* progress = static_cast<UT_Progress*>(refCon);
    if (!progress)
        return 0;
    progress->PeekAndPump();
    if (message == 0) {
        progress->SetRange(0, 65536, 65536);
    } else if (message == 1) {
        progress->SetPos(static_cast<unsigned>(percentDone));
        if (progress->Cancelled())
            return kQTUserCanceled;
    }
    return 0;
}

// source is the pointer registered with MovieExportAddDataSource, so one pair of callbacks serves
// both tracks.
short EX_QuickTimeExporter::GetDataProc(void* source, MovieExportGetDataParams* params)
{
    return static_cast<MMX_TrackSource*>(source)->GetData(params);
}

short EX_QuickTimeExporter::GetPropertyProc(void* source, long, unsigned long propertyType, void* value)
{
    return static_cast<MMX_TrackSource*>(source)->GetProperty(propertyType, value);
}

// Changes only parameters the component already has and leaves the others at its own values. If
// the settings cannot be fetched, the component stays as it was.
void EX_QuickTimeExporter::SetDefaultSettings(ComponentDescription& description)
{
    SettingsHandle settings;
    try {
        settings = SettingsHandle(m_exporter);
    } catch (const QT_Exception&) {
        return;
    }
    QT_Handle container = settings.handle.get();
    try {
        const CAnimationSetObj* project = ProjectOf(m_scenes);
        // TrySetFrameRate looks at the codec in the container, so it sees the one held before the
        // block below writes another.
        TrySetFrameRate(container, project ? project->GetFrameRate() : 12);
        TrySetVideoSize(container, {project ? project->GetCameraWidth() : 640,
                                    project ? project->GetCameraHeight() : 480});
        if (HasParameter(container, QT_FourCC("vide"), QT_FourCC("sptl"), 14)) {
            // The block holds the codec at 0, the depth at 8 and the quality at 10. It is built
            // from zeros and replaces the old one whole, unlike in TrySetDepth. "VfW " gets
            // Cinepak, the other formats "rle ".
            unsigned char spatial[14] = {};
            const unsigned long codec =
                description.componentSubType == QT_FourCC("VfW ") ? QT_FourCC("cvid") : QT_FourCC("rle ");
            qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(codec), spatial);
            qToBigEndian<std::uint16_t>(24, spatial + 8);
            qToBigEndian<std::uint32_t>(0x400, spatial + 10);
            SetParameter(container, QT_FourCC("vide"), QT_FourCC("sptl"), 14, spatial);
        }
    } catch (const QT_Exception&) {
        // What was changed so far is still applied.
    }
    MovieExportSetSettingsFromAtomContainer(m_exporter, container);
}

// The 12 bytes hold the quality at 0, the frame rate at 4 and the key frame interval at 8. For 12
// frames a second the rate becomes 0x000C0000 and the interval 24, a key frame every two seconds.
// A quality or interval of 0 stays 0 unless the codec is Cinepak.
void EX_QuickTimeExporter::TrySetFrameRate(QT_Handle settings, int fps)
{
    unsigned char spatial[14] = {};
    const bool cinepak = GetParameter(settings, QT_FourCC("vide"), QT_FourCC("sptl"), 14, spatial) &&
                         qFromBigEndian<std::uint32_t>(spatial) == QT_FourCC("cvid");
    unsigned char temporal[12] = {};
    if (!GetParameter(settings, QT_FourCC("vide"), QT_FourCC("tprl"), 12, temporal))
        return;
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(fps) << 16, temporal + 4);
    if (cinepak || qFromBigEndian<std::uint32_t>(temporal) != 0)
        qToBigEndian<std::uint32_t>(0x200, temporal);
    if (cinepak || qFromBigEndian<std::uint32_t>(temporal + 8) != 0)
        qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(2 * fps), temporal + 8);
    SetParameter(settings, QT_FourCC("vide"), QT_FourCC("tprl"), 12, temporal);
}

// In 16.16 fixed point a width of 640 is stored as 0x02800000. Each side is tested by itself, so a
// component that has only one of them still gets that one.
void EX_QuickTimeExporter::TrySetVideoSize(QT_Handle settings, std::pair<int, int> size)
{
    unsigned char value[4];
    if (HasParameter(settings, QT_FourCC("vide"), QT_FourCC("wdth"), 4)) {
        qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(size.first) << 16, value);
        SetParameter(settings, QT_FourCC("vide"), QT_FourCC("wdth"), 4, value);
    }
    if (HasParameter(settings, QT_FourCC("vide"), QT_FourCC("hegt"), 4)) {
        qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(size.second) << 16, value);
        SetParameter(settings, QT_FourCC("vide"), QT_FourCC("hegt"), 4, value);
    }
}

// If either side is missing the default pair is returned whole, so a stored width is not mixed
// with a default height. The shift drops any fraction.
std::pair<int, int> EX_QuickTimeExporter::TryGetVideoSize(QT_Handle settings, std::pair<int, int> defaultSize)
{
    unsigned char width[4] = {};
    unsigned char height[4] = {};
    if (!GetParameter(settings, QT_FourCC("vide"), QT_FourCC("wdth"), 4, width) ||
        !GetParameter(settings, QT_FourCC("vide"), QT_FourCC("hegt"), 4, height))
        return defaultSize;
    return {static_cast<int>(qFromBigEndian<std::uint32_t>(width) >> 16),
            static_cast<int>(qFromBigEndian<std::uint32_t>(height) >> 16)};
}

// The default stands in only for a missing block; a stored 0 is returned as 0, and PrepareExport
// deals with it.
int EX_QuickTimeExporter::TryGetDepth(QT_Handle settings, int defaultDepth)
{
    unsigned char spatial[14] = {};
    if (!GetParameter(settings, QT_FourCC("vide"), QT_FourCC("sptl"), 14, spatial))
        return defaultDepth;
    return static_cast<std::int16_t>(qFromBigEndian<std::uint16_t>(spatial + 8));
}

// The block is read first and written back whole, so the codec and quality survive the change of
// the two depth bytes.
void EX_QuickTimeExporter::TrySetDepth(QT_Handle settings, int depth)
{
    unsigned char spatial[14] = {};
    if (!GetParameter(settings, QT_FourCC("vide"), QT_FourCC("sptl"), 14, spatial))
        return;
    qToBigEndian<std::uint16_t>(static_cast<std::uint16_t>(depth), spatial + 8);
    SetParameter(settings, QT_FourCC("vide"), QT_FourCC("sptl"), 14, spatial);
}

// Clears the one-byte sound flag, the atom "enso" with id 1 at the top of the container. A
// component without that atom gets its settings back as they were.
void EX_QuickTimeExporter::DisableSounds()
{
    SettingsHandle settings;
    try {
        settings = SettingsHandle(m_exporter);
        if (QTFindChildByID(settings.handle.get(), kParentAtomIsContainer, QT_FourCC("enso"), 1, nullptr)) {
            const unsigned char off = 0;
            QTSetAtomData(
                settings.handle.get(),
                QTFindChildByID(settings.handle.get(), kParentAtomIsContainer, QT_FourCC("enso"), 1, nullptr),
                1, &off);
        }
    } catch (const QT_Exception&) {
        return;
    }
    MovieExportSetSettingsFromAtomContainer(m_exporter, settings.handle.get());
}

// False means nothing is stored, the bytes could not be made into a container, or the component
// refused it; configureExport then uses the defaults.
bool EX_QuickTimeExporter::LoadSettings(unsigned long format)
{
    const std::string bytes = PR_Preferences::GetInstance().LoadUserBinaryPref(
        UT_String(kExportQuickTimeSection), SettingsEntryName(format));
    if (bytes.empty())
        return false;
    try {
        auto_handle settings(bytes.data(), static_cast<unsigned long>(bytes.size()));
        return MovieExportSetSettingsFromAtomContainer(m_exporter, settings.get()) == 0;
    } catch (const QT_Exception&) {
        return false;
    }
}

// Stores what the component holds now, not what was asked of it. A QuickTime error is swallowed
// here, so the export goes on without saved settings.
void EX_QuickTimeExporter::SaveSettings(unsigned long format)
{
    try {
        SettingsHandle settings(m_exporter);
        // The size is given because binary settings can contain zero bytes, at which a plain C
        // string would end.
        const std::string bytes(*settings.handle.get(), settings.handle.size());
        PR_Preferences& preferences = PR_Preferences::GetInstance();
        // Settings stored already are not written again: every write of the
        // store waits for the disk.
        if (preferences.LoadUserBinaryPref(UT_String(kExportQuickTimeSection), SettingsEntryName(format)) ==
            bytes)
            return;
        preferences.StoreUserBinaryPref(UT_String(kExportQuickTimeSection), SettingsEntryName(format), bytes);
    } catch (const QT_Exception&) {
    }
}

bool EX_QuickTimeExporter::RunCustomizationDialog()
{
    if (!m_exporter)
        return false;
    // A hook that is set takes the dialog's place entirely, and its answer is the result.
    if (s_customizationHook)
        return s_customizationHook(m_exporter);
    SettingsHandle settings;
    try {
        settings = SettingsHandle(m_exporter);
    } catch (const QT_Exception&) {
        return false;
    }
    // The edits go into this container and reach the component only through the last call, so
    // Cancel leaves its settings unchanged.
    QT_Handle container = settings.handle.get();
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("MovieExportSettings"));
    dialog.setWindowTitle(ExportString("IDS_EX_MOVIE_SETTINGS").ToQString());
    auto* form = new QFormLayout(&dialog);
    auto* depth = new QComboBox(&dialog);
    depth->setObjectName(QStringLiteral("depth"));
    depth->addItem(ExportString("IDS_EX_DEPTH_24").ToQString(), 24);
    depth->addItem(ExportString("IDS_EX_DEPTH_32").ToQString(), 32);
    // A depth other than 24 is shown as 32, and OK then writes 32.
    depth->setCurrentIndex(TryGetDepth(container, 24) == 24 ? 0 : 1);
    // Cinepak and DV keep no alpha.
    depth->setEnabled(m_format == QT_FourCC("MooV") || m_format == QT_FourCC("grex"));
    form->addRow(ExportString("IDS_EX_DEPTH").ToQString(), depth);
    const auto [w, h] = TryGetVideoSize(container, {640, 480});
    auto* width = new QSpinBox(&dialog);
    width->setObjectName(QStringLiteral("width"));
    // The spin boxes clamp what they are given, so a stored width of 8000 shows as 4096 and is
    // written back as that on OK.
    width->setRange(16, 4096);
    width->setValue(w);
    auto* height = new QSpinBox(&dialog);
    height->setObjectName(QStringLiteral("height"));
    height->setRange(16, 4096);
    height->setValue(h);
    form->addRow(ExportString("IDS_EX_WIDTH").ToQString(), width);
    form->addRow(ExportString("IDS_EX_HEIGHT").ToQString(), height);
    QCheckBox* sound = nullptr;
    const QT_Atom soundAtom =
        QTFindChildByID(container, kParentAtomIsContainer, QT_FourCC("enso"), 1, nullptr);
    if (soundAtom) {
        // Starting at 1 leaves the box checked if the read delivers nothing.
        unsigned char on = 1;
        QTCopyAtomDataToPtr(container, soundAtom, true, 1, &on, nullptr);
        sound = new QCheckBox(ExportString("IDS_EX_SOUND").ToQString(), &dialog);
        sound->setObjectName(QStringLiteral("sound"));
        sound->setChecked(on != 0);
        form->addRow(QString(), sound);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // An exception skips the remaining changes, but those already made still go to the component
    // below.
    try {
        TrySetDepth(container, depth->currentData().toInt());
        TrySetVideoSize(container, {width->value(), height->value()});
        if (sound) {
            const unsigned char on = sound->isChecked() ? 1 : 0;
            QTSetAtomData(container, soundAtom, 1, &on);
        }
    } catch (const QT_Exception&) {
    }
    return MovieExportSetSettingsFromAtomContainer(m_exporter, container) == 0;
}

// Only customizes: no source is added and the component is closed at the end, after success or
// failure, so DoExport needs a PrepareExport after this. A cancelled dialog is not told apart; the
// component then still holds the loaded or default settings, and those are what SaveSettings sees.
void EX_QuickTimeExporter::configureExport(unsigned long format, const PL_FileSpec& file,
                                           const AS_SceneExportIterator& scenes, VL_DrawingView* view)
{
    try {
        ComponentDescription description;
        bool video = false;
        bool sound = false;
        preparePlainExport(format, file, scenes, view, description, video, sound);
        configureExport(format, kAskSettings, description);
        SaveSettings(format);
    } catch (const std::exception&) {
        ShowPlaybackError();
    }
    CloseExporter();
}
