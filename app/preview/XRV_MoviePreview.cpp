/*
 * Makes one preview from start to end: Run turns a request away while the shared busy flag is set,
 * picks a temporary file, has the exporter write it and hands it to the player callback.
 * PreviewRunScope holds the flag through export and playback alike and deletes the file at the
 * end, so the callback must be done with the file when it returns.
 */
#include "XRV_MoviePreview.h"

#include "EX_ExporterBase.h"
#include "GUT_ProgressWnd.h"
#include "UT_LoadString.h"

#include <memory>

namespace {
// Clears the busy flag and removes the temporary file on every way out,
// exceptions included.
class PreviewRunScope
{
public:
    PreviewRunScope(bool& busy, PL_FileSpec const& file) : m_busy(busy), m_file(file) { m_busy = true; }
    ~PreviewRunScope()
    {
        // The exporter may not have written the file, so access is tested first; deletion comes
        // before the flag lets another preview in.
        if (m_file.TestAccess(false) == 0)
            m_file.Delete();
        m_busy = false;
    }
    PreviewRunScope(PreviewRunScope const&) = delete;
    PreviewRunScope& operator=(PreviewRunScope const&) = delete;

private:
    bool& m_busy;
    PL_FileSpec const& m_file;
};
} // namespace

XRV_MoviePreview::XRV_MoviePreview(bool& busy, QWidget* parent, Player play)
    : m_busy(busy), m_parent(parent), m_play(std::move(play))
{
}

bool XRV_MoviePreview::Run(EX_ExporterBase& exporter, unsigned long format, UT_String const& extension,
                           AS_SceneExportIterator const& frames, VL_DrawingView* view, bool withTitle)
{
    if (m_busy)
        return false;
    PL_FileSpec file;
    if (file.IFileSpec(PL_FileSpec::kTempFile) != 0)
        return false;
    file.SetExtension(extension);
    // Declared after file, so it is destroyed first and its reference still holds.
    PreviewRunScope scope(m_busy, file);
    if (!exporter.PrepareExport(format, file, frames, view, 0, m_parent))
        return false;
    UT_String title;
    bool written = false;
    {
        // The block destroys the window before the movie is played.
        auto progress = std::make_unique<GUT_ProgressWnd>(m_parent, nullptr, true);
        progress->setWindowTitle(UT_LoadString("Exporting").ToQString());
        progress->Show();
        written = exporter.DoExport(progress.get(), &title);
        progress->close();
    }
    if (!written || file.TestAccess(false) != 0)
        return false;
    if (m_play)
        m_play(file, withTitle ? &title : nullptr);
    return true;
}
