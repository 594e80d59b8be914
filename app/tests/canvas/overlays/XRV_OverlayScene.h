/*
 * Builds a small animation in which every cell's drawing writes an entry to a shared log when it
 * is drawn, so a test can compare what an overlay control drew, in order, with entries made by
 * Expected. The fixture is also the application link, so a test steers the control by assigning
 * plain members before it draws. Current cell and selection live in a global iterator, which SetUp
 * points at the scene and TearDown releases. Select therefore works only between the two.
 */
#pragma once
// What the onion-skin and light-table tests share: a scene of three drawing
// elements whose drawings log how they were drawn, an application whose
// overlay switches the test sets, and the preferences the overlays read,
// put back after each test.
//
//   element  frames 0   1   2   3   4
//   "D"             D0  D1  D2  D3  D4
//   "E"             E0  E1  E2  E3  E4
//   "F"             F0  F1  F2  F3  F4

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsColorTransform.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UT_Link.h"
#include "XRVApplicationLink.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace overlaytest {

// How one drawing was drawn: its name, outlined or not, the kind of colour
// transform in force and what it made of a probe colour.
struct Drawn
{
    std::string name;
    bool outlined = false;
    // The type name of the transform, so two kinds that happen to give the same probe colour still
    // compare as different.
    std::string transform;
    VS_RGBA probe;
    // Stays at the default colour for a drawing that was not outlined.
    VS_RGBA outline;
    friend bool operator==(Drawn const&, Drawn const&) = default;
};

// The four channels all differ, so a transform that mixes them up gives another result.
inline VS_RGBA const kProbeColour(40, 80, 120, 200);

// Used on both sides of a comparison: the drawings log through it and the tests build their
// expectations with it. typeid looks at the object behind the reference, so a derived transform is
// recorded as itself.
inline Drawn Expected(std::string name, GR_GraphicOpsColorTransform const& transform, bool outlined = false,
                      VS_RGBA outline = VS_RGBA())
{
    return Drawn{std::move(name), outlined, typeid(transform).name(),
                 transform.ApplyColorTransform(kProbeColour), outline};
}

// Only the two draw methods do anything; boxes are empty, hits are refused, and loading and
// storing are left blank. It keeps a reference to the log, not a copy, so a test can clear the
// vector between draws.
class LoggingDrawing : public GR_DrawingObj
{
public:
    LoggingDrawing(std::vector<Drawn>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    GR_Box2d GetWorldBBox() const override { return GR_Box2d(); }
    GR_Box2d GetDeviceBBox(CGraphicOps&) const override { return GR_Box2d(); }
    bool IsIntersecting(GR_BezierPath2d const&) const override { return false; }
    // The transform is read at the moment of the call, so the entry shows what the control had set
    // for this very drawing.
    void Draw(CGraphicOps& ops) override { m_log.push_back(Expected(m_name, *ops.GetColorTransform())); }
    void DrawOutline(CGraphicOps& ops, VS_RGBA colour) override
    {
        m_log.push_back(Expected(m_name, *ops.GetColorTransform(), true, colour));
    }
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}

private:
    std::vector<Drawn>& m_log;
    std::string m_name;
};

class OverlayScene : public PR_TestStore, public XRVApplicationLink
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        // Filled by position, in the order of SavedPreferences' fields. The first four are all
        // bool, so a swapped pair would compile and restore the wrong preference.
        m_savedPrefs = {prefs.m_enableOSShade,      prefs.m_enableOSTransparency, prefs.m_enableALTShade,
                        prefs.m_outlineOnOnionSkin, prefs.m_colorBefore,          prefs.m_colorAfter};
        // Fixed starting values, so the results do not depend on what the preferences held before
        // the test.
        prefs.m_enableOSShade = true;
        prefs.m_enableOSTransparency = true;
        prefs.m_enableALTShade = true;
        prefs.m_outlineOnOnionSkin = false;
        prefs.m_colorBefore = 0x0000FF;
        prefs.m_colorAfter = 0x00FF00;

        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        for (char const* name : {"D", "E", "F"}) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
            m_scene->AddLevel(level);
            for (int frame = 0; frame < 5; ++frame) {
                DopeSheetDrawingId const id = level->CreateDrawing();
                // Each frame gets a drawing of its own, so a log name such as "E3" stands for
                // exactly one cell.
                level->SetCellDrawingId(id, static_cast<unsigned>(frame));
                level->GetDrawing(id)->SetDrawingObj(
                    new LoggingDrawing(m_drawn, std::string(name) + std::to_string(frame)));
            }
            // Index 0 is D, 1 is E and 2 is F, the level numbers that Row, Select and
            // DropDrawingObject take.
            m_levels.push_back(level);
        }
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
    }
    void TearDown() override
    {
        // The iterator is global and outlives the fixture, so it must let go of the scene before
        // m_project is destroyed.
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
        PR_Preferences& prefs = PR_Preferences::GetInstance();
        prefs.m_enableOSShade = m_savedPrefs.shade;
        prefs.m_enableOSTransparency = m_savedPrefs.transparency;
        prefs.m_enableALTShade = m_savedPrefs.lightTableShade;
        prefs.m_outlineOnOnionSkin = m_savedPrefs.outline;
        prefs.m_colorBefore = m_savedPrefs.before;
        prefs.m_colorAfter = m_savedPrefs.after;
        PR_TestStore::TearDown();
    }

    // The row depends on the composition order, where the element added last comes first, so it is
    // looked up by level id and not taken from the creation index.
    AS_COVisIdx Row(int level) const
    {
        return m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                      m_levels[level]->GetLevelId());
    }
    // The cell becomes the current position and the whole selection.
    void Select(int level, int frame)
    {
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, Row(level));
        AS_GlobalCellIteratorObservable.SetSelection(frame, Row(level), frame, Row(level));
    }
    // The drawing of a cell loses its drawing object.
    void DropDrawingObject(int level, int frame)
    {
        // The frame serves as the drawing id. This relies on SetUp having created the drawings in
        // frame order, with ids that match the frames.
        m_levels[level]->GetDrawing(static_cast<unsigned>(frame))->SetDrawingObj(nullptr);
    }

    // XRVApplicationLink.
    bool HasWorkingDocument() const override { return true; }
    bool DoesWidgetHaveSheets(const QWidget*) const override { return false; }
    IXRVLayoutManager* GetLayoutManager() const override { return nullptr; }
    bool IsOnionSkinOn() const override { return onionSkin; }
    int GetOnionSkinPreviousDrawings() const override { return previous; }
    int GetOnionSkinNextDrawings() const override { return next; }
    bool IsAutoLightTableOn() const override { return lightTable; }
    bool IsInteractivePlaybackRunning() const override { return playing; }

    // The starting state draws nothing: the onion skin is on but asks for no drawings, and light
    // table and playback are off. Each test sets only what it needs.
    bool onionSkin = true;
    int previous = 0;
    int next = 0;
    bool lightTable = false;
    bool playing = false;

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::vector<AS_VectorGraphicLevelObj*> m_levels;
    std::vector<Drawn> m_drawn;
    CGraphicOps m_ops{nullptr};

private:
    struct SavedPreferences
    {
        bool shade, transparency, lightTableShade, outline;
        PR_Preferences::Color before, after;
    };
    SavedPreferences m_savedPrefs{};
    // Ties the fixture in as the application link for as long as this member lives. Being declared
    // last, it is set up after the switches it exposes and goes before them.
    UT_Link<XRVApplicationLink>::Scope m_link{this};
};

} // namespace overlaytest
