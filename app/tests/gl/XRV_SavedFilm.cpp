/*
 * Loads a saved project into its own animation set and answers questions about its scenes, levels
 * and frames. The constructor makes that set the current one of the process and the destructor
 * puts the earlier one back, so two such objects must end in the reverse order of their creation.
 * The static helpers read what they are handed and keep nothing, and Summary joins them into text
 * that can be compared. Both render methods draw on a local off-screen canvas and return a null
 * image when a step fails.
 */
#include "XRV_SavedFilm.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_DrawingLevelObj.h"
#include "AS_PegLevelBase.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SceneExportIterator.h"
#include "AS_SoundLevel.h"
#include "C3DFunction.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "LipSyncAlgorithm.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "PL_FileSpec.h"
#include "PL_Window.h"
#include "SR_BitMapRenderer.h"

#include <QFileInfo>

XRV_SavedFilm::XRV_SavedFilm(const QString& projectFile)
{
    // The project is the current one of this process while it is read and
    // drawn: drawings and palettes are found through it.
    m_previous = CAnimationSetObj::s_pAS;
    CAnimationSetObj::s_pAS = &m_project;
    m_project.SetRootDirectory(PL_FileSpec(UT_String(QFileInfo(projectFile).absolutePath())));
    // A missing file never reaches the loader. m_read then stays false, and both render methods
    // answer with a null image.
    m_read = QFileInfo::exists(projectFile) &&
             CDatabaseManager::LoadAnimationSet(PL_FileSpec(UT_String(projectFile)), &m_project);
}

XRV_SavedFilm::~XRV_SavedFilm()
{
    // Put back even when the load failed, because the constructor replaces the pointer in either
    // case. The members go after this body, so m_project is no longer the current set when it is
    // destroyed.
    CAnimationSetObj::s_pAS = m_previous;
}

CDopeSheetObj* XRV_SavedFilm::Scene(int index) const
{
    const std::vector<CDopeSheetObj*>& order = m_project.GetDopeSheetOrder();
    // The sign is checked before the cast, so -1 gives null and does not wrap to a huge position.
    // With two scenes, 0 and 1 answer and 2 gives null, which is what ends the loop in Summary.
    return index >= 0 && index < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

AS_DopeSheetLevelObj* XRV_SavedFilm::Level(const CDopeSheetObj& scene, const QString& name)
{
    // Deleted levels stay in the list with a mark, so they are passed over here. The first live
    // match in list order wins when two levels share a name.
    for (const CDopeSheetObj::LevelListElem& entry : scene.GetLevelList())
        if (!entry.deleted && entry.GetLevel() &&
            entry.GetLevel()->GetDecoratedLevelName().ToQString() == name)
            return entry.GetLevel();
    return nullptr;
}

AS_PegLevelBase* XRV_SavedFilm::ParentPeg(const CDopeSheetObj& scene, const AS_DopeSheetLevelObj& level)
{
    const AS_SPCompositionOrder* order = scene.GetSPCompositionOrder();
    AS_DopeSheetLevelObj* parent = order ? order->GetParent(&level) : nullptr;
    if (!parent || parent->GetLevelType() != AS_PEG_LEVEL)
        return nullptr;
    return dynamic_cast<AS_PegLevelBase*>(parent);
}

QStringList XRV_SavedFilm::CellNames(const AS_DopeSheetLevelObj& level, int frames)
{
    // The list gets one entry for each frame, so a position in it is a frame number. A level
    // without drawings gives that many empty names, not an empty list.
    QStringList names;
    const auto* drawings = dynamic_cast<const AS_DrawingLevelObj*>(&level);
    for (int frame = 0; frame < frames; ++frame) {
        AS_DopeSheetDrawingObj* drawing =
            drawings ? drawings->GetDrawing(static_cast<unsigned>(frame)) : nullptr;
        names << (drawing ? drawing->GetName().ToQString() : QString());
    }
    return names;
}

int XRV_SavedFilm::StrokesAt(const AS_DopeSheetLevelObj& level, int frame)
{
    const auto* drawings = dynamic_cast<const AS_DrawingLevelObj*>(&level);
    AS_DopeSheetDrawingObj* drawing = drawings ? drawings->GetDrawing(static_cast<unsigned>(frame)) : nullptr;
    // An empty cell, a level of another kind and a drawing that is not a vector one all end as
    // null here and count 0, the same answer as a vector drawing without strokes.
    auto* vector = drawing ? dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
    if (!vector)
        return 0;
    int strokes = 0;
    // The sum runs over all layers: layers with 3 and 2 strokes give 5.
    for (unsigned int i = 0; i < vector->GetLayerCount(); ++i)
        if (GR_Layer* layer = vector->GetLayerAt(i))
            strokes += static_cast<int>(layer->GetStrokes().size());
    return strokes;
}

std::vector<double> XRV_SavedFilm::MotionKeyFrames(const AS_PegLevelBase& peg)
{
    std::vector<double> frames;
    // The keys keep the order of the path; a peg without a motion path gives an empty list.
    if (const C3DFunction* path = peg.GetPegMotionPath())
        for (const C3DFunctionPoint* key : path->GetPointList())
            frames.push_back(key->GetFrame());
    return frames;
}

std::vector<int> XRV_SavedFilm::Mouths(const AS_SoundLevel& sound, int frames)
{
    std::vector<int> mouths;
    for (int frame = 0; frame < frames; ++frame)
        mouths.push_back(sound.GetLipSyncInfo(frame));
    return mouths;
}

std::vector<int> XRV_SavedFilm::MouthsComputedHere(const AS_SoundLevel& sound, int frame,
                                                   double framesPerSecond)
{
    const AS_DopeSheetSoundCell* saved = sound.GetSoundCellAt(frame);
    if (!saved)
        return {};
    // The computation works on a copy, so the mouths saved in the level stay as they were read and
    // can be compared with the result.
    AS_DopeSheetSoundCell cell(*saved);
    cell.ClearLipSync(false);
    LipSyncAlgorithm::ComputeLipSync(&cell, framesPerSecond, PL_Window());
    std::vector<int> mouths;
    // The stop frame is not part of the cell: start 10 and stop 14 give four mouths. Entry 0
    // belongs to the cell's start frame, whereas entry 0 of Mouths is frame 0.
    for (long f = cell.GetStartFrame(); f < cell.GetStopFrame(); ++f) {
        int code = 0;
        UT_String name;
        mouths.push_back(cell.GetLipSyncInfo(f, code, name) ? code : 0);
    }
    return mouths;
}

QStringList XRV_SavedFilm::Summary() const
{
    QStringList lines;
    const auto number = [](double value) { return QString::number(value, 'f', 2); };
    for (int index = 0; CDopeSheetObj* scene = Scene(index); ++index) {
        lines << QStringLiteral("scene %1 %2").arg(index).arg(scene->GetName().ToQString());
        // The range is taken as the last frame's index, so 23 means 24 frames.
        const int frames = scene->GetDSMaxRange() + 1;
        for (const CDopeSheetObj::LevelListElem& entry : scene->GetLevelList()) {
            AS_DopeSheetLevelObj* level = entry.GetLevel();
            if (entry.deleted || !level)
                continue;
            const AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
            const AS_DopeSheetLevelObj* parent = order ? order->GetParent(level) : nullptr;
            // Both names go in with one arg call, so a "%3" inside a level's name is not taken for
            // a place to fill.
            QString line =
                QStringLiteral("  %1 %2 under %3:")
                    .arg(int(level->GetLevelType()))
                    .arg(level->GetDecoratedLevelName().ToQString(),
                         parent ? parent->GetDecoratedLevelName().ToQString() : QStringLiteral("-"));
            if (level->GetLevelType() == AS_VECTOR_LEVEL)
                line += QLatin1Char(' ') + CellNames(*level, frames).join(QLatin1Char(','));
            if (const auto* sound = dynamic_cast<const AS_SoundLevel*>(level))
                for (int code : Mouths(*sound, frames))
                    line += QLatin1Char(' ') + QString::number(code);
            if (auto* peg = dynamic_cast<AS_PegLevelBase*>(level)) {
                if (const C3DFunction* path = peg->GetPegMotionPath())
                    for (const C3DFunctionPoint* key : path->GetPointList())
                        line += QStringLiteral(" key %1 (%2 %3 %4)")
                                    .arg(key->GetFrame())
                                    .arg(number(key->GetX()), number(key->GetY()), number(key->GetZ()));
                // The velocity is written for each frame, even for a peg without motion keys. Two
                // fixed decimals make 1.001 and 1.004 read the same.
                for (int frame = 0; frame < frames; ++frame)
                    line += QLatin1Char(' ') + number(peg->GetPegVelocityValueAt(frame));
            }
            lines << line;
        }
    }
    return lines;
}

QImage XRV_SavedFilm::RenderDrawings(int scene, int frame, QSize size)
{
    CDopeSheetObj* shown = Scene(scene);
    if (!m_read || !shown)
        return {};
    MMX_QuickTimeCanvas canvas;
    if (!canvas.Create(static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height()), 32))
        return {};
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_FrameRenderer frames;
    frames.Setup(false, static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height()), &canvas,
                 nullptr, &renderer, 32);
    frames.SetRenderScene(shown);
    frames.Render(frame);
    // The copy owns its pixels, since the canvas ends with this method.
    return canvas.GetPixMap()->image.copy();
}

QImage XRV_SavedFilm::Render(int scene, int frame)
{
    CDopeSheetObj* shown = Scene(scene);
    if (!m_read || !shown)
        return {};
    // The scene stays the project's current one after the call.
    m_project.SetCurrentDopeSheet(shown->GetDopeSheetId());
    AS_SceneExportIterator one;
    // The iterator counts frames from 1: frame 0 becomes the range 1 to 1, and RenderFrame(0)
    // below asks for the first and only frame of that range.
    one.InitIterator(&m_project, true, frame + 1, frame + 1);
    MMX_QuickTimeCanvas canvas;
    if (!canvas.Create(static_cast<unsigned>(m_project.GetCameraWidth()),
                       static_cast<unsigned>(m_project.GetCameraHeight()), 32))
        return {};
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_BitmapExporter frames(&renderer, &canvas, one, nullptr);
    if (!frames.RenderFrame(0))
        return {};
    return canvas.GetPixMap()->image.copy();
}
