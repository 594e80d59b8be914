// The engine's report: warnings (code <= 0) go to the standard output and
// return; a fatal error (code > 0) prints its line on the standard error and
// throws LS_EngineError, so the caller's memory scope unwinds and resets the
// engine instead of the process ending with the user's work.
#pragma once

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace lipsync {

class LS_EngineError : public std::runtime_error
{
public:
    LS_EngineError(int code, std::string const& text) : std::runtime_error(text), m_code(code) {}
    int Code() const { return m_code; }
    std::string Text() const { return what(); }

private:
    int m_code;
};

// An engine object that the scope cannot hold: caught as the engine's error
// or as std::bad_alloc, as an allocation failure must be.
class LS_EngineOutOfMemory : public LS_EngineError, public std::bad_alloc
{
public:
    explicit LS_EngineOutOfMemory(std::string const& text) : LS_EngineError(2, text) {}
    char const* what() const noexcept override { return LS_EngineError::what(); }
};

// Prints a fatal error's lines without raising it.
void PrintFatal(int code, std::string const& text);

// Only %c, %d, %ld, %e, %f and %s are expanded; any other "%x" is dropped.
[[gnu::format(printf, 2, 3)]] void Error(int code, char const* format, ...);

// Sets the program name that prefixes every report (argv[0]).
void InitShell(int argc, char** argv);
std::string const& ProgramName();
void ResetProgramName();

// Where reports go; null restores the standard streams. Used by tests and the
// fuzz targets, which keep their own output clean.
void SetReportStreams(std::FILE* out, std::FILE* err);
std::FILE* ReportOut();
std::FILE* ReportErr();

} // namespace lipsync
