/*
 * Turns a movie into scene elements in one pass: pictures are decoded one at a time, each becomes
 * a bitmap inside a new drawing, and the cells of a new bitmap element are pointed at those
 * drawings. The sound, if there is one, is then read from the same file into an element of its
 * own. The elements are already in the scene while they are filled, so each early exit of the
 * picture stage deletes what it created. Listeners are told once, after both stages, and the
 * caller receives a command that removes the result.
 */
#include "MMX_MovieClipImportCommand.h"

#include "AS_BitmapLevelObj.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SoundLevel.h"
#include "BM_PixelMap.h"
#include "BM_ZQVBitmap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "DC_RemoveLevelCommand.h"
#include "FL_ImportSupport.h"
#include "GR_BitmapDrawingObj.h"
#include "IM_MovieReader.h"
#include "UT_Progress.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The picture as the element's bitmap: with an alpha of the user's every
// pixel takes it, an opaque movie gives RGB rows, else the movie's alpha.
BM_Bitmap* MMX_ClipBitmap(const QImage& picture, bool ownAlpha, float alpha)
{
    const auto width = std::uint32_t(picture.width());
    const auto height = std::uint32_t(picture.height());
    // Both ends are excluded: 0 and 100 leave the movie's own transparency in place.
    const bool override = alpha > 0.0f && alpha < 100.0f;
    if (!override && !ownAlpha) {
        // Source pixels take four bytes and target pixels three, so the fourth byte is dropped
        // here.
        auto* map = new BM_PixelMap<BM_PixelRgb24>(width, height);
        for (std::uint32_t y = 0; y < height; ++y) {
            const uchar* from = picture.constScanLine(int(y));
            unsigned char* to = map->GetRow(y);
            for (std::uint32_t x = 0; x < width; ++x) {
                to[3 * x] = from[4 * x];
                to[3 * x + 1] = from[4 * x + 1];
                to[3 * x + 2] = from[4 * x + 2];
            }
        }
        return map;
    }
    auto* map = new BM_PixelMap<BM_PixelRgba32>(width, height);
    // A percentage scaled to a byte: 50 gives 128. The cap keeps the result within 255.
    const auto level = static_cast<unsigned char>(std::min(255, int(alpha * 256.0f / 100.0f)));
    for (std::uint32_t y = 0; y < height; ++y) {
        unsigned char* to = map->GetRow(y);
        std::memcpy(to, picture.constScanLine(int(y)), std::size_t(width) * 4);
        if (override)
            for (std::uint32_t x = 0; x < width; ++x)
                to[4 * x + 3] = level;
    }
    return map;
}

// Steps the progress; whether the user cancelled.
bool MMX_ClipStepCancelled(UT_Progress* progress)
{
    if (!progress)
        return false;
    progress->NextStep();
    return progress->Cancelled();
}

// Fills the element's cells from the movie, frame after frame at the rate;
// false when cancelled. Each picture lands on the first frame at or after its
// time; a frame reached by no new picture shows the previous one again.
bool MMX_ClipBuildCells(IM_MovieReader& movie, AS_BitmapLevelObj& element, long long rate, float alpha,
                        UT_Progress* progress)
{
    const long long scale = IM_MovieReader::kTimeScale;
    const long long duration = movie.GetDuration();
    long long pendingTime = 0;
    QImage pending;
    // One picture is always read ahead, because its time decides whether it is already due at the
    // current frame.
    bool havePending = movie.NextFrame(pendingTime, pending);
    DopeSheetDrawingId shownId{};
    bool haveShown = false;
    // Pictures stamped past a length the file gives too short still get
    // their frames; those within it but after the last frame do not.
    for (long long frame = 0; frame * scale < duration * rate || (havePending && pendingTime >= duration);
         ++frame) {
        // Cells are addressed by int, so the count stops before it could overflow. This is the
        // first of two progress steps per frame, which is why the range is set to twice the frame
        // count.
        if (frame >= INT_MAX || MMX_ClipStepCancelled(progress))
            return false;
        QImage picture;
        // Times are compared by cross multiplication, which avoids rounding. When several pictures
        // are due by the same frame the last one wins: at rate 12, pictures at 1/24 and 2/24 of a
        // second are both due at frame 1, and only the second is kept.
        while (havePending && pendingTime * rate <= frame * scale) {
            picture = std::move(pending);
            havePending = movie.NextFrame(pendingTime, pending);
        }
        // The first picture shows from the start even when stamped later.
        if (picture.isNull() && !haveShown && havePending) {
            // The picture is used up here, so when its own time comes nothing new is due and the
            // cells simply go on showing it.
            picture = std::move(pending);
            havePending = movie.NextFrame(pendingTime, pending);
        }
        element.CreateCells(int(frame), false, 1);
        if (!picture.isNull()) {
            // A drawing is made only for a new picture; repeated frames share the id of the last
            // one.
            const DopeSheetDrawingId id = element.CreateDrawing();
            AS_DopeSheetDrawingObj* drawing = element.GetDrawing(id);
            if (drawing) {
                std::unique_ptr<BM_Bitmap> bitmap(MMX_ClipBitmap(picture, movie.HasAlpha(), alpha));
                auto image = std::make_unique<BM_ZQVBitmap>(bitmap.release());
                drawing->DeleteDrawing();
                drawing->SetDrawingObj(new GR_BitmapDrawingObj(image.release()));
                shownId = id;
                haveShown = true;
            }
        }
        if (haveShown)
            element.SetCellDrawingId(shownId, unsigned(frame), 1);
        if (MMX_ClipStepCancelled(progress))
            return false;
    }
    return true;
}

} // namespace

// The file and name are held by value, but the scene, project and progress are only referred to
// and must outlive the command.
MMX_MovieClipImportCommand::MMX_MovieClipImportCommand(PL_FileSpec const& file, UT_String const& name,
                                                       int frameRate, float alpha, CDopeSheetObj& scene,
                                                       CAnimationSetObj* project, UT_Progress* progress)
    : m_file(file), m_name(name), m_frameRate(frameRate), m_alpha(alpha), m_scene(scene), m_project(project),
      m_progress(progress)
{
}

UT_Command* MMX_MovieClipImportCommand::Execute()
{
    // Checked before the movie is opened, so a missing project or a rate of zero or less changes
    // nothing.
    if (!m_project || m_frameRate <= 0)
        return nullptr;
    IM_MovieReader movie(QString::fromStdString(m_file.GetUTF8Path()));
    if (!movie.HasVideo() && !movie.HasSound())
        return nullptr;

    const long long rate = m_frameRate;
    const long long scale = IM_MovieReader::kTimeScale;
    if (m_progress) {
        // Rounded up to match the loop that fills the cells: 1.01 seconds at 24 frames is 24.24,
        // so 25 frames and 50 steps. A movie with sound alone has no steps.
        const long long frames = movie.HasVideo() ? (movie.GetDuration() * rate + scale - 1) / scale : 0;
        m_progress->SetRange(
            0, unsigned(std::min<long long>(frames * 2, std::numeric_limits<unsigned>::max())), 1);
    }

    std::vector<DopeSheetLevelId> made;
    if (movie.HasVideo()) {
        std::vector<DopeSheetLevelId> ids;
        std::vector<AS_CommonLevelId> shared;
        auto* element = dynamic_cast<AS_BitmapLevelObj*>(
            DC_CreateLevel(&m_scene, 1, m_name, AS_DopeSheetLevelType(AS_BITMAP_LEVEL), 0, ids, shared));
        // Whatever was created is removed when it is not exactly one bitmap element.
        if (!element || ids.size() != 1) {
            for (const DopeSheetLevelId& id : ids)
                m_scene.DeleteLevel(id, true);
            return nullptr;
        }
        const DopeSheetLevelId id = ids.front();
        bool built = false;
        // Decoding may throw midway; the half-filled element is deleted before the exception goes
        // on to the caller.
        try {
            built = MMX_ClipBuildCells(movie, *element, rate, m_alpha, m_progress);
        } catch (...) {
            m_scene.DeleteLevel(id, true);
            throw;
        }
        // A cancel ends the whole import, so the sound is not attempted.
        if (!built) {
            m_scene.DeleteLevel(id, true);
            return nullptr;
        }
        made.push_back(id);
    }

    if (movie.HasSound()) {
        std::vector<DopeSheetLevelId> ids;
        std::vector<AS_CommonLevelId> shared;
        auto* sound = dynamic_cast<AS_SoundLevel*>(
            DC_CreateLevel(&m_scene, 1, m_name, AS_DopeSheetLevelType(AS_SOUND_LEVEL), 1, ids, shared));
        // A sound the sound decoder cannot read leaves no empty element.
        if (sound && ids.size() == 1 && sound->Import(m_file, 0) > 0) {
            made.push_back(ids.front());
        } else {
            for (const DopeSheetLevelId& id : ids)
                m_scene.DeleteLevel(id, true);
        }
    }
    // Reached when a movie without pictures has a sound that could not be read.
    if (made.empty())
        return nullptr;

    // Both elements are announced together, once their cells and sound are complete.
    std::vector<AS_CommonLevelId> commonIds;
    DC_BuildCommonLevelIds(m_scene, made, commonIds);
    m_project->GetDopeSheetNotifProxy()->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded,
                                                         m_scene, made, commonIds);
    return new FL_UndoImport(*m_project, m_scene.GetDopeSheetId(), made, *m_scene.GetPalList(), {}, {});
}
