#pragma once
// The movie exporter: QuickTime movies, DV streams, image sequences and AVI
// files through the movie export components, with one video source
// rendering the exported frames and one audio source mixing their sound.
// Each format keeps its settings in the preferences ("ExportQuickTime").

#include "AS_SceneExportIterator.h"
#include "AS_SoundCol.h"
#include "EX_ExporterBase.h"
#include "QT_MovieExport.h"

#include <memory>
#include <utility>

class MMX_AudioTrackSource;
class MMX_VideoTrackSource;

class EX_QuickTimeExporter : public EX_ExporterBase
{
public:
    EX_QuickTimeExporter();
    ~EX_QuickTimeExporter() override;

    void GetFormatsInfo(std::vector<FormatInfo>& formats) const override;
    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const& scenes,
                       VL_DrawingView* view, Settings settings, QWidget* parent) override;
    bool DoExport(UT_Progress* progress, UT_String* report) override;

    // The Customize button: the settings dialog of the format, its result
    // stored; the component is closed again.
    void configureExport(unsigned long format, const PL_FileSpec& file, const AS_SceneExportIterator& scenes,
                         VL_DrawingView* view);
    // Settles the settings of one export; false when the dialog was cancelled.
    bool configureExport(unsigned long format, Settings settings, ComponentDescription& description);
    bool RunCustomizationDialog();
    bool LoadSettings(unsigned long format);
    void SaveSettings(unsigned long format);
    void SetDefaultSettings(ComponentDescription& description);
    void DisableSounds();

    // One parameter of a settings container; setters change only atoms that
    // exist, getters give the default when one is missing.
    static int TryGetDepth(QT_Handle settings, int defaultDepth);
    static void TrySetDepth(QT_Handle settings, int depth);
    static std::pair<int, int> TryGetVideoSize(QT_Handle settings, std::pair<int, int> defaultSize);
    static void TrySetVideoSize(QT_Handle settings, std::pair<int, int> size);
    static void TrySetFrameRate(QT_Handle settings, int framesPerSecond);

    // The preference entry of a format: its four bytes in memory order.
    static UT_String SettingsEntryName(unsigned long format);

    static short GetDataProc(void* source, MovieExportGetDataParams* params);
    static short GetPropertyProc(void* source, long trackID, unsigned long propertyType, void* value);
    static short movieExportProgressProc(void* movie, short message, short whatToDo, long percentDone,
                                         void* progress);

    ComponentInstance GetComponent() const { return m_exporter; }
    bool HasAudioSource() const { return m_audioSource != nullptr; }
    bool HasVideoSource() const { return m_videoSource != nullptr; }

    // Called in place of the settings dialog when set (tests): its answer
    // is the dialog's.
    static inline bool (*s_customizationHook)(ComponentInstance) = nullptr;

private:
    void preparePlainExport(unsigned long format, const PL_FileSpec& file,
                            const AS_SceneExportIterator& scenes, VL_DrawingView* view,
                            ComponentDescription& description, bool& video, bool& sound);
    void CloseExporter();

    ComponentInstance m_exporter = nullptr;
    PL_FileSpec m_file;
    AS_SceneExportIterator m_scenes;
    VL_DrawingView* m_view = nullptr;
    AS_SoundCol m_sounds;
    std::unique_ptr<MMX_VideoTrackSource> m_videoSource;
    std::unique_ptr<MMX_AudioTrackSource> m_audioSource;
    unsigned long m_format = 0;
};
