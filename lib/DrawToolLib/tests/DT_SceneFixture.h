#pragma once
// The project the manager tests work in, and the keyboard as they hold it.
// The current scene's rows: "D", a drawing element exposing one drawing on
// frames 0 to 4, then a bitmap, a sound and a media link element; "D" is
// current at frame 0. Modifiers are held on the fixture's window as the
// keyboard reports them, and the mouse events that follow carry them.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DT_SelectCell.h"
#include "DT_TestTools.h"
#include "PL_Keyboard.h"
#include "PR_TestStore.h"

#include <QTest>
#include <QWindow>

#include <vector>

class DT_SceneFixture : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        PL_Keyboard::IsSpacePressed(); // the key monitor follows the keys from here on
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        m_drawing = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_drawing);
        m_drawing->SetCellDrawingId(m_drawing->CreateDrawing(), 0, 5);
        for (AS_DopeSheetLevelType type : {AS_BITMAP_LEVEL, AS_SOUND_LEVEL, AS_MEDIA_LINK_LEVEL}) {
            m_others.push_back(new DT_TestLevel(type, m_scene->GetNextLevelId()));
            m_scene->AddLevel(m_others.back());
        }
        Select(m_drawing, 0);
    }

    // The window the keys and the mouse go to.
    virtual QWindow* Window() const = 0;

    void Select(AS_DopeSheetLevelObj* level, int frame) { DT_SelectCell(*m_scene, *level, frame); }
    void Hold(Qt::KeyboardModifiers modifiers, bool space = false)
    {
        m_held = modifiers;
        QTest::keyPress(Window(), Qt::Key_Shift, modifiers);
        if (space)
            QTest::keyPress(Window(), Qt::Key_Space, modifiers);
    }
    void Release()
    {
        if (PL_Keyboard::IsSpacePressed())
            QTest::keyRelease(Window(), Qt::Key_Space, Qt::NoModifier);
        QTest::keyRelease(Window(), Qt::Key_Shift, Qt::NoModifier);
        m_held = Qt::NoModifier;
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_VectorGraphicLevelObj* m_drawing = nullptr;
    std::vector<AS_DopeSheetLevelObj*> m_others;
    Qt::KeyboardModifiers m_held;
};
