#pragma once
// A command for tests: logs "name" when executed and "ctx:name" when its
// context is restored, and returns a command named "~name" (or "name" again
// for "~name"), so a log reads like the history of the user's actions.

#include "UT_Command.h"

#include <string>
#include <vector>

struct UT_CommandLog
{
    std::vector<std::string> lines;
    int alive = 0;
};

class UT_RecordingCommand : public UT_Command
{
public:
    UT_RecordingCommand(UT_CommandLog& log, std::string name, unsigned int size = 500, bool reversible = true)
        : m_log(log), m_name(std::move(name)), m_size(size), m_reversible(reversible)
    {
        ++m_log.alive;
    }
    ~UT_RecordingCommand() override { --m_log.alive; }

    UT_Command* Execute() override
    {
        m_log.lines.push_back(m_name);
        if (!m_reversible)
            return nullptr;
        const bool isReverse = !m_name.empty() && m_name[0] == '~';
        return new UT_RecordingCommand(m_log, isReverse ? m_name.substr(1) : "~" + m_name, m_size);
    }
    unsigned int GetSize() override { return m_size; }
    void RestoreContext() override { m_log.lines.push_back("ctx:" + m_name); }

private:
    UT_CommandLog& m_log;
    std::string m_name;
    unsigned int m_size;
    bool m_reversible;
};

// A command that keeps the default size and context handling.
class UT_PlainCommand : public UT_Command
{
public:
    UT_Command* Execute() override { return new UT_PlainCommand; }
};
