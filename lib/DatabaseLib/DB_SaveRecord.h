#pragma once
// The copy on disk of a running save's steps, kept in the project folder while
// the journal renames. A save cut short (the program killed, the machine off)
// leaves it behind, and the next open of the project finishes the save when
// every new file had reached the disk, or undoes it otherwise, so that the
// project is whole again.
//
// The record comes with the folder, from wherever the folder came: it is tied
// to the folder and the save that wrote it, and every name it holds must be
// one a save of that folder makes, below the folder with no symbolic link on
// the way. A record that fails any check is set aside unread and nothing is
// done.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <vector>

class DB_SaveRecord
{
public:
    struct Step
    {
        int operation = 0;   // a DB_SaveLog entry kind
        bool linked = false; // the set-aside copy is a second name of the file, which stays
        PL_FileSpec first;
        PL_FileSpec second;
        PL_FileSpec aside; // where a replaced or deleted item is set aside
    };

    struct Recovery
    {
        bool found = false;           // a record was left behind
        bool completed = false;       // the save was finished (else it was undone)
        bool whole = true;            // every step could be carried out
        bool refused = false;         // the record failed a check: nothing was done
        UT_String refusedName;        // where the refused record was set aside (empty: it stays)
        std::vector<UT_String> names; // the items put in place or back
    };

    // The name of the record inside its folder.
    static const char* FileName();
    // When a save begins, on the clock the file system stamps files with: what
    // the save makes is no older.
    static long long SaveStart();

    // Before the steps are known: lists a temporary file about to be made
    // inside folder, before it is made, so that a save killed while making or
    // writing its files leaves nothing behind once the project is next opened
    // (one outside the folder is not listed). Until `started`, the record is
    // begun, which fails when one is there already (a save not yet recovered
    // keeps its record). Not synced: a killed process's writes still reach
    // the disk.
    static bool NoteTemporary(const PL_FileSpec& folder, long long start, const PL_FileSpec& temporary,
                              bool& started);

    // Writes the steps that lie inside folder, synced, in place of what was
    // noted before (in one rename: the record is never half written); the
    // folder's entry for it is the writer's to sync (with its new files).
    // `committed` keeps the commit mark of a record written again past it.
    // False when it cannot.
    static bool Write(const PL_FileSpec& folder, long long start, const std::vector<Step>& steps,
                      bool committed = false);
    // Adds "commit" (every new file is on the disk) or "rollback", synced when
    // asked: a commit mark that never reaches the disk only makes the next
    // open undo the save instead of finishing it.
    static bool Mark(const PL_FileSpec& folder, const char* phase, bool sync);
    static void Remove(const PL_FileSpec& folder);

    // Finishes or undoes a save the record of which was left in folder.
    static Recovery Recover(const PL_FileSpec& folder);
};
