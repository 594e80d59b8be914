#pragma once
// The program's settings store: typed values addressed by (section, entry) in
// the current user's scope or the whole machine's. Each scope is one INI file
// ("Celvane/Celvane.ini" below $XDG_CONFIG_HOME, and below the first folder of
// $XDG_CONFIG_DIRS for the machine). A non-empty entry names a value inside the
// section's dictionary; an empty entry stores the value directly under the
// section key. Section and entry names are kept whole: a "/" in them is a
// character, never a sub-group ("UserPosition/").
//
// Reads never fail: a missing value, or one of another kind, gives the
// default. Writes flush to disk at once and return false when that fails
// (nothing half-written: the file is replaced atomically), unless a Batch of
// the scope is open. The company text is accepted for compatibility and not
// used. GUI thread only.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <string>

class UserSettings
{
public:
    enum hKey { kMachine = 0, kUser = 1 };

    // Folders that hold the two scopes' files in place of the XDG locations
    // (tests point them at temporary folders); empty texts restore the default.
    static void SetStoreFolders(const UT_String& userFolder, const UT_String& machineFolder);
    // The INI file of a scope.
    static UT_String StoreFile(hKey scope);

    // Keeps a scope's file open while it lives, for a whole load or store:
    // every read and write of the scope goes through one settings object, and
    // the file is written once, by Commit or when the outermost batch of the
    // scope ends. Writes inside a batch report success; Commit reports
    // whether the file was written (a nested batch's Commit leaves that to
    // the outermost one and answers true).
    class Batch
    {
    public:
        explicit Batch(hKey scope);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        bool Commit();

    private:
        hKey m_scope;
        bool m_outermost;
    };
};

int PL_ReadUserSetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                       const UT_String& entry, int defaultValue);
UT_String PL_ReadUserSetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                             const UT_String& entry, const UT_String& defaultValue);
// The file found again from its stored reference; the default when nothing (or
// no reference) is stored; an empty spec when the reference no longer resolves.
PL_FileSpec PL_ReadUserPathSetting(UserSettings::hKey scope, const UT_String& company,
                                   const UT_String& section, const UT_String& entry,
                                   const PL_FileSpec& defaultValue);
// Bytes kept as hexadecimal text.
std::string PL_ReadUserBinarySetting(UserSettings::hKey scope, const UT_String& company,
                                     const UT_String& section, const UT_String& entry,
                                     const std::string& defaultValue);

bool PL_WriteUserSetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                         const UT_String& entry, int value);
bool PL_WriteUserSetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                         const UT_String& entry, const UT_String& value);
// A file whose reference cannot be made (it cannot be read) is not stored and
// the earlier value stays; that is not a failure of the store.
bool PL_WriteUserPathSetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                             const UT_String& entry, const PL_FileSpec& file);
bool PL_WriteUserBinarySetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                               const UT_String& entry, const std::string& bytes);

// Removes the entry, or the whole section when the entry is empty; an entry of
// a section that is not a dictionary is left alone. Returns whether the store
// reached the disk; an empty section is refused (false) and deletes nothing.
bool PL_DeleteUserSetting(UserSettings::hKey scope, const UT_String& company, const UT_String& section,
                          const UT_String& entry);

// Upper-case hexadecimal, two digits per byte, high nibble first.
UT_String ToHex(const std::string& bytes);
// The reverse, without validation: each pair of characters gives one byte; a
// character above "9" counts as its upper case minus 55 ("a" and "A" are 10);
// an odd last character is ignored.
std::string FromHex(const UT_String& hex);
