// Every menu of the menu bar, with its submenus, and the context menus of the
// editors, the exposure sheet and the timeline, opened by a person in a fresh
// project with its drawing element (a stroke drawn in its first cell), with
// the focus in the drawing view, in the exposure sheet (a cell chosen) and in
// the timeline (a cell chosen). Each item's text is read off the screen as enabled (dark) or
// greyed (light); a greyed item fails the case unless its window's update
// rule greys it in that state (the lists below, each with its reason).
// Screenshots are kept in the build folder ("screenshots/every-menu-*.png").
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
// enabled when its darkest ink is dark. (Luminance in 0 to 255, by whole
// numbers: the loop runs over every pixel of every menu.)
std::vector<ItemRow> ItemRows(const QImage& picture)
{
    const QImage menu = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<ItemRow> rows;
    const int left = 26;
    const int right = menu.width() - 4;
    bool inRow = false;
    int darkest = 255;
    for (int y = 2; y < menu.height() - 1; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(menu.constScanLine(y));
        int lightest = 255;
        for (int x = left; x < right; ++x) {
            const QRgb p = line[x];
            lightest = std::min(lightest, (54 * qRed(p) + 183 * qGreen(p) + 19 * qBlue(p)) >> 8);
        }
        const bool ink = lightest < 204;
        if (ink && !inRow) {
            rows.push_back({y, y, false});
            darkest = lightest;
            inRow = true;
        } else if (ink) {
            rows.back().bottom = y;
            darkest = std::min(darkest, lightest);
        } else if (inRow) {
            inRow = false;
            rows.back().enabled = darkest < 102;
            if (rows.back().bottom - rows.back().top < 4)
                rows.pop_back();
        }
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

// The items greyed by their window's update rule in the state of a case:
// the contexts are d (drawing view), s (exposure sheet), t (timeline). An
// item that is the command of another window is greyed wherever the focus
// does not reach that window.
struct RuledGreyed
{
    const char* item;
    const char* contexts;
    const char* why;
};
const RuledGreyed kRuledGreyed[] = {
    {"MenuAcquireAndVectorizeTWAIN", "dt", "the exposure sheet's command"},
    {"MenuAcquireTWAIN", "dt", "the exposure sheet's command"},
    {"MenuAcquireTWAIN", "s", "an image column's command"},
    {"SelectSourceTWAIN", "dt", "the exposure sheet's command"},
    {"addBothKeyframe", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"addCameraElement", "d", "the exposure sheet's and the timeline's command"},
    {"addClipFxElement", "d", "the exposure sheet's and the timeline's command"},
    {"addColor", "dst", "the Colour window's command, enabled with the focus in it"},
    {"addColorFxElement", "d", "the exposure sheet's and the timeline's command"},
    {"addDefaultKeyframe", "ds", "the timeline's command"},
    {"addDefaultKeyframe", "t",
     "Add Default Keyframe needs the transform tool or a peg (CanAddDefaultKeyframe)"},
    {"addExposure", "d", "the exposure sheet's and the timeline's command"},
    {"addImageElement", "d", "the exposure sheet's and the timeline's command"},
    {"addLeftKeyframe", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"addMediaElement", "d", "the exposure sheet's and the timeline's command"},
    {"addPalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"addPegElement", "d", "the exposure sheet's and the timeline's command"},
    {"addPegReparent", "ds", "the timeline's command"},
    {"addRightKeyframe", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"addSoundElement", "d", "the exposure sheet's and the timeline's command"},
    {"addTexture", "dst", "the Colour window's command, enabled with the focus in it"},
    {"addVectorElement", "d", "the exposure sheet's and the timeline's command"},
    {"advancedCreateCycle", "d", "the exposure sheet's and the timeline's command"},
    {"arrangeAttachtonextobject", "ds", "the timeline's command"},
    {"arrangeAttachtonextobject", "t", "no next row to attach to (IsAttachToNextObjectPossible)"},
    {"arrangeDetachfromparent", "ds", "the timeline's command"},
    {"arrangeDetachfromparent", "t", "the element has no parent (IsDetachFromParentPossible)"},
    {"breakTextApart", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"centerSelectedLevel", "ds", "the timeline's command"},
    {"changeCurrentFrame", "ds", "the timeline's command"},
    {"changeDuration", "ds", "the timeline's command"},
    {"changeDuration", "t", "only pegs, cameras and effects have a duration of their own"},
    {"changeElementBkcolor", "ds", "the timeline's command"},
    {"changeElementColor", "d", "the exposure sheet's and the timeline's command"},
    {"changeLoops", "ds", "the timeline's command"},
    {"changeLoops", "t", "only pegs, cameras and effects loop"},
    {"changePlaybackEndFrame", "ds", "the timeline's command"},
    {"changePlaybackEndFrame", "t", "the playback range fits the scene: enabled when it is free"},
    {"changePlaybackStartFrame", "ds", "the timeline's command"},
    {"changePlaybackStartFrame", "t", "the playback range fits the scene: enabled when it is free"},
    {"changeStartFrame", "ds", "the timeline's command"},
    {"clearPegsSP", "ds", "the timeline's command"},
    {"cloneColumn", "d", "the exposure sheet's and the timeline's command"},
    {"cloneStyle", "dst", "the Colour window's command, enabled with the focus in it"},
    {"collapseexpand", "ds", "the timeline's command"},
    {"colorShowHideNames", "dst", "the Colour window's command, enabled with the focus in it"},
    {"copyPalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"createCycle", "d", "the exposure sheet's and the timeline's command"},
    {"defaultElementColor", "d", "the exposure sheet's and the timeline's command"},
    {"deletePalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"deleteSplinePoint", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"deleteStyle", "dst", "the Colour window's command, enabled with the focus in it"},
    {"disableAllEffects", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"dopeSheetShowSceneList", "dt", "the exposure sheet's command"},
    {"dopesheetAddElement", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetAddNamedCells", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetDeleteElement", "dst",
     "the scene keeps its last cell element (CanDeleteLevelList; the timeline asks whole rows)"},
    {"dopesheetImportImages", "dt", "the exposure sheet's command"},
    {"dopesheetImportImages", "s", "an image column's command"},
    {"dopesheetRenameElement", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposure1", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposure2", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposure3", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetSetExposureCustom", "d", "the exposure sheet's and the timeline's command"},
    {"dopesheetShowBmp", "dt", "the exposure sheet's command"},
    {"dopesheet_ImportSound", "dt", "the exposure sheet's command"},
    {"dopesheet_ImportSound", "s", "a sound column's command"},
    {"dsHideAllOthers", "s", "one element shown: nothing to hide"},
    {"dsHideThisElement", "s", "one element shown: nothing to hide"},
    {"dsImportImages", "s", "an image column's command"},
    {"dsTWAINAcquire", "s", "an image column's command"},
    {"duplicateDrawingSP", "ds", "the timeline's command"},
    {"duplicateElementSP", "ds", "the timeline's command"},
    {"editColor", "dst", "the Colour window's command, enabled with the focus in it"},
    {"editCopy", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editCut", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editDelete", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editDeselectAll", "d", "the drawing tools' rule: nothing chosen in the drawing"},
    {"editDeselectAll", "s", "the exposure sheet has no Deselect All of its own"},
    {"editPaste", "dst", "the clipboard holds nothing of the kind"},
    {"editPasteSpecial", "dst", "the clipboard holds nothing of the kind"},
    {"editPasteSpecialAgain", "dst", "the clipboard holds nothing of the kind"},
    {"editRedo", "dst", "nothing undone to redo"},
    {"editSound", "dt", "the exposure sheet's command"},
    {"editSound", "s", "a sound column's command"},
    {"elementBringForward", "d", "the exposure sheet's and the timeline's command"},
    {"elementBringForward", "t", "the first row: nothing in front of it"},
    {"elementBringForward", "s", "one element: nothing to reorder"},
    {"elementBringToFront", "d", "the exposure sheet's and the timeline's command"},
    {"elementBringToFront", "t", "the first row: nothing in front of it"},
    {"elementBringToFront", "s", "one element: nothing to reorder"},
    {"elementFlipHorizontal", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"elementFlipVertical", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"elementSendBackward", "d", "the exposure sheet's and the timeline's command"},
    {"elementSendBackward", "s", "one element: nothing to reorder"},
    {"elementSendToBack", "d", "the exposure sheet's and the timeline's command"},
    {"elementSendToBack", "s", "one element: nothing to reorder"},
    {"exportPalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"extendExposure", "d", "the exposure sheet's and the timeline's command"},
    {"extractCenterline", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"fileImport", "ds", "the timeline's File Import"},
    {"flipHorizontal", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"flipVertical", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"groupSelection", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"hideAllOthersSP", "ds", "the timeline's command"},
    {"hidealleffectsparameters", "ds", "the timeline's command"},
    {"importFromFile", "dt", "the exposure sheet's command"},
    {"importImageFromPlugin", "dt", "the exposure sheet's command"},
    {"importPalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"insertBlankFrame", "d", "the exposure sheet's and the timeline's command"},
    {"insertElementAnnotation", "d", "the exposure sheet's and the timeline's command"},
    {"insertKeyframe", "ds", "the timeline's command"},
    {"lockLock", "ds", "the timeline's command"},
    {"lockLockAll", "ds", "the timeline's command"},
    {"lockLockAllOthers", "ds", "the timeline's command"},
    {"lockUnlock", "ds", "the timeline's command"},
    {"lockUnlockAll", "ds", "the timeline's command"},
    {"mergeXLayersTo1", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"mergeXLayersToN", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"navNextSplinePoint", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"navPrevSplinePoint", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"ndNewscene", "dst", "the scene manager's command, not reached from here"},
    {"pegOnlyMode", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"pegSetConstantInterval", "ds", "the timeline's command"},
    {"pegSetNonConstantInterval", "ds", "the timeline's command"},
    {"pencilToBrush", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"playGoToEnd", "dst", "one frame: no range to play"},
    {"playGoToStart", "dst", "one frame: no range to play"},
    {"playNextFrame", "dst", "one frame: no range to play"},
    {"playPrevFrame", "dst", "one frame: no range to play"},
    {"playStop", "dst", "one frame: no range to play (the playback control's rule)"},
    {"playbackRangeAutomaticFit", "ds", "the timeline's command"},
    {"playbackRangeFree", "ds", "the timeline's command"},
    {"removeBlankFrame", "d", "the exposure sheet's and the timeline's command"},
    {"removeBlankFrame", "t", "the chosen cell is not blank"},
    {"removeBlankFrame", "s", "the chosen cell is not blank"},
    {"removeColor", "dst", "the Colour window's command, enabled with the focus in it"},
    {"removeExposure", "d", "the exposure sheet's and the timeline's command"},
    {"removeExposure", "s", "the cell is exposed one frame"},
    {"removeKeyframe", "ds", "the timeline's command"},
    {"renamePalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"renameStyle", "dst", "the Colour window's command, enabled with the focus in it"},
    {"rotate180", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"rotate90Clockwise", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"rotate90CounterClockwise", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"saveGlobalTemplates", "dst", "no global template was changed"},
    {"selectChild", "ds", "the timeline's command"},
    {"selectChild", "t", "the element has no child"},
    {"selectCurrentCamera", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"selectNextChild", "ds", "the timeline's command"},
    {"selectParent", "ds", "the timeline's command"},
    {"selectParent", "t", "the element has no parent"},
    {"selectPreviousChild", "ds", "the timeline's command"},
    {"selectPreviousChild", "t", "the element is the first child"},
    {"selectchildren", "ds", "the timeline's command"},
    {"selectchildren", "t", "no deeper row below it"},
    {"sendDownOneLayer", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"sendToBack", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"sendToFront", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"sendUpOneLayer", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"showAllPegs", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"showAllSP", "ds", "the timeline's command"},
    {"showCurrentDrawingOnTop", "d", "the camera view's command"},
    {"showElementsArms", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"showFrames", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"showHideSP", "ds", "the timeline's command"},
    {"showPegGhosts", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"showPivotPath", "dst",
     "the scene-planning tools' rule (a camera, top or side view, and a peg, path point or effect to act "
     "on)"},
    {"showalleffectsparameters", "ds", "the timeline's command"},
    {"showeffectparameters", "ds", "the timeline's command"},
    {"showeffectparameters", "t", "not an effect row"},
    {"showsoundwaveforms", "ds", "the timeline's command"},
    {"smoothSelection", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"softenEdges", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"soundPlayback", "ds", "the timeline's command"},
    {"soundScrubbing", "ds", "the timeline's command"},
    {"stopAllSnd", "dt", "the exposure sheet's command"},
    {"tintBlendPalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"tintPalette", "dst", "the Colour window's command, enabled with the focus in it"},
    {"toggleConstantZ", "ds", "the timeline's command"},
    {"toggleConstantZ", "t", "not a peg"},
    {"toggleElementList", "dt", "the exposure sheet's command"},
    {"toggleSLT", "dt", "the exposure sheet's command"},
    {"unGroupSelection", "dst", "the drawing tools' rule: nothing chosen in the drawing"},
    {"uniformLeftKeyframe", "ds", "the timeline's command"},
    {"uniformRightKeyframe", "ds", "the timeline's command"},
    {"updateDrawingsFromTemplate", "d", "the exposure sheet's and the timeline's command"},
    {"zoomIn", "ds",
     "only the timeline carries View > Zoom In; the editors' zoom by that item is another point of the "
     "issue"},
    {"zoomOut", "ds",
     "only the timeline carries View > Zoom Out; the editors' zoom by that item is another point of the "
     "issue"},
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
    // entries (each opened by pointing at it, closed with Left); every
    // item's state goes into `states` as "path/name". False when the rows
    // on the screen do not match the entries.
    bool ReadMenu(const QString& path, const std::vector<MenuEntry>& entries, std::size_t depth,
                  std::map<QString, bool>& states)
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
        for (std::size_t i = 0; i < rows.size(); ++i) {
            states[path + QLatin1Char('/') + entries[i].name] = rows[i].enabled;
            if (!entries[i].isSubmenu || entries[i].submenu.empty())
                continue;
            const QPoint at(frame.left() + 40, frame.top() + (rows[i].top + rows[i].bottom) / 2);
            if (!m_user.MoveTo(at) || !WaitForMenuCount(depth + 1)) {
                ADD_FAILURE() << path.toStdString() << "/" << entries[i].name.toStdString()
                              << " opened no submenu";
                return false;
            }
            if (!ReadMenu(path + QLatin1Char('/') + entries[i].name, entries[i].submenu, depth + 1, states))
                return false;
            // Pointing at a plain entry of this menu closes the submenu.
            std::size_t plain = 0;
            while (plain < entries.size() && entries[plain].isSubmenu)
                ++plain;
            if (plain < rows.size())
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

    // A right click at the point, then its menu read.
    void ReadContextMenu(QPoint at, const QString& path, const std::vector<MenuEntry>& entries,
                         std::map<QString, bool>& states)
    {
        ASSERT_TRUE(m_user.MoveTo(at));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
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
    ExpectOnlyRuledGreyed(states, QStringLiteral("drawing"), 'd');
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
    ReadContextMenu(InMain(262, 555), QStringLiteral("timeline/track"), TimelineTrackMenu(), states);
    ReadContextMenu(InMain(110, 555), QStringLiteral("timeline/row"), TimelineRowMenu(), states);
    ExpectOnlyRuledGreyed(states, QStringLiteral("timeline"), 't');
}

} // namespace
