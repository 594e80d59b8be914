/*
 * Expands a restricted printf format by hand, writes the result to the report streams and decides
 * by the sign of the code whether the caller carries on. Error sends a warning to the output
 * stream and returns; for a positive code it goes through PrintFatal and then throws. The program
 * name and the two stream overrides are file-wide state that these functions share.
 */
#include "LS_Error.h"

#include <cstdarg>

namespace lipsync {

namespace {

std::string s_lsProgramName;
std::FILE* s_lsReportOut = nullptr;
std::FILE* s_lsReportErr = nullptr;

void AppendPrintf(std::string& out, char const* format, ...)
{
    // vsnprintf cuts the text at 63 characters, so a positive %f value with more than 56 integer
    // digits loses its tail rather than overrunning the buffer.
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    out += buffer;
}

std::string Expand(char const* format, va_list args)
{
    std::string text;
    for (char const* p = format; *p; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case 'c':
            text += static_cast<char>(va_arg(args, int));
            break;
        case 'd':
            AppendPrintf(text, "%d", va_arg(args, int));
            break;
        case 'l':
            // "%ld": a long; the letter alone is dropped like any other.
            if (p[1] == 'd') {
                ++p;
                AppendPrintf(text, "%ld", va_arg(args, long));
            }
            break;
        case 'e':
            AppendPrintf(text, "%e", va_arg(args, double));
            break;
        case 'f':
            AppendPrintf(text, "%f", va_arg(args, double));
            break;
        case 's': {
            char const* s = va_arg(args, char const*);
            text += s ? s : "";
            break;
        }
        // A format that ends in a lone % must return here, because the loop's ++p would step past
        // the terminator.
        case '\0':
            return text;
        default:
            break;
        }
    }
    return text;
}

} // namespace

void Error(int code, char const* format, ...)
{
    std::FILE* out = ReportOut();
    std::fflush(out);
    va_list args;
    va_start(args, format);
    std::string const text = Expand(format, args);
    va_end(args);
    if (code <= 0) {
        std::fprintf(out, "%s: WARNING %s\n", s_lsProgramName.c_str(), text.c_str());
        std::fflush(out);
        return;
    }
    PrintFatal(code, text);
    throw LS_EngineError(code, text);
}

void PrintFatal(int code, std::string const& text)
{
    std::FILE* err = ReportErr();
    // Flushing the ordinary output first keeps earlier warnings ahead of the fatal lines when both
    // streams share a terminal.
    std::fflush(ReportOut());
    std::fprintf(err, "%s: ERROR %s\nABORTED [%d]\n", s_lsProgramName.c_str(), text.c_str(), code);
    std::fflush(err);
}

void InitShell(int argc, char** argv)
{
    s_lsProgramName = argc > 0 && argv && argv[0] ? argv[0] : "";
}

std::string const& ProgramName()
{
    return s_lsProgramName;
}

void ResetProgramName()
{
    s_lsProgramName.clear();
}

void SetReportStreams(std::FILE* out, std::FILE* err)
{
    s_lsReportOut = out;
    s_lsReportErr = err;
}

std::FILE* ReportOut()
{
    return s_lsReportOut ? s_lsReportOut : stdout;
}

std::FILE* ReportErr()
{
    return s_lsReportErr ? s_lsReportErr : stderr;
}

} // namespace lipsync
