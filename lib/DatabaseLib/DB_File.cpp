/*
 * Reads and writes a stdio file as a stream. A file opened for input gets a 64 KiB window: small
 * reads are served from it and refill it when it runs dry, while large ones go straight into the
 * caller's buffer. Files opened the other ways have no window and pass each call to stdio; a set
 * m_block tells the two modes apart. A running count of bytes taken from the file, set against the
 * size found at opening, tells how much lies beyond the window.
 */
#include "DB_File.h"

#include "DB_Exception.h"
#include "DB_ReplaceFile.h"
#include "PL_RegularFile.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The window of a file opened for input; larger reads bypass it.
constexpr unsigned int kReadAheadBytes = 64 * 1024;
} // namespace

DB_File::~DB_File()
{
    Close();
}

void DB_File::DropWindow()
{
    // Only detaches the window; its memory stays allocated for the next file opened for input.
    m_block = nullptr;
    m_end = m_position = 0;
    m_fileRead = 0;
    m_afterBlock = kAskTheStream;
}

void DB_File::TookFromFile(std::size_t bytes)
{
    m_fileRead += bytes;
    // For a 100000-byte file, the first refill takes 65536 and leaves 34464. Stops at 0 if the
    // file has grown since it was opened.
    m_afterBlock = m_inputSize > m_fileRead ? m_inputSize - m_fileRead : 0;
}

bool DB_File::Open(const PL_FileSpec& file, const char* mode)
{
    Close();
    // Cleared so that a failure which sets no errno is reported as EINVAL and not as some earlier
    // error.
    errno = 0;
    m_handle = file.get_fs(mode);
    if (!m_handle) {
        m_openError = errno ? errno : EINVAL;
        return false;
    }
    m_file = file;
    return true;
}

bool DB_File::OpenForInput(const PL_FileSpec& file)
{
    Close();
    PL_RegularFile::Refusal refusal = PL_RegularFile::Refusal::kNone;
    unsigned long long size = 0;
    const int fd = PL_RegularFile::Open(file, PL_RegularFile::kAnySize, refusal, size);
    if (fd < 0) {
        m_openError = errno ? errno : EINVAL;
        return false;
    }
    m_handle = fdopen(fd, "rb");
    if (!m_handle) {
        // When fdopen fails the descriptor is still ours to close, and the error must be saved
        // before that.
        m_openError = errno;
        close(fd);
        return false;
    }
    m_file = file;
    if (!m_readAhead)
        m_readAhead = std::make_unique<unsigned char[]>(kReadAheadBytes);
    m_block = m_readAhead.get();
    m_inputSize = size;
    m_afterBlock = m_inputSize;
    return true;
}

bool DB_File::CreateForOutput(const PL_FileSpec& file)
{
    return Open(file, "w+b");
}

int DB_File::Close()
{
    if (!m_handle)
        return 0;
    const int result = std::fclose(m_handle);
    // fclose flushes buffered output, so a write failure may first appear here; a successful close
    // keeps an earlier error.
    m_writeError = result == 0 ? m_writeError : errno;
    m_handle = nullptr;
    DropWindow();
    return result;
}

void DB_File::Read(void* buffer, unsigned long size)
{
    if (size == 0)
        return;
    if (m_block) {
        ReadAhead(static_cast<unsigned char*>(buffer), size);
        return;
    }
    if (!m_handle || std::fread(buffer, 1, size, m_handle) != size)
        ThrowReadError();
}

void DB_File::ReadAhead(unsigned char* buffer, unsigned long size)
{
    // With 100 bytes left in the window and 300 wanted, 100 are copied here and the other 200 come
    // from the refill below.
    const unsigned int held = static_cast<unsigned int>(std::min<unsigned long>(size, m_end - m_position));
    std::memcpy(buffer, m_block + m_position, held);
    m_position += held;
    buffer += held;
    size -= held;
    if (size == 0)
        return;
    // The window is used up at this point, so reading past it keeps the bytes in order.
    if (size >= kReadAheadBytes) {
        const std::size_t got = std::fread(buffer, 1, size, m_handle);
        TookFromFile(got);
        if (got != size)
            ThrowReadError();
        return;
    }
    const std::size_t got = std::fread(m_block, 1, kReadAheadBytes, m_handle);
    TookFromFile(got);
    m_end = static_cast<unsigned int>(got);
    // After a short refill, the bytes that did arrive are handed over and counted as read before
    // the exception.
    m_position = static_cast<unsigned int>(std::min<std::size_t>(got, size));
    std::memcpy(buffer, m_block, m_position);
    if (got < size)
        ThrowReadError();
}

void DB_File::ThrowReadError() const
{
    if (m_handle && std::feof(m_handle))
        throw DB_Exception(UT_LoadString(UT_String("IDS_DB_READING_PAST_EOF"), "DB_Strings"));
    throw DB_Exception(UT_LoadString(UT_String("IDS_DB_ERROR_READING_FROM_FILE"), "DB_Strings"));
}

void DB_File::Write(const void* buffer, unsigned long size)
{
    if (size == 0)
        return;
    if (!m_handle || std::fwrite(buffer, 1, size, m_handle) != size) {
        m_writeError = m_handle ? errno : EBADF;
        throw DB_Exception(DB_ReplaceFile::WriteErrorText(m_file, m_writeError));
    }
}

UT_String DB_File::GetStreamName() const
{
    return m_file.GetName(true);
}

void DB_File::Reset()
{
    if (!m_handle)
        return;
    // rewind also clears the end-of-file and error flags, which would otherwise mislead
    // ThrowReadError.
    std::rewind(m_handle);
    if (m_block) {
        m_end = m_position = 0;
        m_fileRead = 0;
        m_afterBlock = m_inputSize;
    }
}

unsigned long long DB_File::GetBytesLeftOutsideMemory() const
{
    if (!m_handle)
        return 0;
    struct stat info;
    // This is stdio's position, already past the bytes in the window, so those are not counted.
    // Anything but a regular file has no meaningful size to subtract from.
    const long position = std::ftell(m_handle);
    if (position < 0 || fstat(fileno(m_handle), &info) != 0 || !S_ISREG(info.st_mode))
        return kUnknownSize;
    return info.st_size > position ? static_cast<unsigned long long>(info.st_size - position) : 0;
}
