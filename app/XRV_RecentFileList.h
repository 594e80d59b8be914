#pragma once
// The most recently opened or saved projects, most recent first, kept in
// the user preferences between runs as references that find a project
// again after it was moved or renamed. Fills the recent-files submenu each
// time it is about to show, and reports the entry the user picked.

#include "PL_FileSpec.h"
#include "SU_RecentFiles.h"
#include "UT_String.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;

class XRV_RecentFileList : public QObject, public SU_RecentFiles
{
    Q_OBJECT
public:
    XRV_RecentFileList(UT_String const& section, UT_String const& keyFormat, unsigned maxSize,
                       QObject* parent);

    void ReadList();
    void WriteList() const;
    void Add(PL_FileSpec const& file);
    // An index past the end does nothing.
    void Remove(unsigned long index);
    unsigned long GetSize() const override { return m_entries.size(); }
    PL_FileSpec GetFileSpec(unsigned long index) const override;
    // The first entry whose current path is the file's, or -1.
    unsigned long GetFileSpecIndex(PL_FileSpec const& file) const;
    void ConnectToMenu(QMenu* menu);

Q_SIGNALS:
    void FileSelected(int i_index);

public Q_SLOTS:
    void PopulateMenu();
    void MenuDestroyed();
    // An entry's index picks it; any other id (the clear item's) empties the list.
    void OnActivated(int id);

private:
    UT_String Key(unsigned index) const;
    void OnTriggered(QAction* action);

    UT_String m_section;
    UT_String m_keyFormat;
    unsigned m_maxSize;
    std::vector<PL_FileSpec::SavableID> m_entries;
    QPointer<QMenu> m_menu;
};
