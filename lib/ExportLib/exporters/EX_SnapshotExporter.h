#pragma once
// The snapshot: the current frame through the camera, written as one image
// by the image-sequence component with the image sequence's stored
// settings (the movie export dialog and the snapshot share them).

#include "AS_SceneExportIterator.h"
#include "EX_ExporterBase.h"
#include "QT_MovieExport.h"

#include <memory>

class MMX_VideoTrackSource;

class EX_SnapshotExporter : public EX_ExporterBase
{
public:
    EX_SnapshotExporter();
    ~EX_SnapshotExporter() override;

    void GetFormatsInfo(std::vector<FormatInfo>& formats) const override;
    // Throws QT_Exception when the component cannot be had, gives no
    // settings or refuses the video source.
    bool PrepareExport(unsigned long format, PL_FileSpec const& file, AS_SceneExportIterator const& scenes,
                       VL_DrawingView* view, Settings settings, QWidget* parent) override;
    bool DoExport(UT_Progress* progress, UT_String* report) override;

    void SetupExporterComponent(ComponentInstance& exporter);
    // The Customize button: the component's settings dialog, its settings
    // stored even when cancelled, the component closed again.
    void configureExport(unsigned long format, const PL_FileSpec& file, const AS_SceneExportIterator& scenes,
                         VL_DrawingView* view);
    bool LoadSettings(unsigned long format);
    void SaveSettings(unsigned long format);

    static short GetDataProc(void* source, MovieExportGetDataParams* params);
    static short GetPropertyProc(void* source, long trackID, unsigned long propertyType, void* value);
    static short movieExportProgressProc(void* movie, short message, short whatToDo, long percentDone,
                                         void* progress);

    ComponentInstance GetComponent() const { return exporter; }

private:
    void Close();

    ComponentInstance exporter = nullptr;
    PL_FileSpec file;
    AS_SceneExportIterator scenes;
    VL_DrawingView* view = nullptr;
    std::unique_ptr<MMX_VideoTrackSource> videoSource;
    unsigned long format;
};
