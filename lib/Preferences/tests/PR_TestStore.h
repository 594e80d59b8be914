#pragma once
// A settings store and a home folder of the test's own: both scopes of the
// store, and the user's Documents folder, live in a temporary folder.

#include "PR_TestHome.h"
#include "UserSettings.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

class PR_TestStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_home = std::make_unique<PR_TestHome>(m_root.filePath("home"));
        UserSettings::SetStoreFolders(UT_String(m_root.filePath("user")),
                                      UT_String(m_root.filePath("machine")));
    }
    void TearDown() override
    {
        UserSettings::SetStoreFolders(UT_String(), UT_String());
        m_home.reset();
    }

    QString Path(const char* name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;

private:
    std::unique_ptr<PR_TestHome> m_home;
};
