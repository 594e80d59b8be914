// The single-instance socket answers only its own user: it lives in a folder
// only the user can enter, each end checks that the other is the same user,
// and a launch whose running copy is another user's, or does not answer,
// opens its file itself.

#include "XRVInstanceChannel.h"
#include "CAnimationSetObj.h"
#include "XRVApplicationFixture.h"
#include "XRVDocument.h"
#include "XRV_SilentListener.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

class XRVInstanceChannelTest : public XRVApplicationFixture
{
protected:
    // Hands the path over from another thread while this one serves the
    // listening channel's events, as a second launch does to the running copy.
    bool HandOver(const XRVInstanceChannel& client, const QString& path)
    {
        std::atomic<bool> done = false;
        bool taken = false;
        std::thread launch([&] {
            taken = client.HandToRunningCopy(path);
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        launch.join();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return taken;
    }
    QString Socket(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_folder; // made 0700, the user's own
};

TEST_F(XRVInstanceChannelTest, only_a_real_folder_of_the_users_own_that_nobody_else_enters_holds_the_socket)
{
    struct Case
    {
        const char* what;
        mode_t mode;
        bool link;
        uid_t user;
        bool private_;
    };
    const uid_t me = getuid();
    const Case cases[] = {
        {"the user's own, mode 0700", 0700, false, me, true},
        {"a group may enter", 0750, false, me, false},
        {"others may enter", 0701, false, me, false},
        {"anyone may write", 0777, false, me, false},
        {"a link to a folder of the user's own", 0700, true, me, false},
        {"another user's", 0700, false, me + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QStringLiteral("runtime"));
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
        QString named = folder;
        if (c.link) {
            named = scratch.filePath(QStringLiteral("link"));
            std::filesystem::create_symlink(folder.toStdString(), named.toStdString());
        }
        EXPECT_EQ(XRVInstanceChannel::IsPrivateFolder(named, c.user), c.private_);
        // The runtime folder the session names is taken only when private;
        // else a folder of the user's own in the temporary folder (here the
        // case's).
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemporary = qgetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", named.toUtf8());
        qputenv("TMPDIR", scratch.path().toUtf8());
        const QString name = XRVInstanceChannel::DefaultName();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemporary);
        // (Another user's folder in the table is the user's own in truth.)
        const bool taken = c.private_ || c.user != me;
        EXPECT_EQ(name.startsWith(named + QLatin1Char('/')), taken) << name.toStdString();
        if (!taken)
            EXPECT_TRUE(name.startsWith(scratch.filePath(QStringLiteral("celvane-%1/").arg(me))))
                << name.toStdString();
        // Wherever it is, it is in a folder of the user's own.
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(XRVInstanceChannel::IsPrivateFolder(QFileInfo(name).path(), me)) << name.toStdString();
    }
    // Without a runtime folder, one of the name in the temporary folder that
    // others may enter (made there first by someone else) is not taken:
    // there is no socket, and every launch opens its own files.
    QTemporaryDir scratch;
    const QString planted = scratch.filePath(QStringLiteral("celvane-%1").arg(me));
    ASSERT_EQ(::mkdir(QFile::encodeName(planted).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", scratch.path().toUtf8());
    EXPECT_TRUE(XRVInstanceChannel::DefaultName().isEmpty());
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemporary);
}

TEST_F(XRVInstanceChannelTest, the_running_copy_takes_a_path_from_its_own_user_only_and_each_end_checks)
{
    Start();
    const uid_t me = getuid();
    const QString path = QStringLiteral("/home/someone/Walk.qzpd/Walk.qzp");
    struct Case
    {
        const char* what;
        uid_t server, client; // the user each end takes the other for
        bool taken;
    };
    const Case cases[] = {
        {"both the user's", me, me, true},
        {"the listener hears only another user", me + 1, me, false},
        {"the launch trusts only another user", me, me + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XRVInstanceChannel server(Socket("celvane-checks"), c.server);
        ASSERT_TRUE(server.Listen());
        QSignalSpy received(&server, &XRVInstanceChannel::PathReceived);
        EXPECT_EQ(HandOver(XRVInstanceChannel(Socket("celvane-checks"), c.client), path), c.taken);
        ASSERT_EQ(received.count(), c.taken ? 1 : 0);
        if (c.taken)
            EXPECT_EQ(received.at(0).at(0).toString(), path);
    }
}

TEST_F(XRVInstanceChannelTest,
       a_socket_that_does_not_answer_or_is_no_socket_of_the_users_is_not_handed_the_path)
{
    Start();
    const QString path = QStringLiteral("/home/someone/Walk.qzpd/Walk.qzp");
    // A copy that runs keeps its socket: a later copy does not take it over.
    {
        XRVInstanceChannel running(Socket("celvane-running"));
        ASSERT_TRUE(running.Listen());
        EXPECT_FALSE(XRVInstanceChannel(Socket("celvane-running")).Listen());
        QSignalSpy received(&running, &XRVInstanceChannel::PathReceived);
        EXPECT_TRUE(HandOver(XRVInstanceChannel(Socket("celvane-running")), path));
        EXPECT_EQ(received.count(), 1);
    }
    // Connections are taken and never answered.
    {
        XRV_SilentListener silent(Socket("celvane-silent"));
        ASSERT_TRUE(silent.listening);
        QElapsedTimer waited;
        waited.start();
        EXPECT_FALSE(XRVInstanceChannel(Socket("celvane-silent")).HandToRunningCopy(path));
        EXPECT_LT(waited.elapsed(), 10000);
        // A new copy leaves a socket that answers as a copy of the user's does.
        EXPECT_FALSE(XRVInstanceChannel(Socket("celvane-silent")).Listen());
    }
    // A file of that name is no socket; once the listener is gone, a stale
    // socket is replaced.
    {
        QFile plain(Socket("celvane-file"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        EXPECT_FALSE(XRVInstanceChannel(Socket("celvane-file")).HandToRunningCopy(path));
        XRVInstanceChannel replacing(Socket("celvane-file"));
        EXPECT_TRUE(replacing.Listen());
    }
    // In a folder others may enter nothing is handed over, and nothing listens.
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    const QString shared = open.filePath(QStringLiteral("celvane"));
    {
        XRVInstanceChannel listener(shared);
        EXPECT_FALSE(listener.Listen());
        XRV_SilentListener planted(shared);
        ASSERT_TRUE(planted.listening);
        EXPECT_FALSE(XRVInstanceChannel(shared).HandToRunningCopy(path));
    }
}

// A launch naming a project whose running copy does not answer opens the
// project itself.
TEST_F(XRVInstanceChannelTest, a_project_named_at_a_launch_opens_when_the_running_copy_does_not_answer)
{
    Start();
    m_application->OnFileNewIndirect();
    ASSERT_TRUE(
        m_application->GetWorkingDoc()->SaveAsInto(PL_FileSpec(UT_String(Home("Walk").toStdString()))));
    ASSERT_TRUE(m_application->CloseWorkingDoc(false));
    m_application.reset();
    PR_Preferences::GetInstance() = PR_Preferences();
    const QString name = XRVApplication::InstanceChannelName();
    QLocalServer::removeServer(name);
    XRV_SilentListener silent(name);
    ASSERT_TRUE(silent.listening);
    Start({Home("Walk.qzpd").toStdString()});
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_NE(m_application->GetWorkingDoc(), nullptr);
    EXPECT_EQ(m_application->GetWorkingDoc()->GetAnimationSet()->Get_AnimationSet_Name(), UT_String("Walk"));
}

} // namespace
