// The layout lists of IXRVLayoutManager: the mode list, ids, the layout file
// and the user layouts of the preferences.

#include "IXRVLayoutManager.h"

#include "PR_Preferences.h"
#include "UserSettings.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <string>

namespace {

UT_String Section()
{
    return UT_String(IXRVLayoutManager::kPrefSection);
}

// The index becomes part of the key, so the first layout is stored under "userposition0". Loading
// and saving both use this method and must keep agreeing on it.
UT_String UserEntry(std::size_t index)
{
    return UT_String("userposition" + std::to_string(index));
}

} // namespace

// Returns the first match or null. The pointer aims into the vector, so it must not be used after
// layouts are added to or erased from that list.
const XRVLayout* IXRVLayoutManager::FindLayout(const LayoutList& list, int id) const
{
    for (const XRVLayout& layout : list)
        if (layout.GetID() == id)
            return &layout;
    return nullptr;
}

XRVLayout* IXRVLayoutManager::FindLayout(LayoutList& list, int id)
{
    for (XRVLayout& layout : list)
        if (layout.GetID() == id)
            return &layout;
    return nullptr;
}

bool IXRVLayoutManager::IsSystemLayout(int id) const
{
    return FindLayout(m_systemLayouts, id) != nullptr;
}

// The system list takes precedence: an id found in both lists does not count as user defined.
bool IXRVLayoutManager::IsUserDefinedLayout(int id) const
{
    return !IsSystemLayout(id) && FindLayout(m_userLayouts, id) != nullptr;
}

bool IXRVLayoutManager::DoesLayoutOverwriteSystemLayout(int id) const
{
    const XRVLayout* layout = IsUserDefinedLayout(id) ? FindLayout(m_userLayouts, id) : nullptr;
    // Overwritten ids start at 1; anything lower means the layout replaces nothing.
    return layout && layout->GetOverWritedLayout() >= 1;
}

// Searches upwards from eFirstUserLayout for the first id used in neither list. If the first two
// are taken, the third is returned; the id of a deleted layout can be given out again.
int IXRVLayoutManager::GetUniqueLayoutID() const
{
    int id = XRVLayout::eFirstUserLayout;
    while (FindLayout(m_systemLayouts, id) || FindLayout(m_userLayouts, id))
        ++id;
    return id;
}

// Only the docking or floating kind of the mode counts, not the exact mode. The list holds copies,
// so it must be rebuilt after any change to the system or user layouts.
void IXRVLayoutManager::BuildLayoutListForLayoutMode(int mode)
{
    const bool docking = XRVLayout::IsDockingMode(mode);
    m_modeList.clear();
    for (const XRVLayout& system : m_systemLayouts) {
        if (system.IsDockingMode() != docking)
            continue;
        // A replacement takes the position of its system layout. With system layouts 5 and 6 and a
        // user layout overwriting 6, the list starts with 5 and then that user layout. If several
        // overwrite the same one, the first wins.
        const XRVLayout* replacement = nullptr;
        for (const XRVLayout& user : m_userLayouts) {
            if (user.IsDockingMode() == docking && user.GetOverWritedLayout() == system.GetID()) {
                replacement = &user;
                break;
            }
        }
        m_modeList.push_back(replacement ? *replacement : system);
    }
    // Replacements have been dealt with above, so only the user's own layouts are appended, in
    // stored order.
    for (const XRVLayout& user : m_userLayouts)
        if (user.IsDockingMode() == docking && user.GetOverWritedLayout() < 1)
            m_modeList.push_back(user);
}

XRVLayout IXRVLayoutManager::GetLastFullScreenDockingLayout() const
{
    const std::string bytes =
        PR_Preferences::GetInstance().LoadUserBinaryPref(Section(), UT_String("fullScreenDock"));
    if (!bytes.empty()) {
        XRVLayout layout = XRVLayout::FromBytes(QByteArray::fromStdString(bytes));
        // A damaged entry would leave full screen with nothing to switch to.
        if (layout.IsValid())
            return layout;
    }
    return XRVLayout::DefaultFullScreenDockingLayout();
}

void IXRVLayoutManager::LoadPresetLayoutFromFile(const UT_String& file, LayoutList& list) const
{
    QFile input(file.ToQString());
    if (!input.exists() || !input.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&input);
    // Must come before the first read and match the preparation in SavePresetLayoutInFile, or the
    // bytes would be interpreted differently.
    XRVLayout::PrepareStream(stream);
    qint32 count = 0;
    stream >> count;
    // Each record needs bytes of its own, so the stored count cannot make
    // this run longer than the file.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        XRVLayout layout;
        stream >> layout;
        // A record cut short is dropped and ends the reading, since the start of the next one is
        // no longer known.
        if (stream.status() != QDataStream::Ok)
            break;
        // An invalid record that was read completely is only skipped; the stream already stands at
        // the next one.
        if (layout.IsValid())
            list.push_back(layout);
    }
}

bool IXRVLayoutManager::SavePresetLayoutInFile(const UT_String& file, const LayoutList& list) const
{
    QSaveFile output(file.ToQString());
    if (!output.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&output);
    XRVLayout::PrepareStream(stream);
    stream << qint32(list.size());
    for (const XRVLayout& layout : list) {
        stream << layout;
        qDebug().noquote() << "Stream (in char) of layout " + layout.GetName() + " --> " +
                                  ToHex(layout.ToBytes().toStdString()).ToQString();
        qDebug().noquote() << "Stream of the mainwindow state of " + layout.GetName() + " --> " +
                                  ToHex(layout.GetMainWindowState().toStdString()).ToQString();
    }
    // If the stream failed, commit is not reached and QSaveFile discards its temporary data,
    // leaving the existing file as it was.
    return stream.status() == QDataStream::Ok && output.commit();
}

void IXRVLayoutManager::LoadPresetLayoutFromPref(LayoutList& list) const
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    const int count = preferences.LoadUserPref(Section(), UT_String("layoutCount"), 0);
    for (int i = 0; i < count; ++i) {
        const std::string bytes = preferences.LoadUserBinaryPref(Section(), UserEntry(std::size_t(i)));
        // The first missing entry ends the loading. With a count of 3 and no "userposition1", only
        // "userposition0" is read; an entry that is present but invalid is merely skipped.
        if (bytes.empty())
            break;
        const XRVLayout layout = XRVLayout::FromBytes(QByteArray::fromStdString(bytes));
        if (layout.IsValid())
            list.push_back(layout);
    }
}

void IXRVLayoutManager::SavePresetLayoutInPref(const LayoutList& list) const
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // The count limits what is read back. Nothing here removes old entries: after shrinking from 4
    // layouts to 2, "userposition2" and "userposition3" are not cleared, but loading stops before
    // them.
    preferences.StoreUserPref(Section(), UT_String("layoutCount"), static_cast<int>(list.size()));
    preferences.SetSartingLayoutID(m_currentLayout.GetID());
    preferences.StoreUserPref(UT_String("General"), UT_String("StartingLayout"), m_currentLayout.GetID());
    for (std::size_t i = 0; i < list.size(); ++i)
        preferences.StoreUserBinaryPref(Section(), UserEntry(i), list[i].ToBytes().toStdString());
    // GetLastFullScreenDockingLayout reads this entry back and falls back to the default if it is
    // empty or invalid.
    preferences.StoreUserBinaryPref(Section(), UT_String("fullScreenDock"),
                                    GetLastLayout(XRVLayout::eFullScreenDocking).ToBytes().toStdString());
    // In this mode the same list also replaces the layout file named by the subclass.
    if (PR_Preferences::GetInstance().EditSystemLayoutMode())
        SavePresetLayoutInFile(LayoutFileName(), list);
}
