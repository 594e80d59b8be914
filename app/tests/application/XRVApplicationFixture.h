#pragma once
// Each case starts its own application object from a command line, with a
// settings store, a home folder and a copy of the program's resources of the
// case's own, preferences written to the store beforehand, and scripted
// message boxes.

#include "PR_Preferences.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"
#include "UserSettings.h"
#include "XRVApplication.h"
#include "XRV_ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class XRVApplicationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        ASSERT_TRUE(m_resources.isValid());
        // The process's temporary folder is set up once, below the data
        // folder: it must outlive each case's home.
        static QTemporaryDir s_dataFolder;
        qputenv("XDG_DATA_HOME", s_dataFolder.path().toUtf8());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_store.filePath("home").toUtf8());
        QDir().mkpath(m_store.filePath("home/Documents"));
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        CopyTree(QString::fromStdString(UT_ResourceFolder::Path()), m_resources.path());
        UT_ResourceFolder::SetPath(m_resources.path().toStdString());
        UT_StringTables::Instance().Reload();
        PR_Preferences::GetInstance() = PR_Preferences();
        // The single-instance socket in a folder of the case's own.
        XRVApplication::InstanceChannelName() = m_store.filePath(QStringLiteral("celvane"));
    }
    void TearDown() override
    {
        m_application.reset();
        XRVApplication::MediaCheckForStartUp() = m_savedCheck;
        PR_Preferences::GetInstance() = PR_Preferences();
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
        UserSettings::SetStoreFolders(UT_String(), UT_String());
        qputenv("HOME", m_oldHome);
    }

    // Writes preferences to the store the application loads at start-up.
    void StorePreferences(const std::function<void(PR_Preferences&)>& change)
    {
        PR_Preferences prefs;
        prefs.LoadAllPreferences();
        change(prefs);
        prefs.StoreAllPreferences();
    }

    void Start(const std::vector<std::string>& arguments = {})
    {
        m_arguments = {"celvane"};
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        m_argv.clear();
        for (std::string& argument : m_arguments)
            m_argv.push_back(argument.data());
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        m_application = std::make_unique<XRVApplication>(m_argc, m_argv.data());
    }
    // Runs the deferred work (the start action and what it schedules).
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void WriteResource(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(m_resources.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString Home(const QString& name) const { return QDir(m_store.filePath("home")).filePath(name); }

    // A plain copy: QFile::copy writes each file through an unnamed
    // temporary, and on some file systems creating one costs more than the
    // whole case. The onlyRead, forms and string tables, most of the files,
    // are only read: they are linked where the file system allows it
    // (WriteResource replaces a file rather than writing through a link).
    static void CopyTree(const QString& from, const QString& to)
    {
        namespace fs = std::filesystem;
        const fs::path source = from.toStdString();
        const fs::path target = to.toStdString();
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            const fs::path name = entry.path().filename();
            const bool onlyRead = entry.is_directory() && (name == "icons" || name == "cursors" ||
                                                           name == "forms" || name == "strings");
            std::error_code linked;
            if (onlyRead)
                fs::copy(entry.path(), target / name,
                         fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
            if (linked)
                fs::remove_all(target / name);
            if (!onlyRead || linked)
                fs::copy(entry.path(), target / name,
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }

    QTemporaryDir m_store;
    QTemporaryDir m_resources;
    XRV_ScriptedMessages m_messages;
    std::unique_ptr<XRVApplication> m_application;

private:
    XRVApplication::MediaCheck m_savedCheck = XRVApplication::MediaCheckForStartUp();
    QByteArray m_oldHome;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
};
