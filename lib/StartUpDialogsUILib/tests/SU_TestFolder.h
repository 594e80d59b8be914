#pragma once
// A resource folder, a settings store and a home folder of the test's own: the program's
// forms and string tables copied into a temporary folder, beside preset and
// tutorial files the test writes. Preferences start from their defaults.

#include "PR_Preferences.h"
#include "PR_TestHome.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"
#include "UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class SU_TestFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_resources.isValid());
        ASSERT_TRUE(m_store.isValid());
        m_home = std::make_unique<PR_TestHome>(m_store.filePath("home"));
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        // The forms and string tables are only read: linked where the file
        // system allows it (creating 88 files was most of a case), plain
        // copies otherwise (QFile::copy writes each file through an unnamed
        // temporary and syncs it). WriteResource replaces a file rather than
        // writing through a link.
        const std::filesystem::path program(UT_ResourceFolder::Path());
        const std::filesystem::path target(m_resources.path().toStdString());
        for (const char* folder : {"forms", "strings/en"}) {
            std::filesystem::create_directories(target / folder);
            for (const auto& entry : std::filesystem::directory_iterator(program / folder)) {
                if (!entry.is_regular_file())
                    continue;
                const std::filesystem::path copy = target / folder / entry.path().filename();
                std::error_code linked;
                std::filesystem::create_hard_link(entry.path(), copy, linked);
                if (linked)
                    std::filesystem::copy_file(entry.path(), copy);
            }
        }
        UT_ResourceFolder::SetPath(m_resources.path().toStdString());
        UT_StringTables::Instance().Reload();
        m_savedPreferences = Preferences();
        Preferences() = PR_Preferences();
    }
    void TearDown() override
    {
        Preferences() = m_savedPreferences;
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
        m_home.reset();
        UserSettings::SetStoreFolders(UT_String(), UT_String());
    }

    static PR_Preferences& Preferences() { return PR_Preferences::GetInstance(); }

    // Writes a file below the resource folder.
    void WriteResource(const char* name, const QByteArray& contents)
    {
        const QString path = QDir(m_resources.path()).filePath(QString::fromUtf8(name));
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // A preset file of those "preset" elements.
    void WritePresets(const QByteArray& presets, const char* root = "preset-def")
    {
        WriteResource("projects_presets.xml",
                      QByteArray("<?xml version=\"1.0\"?><") + root + ">" + presets + "</" + root + ">");
    }
    // One preset "a": 24 frames per second, 640 x 480.
    static QByteArray PresetA()
    {
        return "<preset><id>a</id><text>A</text><frameRate>24</frameRate><width>640</width><height>480</"
               "height>"
               "</preset>";
    }
    QString ResourcePath(const char* name) const
    {
        return QDir(m_resources.path()).filePath(QString::fromUtf8(name));
    }

    QTemporaryDir m_resources;
    QTemporaryDir m_store;

private:
    PR_Preferences m_savedPreferences;
    std::unique_ptr<PR_TestHome> m_home;
};
