#pragma once
// A project with one scene for the dope sheet's dialogs, the boxes they show
// recorded, and the means to type into a shown dialog and press its OK.

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_RecordingHandler.h"
#include "PR_TestStore.h"
#include "UI_DialogController.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DS_DialogFixture : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        m_boxes = std::make_unique<GUT_RecordingHandler>();
    }
    void TearDown() override
    {
        m_boxes.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }

    // The control of that name; a form without it fails the test.
    template <class T> static T* Control(const UI_DialogController& dialog, const char* name)
    {
        T* control =
            dialog.GetDialog() ? dialog.GetDialog()->findChild<T*>(QString::fromUtf8(name)) : nullptr;
        if (!control)
            ADD_FAILURE() << "the form has no " << name;
        return control;
    }
    static void PressOK(const UI_DialogController& dialog)
    {
        auto* pair = Control<UI_OKCancelButtons>(dialog, "m_OKCancelButtons");
        ASSERT_NE(pair, nullptr);
        QTest::mouseClick(pair->getOKButton(), Qt::LeftButton);
    }
    // Clicks a check box or radio button on its indicator, which a wide
    // button's middle may miss.
    static void ClickBox(QWidget* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Replaces a field's text as the user would, keystroke by keystroke.
    static void TypeInto(QWidget* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    static std::string Text(const char* id) { return UT_LoadString(UT_String(id), "DS_Strings").utf8(); }
    // The one box shown since the last call (none expected when id is null).
    void ExpectRefused(const char* id)
    {
        if (!id) {
            EXPECT_TRUE(m_boxes->boxes.empty()) << m_boxes->boxes.front().text.utf8();
        } else if (m_boxes->boxes.size() != 1) {
            ADD_FAILURE() << m_boxes->boxes.size() << " boxes, expected " << id;
        } else {
            const GUT_RecordingHandler::Box& box = m_boxes->boxes.front();
            EXPECT_EQ(box.type, UT_MessageHandler::Warning);
            EXPECT_EQ(box.title.utf8(), Text("IDS_DS_ERROR"));
            EXPECT_EQ(box.text.utf8(), Text(id));
        }
        m_boxes->boxes.clear();
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    std::unique_ptr<GUT_RecordingHandler> m_boxes;
};
