#pragma once
// A preview as a real movie: the frames are written to a temporary file by an
// exporter under a progress window and the file is played. One preview at a
// time: while one is written (the progress window pumps events, so a
// shortcut can ask again) another is ignored. The temporary file is removed
// whatever happens, refused, failed or played.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <functional>

class AS_SceneExportIterator;
class EX_ExporterBase;
class QWidget;
class VL_DrawingView;

class XRV_MoviePreview
{
public:
    // Plays a written file with the title the exporter gave (none: empty).
    using Player = std::function<void(PL_FileSpec const& file, UT_String const* title)>;

    // busy: the application's preview-busy flag, set while a file is written.
    XRV_MoviePreview(bool& busy, QWidget* parent, Player play);

    // The exporter writes format into a temporary file with the extension;
    // withTitle hands its title to the player, else none. True when the file
    // was played.
    bool Run(EX_ExporterBase& exporter, unsigned long format, UT_String const& extension,
             AS_SceneExportIterator const& frames, VL_DrawingView* view, bool withTitle);

private:
    bool& m_busy;
    QWidget* m_parent;
    Player m_play;
};
