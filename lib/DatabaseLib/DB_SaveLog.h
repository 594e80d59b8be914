#pragma once
// Makes a save that touches many files all-or-nothing at the level of file
// names. Every new file is first written under a temporary name beside its
// target; files to remove are only renamed aside. A file that a new one
// replaces keeps its name: its set-aside copy is a second name of it (or a
// copy), and the new file is renamed over it in one step, so the name always
// holds a whole file. Execute() syncs the new files and their folders, then
// carries out the renames in order; at the first failure the renames already
// done are undone. Set-aside files are deleted only when every step
// succeeded; folders made for a failed save are removed again. With a
// recovery folder the steps are kept on disk there while they run, so that a
// save cut short is finished or undone when the project is next opened.

#include "DB_SaveRecord.h"
#include "PL_FileSpec.h"
#include "UT_String.h"

#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <vector>

class DB_SaveLog
{
public:
    class Entries
    {
    public:
        class Entry
        {
        public:
            // Callers add kinds 1, 2, 7 and 8; the others arise as reverse steps.
            enum Operation {
                kEmpty = 0,
                kNewFile = 1,         // temporary file -> target
                kRename = 2,          // source -> destination
                kRestoreDeleted = 3,  // set-aside copy -> former path
                kDeleteAgain = 4,     // file -> a fresh "deleted" name
                kRestoreNewFile = 5,  // withdrawn temporary file -> target
                kWithdrawNewFile = 6, // target -> a fresh "new" name
                kDeleteFile = 7,      // file -> a fresh "deleted" name
                kDeleteDirectory = 8  // folder -> a fresh "deleted" name
            };

            Entry() = default;
            Entry(Operation operation, const PL_FileSpec& first, const PL_FileSpec& second = PL_FileSpec())
                : m_operation(operation), m_first(first), m_second(second)
            {
            }

            Operation GetOperation() const { return m_operation; }
            const PL_FileSpec& GetFirstPath() const { return m_first; }
            const PL_FileSpec& GetSecondPath() const { return m_second; }
            // Temporary new files and set-aside copies: the first path of kinds 1, 3 and 5.
            bool HoldsTemporaryFile() const;

            friend bool operator==(const Entry& a, const Entry& b)
            {
                return a.m_operation == b.m_operation && a.m_first == b.m_first && a.m_second == b.m_second;
            }

        private:
            Operation m_operation = kEmpty;
            PL_FileSpec m_first;
            PL_FileSpec m_second;
        };

        using const_iterator = std::list<Entry>::const_iterator;

        // A list of nodes: an entry's address stays valid while it is listed.
        Entry& Append(const Entry& entry);
        void Prepend(const Entry& entry);
        bool Contains(const Entry& entry) const;
        // Whether some entry has this first path (a temporary name in use).
        bool UsesFirstPath(const PL_FileSpec& path) const { return m_firstPaths.count(path) > 0; }

        const_iterator begin() const { return m_list.begin(); }
        const_iterator end() const { return m_list.end(); }
        std::size_t size() const { return m_list.size(); }
        bool empty() const { return m_list.empty(); }
        void clear()
        {
            m_list.clear();
            m_firstPaths.clear();
        }

    private:
        std::list<Entry> m_list;
        std::multiset<PL_FileSpec> m_firstPaths;
    };

    DB_SaveLog();
    // Carries out what is left.
    ~DB_SaveLog();

    DB_SaveLog(const DB_SaveLog&) = delete;
    DB_SaveLog& operator=(const DB_SaveLog&) = delete;

    // Lists the replacement of target and returns the temporary path the caller
    // writes the new file to (the same one again for a target already listed:
    // the file last written there is the one put in place). With a recovery
    // folder the temporary is noted there before it is handed out. Null when
    // no free temporary name is left (the journal is then marked to abort and
    // the error text says why).
    const PL_FileSpec* AddNewFileEntry(const PL_FileSpec& target);
    void AddRenameFileEntry(const PL_FileSpec& from, const PL_FileSpec& to);
    void AddDeleteFileEntry(const PL_FileSpec& file);
    void AddDeleteDirectoryEntry(const PL_FileSpec& folder);

    // The folder whose save this is: the record of the steps goes there.
    void SetRecoveryFolder(const PL_FileSpec& folder) { m_recoveryFolder = folder; }
    const PL_FileSpec& GetRecoveryFolder() const { return m_recoveryFolder; }

    // Finishes or undoes a save of folder that was cut short. True when one
    // was found; `names` are the files put in place or back, `completed` says
    // which of the two was done, `whole` whether every step could be.
    using Recovery = DB_SaveRecord::Recovery;
    static Recovery Recover(const PL_FileSpec& folder);

    // A folder the save created (parents before children): removed again,
    // when still empty, if the save fails.
    void AddCreatedFolder(const PL_FileSpec& folder);

    // True when every rename succeeded; the journal is empty afterwards. A
    // rollback that cannot finish says in the error text where every
    // set-aside copy it could not put back is.
    bool Execute();

    // A free name beside path: path.extension, or path.N.extension for the
    // first N from 1 to 10000 that is free. False when none is, or when the
    // folder cannot be looked at; an existing item is never chosen.
    static bool GetUniqueName(const PL_FileSpec& path, const char* extension, PL_FileSpec& out);
    // Creates such a name as an empty file of this process's, so that no
    // other save takes it before it is written; `error` is the errno value
    // when the file could not be made (0: no name was free).
    static bool CreateUniqueFile(const PL_FileSpec& path, const char* extension, PL_FileSpec& out,
                                 int& error);
    // Renames item to such a name, never over an item: when another save takes
    // the chosen name first, the next free one is used. 0 or an errno value.
    static int RenameToUniqueName(const PL_FileSpec& item, const char* extension, PL_FileSpec& out);

    const Entries& GetEntries() const { return m_entries; }
    const UT_String& GetErrorText() const { return m_errorText; }
    void SetErrorText(const UT_String& text) { m_errorText = text; }
    // Set by a saver whose writing failed: the journal then renames nothing.
    bool GetAbortFlag() const { return m_abort; }
    void SetAbortFlag(bool abort) { m_abort = abort; }

private:
    void AddDeletionUnlessListed(Entries::Entry::Operation operation, const PL_FileSpec& path);
    bool AccessCheck();
    // A new file's temporary still the empty file made when it was handed out.
    bool NeverWritten(const Entries::Entry& entry) const;
    // The new files keep the mode of the files they replace and reach the
    // disk, with their folders' entries, before any rename.
    bool MakeDurable();
    bool SyncFolders() const;
    // Chooses every set-aside name.
    bool Plan();
    // Past the commit point the record is written again with its commit mark,
    // and a failure leaves the one in place.
    bool WriteRecord(bool committed = false);
    // Gives replaced files their second name, once the record says so: a save
    // killed before then leaves no second names behind.
    bool LinkReplaced();
    void MarkRecord(const char* phase);
    void RemoveRecord();
    bool ExecuteSteps(Entries& reverse);
    // Undoes the steps done, listed newest first, as far as the disk allows;
    // true when all were.
    bool RollBack(const Entries& undo);
    void Finish(bool saved);

    struct Step
    {
        PL_FileSpec aside;
        bool linked = false;  // a replaced file, which keeps its name
        bool replace = false; // a new file renamed over a replaced one
    };
    // Gives item its set-aside name (a second link of a replaced file, else by
    // renaming it). Another save may have taken that name since it was
    // chosen: the next free one is then recorded and used. 0, the disk's
    // error, or kNotRecorded when the record could not be written (the error
    // text says so).
    int SetAside(const PL_FileSpec& item, Step& step, bool committed);

    Entries m_entries;
    std::vector<Step> m_steps;
    std::set<PL_FileSpec> m_linkedAsides;
    PL_FileSpec m_recoveryFolder;
    bool m_recording = false;
    // The record lists the temporaries handed out; refused when another save's was there.
    bool m_recordStarted = false;
    bool m_recordRefused = false;
    long long m_saveStart = 0; // when the record was begun (DB_SaveRecord::SaveStart)
    std::map<PL_FileSpec, const PL_FileSpec*> m_newFiles; // target -> its temporary
    // Each temporary is created empty when handed out, so that no other save
    // (another copy of the program writing the same library) takes its name;
    // while it is still that empty file it was never written.
    struct Reservation
    {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long changed = 0; // ns
    };
    std::map<PL_FileSpec, Reservation> m_reserved;
    std::vector<PL_FileSpec> m_createdFolders;
    UT_String m_errorText;
    bool m_abort = false;
};
