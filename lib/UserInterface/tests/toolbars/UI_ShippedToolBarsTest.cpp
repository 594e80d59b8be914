// The toolbar definition files the application ships: every action they
// name is defined in "actions.xml", and each builds its toolbar.

#include "GUT_Action.h"
#include "RM_ActionDefinitions.h"
#include "RM_ToolBarDefinitions.h"
#include "TToolbarItem.h"
#include "UI_Accelerators.h"
#include "UI_BevelToolButton.h"
#include "UI_CarbonFloatingToolBar.h"
#include "UI_CarbonToolBar.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"
#include "UserSettings.h"

#include <QDomDocument>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture that gives each test its own settings store in a temporary folder and an action table
// freshly filled from the shipped definitions. The tests then check the toolbar files against that
// table, first as plain XML and then through the real loaders.
class ShippedToolBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store folders are redirected before the string tables and actions are loaded, so
        // nothing loaded here runs against the previous store folders.
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
        RM_LoadActions(UT_String("actions.xml"), m_table, &m_bar);
    }
    void TearDown() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    // Members are destroyed in reverse order, so the temporary folder outlives the action table
    // and the menu bar.
    QTemporaryDir m_store;
    UI_Accelerators m_table;
    QMenuBar m_bar;
};

TEST_F(ShippedToolBars, every_action_of_the_toolbar_files_is_defined)
{
    // The ASSERT checks end the whole test at the first file that cannot be opened or parsed; the
    // EXPECT checks let the loop go on, so one run reports each undefined action with its file
    // name.
    for (const char* name : {"default_tool_bar.xml", "drawing_tool_bar.xml", "scene_tool_bar.xml"}) {
        QFile file(QString::fromStdString(UT_ResourceFolder::File(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QDomDocument document;
        ASSERT_TRUE(static_cast<bool>(document.setContent(&file))) << name;
        const QDomNodeList elements = document.elementsByTagName(QStringLiteral("element"));
        int named = 0;
        for (int i = 0; i < elements.size(); ++i) {
            // A missing attribute reads as an empty string, so elements that name no action are
            // skipped and not counted.
            const QString id = elements.at(i).toElement().attribute(QStringLiteral("action"));
            if (id.isEmpty())
                continue;
            ++named;
            EXPECT_NE(m_table.GetAction(id), nullptr) << name << ": " << id.toStdString();
        }
        // Keeps the loop from passing on nothing: a file whose elements name five actions or fewer
        // fails even if all of those are defined.
        EXPECT_GT(named, 5) << name;
    }
}

TEST_F(ShippedToolBars, the_main_toolbar_and_both_palettes_are_built)
{
    // Declared first so that it is destroyed last; the palettes and the toolbar go before the
    // window they were given.
    QMainWindow window;
    UI_CarbonToolBar toolbar(nullptr, "MainWindow carbon toolbar");
    ASSERT_NO_THROW(RM_LoadToolBars(&toolbar, UT_String("default_tool_bar.xml"), m_table));
    toolbar.AddToWindow(&window);
    // Every name of the default set is allowed or standard.
    const QStringList allowed = toolbar.GetAllowedIdentifiers();
    for (const QString& identifier : toolbar.GetDefaultIdentifiers())
        EXPECT_TRUE(allowed.contains(identifier)) << identifier.toStdString();
    EXPECT_GE(toolbar.GetItems().size(), 8u);

    std::unique_ptr<UI_CarbonFloatingToolBar> drawing(
        RM_LoadFloatingToolBar(&window, m_table, UT_String("drawing_tool_bar.xml")));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->objectName(), QStringLiteral("drawing_toolbar"));
    EXPECT_EQ(drawing->GetButtons().size(), 6u);
    // Compares pointers: the second button must be bound to the very action object the table
    // returns, not just to one of the same name.
    EXPECT_EQ(drawing->GetButtons()[1]->GetCurrentAction(), m_table.GetAction(QStringLiteral("brushTool")));
    std::unique_ptr<UI_CarbonFloatingToolBar> scene(
        RM_LoadFloatingToolBar(&window, m_table, UT_String("scene_tool_bar.xml")));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->objectName(), QStringLiteral("scene-operation_toolbar"));
    EXPECT_EQ(scene->GetButtons().size(), 8u);
}

} // namespace
