#pragma once
// A stream over an operating-system file, through buffered standard I/O. A
// file opened for input is read ahead in blocks, whose bytes the object
// stream takes in place.

#include "DB_MemoryStream.h"
#include "PL_FileSpec.h"

#include <cstdio>
#include <memory>

class DB_File : public DB_MemoryStream
{
public:
    DB_File() { m_afterBlock = kAskTheStream; }
    ~DB_File() override;
    DB_File(const DB_File&) = delete;
    DB_File& operator=(const DB_File&) = delete;

    // Binary read ("rb"); true on success, and only then the file spec is kept.
    // Only regular files are opened: a pipe or device at the path would block
    // or never end, so it is refused without waiting.
    bool OpenForInput(const PL_FileSpec& file);
    // Creates or truncates for reading and writing ("w+b").
    bool CreateForOutput(const PL_FileSpec& file);
    // The errno value of the last open that failed; ENXIO when the input was
    // not a regular file.
    int GetOpenError() const { return m_openError; }
    // Closes the file; the result of the close call (0 when nothing was open).
    int Close();
    // The errno value of the last write or close that failed, 0 when none did.
    int GetWriteError() const { return m_writeError; }
    bool IsOpen() const { return m_handle != nullptr; }

    void Read(void* buffer, unsigned long size) override;
    void Write(const void* buffer, unsigned long size) override;
    // The file's name with its extension, no folder.
    UT_String GetStreamName() const override;
    void Reset() override;

private:
    bool Open(const PL_FileSpec& file, const char* mode);
    // Reads from a file opened for input: the window first, then the file.
    void ReadAhead(unsigned char* buffer, unsigned long size);
    [[noreturn]] void ThrowReadError() const;
    void DropWindow();
    void TookFromFile(std::size_t bytes);
    unsigned long long GetBytesLeftOutsideMemory() const override;

    std::FILE* m_handle = nullptr;
    // Files opened for input only: the window's block, the bytes taken from
    // the file so far, and the file's size when it was opened (the bound on
    // what a reader may still get; stat on every count cost a system call).
    std::unique_ptr<unsigned char[]> m_readAhead;
    unsigned long long m_fileRead = 0;
    unsigned long long m_inputSize = 0;
    PL_FileSpec m_file;
    int m_openError = 0;
    int m_writeError = 0;
};
