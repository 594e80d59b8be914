#pragma once
// A project the real program saved, read back in this process with the
// program's own libraries: what its scenes hold (cells, drawings, pegs and
// their keys, sound cells and their mouths) and its frames drawn off screen
// by the program's own renderer, as an export draws them. What the person
// did through the windows is checked against it.

#include "SP_StartUpLinks.h"
#include "VL_StartUpLinks.h"

#include "CAnimationSetObj.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class AS_SoundLevel;
class CDopeSheetObj;

class XRV_SavedFilm
{
public:
    // Reads the project file ("<folder>.qzpd/<name>.qzp"); IsRead tells
    // whether it could.
    explicit XRV_SavedFilm(const QString& projectFile);
    ~XRV_SavedFilm();
    XRV_SavedFilm(const XRV_SavedFilm&) = delete;
    XRV_SavedFilm& operator=(const XRV_SavedFilm&) = delete;

    bool IsRead() const { return m_read; }
    CAnimationSetObj& Project() { return m_project; }

    // The scenes in their order; null past the last.
    CDopeSheetObj* Scene(int index) const;
    // The live level of the scene with that name (as the timeline shows it),
    // or null.
    static AS_DopeSheetLevelObj* Level(const CDopeSheetObj& scene, const QString& name);
    // The peg the level hangs from, or null.
    static AS_PegLevelBase* ParentPeg(const CDopeSheetObj& scene, const AS_DopeSheetLevelObj& level);
    // Each frame's drawing name ("" for an empty cell) of a drawing element.
    static QStringList CellNames(const AS_DopeSheetLevelObj& level, int frames);
    // The strokes of the drawing a frame shows (0 for none).
    static int StrokesAt(const AS_DopeSheetLevelObj& level, int frame);
    // The frames (relative to the peg) of the keys of its motion path.
    static std::vector<double> MotionKeyFrames(const AS_PegLevelBase& peg);
    // The mouth codes (1 to 8 for A to G and X, 0 without) of the frames.
    static std::vector<int> Mouths(const AS_SoundLevel& sound, int frames);
    // The mouths the program's lip-sync finds for the sound cell at the
    // frame, computed here from the same sound.
    static std::vector<int> MouthsComputedHere(const AS_SoundLevel& sound, int frame, double framesPerSecond);

    // What the scenes hold, one line a level: its kind, name and parent, and
    // each frame's drawing, key or mouth; what two saves of one film share.
    QStringList Summary() const;

    // The scene's frame (0-based) as the camera sees it, drawn off screen at
    // the camera's size: null when it cannot be drawn.
    QImage Render(int scene, int frame);
    // The drawings the scene exposes at the frame, flat over the whole
    // field, as the drawing view shows them, at that size.
    QImage RenderDrawings(int scene, int frame, QSize size);

private:
    SP_StartUpLinks m_modelLinks;
    VL_StartUpLinks m_viewLinks;
    CAnimationSetObj m_project;
    CAnimationSetObj* m_previous = nullptr;
    bool m_read = false;
};
