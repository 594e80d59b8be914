#pragma once
// Runs a scope under the named locale, as the C library and Qt see it when
// the user has chosen it (Qt makes the user's locale the process's), and
// puts back what was there: an expectation that depends on the locale
// states its own.

#include <QLocale>
#include <QString>

#include <clocale>
#include <string>

class TestLocale
{
public:
    explicit TestLocale(const char* name) : m_saved(std::setlocale(LC_ALL, nullptr))
    {
        m_available = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
    }
    ~TestLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        QLocale::setDefault(m_qt);
    }
    TestLocale(const TestLocale&) = delete;
    TestLocale& operator=(const TestLocale&) = delete;

    // False when the system lacks the locale (scripts/packages.sh installs
    // every one).
    bool Available() const { return m_available; }

private:
    std::string m_saved;
    QLocale m_qt;
    bool m_available = false;
};
