/*
 * Builds a scene in memory and logs what the graphics context holds each time an element is drawn.
 * The factory helpers pass each new level through Add, which registers it with the scene and then
 * moves it under its parent, if one is given. Elements share one log, draws, which grows until a
 * test clears it. The test effect answers from public fields, so a test can alter it between two
 * compositions.
 */
#pragma once
// A scene for the compositor and renderer tests: elements that record how
// they are drawn, pegs, effects of a test kind and parameter groups, added at
// the root or under a parent.

#include "AS_EffectLevel.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_TestElement.h"
#include "AS_TestLevels.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "FX_Base.h"
#include "GR_GraphicOpsColorTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What an element saw when it was drawn.
struct AS_TestDraw
{
    DopeSheetLevelId level;
    VS_Matrix model;
    VS_RGBA black; // colour reference 0 through the context's transform
    // The context's m_drawKind at the moment of the draw.
    int pass = 0;
    bool outline = false;
};

class AS_DrawnElement : public AS_TestElement
{
public:
    // A null log is allowed: the element can then be drawn but leaves no record.
    AS_DrawnElement(DopeSheetLevelId id, std::vector<AS_TestDraw>* log) : AS_TestElement(id), m_log(log) {}
    // The range of 100 and the last frame of 99 belong together, as frames count from 0. Change
    // both or neither.
    long Range() const override { return 100; }
    long LastFrame() const override { return 99; }
    void Draw(CGraphicOps& ops, int) override
    {
        // The values fill AS_TestDraw by position, so their order must follow the order of its
        // fields. Matrix and colour are taken now because the context changes again after the
        // draw.
        if (m_log)
            m_log->push_back(
                {GetLevelId(), ops.GetModelMatrix(), ops.ApplyColor(0ul), ops.m_drawKind, ops.m_outlineMode});
    }

private:
    // Not owned, and used in Draw alone.
    std::vector<AS_TestDraw>* m_log;
};

// An effect of any kind with its settings at hand.
class AS_TestEffect : public FX_Base
{
public:
    explicit AS_TestEffect(int type) : m_type(type) {}
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}
    std::vector<UT_String> GetParamList() const override { return {}; }
    void Draw(CGraphicOps&, int) override {}
    void Apply(CGraphicOps&, int) override {}
    // Only the clip kind reports itself as composite, so the type given to the constructor also
    // decides this answer.
    bool IsComposite() const override { return m_type == kClipType; }
    UT_String GetEffectName() const override { return UT_String("Test"); }
    bool IsEffectDynamic() const override { return false; }
    int GetEffectType() const override { return m_type; }
    bool IsClonable() const override { return false; }
    // Both arrays must have room for four floats. The frame is ignored, so the colours are the
    // same at any time.
    void GetColorTransform(float* m, float* a, int) const override
    {
        for (int k = 0; k < 4; ++k) {
            m[k] = multipliers[k];
            a[k] = offsets[k];
        }
    }
    bool GetFlatten() const override { return flatten; }
    bool IsEnabled() const override { return enabled; }
    bool GetHideElements() const override { return hideElements; }
    // Returns the field itself, so a later change to shadow is seen through a reference obtained
    // earlier.
    const VS_Matrix& GetMatrix() override { return shadow; }
    unsigned int GetColor() const override { return 0x0000FF; }
    float GetAlpha() const override { return 0.5f; }

    // The defaults leave colours as they are: times 1, plus 0. A test sets just the channels it
    // cares about.
    float multipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float offsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool flatten = false;
    bool enabled = true;
    bool hideElements = false;
    VS_Matrix shadow = VS_Matrix::CreateIdentity();

private:
    int m_type;
};

class AS_TestRenderScene
{
public:
    // Initialises the scene before a helper can add levels to it.
    AS_TestRenderScene() { m_scene.Initialize(AS_DopeSheetId(1), UT_String("Scene"), nullptr); }

    AS_SPCompositionOrder& Order() { return *m_scene.GetSPCompositionOrder(); }
    // Looks the index up on each call. A new level goes first at the root, so an index kept from
    // before would point to the wrong node.
    int Node(const AS_DopeSheetLevelObj* level) { return Order().GetIdxFromLevelId(level->GetLevelId()); }

    // A new level goes first at the root, or last under its parent.
    template <class Level> Level* Add(Level* level, AS_DopeSheetLevelObj* parent = nullptr)
    {
        // Must come before the move: Node finds the level through the scene's composition order. A
        // failed move is reported by the expectation, and the level is still returned.
        m_scene.AddLevel(level);
        if (parent) {
            EXPECT_TRUE(Order().ChangeParent(Node(level), Node(parent)));
        }
        return level;
    }
    AS_DrawnElement* Element(AS_DopeSheetLevelObj* parent = nullptr, float z = 0.0f)
    {
        auto* element = Add(new AS_DrawnElement(m_scene.GetNextLevelId(), &draws), parent);
        // Runs after the parenting, and also for the default depth of 0.
        element->SetOffsetFB(z);
        return element;
    }
    AS_PegLevelObj* Peg(AS_DopeSheetLevelObj* parent = nullptr)
    {
        return Add(AS_PegLevelObj::BuildPeg(UT_String("Peg"), m_scene.GetNextLevelId(), 10), parent);
    }
    AS_EffectLevel* Effect(AS_TestEffect* effect, AS_DopeSheetLevelObj* parent = nullptr)
    {
        return Add(AS_EffectLevel::BuildLevel(UT_String("Effect"), m_scene.GetNextLevelId(), effect), parent);
    }
    AS_ParamGroupLevel* Group(AS_DopeSheetLevelObj* parent)
    {
        return Add(AS_ParamGroupLevel::BuildLevel(UT_String("Group"), m_scene.GetNextLevelId()), parent);
    }
    AS_TestLevel* Level(AS_DopeSheetLevelType type, AS_DopeSheetLevelObj* parent = nullptr)
    {
        return Add(new AS_TestLevel(type, m_scene.GetNextLevelId(), 0, 99), parent);
    }
    // The level must already have been added, since its node is looked up by id.
    void Hide(const AS_DopeSheetLevelObj* level) { Order().SetSceneVisible(Node(level), false); }

    CDopeSheetObj m_scene;
    std::vector<AS_TestDraw> draws;
};
