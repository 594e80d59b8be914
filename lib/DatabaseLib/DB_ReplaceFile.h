#pragma once
// Replaces one user file safely: the new bytes go to a temporary beside the
// file, which is synced, given the file's mode and group and renamed over it in
// one step. A symbolic link is followed to the file it names, so the link
// stays; anything at the path that is not a regular file is refused and left
// alone. A replacement that is not committed removes only its temporary.

#include "PL_FileSpec.h"
#include "UT_String.h"

class DB_ReplaceFile
{
public:
    // Creates the temporary, empty. Throws DB_Exception when the path names
    // something other than a regular file or no temporary can be made beside it.
    explicit DB_ReplaceFile(const PL_FileSpec& target);
    ~DB_ReplaceFile();

    DB_ReplaceFile(const DB_ReplaceFile&) = delete;
    DB_ReplaceFile& operator=(const DB_ReplaceFile&) = delete;

    // The file that is replaced (a link's target) and where its new bytes go.
    const PL_FileSpec& GetTarget() const { return m_target; }
    const PL_FileSpec& GetTemporary() const { return m_temporary; }

    // Publishes the closed temporary; throws DB_Exception, leaving the target as it was.
    void Commit();

    // Gives replacement the mode, owner and group of original when it exists;
    // an owner or group the user may not give is left as it is.
    static void KeepAccess(const PL_FileSpec& original, const PL_FileSpec& replacement);
    // The user's text for a file that could not be created, by its errno value.
    static UT_String CreateErrorText(const PL_FileSpec& file, int error);
    // The user's text for a file whose bytes could not be written, by its errno value.
    static UT_String WriteErrorText(const PL_FileSpec& file, int error);

private:
    PL_FileSpec m_target;
    PL_FileSpec m_temporary;
    bool m_committed = false;
};
