// The desktop entry and the mime types that let the desktop open projects
// with the program.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Runs the freedesktop command-line tools on the shipped desktop files and then searches the text
// for the entries the program depends on. Both tests go through one helper, which reduces a tool
// run to an exit code and its printed text, so a failed check can show what the tool said.
const QString kDesktopFolder = QStringLiteral(CELVANE_DESKTOP_FILES);

// Sets exitCode to -1 when the tool cannot start, crashes or runs past 30 seconds; stderr is
// merged into the returned text.
QString RunTool(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        exitCode = -1;
        return QStringLiteral("did not finish");
    }
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

TEST(XRVDesktopFilesTest, the_desktop_entry_is_valid_and_opens_a_project_with_its_path)
{
    const QString entry = kDesktopFolder + "/celvane.desktop";
    int exitCode = 0;
    const QString output = RunTool(QStringLiteral("desktop-file-validate"), {entry}, exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    // The validator can print warnings and still exit with 0, so its output must be empty too.
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The newlines at both ends make this match the whole line, so an added argument fails.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=celvane %f\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("application/x-celvane-project;")));
    EXPECT_TRUE(text.contains(QStringLiteral("inode/x-celvane-project-folder;")));
}

TEST(XRVDesktopFilesTest, the_mime_types_compile_and_match_project_files_and_folders)
{
    QTemporaryDir database;
    ASSERT_TRUE(database.isValid());
    // update-mime-database reads its sources from the packages subfolder of the folder it is
    // given.
    QDir().mkpath(database.filePath("packages"));
    ASSERT_TRUE(QFile::copy(kDesktopFolder + "/celvane-mime.xml", database.filePath("packages/celvane.xml")));
    int exitCode = 0;
    const QString output = RunTool(QStringLiteral("update-mime-database"), {database.path()}, exitCode);
    ASSERT_EQ(exitCode, 0) << output.toStdString();

    QFile globs(database.filePath("globs2"));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(globs.readAll());
    // A globs2 line reads weight:type:glob, as in 50:text/plain:*.txt; starting at the colon
    // leaves the weight free.
    EXPECT_TRUE(text.contains(QStringLiteral(":application/x-celvane-project:*.qzp\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(":inode/x-celvane-project-folder:*.qzpd\n")));
}
} // namespace
