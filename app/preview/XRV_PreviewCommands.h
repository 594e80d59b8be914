#pragma once
// The application's movie previews: the frames written to a temporary movie
// and played, one at a time, and the Play menu's commands that ask for them.

class AS_SceneExportIterator;
class EX_ExporterBase;
class GUT_CmdUI;
class PL_FileSpec;
class UT_String;
class VL_DrawingView;
class XRVApplication;

class XRV_PreviewCommands
{
public:
    explicit XRV_PreviewCommands(XRVApplication& application) : m_application(application) {}

    void PlayWithQuickTime(AS_SceneExportIterator const& frames);
    void ShowQuickTimePlayback(PL_FileSpec const& file, UT_String const* title);
    // Writes the frames with the exporter to a temporary file and plays it;
    // nothing while another preview is being written.
    void PreviewMovie(EX_ExporterBase& exporter, unsigned long format, UT_String const& extension,
                      AS_SceneExportIterator const& frames, VL_DrawingView* view, bool withTitle);
    bool IsBusy() const { return m_busy; }

    // The whole project, the current scene, its selection, the playback range.
    void PlayMovie();
    void PlayScene();
    void PlaySelection();
    void PlayRange();
    void UpdateDocumentCommand(GUT_CmdUI* cmd) const;
    void UpdatePlaySelection(GUT_CmdUI* cmd) const;

private:
    XRVApplication& m_application;
    bool m_busy = false;
};
