#pragma once
// A panel loaded from its form by the widget factory, attached to a document
// over the effect scene, with the program's current position on one of the
// scene's effect elements; warnings are recorded instead of shown.

#include "AS_CellIteratorObservable.h"
#include "FXUI_WidgetClasses.h"
#include "FX_EffectScene.h"
#include "GUT_Document.h"
#include "GUT_RecordingHandler.h"
#include "UI_PanelForm.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

template <class Panel> class FXUI_PanelFixture : public ::testing::Test
{
protected:
    void Load(const char* form)
    {
        FXUI_RegisterWidgetClasses();
        QString fault;
        m_host = std::make_unique<QWidget>();
        m_panel = UI_LoadPanelForm<Panel>(form, m_host.get(), fault);
        ASSERT_NE(m_panel, nullptr) << fault.toStdString();
        Attach(m_panel);
    }
    void Attach(Panel* panel)
    {
        m_panel = panel;
        m_document.SetAnimationSet(&m_scene.project);
        m_panel->Initialize(&m_document);
    }
    void SelectAt(AS_EffectLevel* level, int frame)
    {
        CDopeSheetObj* scene = m_scene.project.GetCurrentDopeSheet();
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        AS_GlobalCellIteratorObservable.SetSelection(static_cast<AS_DopeSheetLevelObj*>(level));
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentEffectLevelPtr(), level);
        ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), frame);
        m_panel->Refresh();
    }
    void TearDown() override
    {
        if (m_panel)
            m_panel->Initialize(nullptr);
        m_host.reset();
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
    }
    template <class Widget> Widget* Find(const char* name) const
    {
        auto* widget = m_panel->template findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Replaces the edit's text as a user would, then presses Return.
    void Type(const char* editName, const QString& text) { UI_TypeInto(Find<QLineEdit>(editName), text); }
    std::size_t UndoCount() const { return m_scene.Undo().GetUndoCount(); }

    FX_EffectScene m_scene;
    GUT_Document m_document;
    GUT_RecordingHandler m_messages;
    std::unique_ptr<QWidget> m_host;
    Panel* m_panel = nullptr;
};
