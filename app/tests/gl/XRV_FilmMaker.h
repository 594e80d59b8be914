#pragma once
// A short film made by a person at the real program, step by step in the
// order an animator works, once per test program run: each case asks for
// its step, the steps before it are made first (once), and the case reports
// what its own step found. A step's checks are recorded while it runs, so
// that the failure shows in the step's own case whichever case made it; a
// step that stops with a fatal failure stops the film, and the later steps
// report that they were not reached and why.

#include "XRV_DesktopUser.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <vector>

class XRV_FilmMaker
{
public:
    // One step's name (for its screenshots and reports) and what it does.
    struct Step
    {
        const char* name;
        std::function<void()> make;
    };
    // What a step left: whether it was made, its failures and its time.
    struct Record
    {
        bool made = false;
        bool stopped = false;
        std::vector<testing::TestPartResult> failures;
        qint64 ms = 0;
    };

    // `failed` is called after a step that found a fault (it keeps the screen).
    XRV_FilmMaker(std::vector<Step> steps, std::function<void(std::size_t)> failed)
        : m_steps(std::move(steps)), m_records(m_steps.size()), m_failed(std::move(failed))
    {
    }

    // Makes the steps up to `index` that are not made yet, in order; after a
    // step that stopped, none.
    void Reach(std::size_t index)
    {
        for (std::size_t i = 0; i <= index && i < m_steps.size(); ++i) {
            if (m_records[i].made)
                continue;
            if (m_stoppedAt >= 0)
                return;
            Make(i);
        }
    }

    // Reports in the running case what the step found.
    void Report(std::size_t index) const
    {
        const Record& record = m_records[index];
        if (!record.made) {
            ADD_FAILURE() << "the step \"" << m_steps[index].name << "\" was not reached: the step \""
                          << m_steps[std::size_t(m_stoppedAt)].name << "\" stopped the film";
            return;
        }
        for (const testing::TestPartResult& failure : record.failures)
            ADD_FAILURE_AT(failure.file_name() ? failure.file_name() : "?", failure.line_number())
                << (failure.fatally_failed() ? "(stopped the film) " : "") << failure.message();
    }

    const Record& RecordOf(std::size_t index) const { return m_records[index]; }
    const char* NameOf(std::size_t index) const { return m_steps[index].name; }

private:
    void Make(std::size_t index)
    {
        Record& record = m_records[index];
        testing::TestPartResultArray results;
        QElapsedTimer clock;
        clock.start();
        {
            const testing::ScopedFakeTestPartResultReporter recording(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            m_steps[index].make();
        }
        record.ms = clock.elapsed();
        record.made = true;
        for (int i = 0; i < results.size(); ++i) {
            const testing::TestPartResult& result = results.GetTestPartResult(i);
            if (!result.failed())
                continue;
            record.failures.push_back(result);
            record.stopped = record.stopped || result.fatally_failed();
        }
        std::cout << "film step \"" << m_steps[index].name << "\": " << record.ms << " ms, "
                  << record.failures.size() << " failures" << std::endl;
        if (!record.failures.empty() && m_failed)
            m_failed(index);
        if (record.stopped)
            m_stoppedAt = int(index);
    }

    std::vector<Step> m_steps;
    std::vector<Record> m_records;
    std::function<void(std::size_t)> m_failed;
    int m_stoppedAt = -1;
};
