/*
 * Holds saved file references in memory, newest at the front, and resolves them to paths when they
 * are needed. ReadList and WriteList move them from and to numbered preference keys; Add and
 * Remove change memory alone, so the owner has to call WriteList to keep the result. A connected
 * menu is rebuilt whenever it is about to show, with an id stored in each action, and that id
 * comes back through OnTriggered to OnActivated.
 */
#include "XRV_RecentFileList.h"

#include "PR_Preferences.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QAction>
#include <QMenu>

XRV_RecentFileList::XRV_RecentFileList(UT_String const& section, UT_String const& keyFormat, unsigned maxSize,
                                       QObject* parent)
    : QObject(parent), m_section(section), m_keyFormat(keyFormat), m_maxSize(maxSize)
{
    setObjectName(QStringLiteral("Recent File List"));
    m_entries.reserve(maxSize);
}

UT_String XRV_RecentFileList::Key(unsigned index) const
{
    return UT_FormatMessage(m_keyFormat, static_cast<int>(index));
}

void XRV_RecentFileList::ReadList()
{
    m_entries.clear();
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    for (unsigned i = 0; i < m_maxSize; ++i) {
        const PL_FileSpec file = prefs.LoadUserPathPref(m_section, Key(i), PL_FileSpec());
        PL_FileSpec::SavableID id;
        // Keys that are unset or do not resolve leave no gap: if only keys 0 and 2 are good, they
        // become entries 0 and 1.
        if (file.IsValid() && file.GetSavableID(id, nullptr) == 0)
            m_entries.push_back(id);
    }
}

void XRV_RecentFileList::WriteList() const
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // The old keys go first; otherwise a list that shrank from 5 to 3 would leave keys 3 and 4 for
    // the next ReadList.
    for (unsigned i = 0; i < m_maxSize; ++i)
        prefs.DeleteUserPref(m_section, Key(i));
    for (unsigned i = 0; i < m_entries.size(); ++i) {
        PL_FileSpec file;
        if (file.IFileSpec(m_entries[i], nullptr) == 0)
            prefs.StoreUserPathPref(m_section, Key(i), file);
    }
}

void XRV_RecentFileList::Add(PL_FileSpec const& file)
{
    const unsigned long found = GetFileSpecIndex(file);
    // A known file is taken out and put back at the front, so the size stays the same; a new file
    // in a full list pushes out the last entry.
    if (found != static_cast<unsigned long>(-1))
        Remove(found);
    else if (!m_entries.empty() && m_entries.size() >= m_maxSize)
        m_entries.pop_back();
    PL_FileSpec::SavableID id;
    if (file.GetSavableID(id, nullptr) == 0)
        m_entries.insert(m_entries.begin(), id);
}

void XRV_RecentFileList::Remove(unsigned long index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<long>(index));
}

PL_FileSpec XRV_RecentFileList::GetFileSpec(unsigned long index) const
{
    PL_FileSpec file;
    if (index < m_entries.size())
        file.IFileSpec(m_entries[index], nullptr);
    return file;
}

unsigned long XRV_RecentFileList::GetFileSpecIndex(PL_FileSpec const& file) const
{
    for (unsigned long i = 0; i < m_entries.size(); ++i)
        if (GetFileSpec(i) == file)
            return i;
    return static_cast<unsigned long>(-1);
}

void XRV_RecentFileList::ConnectToMenu(QMenu* menu)
{
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    m_menu = menu;
    if (!menu)
        return;
    connect(menu, &QObject::destroyed, this, &XRV_RecentFileList::MenuDestroyed);
    connect(menu, &QMenu::aboutToShow, this, &XRV_RecentFileList::PopulateMenu);
    connect(menu, &QMenu::triggered, this, &XRV_RecentFileList::OnTriggered);
}

void XRV_RecentFileList::PopulateMenu()
{
    if (!m_menu)
        return;
    m_menu->clear();
    if (!m_entries.empty()) {
        for (unsigned long i = 0; i < m_entries.size();) {
            PL_FileSpec file;
            // Remove shifts the next entry into slot i, so i stays put here. This keeps the ids
            // stored below equal to the entries' indexes.
            if (file.IFileSpec(m_entries[i], nullptr) != 0) {
                Remove(i);
                continue;
            }
            // The project folder's name names the project.
            PL_FileSpec folder = file;
            folder.Up();
            QAction* item = m_menu->addAction(folder.GetName(false).ToQString());
            item->setData(static_cast<int>(i));
            ++i;
        }
        m_menu->addSeparator();
    }
    QAction* clear =
        m_menu->addAction(UT_LoadString(UT_String("IDS_RECENT_CLEARMENU"), "Localizable").ToQString());
    // One past the last index marks the clear item: with 3 entries, ids 0 to 2 pick a file and 3
    // empties the list.
    clear->setData(static_cast<int>(m_entries.size()));
    clear->setEnabled(!m_entries.empty());
}

void XRV_RecentFileList::MenuDestroyed()
{
    m_menu = nullptr;
}

void XRV_RecentFileList::OnTriggered(QAction* action)
{
    bool isId = false;
    const int id = action->data().toInt(&isId);
    // An action whose data holds no integer is ignored.
    if (isId)
        OnActivated(id);
}

void XRV_RecentFileList::OnActivated(int id)
{
    if (id >= 0 && static_cast<unsigned long>(id) < m_entries.size())
        Q_EMIT FileSelected(id);
    else
        m_entries.clear();
}
