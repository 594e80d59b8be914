// Captures what the engine reports on its output and error streams.
#pragma once

#include "LS_Error.h"

#include <cstdio>
#include <string>

namespace lipsync {

class LS_CapturedReports
{
public:
    LS_CapturedReports() : m_out(std::tmpfile()), m_err(std::tmpfile()) { SetReportStreams(m_out, m_err); }
    ~LS_CapturedReports()
    {
        SetReportStreams(nullptr, nullptr);
        std::fclose(m_out);
        std::fclose(m_err);
    }
    LS_CapturedReports(LS_CapturedReports const&) = delete;
    LS_CapturedReports& operator=(LS_CapturedReports const&) = delete;

    std::string Out() const { return Read(m_out); }
    std::string Err() const { return Read(m_err); }

private:
    static std::string Read(std::FILE* file)
    {
        std::fflush(file);
        long const end = std::ftell(file);
        std::string text(static_cast<std::size_t>(end), '\0');
        std::rewind(file);
        std::size_t const got = std::fread(text.data(), 1, text.size(), file);
        text.resize(got);
        std::fseek(file, 0, SEEK_END);
        return text;
    }

    std::FILE* m_out;
    std::FILE* m_err;
};

// The code of the engine error `call` raises, or 0 when it raises none.
template <typename Call> int LS_ErrorCode(Call&& call, std::string* text = nullptr)
{
    try {
        call();
    } catch (LS_EngineError const& error) {
        if (text)
            *text = error.Text();
        return error.Code();
    }
    return 0;
}

} // namespace lipsync
