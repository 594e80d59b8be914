#pragma once
// A test program keeps the settings, documents, runtime files and temporary
// files it writes in a folder of its own, removed when it ends: run by a user
// (or as root), the tests would otherwise write into the user's settings and
// library, and into the machine's settings folder. Made before the
// application object.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

class TestHome
{
public:
    TestHome()
    {
        s_current = this;
        if (!m_folder.isValid()) {
            std::fprintf(stderr, "No temporary folder for the tests' settings: %s\n",
                         qPrintable(m_folder.errorString()));
            return;
        }
        const QDir root(m_folder.path());
        const QString config = Make(root, "config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        // Qt's own settings (the file dialog's, "QtProject.conf") go where
        // the settings folder was at their first use, for the whole run:
        // pinned here, not in the folder of whichever case first used them,
        // which would be made again after that case removed it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(Make(root, "machine")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Make(root, "data")));
        // The sound system keeps its sockets and cookies in the runtime
        // folder, and makes one in /tmp on first use without it: a folder
        // of the program's own, private as the sound system wants it, keeps
        // both out of what other runs share.
        const QString runtime = Make(root, "runtime");
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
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

    ~TestHome() { s_current = nullptr; }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    // For a copy of the program that ends without running its destructors
    // (std::_Exit in a death test's child): its folder goes first.
    static void RemoveBeforeQuickExit()
    {
        if (s_current)
            s_current->m_folder.remove();
    }

private:
    static QString Make(const QDir& root, const char* name)
    {
        const QString path = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }

    static inline TestHome* s_current = nullptr;
    QTemporaryDir m_folder;
};
