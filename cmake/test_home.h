#pragma once
// A test program keeps the settings, documents and temporary files it writes
// in a folder of its own, removed when it ends: run by a user (or as root),
// the tests would otherwise write into the user's settings and library, and
// into the machine's settings folder. Made before the application object.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

class TestHome
{
public:
    TestHome()
    {
        if (!m_folder.isValid()) {
            std::fprintf(stderr, "No temporary folder for the tests' settings: %s\n",
                         qPrintable(m_folder.errorString()));
            return;
        }
        const QDir root(m_folder.path());
        const QString config = Make(root, "config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Make(root, "machine")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Make(root, "data")));
        // The user's folders (documents, pictures...) are named in
        // user-dirs.dirs; without it they would be the real home's.
        QByteArray dirs;
        for (const char* name : {"DESKTOP", "DOCUMENTS", "PICTURES", "MUSIC", "VIDEOS", "DOWNLOAD"})
            dirs += QByteArray("XDG_") + name + "_DIR=\"" + QFile::encodeName(Make(root, name)) + "\"\n";
        QFile file(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
        if (!file.open(QIODevice::WriteOnly) || file.write(dirs) != dirs.size())
            std::fprintf(stderr, "The tests' user folders could not be named: %s\n",
                         qPrintable(file.errorString()));
    }

private:
    static QString Make(const QDir& root, const char* name)
    {
        const QString path = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir m_folder;
};
