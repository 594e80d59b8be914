// The definition files the application ships: every menu names a defined
// action, every shortcut parses and none is given twice, every action has an
// icon that reads on light and dark palettes and a tool tip, and every tool
// of the palettes is in the Tools menu with a key of its own.

#include "GUT_Action.h"
#include "GUT_PopupMenu.h"
#include "RM_ActionDefinitions.h"
#include "RM_IconSet.h"
#include "RM_Image.h"
#include "UI_Accelerators.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

// Fixture that loads the shipped files themselves, not test copies, so a bad edit to those files
// fails here. The loaded actions get m_bar as parent, the same object the menu tests fill.
class ShippedDefinitions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the folder is chosen before the string tables are read from it, and
        // the tables are reloaded before the actions, whose texts are compared with their raw
        // attributes further down.
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
        RM_LoadActions(UT_String("actions.xml"), m_table, &m_bar);
    }

    // Declared before m_bar, so it is destroyed after it: the bar can take its child actions down
    // while the table still exists.
    UI_Accelerators m_table;
    QMenuBar m_bar;
};

TEST_F(ShippedDefinitions, every_menu_item_names_a_defined_action)
{
    std::map<UT_String, tMenuBarElem> menus;
    ASSERT_NO_THROW(RM_LoadMenus(UT_String("default_menu_bar.xml"), m_table, &m_bar, &menus));
    const char* const order[] = {"File", "Edit", "View", "Play", "Element", "Tools", "Window", "Help"};
    // Stops the test before the loop if the count is off; the loop relies on exactly eight
    // top-level menus.
    ASSERT_EQ(m_bar.actions().size(), 8);
    for (int i = 0; i < 8; ++i) {
        const tMenuBarElem& entry = menus.at(UT_String(order[i]));
        // The id of an entry is its position in the bar, so "View" at order[2] must carry id 2.
        // Moving a menu in the XML means moving it in order[] too.
        EXPECT_EQ(entry.id, i) << order[i];
        EXPECT_FALSE(entry.menu->actions().isEmpty()) << order[i];
    }
    // Recent Files is looked up by its title, so renaming that menu would break such a lookup.
    EXPECT_NE(GUT_PopupMenu::FindItem(&m_bar, QStringLiteral("Recent Files")), nullptr);
}

TEST_F(ShippedDefinitions, mac_only_actions_are_left_out)
{
    EXPECT_EQ(m_table.GetAction(QStringLiteral("bringAllFront")), nullptr);
    // The counterpart: a window action that is not filtered must still load, so a table that came
    // out empty cannot pass.
    EXPECT_NE(m_table.GetAction(QStringLiteral("windowMinimize")), nullptr);
}

TEST_F(ShippedDefinitions, every_action_has_a_text_and_a_parsable_unique_shortcut)
{
    // The raw XML is read a second time beside the loaded table, because only the file shows what
    // was asked for, such as a shortcut that the loader could not turn into keys.
    QFile file(QString::fromStdString(UT_ResourceFolder::File("actions.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    // setContent returns a bool or a result object, depending on the Qt version; the explicit cast
    // accepts both.
    ASSERT_TRUE(static_cast<bool>(document.setContent(&file)));
    const QDomNodeList actions = document.elementsByTagName(QStringLiteral("action"));
    // Maps the normalised key text to the id of its first owner, so two spellings of one shortcut
    // still collide.
    std::map<QString, QString> shortcutOwners;
    for (int i = 0; i < actions.size(); ++i) {
        const QDomElement element = actions.at(i).toElement();
        const QString id = element.attribute(QStringLiteral("id"));
        GUT_Action* action = m_table.GetAction(id);
        if (!action) // filtered out on this platform
            continue;
        // The attribute is a key into the string tables. If the loaded text equals the attribute,
        // the lookup found nothing.
        EXPECT_NE(action->text(), element.attribute(QStringLiteral("text")))
            << id.toStdString() << " has no text";
        const QString accel = element.attribute(QStringLiteral("accel"));
        if (accel.isEmpty())
            continue;
        // A shortcut that is written in the file but cannot be parsed leaves an empty key
        // sequence.
        EXPECT_FALSE(action->accel().isEmpty()) << id.toStdString() << ": " << accel.toStdString();
        const QString keys = action->accel().toString();
        // emplace never overwrites. If two actions ask for Ctrl+X, the second call returns
        // inserted as false and it->second still names the first, so the message can give both
        // ids. An id listed twice with a shortcut fails as well, since both elements reach the
        // same action.
        const auto [it, inserted] = shortcutOwners.emplace(keys, id);
        EXPECT_TRUE(inserted) << keys.toStdString() << " given to " << it->second.toStdString() << " and "
                              << id.toStdString();
    }
    // Guards against an empty pass: at least 21 different shortcuts must have gone through the
    // checks above.
    EXPECT_GT(shortcutOwners.size(), 20u);
}

// The ids of every action named by an element of the file.
std::set<QString> ElementActions(const char* file)
{
    // A set, so an action named twice in the file counts once. A file that cannot be opened or
    // parsed gives an empty set, not a test failure; the caller has to notice.
    std::set<QString> ids;
    QFile definitions(QString::fromStdString(UT_ResourceFolder::File(file)));
    if (!definitions.open(QIODevice::ReadOnly))
        return ids;
    QDomDocument document;
    if (!document.setContent(&definitions))
        return ids;
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("element"));
    for (int i = 0; i < elements.size(); ++i) {
        const QString id = elements.at(i).toElement().attribute(QStringLiteral("action"));
        if (!id.isEmpty())
            ids.insert(id);
    }
    return ids;
}

// Weighted brightness from 0 to 1; the weights add up to 1, so a grey keeps its own level: 0xef
// gives 239 / 255, about 0.94. Alpha is ignored here and has to be blended in by the caller.
double Luminance(QRgb colour)
{
    return (0.2126 * qRed(colour) + 0.7152 * qGreen(colour) + 0.0722 * qBlue(colour)) / 255.0;
}

// The share of the square drawn in ink that stands out from the background
// by at least `contrast` in luminance (0 to 1).
double InkShare(const QImage& icon, const QColor& background, double contrast)
{
    const double ground = Luminance(background.rgb());
    int ink = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            const double alpha = qAlpha(pixel) / 255.0;
            // Blends the pixel over the background as the eye would see it. Half-transparent black
            // (alpha 128) on 0xef gives about 0.498 * 0.937 = 0.47, which is 0.47 away from the
            // ground and counts as ink at a contrast of 0.25. A fully transparent pixel equals the
            // ground and never counts.
            const double seen = alpha * Luminance(pixel) + (1.0 - alpha) * ground;
            if (std::abs(seen - ground) >= contrast)
                ++ink;
        }
    }
    // The cast keeps this from being an integer division, which would give 0 for anything but a
    // full square. An image without pixels gives 0 / 0, a NaN that fails the comparisons in the
    // test.
    return double(ink) / (icon.width() * icon.height());
}

TEST_F(ShippedDefinitions, every_action_has_an_icon_legible_on_light_and_dark_palettes_and_a_tool_tip)
{
    QPalette light;
    light.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::ButtonText, QColor(0x20, 0x20, 0x20));
    // The call without a group sets the colour for all groups, so the disabled shade must come
    // after it or it would be overwritten.
    light.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    QPalette dark;
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    // The palette belongs to the whole application and is shared with other tests, so the old one
    // is kept to be put back after the loop.
    const QPalette before = QApplication::palette();
    int checked = 0;
    for (const auto& [id, info] : m_table.GetActions()) {
        GUT_Action* action = info->action;
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->toolTip().isEmpty()) << id.toStdString();
        const QIcon icon = action->iconSet();
        ASSERT_FALSE(icon.isNull()) << id.toStdString() << " has no icon";
        for (const QPalette* palette : {&light, &dark}) {
            // Set before the pixmap is asked for, so that drawing can follow the palette the
            // result is measured against.
            QApplication::setPalette(*palette);
            for (int side : {16, 24, 32}) {
                const QImage drawn = icon.pixmap(side, side).toImage();
                // QIcon may return a smaller pixmap than requested; the share is only meaningful
                // at the intended size.
                ASSERT_EQ(drawn.width(), side) << id.toStdString();
                // At 16 px there are 256 pixels, so the limits below accept 11 to 204 pixels of
                // ink.
                const double share = InkShare(drawn, palette->color(QPalette::Button), 0.25);
                // Neither blank nor a blot.
                EXPECT_GT(share, 0.04) << id.toStdString() << " at " << side << " px";
                EXPECT_LT(share, 0.8) << id.toStdString() << " at " << side << " px";
            }
            // Disabled icons get a lower bar: half the contrast or less, and at 24 px just 12 of
            // 576 pixels.
            const QImage disabled = icon.pixmap(24, 24, QIcon::Disabled).toImage();
            // Fainter, yet there.
            EXPECT_GT(InkShare(disabled, palette->color(QPalette::Button), 0.12), 0.02) << id.toStdString();
        }
        ++checked;
    }
    QApplication::setPalette(before);
    EXPECT_GT(checked, 250);
}

// The action's icon is read when first drawn; it must draw what its files
// give, in every mode and state, painted or as a pixmap.
TEST_F(ShippedDefinitions, every_action_icon_draws_what_its_files_give)
{
    // Covers the QPainter route, which pixmap() does not. A new QImage holds uninitialised pixels,
    // so without the fill two equal icons could compare as different. The off-centre rectangle
    // leaves unequal margins, so a shifted or spilling icon shows up too.
    const auto painted = [](const QIcon& icon, QIcon::Mode mode, QIcon::State state) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(2, 4, 32, 32), Qt::AlignCenter, mode, state);
        return image;
    };
    int checked = 0;
    for (const auto& [id, info] : m_table.GetActions()) {
        GUT_Action* action = info->action;
        const UT_String& name = action->GetIconName();
        const UT_String& toggle = action->GetIconNameToggle();
        // Builds the reference icon directly from the names: a plain action uses one name, a
        // toggle without a second name uses the one-name toggle loader, and a toggle with both
        // passes both. This choice must match the one behind iconSet().
        const QIcon direct = !action->isToggleAction() ? RM_LoadFadeWhiteIconSet(name)
                             : toggle.empty()          ? RM_LoadFadeToggleWhiteIconSet(name)
                                                       : RM_LoadFadeToggleWhiteIconSet(name, toggle);
        const QIcon deferred = action->iconSet();
        // An icon that loads on demand must still report at once whether it is null, exactly as
        // the direct one does.
        ASSERT_EQ(deferred.isNull(), direct.isNull()) << id.toStdString();
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled, QIcon::Selected}) {
            for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                for (int side : {16, 24, 32}) {
                    EXPECT_EQ(deferred.actualSize(QSize(side, side), mode, state),
                              direct.actualSize(QSize(side, side), mode, state))
                        << id.toStdString();
                    EXPECT_EQ(deferred.pixmap(side, side, mode, state).toImage(),
                              direct.pixmap(side, side, mode, state).toImage())
                        << id.toStdString() << " at " << side << " px, mode " << mode << ", state " << state;
                }
                // Outside the size loop because the painted rectangle is fixed: 8 painted
                // comparisons per action against 24 of pixmaps.
                EXPECT_EQ(painted(deferred, mode, state), painted(direct, mode, state)) << id.toStdString();
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

TEST_F(ShippedDefinitions, every_tool_of_the_palettes_is_in_the_tools_menu_with_a_key)
{
    std::map<UT_String, tMenuBarElem> menus;
    ASSERT_NO_THROW(RM_LoadMenus(UT_String("default_menu_bar.xml"), m_table, &m_bar, &menus));
    QMenu* tools = menus.at(UT_String("Tools")).menu;
    ASSERT_NE(tools, nullptr);
    // Holds direct entries only; a tool placed in a submenu of Tools would not be found.
    const QList<QAction*> inMenu = tools->actions();
    const std::set<QString> drawingTools = ElementActions("drawing_tool_bar.xml");
    // Exact on purpose: it also catches the empty set of an unreadable file. Adding or removing a
    // tool in the drawing bar means changing this number.
    ASSERT_EQ(drawingTools.size(), 23u);
    for (const QString& id : drawingTools) {
        GUT_Action* action = m_table.GetAction(id);
        ASSERT_NE(action, nullptr) << id.toStdString();
        EXPECT_FALSE(action->accel().isEmpty()) << id.toStdString() << " has no key";
        // The menu holds the very QAction of the table's action, so the match is by pointer, not
        // by text.
        EXPECT_TRUE(inMenu.contains(action->GetQAction())) << id.toStdString() << " is not in Tools";
    }
    // Scene tools only have to be defined; neither a key nor a place in the menu is asked of them.
    for (const QString& id : ElementActions("scene_tool_bar.xml"))
        EXPECT_TRUE(m_table.GetAction(id)) << id.toStdString();
}

TEST_F(ShippedDefinitions, the_panels_and_the_start_page_find_their_pictures)
{
    // Names the colour panel, the effect panels and the start page ask for.
    for (const char* name :
         {"icons/add.png", "icons/delete.png", "icons/context.png", "icons/Show_Picker.png",
          "icons/hide_color_text.png", "icons/show_color_text.png"})
        EXPECT_FALSE(RM_LoadFadeWhiteIconSet(UT_String(name)).isNull()) << name;
    // Each name is tried in both states, eight pictures in all, for example
    // icons/support_off_icon.png.
    for (const char* name : {"support", "elearning", "App", "forum"}) {
        for (const char* state : {"_off_icon.png", "_on_icon.png"}) {
            const std::string picture = std::string("icons/") + name + state;
            EXPECT_FALSE(RM_LoadPixmap(UT_String(picture)).isNull()) << picture;
        }
    }
    EXPECT_FALSE(RM_LoadPixmap(UT_String("icons/celvane.svg")).isNull()) << "the program's own icon";
}

} // namespace
