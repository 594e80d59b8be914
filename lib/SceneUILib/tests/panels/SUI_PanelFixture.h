#pragma once
// A property panel loaded from its form by the widget factory, shown (so it
// refreshes on notifications) and attached to a document over the scene of
// the scene-command tests; warnings are recorded and beeps counted. The
// units preferences start at world units with unit texts off.

#include "AS_CellIteratorObservable.h"
#include "DC_TestScene.h"
#include "GUT_Document.h"
#include "GUT_RecordingHandler.h"
#include "PR_Preferences.h"
#include "SUI_PanelSupport.h"
#include "SUI_WidgetClasses.h"
#include "UI_PanelForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

inline int g_suiBeeps = 0;

template <class Panel> class SUI_PanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PR_Preferences& preferences = PR_Preferences::GetInstance();
        m_units = {preferences.m_coordinateUnit, preferences.m_angleUnit, preferences.m_showUnits};
        preferences.m_coordinateUnit = 2;
        preferences.m_angleUnit = 0;
        preferences.m_showUnits = false;
        g_suiBeeps = 0;
        m_beep = SUI_Panel::SetBeepHook([] { ++g_suiBeeps; });
        CDopeSheetObj* scene = m_scene.scene;
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    }
    void TearDown() override
    {
        if (m_panel)
            m_panel->Initialize(nullptr);
        m_host.reset();
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
        SUI_Panel::SetBeepHook(m_beep);
        PR_Preferences& preferences = PR_Preferences::GetInstance();
        preferences.m_coordinateUnit = m_units.coordinate;
        preferences.m_angleUnit = m_units.angle;
        preferences.m_showUnits = m_units.show;
    }
    void Load(const char* form)
    {
        SUI_RegisterWidgetClasses();
        QString fault;
        m_host = std::make_unique<QWidget>();
        m_panel = UI_LoadPanelForm<Panel>(form, m_host.get(), fault);
        ASSERT_NE(m_panel, nullptr) << fault.toStdString();
        m_document.SetAnimationSet(&m_scene.project);
        m_panel->Initialize(&m_document);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    }
    template <class Widget> Widget* Find(const char* name) const
    {
        auto* widget = m_panel->template findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* field) const { return Find<QLineEdit>(field)->text(); }
    // Replaces the field's text as a user would, then presses Return.
    void Type(const char* field, const QString& text) { UI_TypeInto(Find<QLineEdit>(field), text); }
    // Takes the focus away from the field, as a click elsewhere does.
    void LeaveField(const char* field)
    {
        Find<QLineEdit>(field)->clearFocus();
        QApplication::processEvents();
    }
    std::size_t UndoCount() const { return m_scene.Undo().GetUndoCount(); }
    UT_String UndoLabel() const { return m_scene.Undo().GetUndoLabel(); }

    DC_TestScene m_scene;
    GUT_Document m_document;
    GUT_RecordingHandler m_messages;
    std::unique_ptr<QWidget> m_host;
    Panel* m_panel = nullptr;

private:
    struct Units
    {
        int coordinate;
        int angle;
        bool show;
    } m_units{};
    SUI_Panel::BeepHook m_beep = nullptr;
};
