#pragma once
// The toolkit's small menu model: a window fills a menu with items it owns
// for the point clicked, and the platform turns it into a popup.

#include "UT_String.h"

#include <vector>

class TL_MenuItem
{
public:
    virtual ~TL_MenuItem() = default;
    bool IsDisabled() const { return m_disabled; }

    // Set by the owner.
    bool m_disabled = false;
};

class TL_Menu : public TL_MenuItem
{
public:
    TL_Menu() = default;
    // A submenu shown under its name.
    explicit TL_Menu(const UT_String& name) : m_name(name) {}

    // Points at the item (not owned).
    void AddItem(const TL_MenuItem& item) { m_items.push_back(&item); }
    int GetNumberOfItems() const { return int(m_items.size()); }
    const TL_MenuItem* GetItem(int index) const { return m_items[std::size_t(index)]; }
    UT_String GetItemName() const { return m_name; }

private:
    std::vector<const TL_MenuItem*> m_items;
    UT_String m_name;
};

class TL_SimpleMenuItem : public TL_MenuItem
{
public:
    // A plain item: its command id comes back to the window.
    explicit TL_SimpleMenuItem(int id) : m_id(id) {}
    // An item of the application's action of that name.
    explicit TL_SimpleMenuItem(const UT_String& actionName) : m_actionName(actionName) {}

    int GetCommandId() const { return m_id; }
    const UT_String& GetActionName() const { return m_actionName; }

    // Set by the owner.
    UT_String m_text;
    bool m_checked = false;
    bool m_flag = false; // not read by menus

private:
    int m_id = -1;
    UT_String m_actionName;
};

// The one separator every menu shares.
class TL_MenuSeparator : public TL_MenuItem
{
public:
    static const TL_MenuSeparator& GetGlobalInstance();

private:
    TL_MenuSeparator() = default;
    static const TL_MenuSeparator m_globalInstance;
};
