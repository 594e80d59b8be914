#pragma once
// Importing a SWF movie into a scene as new elements: the driver that reads
// the movie and runs the import frame by frame, and the command the
// importers run, whose reverse takes everything the import made away again.

#include "DD_FlashImportHook.h"
#include "FL_ImportLevelDrawing.h"
#include "FL_ImportSupport.h"

#include "AS_LevelIds.h"
#include "CM_ColorId_t.h"
#include "PL_FileSpec.h"
#include "UT_Command.h"
#include "UT_String.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAnimationSetObj;
class CDopeSheetObj;
class UT_Progress;
class VS_Matrix;
class flaMovie;

class FL_FlashImport
{
public:
    // What one run made, for its undo record.
    struct Created
    {
        std::vector<DopeSheetLevelId> levels;
        std::vector<CM_ColorId_t> palettes;
        std::vector<CM_ColorId_t> colours;
    };

    // A trailing ".swf" (any case) is cut from the name, unless the name is
    // nothing else. progress may be null.
    FL_FlashImport(const UT_String& name, CDopeSheetObj& scene, UT_Progress* progress);
    ~FL_FlashImport();

    const UT_String& GetName() const { return m_name; }

    // Reads from the bytes when there are some, else from the file; null
    // when it is not a readable movie. Reading takes the progress from 0 to
    // 800 of 1000; a cancel shortens the movie to the frames read.
    flaMovie* ReadMovie(const PL_FileSpec& file, const unsigned char* bytes, unsigned size);

    // The import run. What it made is appended to the lists even when the
    // model throws (the exception then passes on); the report lists the
    // content that could not be converted.
    bool BuildLevels(flaMovie& movie, std::vector<DopeSheetLevelId>& levels,
                     std::vector<CM_ColorId_t>& palettes, std::vector<CM_ColorId_t>& colours,
                     UT_String& report);

    // Reads and imports without an undo record or report; false when the
    // bytes are not a readable movie.
    bool ImportFromBuffer(char* bytes, unsigned size);

    // Scene drawing units per movie unit for a movie of that width/height ratio.
    static double ImportScale(double aspect);
    // Movie units (width 1, y down) to scene units (y up, centred).
    static VS_Matrix ImportMatrix(double aspect);
    // The report of unsupported content (empty when there is none).
    static UT_String BuildReport(flaMovie& movie);

private:
    UT_String m_name;
    CDopeSheetObj& m_scene;
    UT_Progress* m_progress;
    // Lives for the whole import: a shape shown in many frames is one drawing.
    FL_GeometryToDrawing m_drawings;
};

class FL_FlashImportCommand : public UT_Command
{
public:
    // From bytes that stay the caller's; messages on.
    FL_FlashImportCommand(char* bytes, int size, const UT_String& name, CDopeSheetObj& scene,
                          CAnimationSetObj& project, UT_Progress& progress);
    FL_FlashImportCommand(const PL_FileSpec& file, const UT_String& name, CDopeSheetObj& scene,
                          CAnimationSetObj& project, UT_Progress& progress, bool showMessages);

    // The reverse (an FL_UndoImport, the caller's), or null when nothing was
    // made. Messages raised meanwhile are shown once, together, at the end.
    UT_Command* Execute() override;
    unsigned int GetSize() override { return 0; }

private:
    UT_String m_name;
    UT_Progress& m_progress;
    CAnimationSetObj& m_project;
    CDopeSheetObj& m_scene;
    PL_FileSpec m_file;
    char* m_bytes = nullptr;
    int m_size = 0;
    bool m_showMessages = true;
};

// The import offered to library drops, which cannot call this library:
// installed through UT_Link<DD_FlashImportHook>. An import as a step shows
// its progress in what the installer's maker gives (the program: a progress
// window); without a maker it runs unseen.
class FL_FlashImportHook : public DD_FlashImportHook
{
public:
    using ProgressMaker = std::function<std::unique_ptr<UT_Progress>()>;

    explicit FL_FlashImportHook(ProgressMaker progress = {}) : m_progress(std::move(progress)) {}

    bool Import(UT_String const& name, CDopeSheetObj& scene, char* bytes, unsigned size,
                UT_Progress* progress) override;
    UT_Command* ImportAsStep(char* bytes, int size, UT_String const& name, CDopeSheetObj& scene,
                             CAnimationSetObj& project) override;

private:
    ProgressMaker m_progress;
};
