#pragma once
// A case with a person at the real program on a display of their own: the
// program starts with a new project in a home folder of its own, and the
// person saves the project under a name, quits and opens it again with
// File > Open.
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

class XRV_ProgramUser : public testing::Test
{
protected:
    static constexpr const char* kUntitled = "^Celvane 4.0 - Untitled$";

    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        XRV_PreferNewProjectAtStart(m_home);
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }

    void Start(const QStringList& arguments, const QString& title)
    {
        XRV_StartProgram(m_program, m_home, arguments, m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_main = m_user.WaitForWindow(title, 120000);
        ASSERT_FALSE(m_main.isEmpty()) << "no window " << title.toStdString();
        m_user.Settled(m_main);
    }

    // Save As under the name in the home folder, then quit; the project file
    // is kept in `file`.
    void SaveAsAndQuit(const QString& name, QString& file)
    {
        const QString failed =
            m_user.SaveProjectAs(m_home.filePath(name), file,
                                 QStringLiteral(CELVANE_SCREENSHOTS "/save-as-%1-no-file.png").arg(name));
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // Quit once idle: the project's other files are written after the
        // one whose name the case waits for.
        m_user.Idle(m_main);
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+q")));
        ASSERT_TRUE(m_program.waitForFinished(60000));
    }

    // Starts the program again and opens the file with File > Open: a
    // program started with a file would hand it to any copy already running
    // for this user (other tests run theirs).
    void Reopen(const QString& name, const QString& file)
    {
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+o")));
        ASSERT_TRUE(m_user.WaitForFileDialog(QStringLiteral("^Open Project$")))
            << "File > Open showed no file dialog";
        const QImage withDialog = m_user.Look(m_main);
        const bool taken = m_user.EnterInFileDialog(QStringLiteral("^Open Project$"), file);
        if (taken)
            m_main = m_user.WaitForWindow(QStringLiteral("^Celvane 4.0 - %1$").arg(name), 60000);
        if (!taken || m_main.isEmpty()) {
            QDir().mkpath(QStringLiteral(CELVANE_SCREENSHOTS));
            m_user.Look().save(QStringLiteral(CELVANE_SCREENSHOTS "/reopen-%1-not-opened.png").arg(name));
        }
        ASSERT_TRUE(taken) << "the Open Project dialog did not take " << file.toStdString()
                           << " (the screen: " CELVANE_SCREENSHOTS << "/reopen-" << name.toStdString()
                           << "-not-opened.png)";
        ASSERT_FALSE(m_main.isEmpty())
            << "File > Open did not open the saved project (the screen: " CELVANE_SCREENSHOTS << "/reopen-"
            << name.toStdString() << "-not-opened.png)";
        m_user.ChangedFrom(m_main, withDialog);
        // The title names the project before the program has built its
        // windows for it: on a busy machine a click sent in between is lost
        // (a tab chosen then shows the tab it had).
        m_user.Idle(m_main, 30000);
    }

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_main;
};
