// The items and submenus the rows' context menus are made of.

#include "TL_PallixLayerList.h"
#include "UT_LoadString.h"

#include <initializer_list>

namespace {

// A separator in a submenu's contents.
constexpr const char* kMenuSeparator = "-";

// One row of the submenu table. The position of a row in kSubmenus is its identity: the
// constructor fills m_submenus by the same index, so a title may occur twice, as IDS_TL_DISPLAY
// does, without the two menus being mixed up.
struct TL_SubmenuEntry
{
    // A string id, not text for the user; the constructor looks it up in the string table named
    // next to it.
    const char* title;
    const char* table;
    // Action names in display order. The separator entry has to be written as kMenuSeparator,
    // because it is recognised by its address and not by its characters.
    std::initializer_list<const char*> actions;
};

// The submenus in their order; the direct items of the row, track and
// tracks-view menus follow.
const TL_SubmenuEntry kSubmenus[] = {
    {"IDS_TL_NEW",
     "TL_Strings",
     {"addVectorElement", "addImageElement", "addSoundElement", "addMediaElement", kMenuSeparator,
      "addCameraElement", "addPegElement", kMenuSeparator, "addColorFxElement", "addClipFxElement",
      "addDropShadowFxElement", kMenuSeparator, "dopesheetAddElement"}},
    {"IDS_TL_ARRANGE",
     "TL_Strings",
     {"elementBringToFront", "elementBringForward", "elementSendBackward", "elementSendToBack",
      kMenuSeparator, "collapseexpand", "selectchildren", kMenuSeparator, "arrangeAttachtonextobject",
      "arrangeDetachfromparent"}},
    {"IDS_TL_DISPLAY",
     "TL_Strings",
     {"showHideSP", "showAllSP", "hideAllOthersSP", kMenuSeparator, "showeffectparameters",
      "showalleffectsparameters", "hidealleffectsparameters", kMenuSeparator, "changeElementColor",
      "changeElementBkcolor", "defaultElementColor"}},
    {"IDS_TL_LOCK",
     "TL_Strings",
     {"lockLock", "lockUnlock", "lockLockAll", "lockUnlockAll", "lockLockAllOthers"}},
    {"IDS_TL_DISPLAY", "TL_Strings", {"showalleffectsparameters", "hidealleffectsparameters"}},
    {"IDS_SUBMENU_IMPORT_IMAGES",
     "Localizable",
     {"dopesheetImportImages", kMenuSeparator, "MenuAcquireTWAIN", "SelectSourceTWAIN"}},
    {"IDS_SUBMENU_IMPORT_AND_VECTORIZE",
     "Localizable",
     {"importFromFile", kMenuSeparator, "MenuAcquireAndVectorizeTWAIN", "SelectSourceTWAIN"}},
    {"IDS_SUBMENU_EXPOSURE",
     "Localizable",
     {"addExposure", "removeExposure", "dopesheetSetExposure1", "dopesheetSetExposure2",
      "dopesheetSetExposure3", "dopesheetSetExposureCustom"}},
};

// Items that belong to no particular submenu. A name that also stood in a submenu would do no
// harm, since the constructor makes one item per action name.
const std::initializer_list<const char*> kDirectMenuItems = {"cloneColumn",
                                                             "duplicateElementSP",
                                                             "dopesheetDeleteElement",
                                                             "dopesheetRenameElement",
                                                             "clearPegsSP",
                                                             "insertElementAnnotation",
                                                             "editSound",
                                                             "stopAllSnd",
                                                             "changeStartFrame",
                                                             "changeDuration",
                                                             "changeLoops",
                                                             "dopesheetAddNamedCells",
                                                             "insertBlankFrame",
                                                             "extendExposure",
                                                             "extendPegDuration",
                                                             "createCycle",
                                                             "advancedCreateCycle",
                                                             "duplicateDrawingSP",
                                                             "importImageFromPlugin",
                                                             "insertKeyframe",
                                                             "removeKeyframe",
                                                             "pegSetConstantInterval",
                                                             "pegSetNonConstantInterval",
                                                             "editCut",
                                                             "editCopy",
                                                             "editPaste",
                                                             "editDelete",
                                                             "dopesheet_ImportSound",
                                                             "showsoundwaveforms"};

// The key under which the waveform switch is found again. It must stay equal to the entry in the
// direct items, or the constructor would check a second item and leave the listed one unchecked.
constexpr const char* kWaveformsItem = "showsoundwaveforms";

} // namespace

TL_PallixLayerList::TL_PallixLayerList()
{
    // Finds the item of an action or makes it on first use. try_emplace leaves an existing entry
    // alone, so SelectSourceTWAIN, listed in both import submenus, leads to one shared item, and a
    // state set on it is not split between two.
    const auto item = [this](const char* action) -> TL_SimpleMenuItem& {
        return m_menuItems.try_emplace(action, UT_String(action)).first->second;
    };
    // The table sets the number of submenus, so m_submenus needs at least as many places as
    // kSubmenus has rows. A row inserted in the middle shifts the index of each menu after it.
    for (std::size_t m = 0; m < std::size(kSubmenus); ++m) {
        const TL_SubmenuEntry& entry = kSubmenus[m];
        TL_Menu& menu = m_submenus[m];
        menu = TL_Menu(UT_LoadString(UT_String(entry.title), entry.table));
        for (const char* action : entry.actions) {
            // A comparison of pointers: the table entries were copied from the same constant, so
            // the address matches. Separators take no place in m_menuItems and share one global
            // instance.
            if (action == kMenuSeparator)
                menu.AddItem(TL_MenuSeparator::GetGlobalInstance());
            else
                menu.AddItem(item(action));
        }
    }
    // The returned reference is dropped; the call is made so that GetMenuItem can find these
    // actions later.
    for (const char* action : kDirectMenuItems)
        item(action);
    // Waveforms start switched on, so they are computed once here to match the checked item.
    item(kWaveformsItem).m_checked = true;
    RecomputeWaveforms();
}

// Gives a pointer into the map, which still owns the item, or null for an action that no menu
// lists. Callers have to test for null, as SetDrawSoundWaveforms does.
TL_SimpleMenuItem* TL_PallixLayerList::GetMenuItem(const char* action)
{
    const auto it = m_menuItems.find(action);
    return it == m_menuItems.end() ? nullptr : &it->second;
}

// The check mark of the menu item is the setting itself; no separate flag exists that could
// disagree with it. It searches the map directly because GetMenuItem is not const.
bool TL_PallixLayerList::MustDrawSoundWaveforms() const
{
    const auto it = m_menuItems.find(kWaveformsItem);
    return it != m_menuItems.end() && it->second.m_checked;
}

// Changes the mark and nothing else. Waveforms are neither computed nor redrawn here, so whoever
// switches them on has to see to that.
void TL_PallixLayerList::SetDrawSoundWaveforms(bool on)
{
    if (TL_SimpleMenuItem* waveforms = GetMenuItem(kWaveformsItem))
        waveforms->m_checked = on;
}
