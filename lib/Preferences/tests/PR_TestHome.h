#pragma once
// Points the user's home and the XDG folders below it (settings, data,
// cache) at a folder of the test's own, and puts back exactly what was
// there, an unset variable unset, when it goes.

#include <QByteArray>
#include <QDir>
#include <QString>

#include <array>
#include <optional>

class PR_TestHome
{
public:
    explicit PR_TestHome(const QString& home)
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (qEnvironmentVariableIsSet(kNames[i]))
                m_saved[i] = qgetenv(kNames[i]);
        }
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home).filePath(".config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home).filePath(".local/share").toUtf8());
        qputenv("XDG_CACHE_HOME", QDir(home).filePath(".cache").toUtf8());
    }
    ~PR_TestHome()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (m_saved[i])
                qputenv(kNames[i], *m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    PR_TestHome(const PR_TestHome&) = delete;
    PR_TestHome& operator=(const PR_TestHome&) = delete;

private:
    static constexpr std::array<const char*, 4> kNames{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                       "XDG_CACHE_HOME"};
    std::array<std::optional<QByteArray>, 4> m_saved;
};
