// Every menu of the menu bar, with its submenus, and the context menus of the
// editors, the exposure sheet and the timeline and the Colour window's menu,
// opened by a person in a fresh project with its drawing element (a stroke
// drawn in its first cell), with the focus in the drawing view, in the camera
// view (the main editor switched to it with its camera button), in the
// exposure sheet (a cell chosen) and in the timeline (a cell chosen; its own
// menus walked with the keys). Each item's text is read off the screen as
// enabled (dark) or greyed (light); a greyed item fails the case unless its
// window's update rule greys it in that state (the lists below, each with its
// reason). Screenshots are kept in the build folder
// ("screenshots/every-menu-*.png").
#include "XRV_ProgramUser.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Where the menu bar's titles sit in the main window.
struct MenuTitle
{
    const char* name;
    QPoint at;
};
const MenuTitle kMenuTitles[] = {{"File", {19, 8}},    {"Edit", {56, 8}},     {"View", {96, 8}},
                                 {"Play", {137, 8}},   {"Element", {189, 8}}, {"Tools", {243, 8}},
                                 {"Window", {296, 8}}, {"Help", {348, 8}}};

// One entry of a menu as the definitions list it: an action, or a submenu
// with its own entries.
struct MenuEntry
{
    QString name;
    std::vector<MenuEntry> submenu;
    bool isSubmenu = false;
};

std::vector<MenuEntry> EntriesOf(const QDomElement& menu)
{
    std::vector<MenuEntry> entries;
    for (QDomElement child = menu.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Mac-only entries are left out here.
        if (child.attribute(QStringLiteral("platform")) == QLatin1String("macos"))
            continue;
        if (child.tagName() == QLatin1String("element"))
            entries.push_back({child.attribute(QStringLiteral("action")), {}, false});
        else if (child.tagName() == QLatin1String("menu"))
            entries.push_back({child.attribute(QStringLiteral("text")), EntriesOf(child), true});
    }
    return entries;
}

// The menus of a definition file by their text.
std::map<QString, std::vector<MenuEntry>> MenusOf(const char* file)
{
    std::map<QString, std::vector<MenuEntry>> menus;
    QFile definitions(QStringLiteral(CELVANE_DEFINITIONS "/%1").arg(QLatin1String(file)));
    QDomDocument document;
    if (!definitions.open(QIODevice::ReadOnly) || !document.setContent(&definitions))
        return menus;
    const QDomElement root = document.documentElement();
    for (QDomElement menu = root.firstChildElement(QStringLiteral("menu")); !menu.isNull();
         menu = menu.nextSiblingElement(QStringLiteral("menu")))
        menus[menu.attribute(QStringLiteral("text"))] = EntriesOf(menu);
    return menus;
}

// An item's row in a menu's picture and whether its text is dark.
struct ItemRow
{
    int top = 0;
    int bottom = 0;
    bool enabled = false;
};

// The rows of a menu's picture that carry text, top first: runs of lines
// with ink right of the icon column, taller than a separator. A row is
// enabled when its darkest ink is dark, or when it is the row the keys
// stand on: drawn on the highlight's blue, which the keys never reach on a
// greyed item. (Luminance in 0 to 255, by whole numbers: the loop runs over
// every pixel of every menu.)
std::vector<ItemRow> ItemRows(const QImage& picture)
{
    const QImage menu = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<ItemRow> rows;
    const int left = 26;
    const int right = menu.width() - 4;
    bool inRow = false;
    int darkest = 255;
    bool highlighted = false;
    for (int y = 2; y < menu.height() - 1; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(menu.constScanLine(y));
        int lightest = 255;
        int blue = 0;
        for (int x = left; x < right; ++x) {
            const QRgb p = line[x];
            lightest = std::min(lightest, (54 * qRed(p) + 183 * qGreen(p) + 19 * qBlue(p)) >> 8);
            blue += qBlue(p) > qRed(p) + 80 ? 1 : 0;
        }
        const bool ink = lightest < 204;
        if (ink && !inRow) {
            rows.push_back({y, y, false});
            darkest = lightest;
            highlighted = false;
            inRow = true;
        } else if (ink) {
            rows.back().bottom = y;
            darkest = std::min(darkest, lightest);
        } else if (inRow) {
            inRow = false;
            rows.back().enabled = darkest < 102 || highlighted;
            if (rows.back().bottom - rows.back().top < 4)
                rows.pop_back();
        }
        highlighted = highlighted || (ink && blue * 2 > right - left);
    }
    return rows;
}

void SaveMenuShot(const QImage& image, const QString& name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/every-menu-%1.png").arg(name));
}

// The timeline's menus are made by its rows: a drawing element's track and
// its row header.
std::vector<MenuEntry> Sub(const char* title, std::initializer_list<const char*> actions)
{
    MenuEntry entry{QLatin1String(title), {}, true};
    for (const char* action : actions)
        entry.submenu.push_back({QLatin1String(action), {}, false});
    return {entry};
}

std::vector<MenuEntry> Items(std::initializer_list<std::vector<MenuEntry>> parts)
{
    std::vector<MenuEntry> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<MenuEntry> Plain(std::initializer_list<const char*> actions)
{
    std::vector<MenuEntry> entries;
    for (const char* action : actions)
        entries.push_back({QLatin1String(action), {}, false});
    return entries;
}

const std::vector<MenuEntry>& TimelineTrackMenu()
{
    static const std::vector<MenuEntry> entries =
        Items({Plain({"dopesheetAddNamedCells", "insertBlankFrame"}),
               Sub("IDS_SUBMENU_EXPOSURE",
                   {"addExposure", "removeExposure", "dopesheetSetExposure1", "dopesheetSetExposure2",
                    "dopesheetSetExposure3", "dopesheetSetExposureCustom"}),
               Plain({"extendExposure", "createCycle", "advancedCreateCycle", "duplicateDrawingSP",
                      "importImageFromPlugin"}),
               Sub("IDS_SUBMENU_IMPORT_AND_VECTORIZE",
                   {"importFromFile", "MenuAcquireAndVectorizeTWAIN", "SelectSourceTWAIN"}),
               Plain({"insertKeyframe", "removeKeyframe", "clearPegsSP", "pegSetConstantInterval",
                      "pegSetNonConstantInterval", "editCut", "editCopy", "editPaste", "editDelete"})});
    return entries;
}

const std::vector<MenuEntry>& TimelineRowMenu()
{
    static const std::vector<MenuEntry> entries = Items(
        {Sub("IDS_TL_ARRANGE",
             {"elementBringToFront", "elementBringForward", "elementSendBackward", "elementSendToBack",
              "collapseexpand", "selectchildren", "arrangeAttachtonextobject", "arrangeDetachfromparent"}),
         Sub("IDS_TL_DISPLAY", {"showHideSP", "showAllSP", "hideAllOthersSP", "showeffectparameters",
                                "showalleffectsparameters", "hidealleffectsparameters", "changeElementColor",
                                "changeElementBkcolor", "defaultElementColor"}),
         Sub("IDS_TL_LOCK", {"lockLock", "lockUnlock", "lockLockAll", "lockUnlockAll", "lockLockAllOthers"}),
         Plain({"cloneColumn", "duplicateElementSP", "dopesheetDeleteElement", "dopesheetRenameElement",
                "clearPegsSP", "insertElementAnnotation"})});
    return entries;
}

// The menu of the Colour window's button.
const std::vector<MenuEntry>& ColourPanelMenu()
{
    static const std::vector<MenuEntry> entries =
        Items({Sub("Palette", {"addPalette", "copyPalette", "renamePalette", "deletePalette", "exportPalette",
                               "importPalette"}),
               Sub("Style", {"cloneStyle", "renameStyle", "deleteStyle", "tintPalette", "tintBlendPalette"}),
               Sub("Color", {"addColor", "editColor", "removeColor", "addTexture"}),
               Plain({"colorShowHideNames"})});
    return entries;
}

// The items greyed by their window's update rule in the state of a case:
// the contexts are d (drawing view), c (camera view), s (exposure sheet),
// t (timeline). An item that is the command of another window is greyed
// wherever the focus does not reach that window.
struct RuledGreyed
{
    const char* item;
    const char* contexts;
    const char* why;
};
const char* const kScenePlanningCommand =
    "the scene-planning tools' command, reached with the focus in the camera, top or side view";
const char* const kNothingChosenInCamera =
    "the click where nothing stands emptied the selection (the scene tools' and the player's rules)";
const RuledGreyed kRuledGreyed[] = {
    {"deletePalette", "cdst", "one palette: the list keeps its last (the Colour window's rule)"},
    {"deleteStyle", "cdst", "one style: the palette keeps its last (the Colour window's rule)"},
    {"zoomIn", "s", "the exposure sheet has no zoom (the editors and the timeline zoom)"},
    {"zoomOut", "s", "the exposure sheet has no zoom (the editors and the timeline zoom)"},
    {"editDelete", "c", kNothingChosenInCamera},
    {"navNextSplinePoint", "c", kNothingChosenInCamera},
    {"navPrevSplinePoint", "c", kNothingChosenInCamera},
    {"playSceneSelection", "c", kNothingChosenInCamera},
    {"MenuAcquireAndVectorizeTWAIN", "c", kNothingChosenInCamera},
    {"MenuAcquireTWAIN", "cdst", "an image column's command"},
    {"addBothKeyframe", "dst", kScenePlanningCommand},
    {"addCameraElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addClipFxElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addColorFxElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addDefaultKeyframe", "cds", "the timeline's command"},
    {"addDefaultKeyframe", "t",
     "Add Default Keyframe needs the transform tool or a peg (CanAddDefaultKeyframe)"},
    {"addExposure", "cd", "the exposure sheet's and the timeline's command"},
    {"addImageElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addLeftKeyframe", "dst", kScenePlanningCommand},
    {"addMediaElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addPegElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addPegReparent", "cds", "the timeline's command"},
    {"addRightKeyframe", "dst", kScenePlanningCommand},
    {"addSoundElement", "cd", "the exposure sheet's and the timeline's command"},
    {"addVectorElement", "cd", "the exposure sheet's and the timeline's command"},
    {"advancedCreateCycle", "cd", "the exposure sheet's and the timeline's command"},
    {"arrangeAttachtonextobject", "cds", "the timeline's command"},
    {"arrangeAttachtonextobject", "t", "no next row to attach to (IsAttachToNextObjectPossible)"},
    {"arrangeDetachfromparent", "cds", "the timeline's command"},
    {"arrangeDetachfromparent", "t", "the element has no parent (IsDetachFromParentPossible)"},
    {"breakTextApart", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"centerSelectedLevel", "cds", "the timeline's command"},
    {"changeDuration", "cds", "the timeline's command"},
    {"changeDuration", "t", "only pegs, cameras and effects have a duration of their own"},
    {"changeElementBkcolor", "cds", "the timeline's command"},
    {"changeElementColor", "cd", "the exposure sheet's and the timeline's command"},
    {"changeLoops", "cds", "the timeline's command"},
    {"changeLoops", "t", "only pegs, cameras and effects loop"},
    {"changePlaybackEndFrame", "cdst", "the playback range fits the scene: enabled when it is free"},
    {"changePlaybackStartFrame", "cdst", "the playback range fits the scene: enabled when it is free"},
    {"changeStartFrame", "cds", "the timeline's command"},
    {"clearPegsSP", "cds", "the timeline's command"},
    {"cloneColumn", "cd", "the exposure sheet's and the timeline's command"},
    {"collapseexpand", "cds", "the timeline's command"},
    {"createCycle", "cd", "the exposure sheet's and the timeline's command"},
    {"defaultElementColor", "cd", "the exposure sheet's and the timeline's command"},
    {"deleteSplinePoint", "dst", kScenePlanningCommand},
    {"disableAllEffects", "dst", kScenePlanningCommand},
    {"dopeSheetShowSceneList", "cdt", "the exposure sheet's command"},
    {"dopesheetAddElement", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetAddNamedCells", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetDeleteElement", "cdst",
     "the scene keeps its last cell element (CanDeleteLevelList; the timeline asks whole rows)"},
    {"dopesheetImportImages", "cdst", "an image column's command"},
    {"dopesheetRenameElement", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposure1", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposure2", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposure3", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposureCustom", "cd", "the exposure sheet's and the timeline's command"},
    {"dopesheetShowBmp", "cdt", "the exposure sheet's command"},
    {"dopesheet_ImportSound", "cdst", "a sound column's command"},
    {"dsHideAllOthers", "s", "one element shown: nothing to hide"},
    {"dsHideThisElement", "s", "one element shown: nothing to hide"},
    {"dsImportImages", "s", "an image column's command"},
    {"dsTWAINAcquire", "s", "an image column's command"},
    {"duplicateDrawingSP", "cds", "the timeline's command"},
    {"duplicateElementSP", "cds", "the timeline's command"},
    {"editCopy", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editCut", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editDelete", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editDeselectAll", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editDeselectAll", "s", "the exposure sheet has no Deselect All of its own"},
    {"editPaste", "cdst", "the clipboard holds nothing of the kind"},
    {"editPasteSpecial", "cdst", "the clipboard holds nothing of the kind"},
    {"editPasteSpecialAgain", "cdst", "the clipboard holds nothing of the kind"},
    {"editRedo", "cdst", "nothing undone to redo"},
    {"editSound", "cdst", "a sound column's command"},
    {"elementBringForward", "cd", "the exposure sheet's and the timeline's command"},
    {"elementBringForward", "t", "the first row: nothing in front of it"},
    {"elementBringForward", "s", "one element: nothing to reorder"},
    {"elementBringToFront", "cd", "the exposure sheet's and the timeline's command"},
    {"elementBringToFront", "t", "the first row: nothing in front of it"},
    {"elementBringToFront", "s", "one element: nothing to reorder"},
    {"elementFlipHorizontal", "dst", kScenePlanningCommand},
    {"elementFlipVertical", "dst", kScenePlanningCommand},
    {"elementSendBackward", "cd", "the exposure sheet's and the timeline's command"},
    {"elementSendBackward", "s", "one element: nothing to reorder"},
    {"elementSendToBack", "cd", "the exposure sheet's and the timeline's command"},
    {"elementSendToBack", "s", "one element: nothing to reorder"},
    {"extendExposure", "cd", "the exposure sheet's and the timeline's command"},
    {"extractCenterline", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"flipHorizontal", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"flipVertical", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"groupSelection", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"hideAllOthersSP", "cds", "the timeline's command"},
    {"hidealleffectsparameters", "cds", "the timeline's command"},
    {"importFromFile", "c", kNothingChosenInCamera},
    {"importImageFromPlugin", "c", kNothingChosenInCamera},
    {"insertBlankFrame", "cd", "the exposure sheet's and the timeline's command"},
    {"insertElementAnnotation", "cd", "the exposure sheet's and the timeline's command"},
    {"insertKeyframe", "cds", "the timeline's command"},
    {"lockLock", "cds", "the timeline's command"},
    {"lockLockAll", "cds", "the timeline's command"},
    {"lockLockAllOthers", "cds", "the timeline's command"},
    {"lockUnlock", "cds", "the timeline's command"},
    {"lockUnlockAll", "cds", "the timeline's command"},
    {"mergeXLayersTo1", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"mergeXLayersToN", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"navNextSplinePoint", "dst", kScenePlanningCommand},
    {"navPrevSplinePoint", "dst", kScenePlanningCommand},
    {"pegOnlyMode", "dst", kScenePlanningCommand},
    {"pegSetConstantInterval", "cds", "the timeline's command"},
    {"pegSetNonConstantInterval", "cds", "the timeline's command"},
    {"pencilToBrush", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"playGoToEnd", "cdst", "one frame: no range to play"},
    {"playGoToStart", "cdst", "one frame: no range to play"},
    {"playNextFrame", "cdst", "one frame: no range to play"},
    {"playPrevFrame", "cdst", "one frame: no range to play"},
    {"playStop", "cdst", "one frame: no range to play (the playback control's rule)"},
    {"removeBlankFrame", "cd", "the exposure sheet's and the timeline's command"},
    {"removeBlankFrame", "t", "the chosen cell is not blank"},
    {"removeBlankFrame", "s", "the chosen cell is not blank"},
    {"removeExposure", "cd", "the exposure sheet's and the timeline's command"},
    {"removeExposure", "s", "the cell is exposed one frame"},
    {"removeKeyframe", "cds", "the timeline's command"},
    {"rotate180", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"rotate90Clockwise", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"rotate90CounterClockwise", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"saveGlobalTemplates", "cdst", "no global template was changed"},
    {"selectChild", "cds", "the timeline's command"},
    {"selectChild", "t", "the element has no child"},
    {"selectCurrentCamera", "dst", kScenePlanningCommand},
    {"selectNextChild", "cds", "the timeline's command"},
    {"selectParent", "cds", "the timeline's command"},
    {"selectParent", "t", "the element has no parent"},
    {"selectPreviousChild", "cds", "the timeline's command"},
    {"selectPreviousChild", "t", "the element is the first child"},
    {"selectchildren", "cds", "the timeline's command"},
    {"selectchildren", "t", "no deeper row below it"},
    {"sendDownOneLayer", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"sendToBack", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"sendToFront", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"sendUpOneLayer", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"showAllPegs", "dst", kScenePlanningCommand},
    {"showAllSP", "cds", "the timeline's command"},
    {"showCurrentDrawingOnTop", "d", "the camera view's command"},
    {"showElementsArms", "dst", kScenePlanningCommand},
    {"showFrames", "dst", kScenePlanningCommand},
    {"showHideSP", "cds", "the timeline's command"},
    {"showPegGhosts", "dst", kScenePlanningCommand},
    {"showPivotPath", "dst", kScenePlanningCommand},
    {"showalleffectsparameters", "cds", "the timeline's command"},
    {"showeffectparameters", "cds", "the timeline's command"},
    {"showeffectparameters", "t", "not an effect row"},
    {"smoothSelection", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"softenEdges", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"toggleConstantZ", "cds", "the timeline's command"},
    {"toggleConstantZ", "t", "not a peg"},
    {"toggleElementList", "cdt", "the exposure sheet's command"},
    {"toggleSLT", "cdt", "the exposure sheet's command"},
    {"unGroupSelection", "cdst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"uniformLeftKeyframe", "cds", "the timeline's command"},
    {"uniformRightKeyframe", "cds", "the timeline's command"},
    {"updateDrawingsFromTemplate", "cd", "the exposure sheet's and the timeline's command"},
};

// The reason an item is greyed in the context, or null when its rule
// enables it there.
const char* WhyGreyed(const QString& item, char context)
{
    for (const RuledGreyed& ruled : kRuledGreyed)
        if (item == QLatin1String(ruled.item) && std::strchr(ruled.contexts, context))
            return ruled.why;
    return nullptr;
}

class EveryMenu : public XRV_ProgramUser
{
protected:
    void StartFresh()
    {
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
        m_tools = m_user.WaitForWindowSettled(QStringLiteral("^Drawing Tools$"));
        ASSERT_FALSE(m_tools.isEmpty()) << "no drawing tool palette";
        ASSERT_FALSE(m_user.WaitForWindowSettled(QStringLiteral("^Scene Planning Tools$")).isEmpty())
            << "no scene planning tool palette";
        m_user.Settled(m_main);
        // A stroke with the brush (the tool at start): the element's first
        // cell holds a drawing.
        const QRect editor(m_main.x() + 150, m_main.y() + 140, 420, 280);
        const QImage blank = m_user.Look(editor);
        ASSERT_TRUE(m_user.Drag(editor.topLeft() + QPoint(100, 100), editor.topLeft() + QPoint(300, 180)));
        m_user.ChangedFrom(editor, blank);
        m_user.Idle(m_main);
    }

    QPoint InMain(int x, int y) const { return m_main.topLeft() + QPoint(x, y); }
    // A place of the editor in the main window's upper left that the
    // stroke leaves empty.
    QPoint InEditor() const { return InMain(200, 420); }

    // Waits until exactly `count` menus are open.
    bool WaitForMenuCount(std::size_t count) const
    {
        QElapsedTimer clock;
        clock.start();
        while (m_user.Menus().size() != count) {
            if (clock.elapsed() > 20000)
                return false;
            XRV_DesktopUser::Pause(50);
        }
        return true;
    }

    // Reads the menu open at `depth` and, one by one, the submenus of its
    // entries, each opened by pointing at it or, `byKeys`, with Down to it
    // and Right, and closed again (with Left by keys); every item's state
    // goes into `states` as "path/name". False when the rows on the screen
    // do not match the entries.
    bool ReadMenu(const QString& path, const std::vector<MenuEntry>& entries, std::size_t depth,
                  std::map<QString, bool>& states, bool byKeys = false)
    {
        const QRect frame = m_user.WaitForMenus(depth);
        if (frame.isEmpty()) {
            ADD_FAILURE() << path.toStdString() << " did not open";
            return false;
        }
        const QImage picture = m_user.Look(frame);
        const std::vector<ItemRow> rows = ItemRows(picture);
        const QString shot = QString(path).replace(QLatin1Char('/'), QLatin1Char('-'));
        SaveMenuShot(picture, shot);
        if (rows.size() != entries.size()) {
            ADD_FAILURE() << path.toStdString() << ": " << rows.size() << " rows on the screen for "
                          << entries.size() << " entries (" << CELVANE_SCREENSHOTS "/every-menu-"
                          << shot.toStdString() << ".png)";
            return false;
        }
        // The entry the keys stand on: none when the menu opens.
        int keysOn = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            states[path + QLatin1Char('/') + entries[i].name] = rows[i].enabled;
            if (!entries[i].isSubmenu || entries[i].submenu.empty())
                continue;
            const QPoint at(frame.left() + 40, frame.top() + (rows[i].top + rows[i].bottom) / 2);
            bool opened = false;
            if (byKeys) {
                // Down passes over the greyed entries.
                QStringList keys;
                for (int k = keysOn + 1; k <= int(i); ++k)
                    if (rows[std::size_t(k)].enabled)
                        keys << QStringLiteral("Down");
                keys << QStringLiteral("Right");
                keysOn = int(i);
                opened = m_user.Keys(keys);
            } else {
                opened = m_user.MoveTo(at);
            }
            if (!opened || !WaitForMenuCount(depth + 1)) {
                ADD_FAILURE() << path.toStdString() << "/" << entries[i].name.toStdString()
                              << " opened no submenu";
                return false;
            }
            if (!ReadMenu(path + QLatin1Char('/') + entries[i].name, entries[i].submenu, depth + 1, states,
                          byKeys))
                return false;
            // Pointing at a plain entry of this menu closes the submenu.
            std::size_t plain = 0;
            while (plain < entries.size() && entries[plain].isSubmenu)
                ++plain;
            if (!byKeys && plain < rows.size())
                m_user.MoveTo(
                    QPoint(frame.left() + 40, frame.top() + (rows[plain].top + rows[plain].bottom) / 2));
            else
                m_user.Key(QStringLiteral("Left"));
            if (!WaitForMenuCount(depth)) {
                ADD_FAILURE() << path.toStdString() << "/" << entries[i].name.toStdString() << " stayed open";
                return false;
            }
        }
        return true;
    }

    void CloseMenus()
    {
        for (std::size_t open = m_user.Menus().size(); open > 0; --open) {
            m_user.Key(QStringLiteral("Escape"));
            WaitForMenuCount(open - 1);
        }
        EXPECT_TRUE(m_user.WaitForMenusGone());
    }

    // Opens each menu of the menu bar (the Window menu lists the program's
    // windows and layouts, not the definitions, and is left out) with a
    // click on its title and reads it.
    void ReadMenuBar(const QString& context, std::map<QString, bool>& states)
    {
        const auto menus = MenusOf("default_menu_bar.xml");
        for (const MenuTitle& title : kMenuTitles) {
            const QString name = QLatin1String(title.name);
            if (name == QLatin1String("Window"))
                continue;
            EXPECT_TRUE(m_user.Click(m_main.topLeft() + title.at));
            ReadMenu(context + QLatin1Char('/') + name, menus.at(name), 1, states);
            CloseMenus();
        }
    }

    // A right click at the point, then its menu read (its submenus opened
    // with the keys when asked).
    void ReadContextMenu(QPoint at, const QString& path, const std::vector<MenuEntry>& entries,
                         std::map<QString, bool>& states, bool byKeys = false)
    {
        ASSERT_TRUE(m_user.MoveTo(at));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        ReadMenu(path, entries, 1, states, byKeys);
        CloseMenus();
    }

    // A click on a button that opens its menu at once, then the menu read.
    void ReadButtonMenu(QPoint at, const QString& path, const std::vector<MenuEntry>& entries,
                        std::map<QString, bool>& states)
    {
        ASSERT_TRUE(m_user.Click(at));
        ReadMenu(path, entries, 1, states);
        CloseMenus();
    }

    // The select tool chosen on the palette, so that a click in an editor
    // changes nothing.
    void ChooseSelectTool(const QRect& palette)
    {
        ASSERT_TRUE(m_user.Click(palette.topLeft() + QPoint(20, 20)));
        m_user.Idle(m_main);
    }

    // Fails for every greyed item whose window's rule enables it in this
    // state; the others are listed with their reason.
    static void ExpectOnlyRuledGreyed(const std::map<QString, bool>& states, const QString& context,
                                      char letter)
    {
        EXPECT_GT(states.size(), 150u) << context.toStdString() << ": too few items read";
        for (const auto& [item, enabled] : states) {
            if (enabled)
                continue;
            const QString name = item.mid(item.lastIndexOf(QLatin1Char('/')) + 1);
            if (const char* why = WhyGreyed(name, letter))
                std::printf("greyed %s: %s\n", item.toUtf8().constData(), why);
            else
                ADD_FAILURE() << item.toStdString() << " is greyed";
        }
    }

    QRect m_tools;
};

TEST_F(EveryMenu, with_the_focus_in_the_drawing_view)
{
    ASSERT_NO_FATAL_FAILURE(StartFresh());
    ASSERT_NO_FATAL_FAILURE(ChooseSelectTool(m_tools));
    ASSERT_TRUE(m_user.Click(InEditor()));
    m_user.Idle(m_main);
    SaveMenuShot(m_user.Look(), QStringLiteral("drawing-view"));
    std::map<QString, bool> states;
    ReadMenuBar(QStringLiteral("drawing"), states);
    ReadContextMenu(InEditor(), QStringLiteral("drawing/popup"),
                    MenusOf("canvas_popup_menus.xml")[QStringLiteral("drawing")], states);
    // The Colour window's menu button, right of its palette's name.
    ReadButtonMenu(InMain(980, 126), QStringLiteral("drawing/colour"), ColourPanelMenu(), states);
    ExpectOnlyRuledGreyed(states, QStringLiteral("drawing"), 'd');
}

TEST_F(EveryMenu, with_the_focus_in_the_camera_view)
{
    ASSERT_NO_FATAL_FAILURE(StartFresh());
    const QRect scenePalette = m_user.WaitForWindowSettled(QStringLiteral("^Scene Planning Tools$"));
    // The main editor shows the camera view: its camera button, the second
    // of the view buttons right of the editor.
    const QRect editor(m_main.x() + 150, m_main.y() + 140, 420, 280);
    const QImage drawing = m_user.Look(editor);
    ASSERT_TRUE(m_user.Click(InMain(692, 110)));
    m_user.ChangedFrom(editor, drawing);
    // The static transform tool, so that the view takes its clicks with the
    // scene tools; a click where nothing stands selects nothing.
    ASSERT_TRUE(m_user.Click(scenePalette.topLeft() + QPoint(20, 20 + 40 * 2)));
    m_user.Idle(m_main);
    ASSERT_TRUE(m_user.Click(InEditor()));
    m_user.Idle(m_main);
    SaveMenuShot(m_user.Look(), QStringLiteral("camera-view"));
    std::map<QString, bool> states;
    ReadMenuBar(QStringLiteral("camera"), states);
    ReadContextMenu(InEditor(), QStringLiteral("camera/popup"),
                    MenusOf("canvas_popup_menus.xml")[QStringLiteral("camera")], states);
    ExpectOnlyRuledGreyed(states, QStringLiteral("camera"), 'c');
}

TEST_F(EveryMenu, with_a_cell_chosen_in_the_exposure_sheet)
{
    ASSERT_NO_FATAL_FAILURE(StartFresh());
    ASSERT_TRUE(m_user.Click(InMain(275, 804)));
    m_user.Idle(m_main);
    ASSERT_TRUE(m_user.Click(InMain(84, 589)));
    m_user.Idle(m_main);
    SaveMenuShot(m_user.Look(), QStringLiteral("exposure-sheet"));
    std::map<QString, bool> states;
    ReadMenuBar(QStringLiteral("sheet"), states);
    const auto grid = MenusOf("dope_sheet_grid_menus.xml");
    ReadContextMenu(InMain(84, 589), QStringLiteral("sheet/cell"), grid.at(QStringLiteral("drawing")),
                    states);
    ReadContextMenu(InMain(84, 570), QStringLiteral("sheet/header"), grid.at(QStringLiteral("elementTop")),
                    states);
    ExpectOnlyRuledGreyed(states, QStringLiteral("sheet"), 's');
}

TEST_F(EveryMenu, with_a_cell_chosen_in_the_timeline)
{
    ASSERT_NO_FATAL_FAILURE(StartFresh());
    ASSERT_TRUE(m_user.Click(InMain(95, 804)));
    m_user.Idle(m_main);
    ASSERT_TRUE(m_user.Click(InMain(262, 555)));
    m_user.Idle(m_main);
    SaveMenuShot(m_user.Look(), QStringLiteral("timeline"));
    std::map<QString, bool> states;
    ReadMenuBar(QStringLiteral("timeline"), states);
    // The timeline's own menus walked with the keys, their submenus
    // opened with Right and closed with Left, one after the other.
    ReadContextMenu(InMain(262, 555), QStringLiteral("timeline/track"), TimelineTrackMenu(), states, true);
    ReadContextMenu(InMain(110, 555), QStringLiteral("timeline/row"), TimelineRowMenu(), states, true);
    ExpectOnlyRuledGreyed(states, QStringLiteral("timeline"), 't');
}

} // namespace
