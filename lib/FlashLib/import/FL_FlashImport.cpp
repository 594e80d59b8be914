/*
 * Turns a SWF movie into new elements of a scene. ReadMovie parses the bytes or the file, then
 * BuildLevels hands the frames in order to a drawing and a sound importer, which share the scene
 * and the name, and finishes pegs, colour transforms and palettes once the last frame is in.
 * FL_FlashImportCommand wraps this with messages, a notification and an undo record, and takes a
 * failed import back. The hook offers both the bare import and the command.
 */
#include "FL_FlashImport.h"

#include "FL_FlashImportPalette.h"
#include "FL_ImportLevelDrawing.h"
#include "FL_ImportLevelSound.h"
#include "FL_QuietProgress.h"

#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_RemoveLevelCommand.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_Progress.h"
#include "VS_Matrix.h"
#include "flaMovie.h"

#include <climits>
#include <cmath>

namespace {

// Reading takes the first 800 of the 1000 steps.
class ProgressAdapter : public flaMovie::Progress
{
public:
    explicit ProgressAdapter(UT_Progress* progress) : m_progress(progress) {}

    // Returns false to stop the reading once the user has cancelled; without a progress it never
    // stops it. A fraction of 0.5 sets position 400.
    bool Step(float fraction) override
    {
        if (!m_progress)
            return true;
        const float position = fraction * 800.0f;
        // A negative or NaN position fails the comparison and becomes 0, as casting it to unsigned
        // would be undefined.
        m_progress->SetPos(position > 0.0f ? static_cast<unsigned>(position) : 0u);
        m_progress->PeekAndPump();
        return !m_progress->Cancelled();
    }

private:
    UT_Progress* m_progress;
};

// The messages of the unsupported kinds, by value; 6, 7 and 8 have none.
const char* UnsupportedMessage(int kind)
{
    // The position in the table is the kind's value, so the null entries must stay to keep the
    // later texts in place.
    static const char* const kMessages[] = {"IDS_FL_FONT_UNSUP",
                                            "IDS_FL_SHAPE_UNSUP",
                                            "IDS_FL_ACTION_UNSUP",
                                            "IDS_FL_BUTTON_UNSUP",
                                            "IDS_FL_MASK_UNSUP",
                                            "IDS_FL_LOSSLESS_UNSUP",
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            "IDS_FL_EXPORTASSETS_UNSUP",
                                            "IDS_FL_IMPORTASSETS_UNSUP",
                                            "IDS_FL_ENABLEDEBUGGER_UNSUP",
                                            "IDS_FL_DOINITACTION_UNSUP",
                                            "IDS_FL_DEFINEVIDEOSTREAM_UNSUP",
                                            "IDS_FL_VIDEOFRAME_UNSUP",
                                            "IDS_FL_ENABLEDEBUGGER2_UNSUP",
                                            "IDS_FL_SCRIPTLIMITS_UNSUP",
                                            "IDS_FL_SETTABINDEX_UNSUP",
                                            "IDS_FL_FILEATTRIBUTES_UNSUP",
                                            "IDS_FL_PLACEOBJECT3_UNSUP",
                                            "IDS_FL_IMPORTASSETS2_UNSUP",
                                            "IDS_FL_DEFINEFONTALIGNZONES_UNSUP",
                                            "IDS_FL_CSMTEXTSETTINGS_UNSUP",
                                            "IDS_FL_DEFINEFONT3_UNSUP",
                                            "IDS_FL_METADATA_UNSUP",
                                            "IDS_FL_DEFINESCALINGGRID_UNSUP",
                                            "IDS_FL_DEFINESHAPE4_UNSUP",
                                            "IDS_FL_DEFINEMORPHSHAPE2_UNSUP"};
    constexpr int count = static_cast<int>(sizeof(kMessages) / sizeof(kMessages[0]));
    // A kind outside the table gets null like one without a text, and BuildReport passes over
    // both.
    return kind >= 0 && kind < count ? kMessages[kind] : nullptr;
}

// Looks at the last dot only: "walk.v2.SWF" becomes "walk.v2", while "walk.swf.bak" stays whole.
UT_String CutSwfExtension(const UT_String& name)
{
    const auto dot = name.rfind(u'.');
    if (dot == UT_String::npos || dot == 0)
        return name;
    if (UT_CompareNoCase(UT_String(name.substr(dot + 1)), UT_String("swf")) != 0)
        return name;
    return UT_String(name.substr(0, dot));
}

} // namespace

FL_FlashImport::FL_FlashImport(const UT_String& name, CDopeSheetObj& scene, UT_Progress* progress)
    : m_name(CutSwfExtension(name)), m_scene(scene), m_progress(progress)
{
}

FL_FlashImport::~FL_FlashImport() = default;

// Fits the movie into a field of 5000 by 3750. A movie wider than 4:3 gets the full width, 5000; a
// narrower one is held by its height, so a ratio of 1.0 gives 3750. Both rules meet at 4:3, where
// 4/3 * 0.75 is 1. NaN counts as wide.
double FL_FlashImport::ImportScale(double aspect)
{
    constexpr double field = 5000.0;
    if (std::isnan(aspect) || aspect > 4.0 / 3.0)
        return field;
    return aspect * 0.75 * field;
}

VS_Matrix FL_FlashImport::ImportMatrix(double aspect)
{
    const float s = static_cast<float>(ImportScale(aspect));
    // The negative y factor turns the movie's downward axis up.
    return VS_Matrix::CreateScale(VS_Vector(s, -s, 0.0f));
}

// Gathers one line for each kind that has a text and puts the heading in front only when there is
// a line.
UT_String FL_FlashImport::BuildReport(flaMovie& movie)
{
    flaUnsupported& unsupported = movie.GetUnsupported();
    UT_String lines;
    for (auto it = unsupported.GetUnsupportedElementBegin(); it != unsupported.GetUnsupportedElementEnd();
         ++it)
        if (const char* id = UnsupportedMessage(static_cast<int>(*it)))
            lines += UT_LoadString(UT_String(id), "FL_Strings") + u'\n';
    // Kinds without a text of their own (labels, names, freed characters,
    // which every movie of ffmpeg's muxer holds) make no empty report.
    if (lines.empty())
        return lines;
    return UT_LoadString(UT_String("IDS_FL_IMPORT_UNSUPPORTED"), "FL_Strings") + u'\n' + lines;
}

// The movie returned is the caller's to delete. The source is chosen by the pointer alone:
// non-null bytes are read as a buffer even when size is 0, and the file is not tried after them.
flaMovie* FL_FlashImport::ReadMovie(const PL_FileSpec& file, const unsigned char* bytes, unsigned size)
{
    if (m_progress) {
        m_progress->SetRange(0, 1000, 1);
        m_progress->PeekAndPump();
    }
    auto movie = std::make_unique<flaMovie>();
    ProgressAdapter adapter(m_progress);
    bool read = false;
    if (bytes)
        read = size <= static_cast<unsigned>(INT_MAX) &&
               movie->ReadMovieFromBuffer(bytes, static_cast<int>(size), &adapter);
    else
        read = movie->ReadMovieFromFile(file, &adapter);
    return read ? movie.release() : nullptr;
}

// Returns true whenever it returns; a failure leaves as an exception, with the lists filled first
// so that the caller can undo the partial import.
bool FL_FlashImport::BuildLevels(flaMovie& movie, std::vector<DopeSheetLevelId>& levels,
                                 std::vector<CM_ColorId_t>& palettes, std::vector<CM_ColorId_t>& colours,
                                 UT_String& report)
{
    movie.buildBloatedFonts();
    FL_FlashImportPalette palette(movie, *m_scene.GetPalList(), m_name, m_scene.GetDopeSheetId());
    const VS_Matrix drawingMatrix = ImportMatrix(movie.GetAspect());
    const VS_Matrix frameMatrix = drawingMatrix;
    std::unique_ptr<FL_ImportLevelDrawing> drawing;
    std::unique_ptr<FL_ImportLevelSound> sound;
    // Must be read before the importers are constructed: the failure path takes each id above this
    // one as made by this run.
    const DopeSheetLevelId firstNewId = m_scene.GetLastLevelId();
    try {
        drawing = std::make_unique<FL_ImportLevelDrawing>(m_scene, m_name, movie, palette, drawingMatrix);
        sound = std::make_unique<FL_ImportLevelSound>(m_scene, m_name, movie);
        const int frameCount = movie.GetFrameCount();
        for (int i = 0; i < frameCount; ++i) {
            // One compactor serves one frame; it is run after both importers are done with that
            // frame.
            FL_ValueCompactor compactor;
            if (flaFrame const* frame = movie.GetFrame(i)) {
                drawing->ImportFrame(*frame, i, frameCount, compactor, frameMatrix, m_drawings);
                // The sound importer also gets the frame before, or null for the first.
                sound->ImportFrame(*frame, i > 0 ? movie.GetFrame(i - 1) : nullptr, i);
            }
            compactor.Compact();
            if (m_progress) {
                // The last 200 steps are spread over the frames: with four frames the positions
                // are 800, 850, 900 and 950.
                const float share = static_cast<float>(i) / static_cast<float>(frameCount) * 200.0f;
                m_progress->SetPos(800u + static_cast<unsigned>(share));
                m_progress->PeekAndPump();
            }
        }
        // These steps need the whole movie, so they wait until the loop has ended. They stay
        // inside the try because a failure here must also report what was made.
        drawing->UpdatePegs();
        drawing->UpdateColourTransforms();
        palette.FinalizeImport(palettes, colours);
    } catch (...) {
        // The caller takes back what was made so far: every element of an id
        // handed out since the import began, also those of a part that
        // failed while it was being made.
        for (auto const& entry : m_scene.GetLevelList()) {
            // The scene is searched instead of asking the importers, since one whose constructor
            // threw does not exist. Elements already deleted again are left out, so the undo does
            // not meet them.
            const DopeSheetLevelId id = entry.GetLevel()->GetLevelId();
            if (id > firstNewId && !m_scene.IsLevelDeleted(id))
                levels.push_back(id);
        }
        palette.GetMadeSoFar(palettes, colours);
        throw;
    }
    drawing->GetCreatedLevels(levels);
    sound->GetCreatedLevels(levels);
    report = BuildReport(movie);
    return true;
}

// The lists and the report end with this call, so the import cannot be undone from here; Execute
// is the way that keeps them.
bool FL_FlashImport::ImportFromBuffer(char* bytes, unsigned size)
{
    std::unique_ptr<flaMovie> movie(
        ReadMovie(PL_FileSpec(), reinterpret_cast<const unsigned char*>(bytes), bytes ? size : 0u));
    if (!movie)
        return false;
    std::vector<DopeSheetLevelId> levels;
    std::vector<CM_ColorId_t> palettes;
    std::vector<CM_ColorId_t> colours;
    UT_String report;
    return BuildLevels(*movie, levels, palettes, colours, report);
}

// Only the pointer is kept, so the bytes must stay valid until Execute has run.
FL_FlashImportCommand::FL_FlashImportCommand(char* bytes, int size, const UT_String& name,
                                             CDopeSheetObj& scene, CAnimationSetObj& project,
                                             UT_Progress& progress)
    : m_name(name), m_progress(progress), m_project(project), m_scene(scene), m_bytes(bytes), m_size(size)
{
}

FL_FlashImportCommand::FL_FlashImportCommand(const PL_FileSpec& file, const UT_String& name,
                                             CDopeSheetObj& scene, CAnimationSetObj& project,
                                             UT_Progress& progress, bool showMessages)
    : m_name(name), m_progress(progress), m_project(project), m_scene(scene), m_file(file),
      m_showMessages(showMessages)
{
}

// Reads, builds, announces the new elements and returns their undo record. A failure ends in a
// message and null, not in an exception from BuildLevels. m_showMessages silences only the text
// for an unreadable movie.
UT_Command* FL_FlashImportCommand::Execute()
{
    FL_FlashImport import(m_name, m_scene, &m_progress);
    // An image of no bytes is no movie (never the file instead).
    static const unsigned char kNone = 0;
    const unsigned char* image = m_bytes ? reinterpret_cast<const unsigned char*>(m_bytes) : nullptr;
    // A negative size becomes 0; cast directly, it would turn into a huge unsigned length.
    const unsigned size = m_size < 0 ? 0u : static_cast<unsigned>(m_size);
    // Given bytes win. With neither bytes nor a valid file, the address of kNone and size 0 steer
    // ReadMovie to its buffer branch; null, which selects the file, is passed only when the file
    // is valid.
    std::unique_ptr<flaMovie> movie(
        import.ReadMovie(m_file, image ? image : (!m_file.IsValid() ? &kNone : nullptr), image ? size : 0u));
    if (!movie) {
        if (m_showMessages)
            UT_ErrorMessage(UT_LoadString(UT_String("IDS_FL_INVALID_FLASH_MOVIE"), "FL_Strings"));
        return nullptr;
    }

    // Declared before the setter that points to it, so it is destroyed after it.
    FLImport_MessageHandler messages;
    UT_MsgHandlerSetter collect(&messages);
    // Lives outside the try, so the handler can still see what BuildLevels listed before it threw.
    FL_FlashImport::Created made;
    UT_String report;
    try {
        import.BuildLevels(*movie, made.levels, made.palettes, made.colours, report);
    } catch (...) {
        // What was made before the failure is taken away again, so nothing
        // is left that no undo could reach.
        if (!made.levels.empty() || !made.palettes.empty() || !made.colours.empty()) {
            FL_UndoImport undo(m_project, m_scene.GetDopeSheetId(), made.levels, *m_scene.GetPalList(),
                               made.palettes, made.colours);
            try {
                // Running the undo yields a command for the opposite direction, which is not
                // wanted here. A second failure is swallowed so that the first one still gets its
                // message.
                delete undo.Execute();
            } catch (...) {
            }
        }
        UT_String failure = UT_FormatMessage(
            UT_LoadString(UT_String("IDS_FL_IMPORT_FAILED"), "FL_ImportStrings"), import.GetName());
        try {
            // Throws the import's own exception again just to sort it by type: an FL_ImportLimit
            // brings its own text, and others keep the general one with the movie's name.
            throw;
        } catch (const FL_ImportLimit& limit) {
            failure = limit.GetText();
        } catch (...) {
        }
        UT_ErrorMessage(failure);
        return nullptr;
    }
    if (made.levels.empty())
        return nullptr;

    std::vector<AS_CommonLevelId> commonIds;
    DC_BuildCommonLevelIds(m_scene, made.levels, commonIds);
    // Sent once for the whole import, after the elements are complete, and not at all for a movie
    // that gave none.
    m_project.GetDopeSheetNotifProxy()->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded,
                                                        m_scene, made.levels, commonIds);
    if (!report.empty())
        UT_WarningMessage(report);
    return new FL_UndoImport(m_project, m_scene.GetDopeSheetId(), made.levels, *m_scene.GetPalList(),
                             made.palettes, made.colours);
}

// False means the movie could not be read; a failure while building passes through as an
// exception.
bool FL_FlashImportHook::Import(UT_String const& name, CDopeSheetObj& scene, char* bytes, unsigned size,
                                UT_Progress* progress)
{
    FL_FlashImport import(name, scene, progress);
    if (import.ImportFromBuffer(bytes, size))
        return true;
    // A drop has no other way to say why nothing came.
    UT_ErrorMessage(UT_LoadString(UT_String("IDS_FL_INVALID_FLASH_MOVIE"), "FL_Strings"));
    return false;
}

UT_Command* FL_FlashImportHook::ImportAsStep(char* bytes, int size, UT_String const& name,
                                             CDopeSheetObj& scene, CAnimationSetObj& project)
{
    // An empty maker must not be called, as std::function would throw. The maker may also return
    // null; the quiet progress covers both cases, because the command takes a reference.
    std::unique_ptr<UT_Progress> progress = m_progress ? m_progress() : nullptr;
    if (!progress)
        progress = std::make_unique<FL_QuietProgress>();
    FL_FlashImportCommand import(bytes, size, name, scene, project, *progress);
    return import.Execute();
}
