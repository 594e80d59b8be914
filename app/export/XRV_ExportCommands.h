#pragma once
// The application's export commands (movie and images, snapshot, PDF of a
// drawing, the quick Flash preview) and the movie clip import, with the rules
// that enable them.

class GUT_CmdUI;
class XRVApplication;

class XRV_ExportCommands
{
public:
    explicit XRV_ExportCommands(XRVApplication& application) : m_application(application) {}

    void ExportMovie();
    void ExportSnapshot();
    void ExportDrawingPdf();
    // Exports the playback range to a temporary Flash movie and plays it.
    void PreviewFlash();
    void ImportMovieClip();

    // Movie, PDF and Flash need a scene; the snapshot and the import a document.
    void UpdateSceneExport(GUT_CmdUI* cmd) const;
    void UpdateDocumentCommand(GUT_CmdUI* cmd) const;
    void UpdatePreviewFlash(GUT_CmdUI* cmd) const;

private:
    XRVApplication& m_application;
};
