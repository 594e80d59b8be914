#pragma once
// A settings store and a home folder of the test's own: both scopes of the
// store, and the user's Documents folder, live in a temporary folder.

#include "UserSettings.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class PR_TestStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("home/.config").toUtf8());
        UserSettings::SetStoreFolders(UT_String(m_root.filePath("user")),
                                      UT_String(m_root.filePath("machine")));
    }
    void TearDown() override
    {
        UserSettings::SetStoreFolders(UT_String(), UT_String());
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    }

    QString Path(const char* name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;

private:
    QByteArray m_oldHome;
    QByteArray m_oldConfigHome;
};
