#pragma once
// A throw-away folder tree for tests, and helpers that point the user's
// folders at it or run a check as an unprivileged user.

#include "PL_FileSpec.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <QDir>
#include <QTemporaryDir>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class PL_TestTree
{
public:
    PL_TestTree() { chmod(Root().c_str(), 0755); }

    std::string Root() const { return m_dir.path().toStdString(); }
    std::string Path(std::string const& relative) const { return Root() + "/" + relative; }
    PL_FileSpec Spec(std::string const& relative) const { return PL_FileSpec(UT_String(Path(relative))); }

    void MakeFolder(std::string const& relative) const { Spec(relative).CreateFolder(); }
    void MakeFile(std::string const& relative, std::string const& content = "x") const
    {
        std::ofstream(Path(relative)) << content;
    }
    std::string Read(std::string const& relative) const
    {
        std::string text;
        std::ifstream(Path(relative)) >> text;
        return text;
    }
    bool Exists(std::string const& relative) const
    {
        struct stat info;
        return lstat(Path(relative).c_str(), &info) == 0;
    }

private:
    QTemporaryDir m_dir;
};

// Sets an environment variable for the life of the object.
class PL_ScopedEnv
{
public:
    PL_ScopedEnv(char const* name, std::string const& value) : m_name(name)
    {
        if (char const* old = std::getenv(name)) {
            m_hadValue = true;
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~PL_ScopedEnv()
    {
        if (m_hadValue)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_hadValue = false;
};

// Runs check as the unprivileged user "nobody" (in a child process when the
// tests run as the superuser, whom permissions do not bind).
inline bool PL_RunUnprivileged(std::function<bool()> const& check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        // The trees lie in the temporary folder: below a folder "nobody" may
        // not enter (root's home), every check would fail for that alone.
        const std::string folder = QDir::tempPath().toStdString();
        if (dropped && access(folder.c_str(), X_OK) != 0) {
            std::fprintf(stderr,
                         "The user nobody cannot enter %s: run the tests as root from a folder every user "
                         "may enter.\n",
                         folder.c_str());
            _exit(2);
        }
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline uid_t PL_UnprivilegedUser()
{
    return geteuid() == 0 ? 65534 : geteuid();
}
