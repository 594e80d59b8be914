// The definition files the application ships: every menu names a defined
// action, every shortcut parses and none is given twice.

#include "GUT_Action.h"
#include "GUT_PopupMenu.h"
#include "RM_ActionDefinitions.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"

#include <QDomDocument>
#include <QFile>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>

namespace {

class ShippedDefinitions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
        RM_LoadActions(UT_String("actions.xml"), m_table, &m_bar);
    }

    UI_Accelerators m_table;
    QMenuBar m_bar;
};

TEST_F(ShippedDefinitions, every_menu_item_names_a_defined_action)
{
    std::map<UT_String, tMenuBarElem> menus;
    ASSERT_NO_THROW(RM_LoadMenus(UT_String("default_menu_bar.xml"), m_table, &m_bar, &menus));
    const char* const order[] = {"File", "Edit", "View", "Play", "Element", "Tools", "Window", "Help"};
    ASSERT_EQ(m_bar.actions().size(), 8);
    for (int i = 0; i < 8; ++i) {
        const tMenuBarElem& entry = menus.at(UT_String(order[i]));
        EXPECT_EQ(entry.id, i) << order[i];
        EXPECT_FALSE(entry.menu->actions().isEmpty()) << order[i];
    }
    EXPECT_NE(GUT_PopupMenu::FindItem(&m_bar, QStringLiteral("Recent Files")), nullptr);
}

TEST_F(ShippedDefinitions, mac_only_actions_are_left_out)
{
    EXPECT_EQ(m_table.GetAction(QStringLiteral("bringAllFront")), nullptr);
    EXPECT_NE(m_table.GetAction(QStringLiteral("windowMinimize")), nullptr);
}

TEST_F(ShippedDefinitions, every_action_has_a_text_and_a_parsable_unique_shortcut)
{
    QFile file(QString::fromStdString(UT_ResourceFolder::File("actions.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(static_cast<bool>(document.setContent(&file)));
    const QDomNodeList actions = document.elementsByTagName(QStringLiteral("action"));
    std::map<QString, QString> shortcutOwners;
    for (int i = 0; i < actions.size(); ++i) {
        const QDomElement element = actions.at(i).toElement();
        const QString id = element.attribute(QStringLiteral("id"));
        GUT_Action* action = m_table.GetAction(id);
        if (!action) // filtered out on this platform
            continue;
        EXPECT_NE(action->text(), element.attribute(QStringLiteral("text")))
            << id.toStdString() << " has no text";
        const QString accel = element.attribute(QStringLiteral("accel"));
        if (accel.isEmpty())
            continue;
        EXPECT_FALSE(action->accel().isEmpty()) << id.toStdString() << ": " << accel.toStdString();
        const QString keys = action->accel().toString();
        const auto [it, inserted] = shortcutOwners.emplace(keys, id);
        EXPECT_TRUE(inserted) << keys.toStdString() << " given to " << it->second.toStdString() << " and "
                              << id.toStdString();
    }
    EXPECT_GT(shortcutOwners.size(), 20u);
}

} // namespace
