// A project folder received from someone else (an archive, a shared drive)
// holding a record of an interrupted save that names files outside it: the
// real program, given the folder as the desktop gives it, says that it set
// the record aside, opens the project, and nothing outside the folder
// changes. And a project given at a launch while a copy that does not
// answer holds the single-instance socket opens in the launched program.
// Screenshots are kept in the build folder ("screenshots/received-project-*.png").
#include "XRV_ProgramUser.h"
#include "XRV_SilentListener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include <filesystem>

namespace {

void SaveReceivedProjectShot(const QImage& image, const char* what)
{
    XRV_SaveShot(image,
                 QStringLiteral(CELVANE_SCREENSHOTS "/received-project-%1.png").arg(QLatin1String(what)));
}

class ReceivedProject : public XRV_ProgramUser
{
protected:
    void Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_home.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The size of the window that has the keyboard's focus, as xdotool reads
    // it: the main window and a message box bear the same title.
    QSize FocusedSize() const
    {
        QByteArray out;
        if (!m_user.Xdo({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowgeometry")}, &out))
            return QSize();
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(QString::fromLatin1(out));
        return size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(m_home.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(ReceivedProject, a_save_record_naming_files_outside_the_folder_is_set_aside_and_the_project_opens)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Walk"), file));

    // Beside the folder: a tree two levels up from a name in it, and a file a
    // link in the folder leads to.
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("victim_dir/a.txt"), "a"));
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("victim_dir/sub/b.txt"), "b"));
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("important.txt"), "important"));
    std::filesystem::create_symlink(m_home.path().toStdString(),
                                    m_home.filePath(QStringLiteral("Walk.qzpd/Shared")).toStdString());
    struct stat folder;
    ASSERT_EQ(::stat(QFile::encodeName(m_home.filePath(QStringLiteral("Walk.qzpd"))).constData(), &folder),
              0);
    const QByteArray record = QByteArray("celvane save journal 2\t") +
                              QByteArray::number(qulonglong(folder.st_dev)) + "\t" +
                              QByteArray::number(qulonglong(folder.st_ino)) +
                              "\t0\nS\t1\t0\tsub/%2E%2E/%2E%2E/victim_dir\tWalk.qzp\t\n"
                              "S\t1\t0\tShared/important.txt.new\tShared/important.txt\t\nend\n";
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("Walk.qzpd/.save-journal"), record));

    // Opened from the desktop: the folder on the command line.
    XRV_StartProgram(m_program, m_home, {m_home.filePath(QStringLiteral("Walk.qzpd"))}, m_user.Name());
    ASSERT_TRUE(m_program.waitForStarted());
    // The warning comes before the project shows, in a box of the program's
    // name that takes the keys; the project opens once it is answered.
    const QString opened = QStringLiteral("^Celvane 4.0 - Walk$");
    int answered = 0;
    QImage warned;
    QElapsedTimer clock;
    clock.start();
    while (m_user.FindWindow(opened).isEmpty() && clock.elapsed() < 180000) {
        const QSize focused = FocusedSize();
        if (m_user.HasOwnFocus(QStringLiteral("^Celvane 4.0$")) && focused.isValid() &&
            focused.width() < 800 && focused.height() < 300) {
            XRV_DesktopUser::Pause(500);
            warned = m_user.Look();
            SaveReceivedProjectShot(warned, "warning");
            ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
            ++answered;
            QElapsedTimer gone;
            gone.start();
            while (FocusedSize() == focused && gone.elapsed() < 30000)
                XRV_DesktopUser::Pause(100);
        }
        XRV_DesktopUser::Pause(100);
    }
    m_main = m_user.WaitForWindow(opened, 10000);
    if (m_main.isEmpty())
        SaveReceivedProjectShot(m_user.Look(), "not-opened");
    ASSERT_FALSE(m_main.isEmpty()) << "the received project did not open (the screen: " CELVANE_SCREENSHOTS
                                      "/received-project-not-opened.png)";
    // The project's windows in place of the warning.
    if (!warned.isNull())
        m_user.ChangedFrom(m_main, warned.copy(m_main), 30000);
    SaveReceivedProjectShot(m_user.Settled(m_main), "opened");
    EXPECT_GE(FocusedSize().width(), 800) << "the warning is still up";
    EXPECT_EQ(answered, 1) << "one warning, and only one, is shown";

    EXPECT_EQ(Read(QStringLiteral("victim_dir/a.txt")), "a");
    EXPECT_EQ(Read(QStringLiteral("victim_dir/sub/b.txt")), "b");
    EXPECT_EQ(Read(QStringLiteral("important.txt")), "important");
    EXPECT_EQ(Read(QStringLiteral("Walk.qzpd/.save-journal.refused")), record);
    EXPECT_FALSE(QFile::exists(m_home.filePath(QStringLiteral("Walk.qzpd/.save-journal"))));
}

// The launched program hands the project to a running copy only when one
// answers: a socket whose listener never does leaves the project to it.
TEST_F(ReceivedProject, a_project_given_at_a_launch_opens_when_the_running_copy_does_not_answer)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Walk"), file));
    // The program's socket in the runtime folder its launcher gives it.
    QString display = m_user.Name();
    display.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
    const XRV_SilentListener hanging(m_home.filePath(QStringLiteral("runtime/celvane-") + display));
    ASSERT_TRUE(hanging.listening);
    XRV_StartProgram(m_program, m_home, {m_home.filePath(QStringLiteral("Walk.qzpd"))}, m_user.Name());
    ASSERT_TRUE(m_program.waitForStarted());
    m_main = m_user.WaitForWindow(QStringLiteral("^Celvane 4.0 - Walk$"), 120000);
    if (m_main.isEmpty())
        SaveReceivedProjectShot(m_user.Look(), "not-opened-beside-a-silent-copy");
    ASSERT_FALSE(m_main.isEmpty()) << "the project was not opened (the screen: " CELVANE_SCREENSHOTS
                                      "/received-project-not-opened-beside-a-silent-copy.png)";
    // Its menu bar drawn (the splash screen goes first).
    QElapsedTimer drawn;
    drawn.start();
    while (qGray(m_user.Look(QRect(m_main.topLeft() + QPoint(2, 2), QSize(4, 4))).pixel(1, 1)) < 128 &&
           drawn.elapsed() < 30000)
        XRV_DesktopUser::Pause(100);
    SaveReceivedProjectShot(m_user.Settled(m_main), "opened-beside-a-silent-copy");
    EXPECT_EQ(m_program.state(), QProcess::Running);
    // It asked the socket of that name, and left it to its listener.
    EXPECT_EQ(QDir(m_home.filePath(QStringLiteral("runtime")))
                  .entryList({QStringLiteral("celvane*")}, QDir::System | QDir::Files),
              QStringList{QStringLiteral("celvane-") + display});
}

} // namespace
