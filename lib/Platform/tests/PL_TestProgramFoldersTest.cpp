// Every test program starts with folders of its own for what it writes (the
// tests' main): the user's special folders, the temporary files and both
// scopes of settings lie in the system's temporary folder, never in the home
// of whoever runs the tests or in the machine's settings folder.
#include "PL_FileSpec.h"
#include "UserSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

namespace {

bool InTemporaryFolder(const UT_String& path)
{
    const QString text = QDir::cleanPath(QString::fromStdString(path.utf8()));
    return text.startsWith(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/'));
}

TEST(PL_TestProgramFolders, what_a_test_program_writes_stays_out_of_the_users_and_the_machines_folders)
{
    for (const PL_FileSpec::SpecialFolderType type :
         {PL_FileSpec::kDesktopFolder, PL_FileSpec::kDocumentsFolder, PL_FileSpec::kPicturesFolder,
          PL_FileSpec::kMusicFolder, PL_FileSpec::kMoviesFolder}) {
        PL_FileSpec spec;
        ASSERT_EQ(spec.IFileSpec(type), 0) << type;
        EXPECT_TRUE(InTemporaryFolder(spec.GetFilePath())) << spec.GetFilePath().utf8();
    }
    PL_FileSpec documents;
    ASSERT_EQ(documents.InitUserDocumentsFolder(), 0);
    EXPECT_TRUE(InTemporaryFolder(documents.GetFilePath())) << documents.GetFilePath().utf8();
    // The folder the temporary files go below (asked of the location, not of
    // the process's one temporary folder, which the first case to want a
    // temporary file places).
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_TRUE(InTemporaryFolder(UT_String(data.toStdString()))) << data.toStdString();
    for (const UserSettings::hKey scope : {UserSettings::kUser, UserSettings::kMachine})
        EXPECT_TRUE(InTemporaryFolder(UserSettings::StoreFile(scope)))
            << UserSettings::StoreFile(scope).utf8();
}

} // namespace
