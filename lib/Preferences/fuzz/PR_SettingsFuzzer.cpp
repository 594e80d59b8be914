// Feeds arbitrary bytes to the readers of the user's settings: as the
// settings file of the user's scope, read by the preferences and by the
// generic reads other parts make (texts, hexadecimal bytes, file references),
// or as the column settings record of a project; the first byte chooses, and
// the record's version. Damaged settings give defaults and a damaged record a
// DB_Exception: no crash, hang, leak or huge allocation.

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "PR_AnnoyingMessages.h"
#include "PR_ColorSettingsProject.h"
#include "PR_Preferences.h"
#include "PR_UserColorSettings.h"
#include "UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

// The settings see elements only through their project, as opaque references.
class AS_DopeSheetLevelObj
{
public:
    int id = 0;
};

namespace {

constexpr int kPRSettingsVersions[] = {31, 52, 53, 57};

void ReadSettings(const std::uint8_t* data, std::size_t size)
{
    const QString path = UserSettings::StoreFile(UserSettings::kUser).ToQString();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    PR_Preferences preferences;
    preferences.LoadAllPreferences();
    UserSettings::Batch batch(UserSettings::kUser);
    preferences.LoadUserPref(UT_String("Shortcut"), UT_String("Cut"), UT_String());
    preferences.LoadUserBinaryPref(UT_String("UserPosition/Main"), UT_String("Frame"));
    preferences.LoadUserPathPref(UT_String("UserFilePath"), UT_String("Open"), PL_FileSpec());
    UT_ShouldShowThisAnnoyingMessage("IDS_FUZZ");
}

void ReadPRSettingsRecord(const std::uint8_t* data, std::size_t size, int version)
{
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(buffer, true);
    store.SetFileVersion(version);
    PR_UserColorSettings settings;
    try {
        settings.Load(store);
    } catch (const DB_Exception&) {
        // The expected end of damaged input.
        return;
    }
    DB_MemFile file;
    CPersistentStore out(file, true);
    out.SetFileVersion(CPersistentStore::kCurrentVersion);
    settings.Store(out);
}

// A project whose every element lives in scene 1.
class SeedProject : public PR_ColorSettingsProject
{
public:
    AS_DopeSheetId GetCurrentSceneId() const override { return AS_DopeSheetId(1); }
    UT_UndoRedoManager* GetUndoRedoManager() override { return nullptr; }
    void RestoreScene(const AS_DopeSheetId&) override {}
    void AddSceneObserver(DB_SceneObserver*) override {}
    void RemoveSceneObserver(DB_SceneObserver*) override {}
    bool HasColorSettingsLevel(const AS_DopeSheetId&, int) const override { return true; }
    int GetColorSettingsLevelId(const AS_DopeSheetLevelObj& level) const override { return level.id; }
    int GetColorSettingsLevelType(const AS_DopeSheetLevelObj& level) const override { return level.id % 9; }
};

void WritePRSettingsSeed(const QString& path, unsigned char lead, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray(1, static_cast<char>(lead)) + bytes);
}

// The seeds: the settings file the preferences and the other parts' sections
// write, and column settings records at the oldest and current versions.
void WritePRSettingsSeeds(const QString& folder)
{
    {
        PR_Preferences preferences;
        preferences.LoadAllPreferences();
        preferences.StoreAllPreferences();
        preferences.StoreUserPref(UT_String("Shortcut"), UT_String("Cut"), UT_String("Ctrl+X"));
        preferences.StoreUserBinaryPref(UT_String("UserPosition/Main"), UT_String("Frame"),
                                        std::string("\x01\x02\xff\x00", 4));
        preferences.StoreUserPathPref(UT_String("UserFilePath"), UT_String("Open"),
                                      PL_FileSpec(UT_String(QDir::homePath())));
        UT_DontShowThisAnnoyingMessageAgain("IDS_FUZZ");
    }
    QFile settings(UserSettings::StoreFile(UserSettings::kUser).ToQString());
    if (settings.open(QIODevice::ReadOnly))
        WritePRSettingsSeed(folder + "/settings", 0, settings.readAll());

    SeedProject project;
    PR_UserColorSettings record;
    record.SetAnimationSet(&project);
    AS_DopeSheetLevelObj drawing, sound;
    drawing.id = 2002;
    sound.id = 2001;
    record.SetSettingForLevelObj(drawing, {140, 10, 20, 30});
    record.SetBackgroundColorForLevelObj(sound, {100, 200, 100, 50});
    record.SetShowNotes(false);
    for (const auto& [version, lead] : {std::pair{31, 1}, std::pair{57, 1 | (3 << 1)}}) {
        DB_MemFile memory;
        CPersistentStore store(memory, true);
        store.SetFileVersion(version);
        record.Store(store);
        WritePRSettingsSeed(
            folder + "/record_" + QString::number(version), static_cast<unsigned char>(lead),
            QByteArray(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetLength()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The settings of both scopes live in a folder of the run's own.
    static QTemporaryDir folder;
    // So does the user's home, deep in it. The folders the seeds refer to
    // (the home's, the one opened last) are gone when they are read again,
    // and so are the folders near them: a search for a moved item, whatever
    // a mutant names, finds no folder to walk.
    const QString home = folder.filePath(QStringLiteral("home/1/2/3/4"));
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    static QCoreApplication app(*argc, *argv);
    UserSettings::SetStoreFolders(UT_String(folder.filePath(QStringLiteral("user"))),
                                  UT_String(folder.filePath(QStringLiteral("machine"))));
    QDir().mkpath(QFileInfo(UserSettings::StoreFile(UserSettings::kUser).ToQString()).path());
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WritePRSettingsSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1)
        ReadPRSettingsRecord(data + 1, size - 1,
                             kPRSettingsVersions[(data[0] >> 1) % std::size(kPRSettingsVersions)]);
    else
        ReadSettings(data + 1, size - 1);
    return 0;
}
