#pragma once
// Opening a file that the user or a document named, for reading. Only a
// regular file of at most the given size is opened: a FIFO would block the
// open (or the first read) for ever, a device such as /dev/zero never ends,
// and a folder cannot be read. The open itself never waits.

#include <new>
#include <string>
#include <utility>

class PL_FileSpec;

class PL_RegularFile
{
public:
    enum class Refusal { kNone, kCannotOpen, kNotRegular, kTooLarge, kShort };
    // No limit beyond what the file system holds.
    static constexpr unsigned long long kAnySize = ~0ull;

    // A descriptor (blocking, close on exec) of the checked file, or -1 with
    // the reason in `refusal` (and errno as the open left it). The caller
    // closes the descriptor.
    static int Open(const std::string& path, unsigned long long maxBytes, Refusal& refusal,
                    unsigned long long& size);
    static int Open(const PL_FileSpec& file, unsigned long long maxBytes, Refusal& refusal,
                    unsigned long long& size);
    // Whether the file would open; for readers that open it by name themselves.
    static Refusal Check(const std::string& path, unsigned long long maxBytes);
    static Refusal Check(const PL_FileSpec& file, unsigned long long maxBytes);
    // The whole file into a container of bytes (std::string, a vector),
    // read through a checked descriptor; false when refused or cut short, the
    // container then unchanged.
    template <class Bytes>
    static bool ReadAll(const PL_FileSpec& file, unsigned long long maxBytes, Bytes& bytes, Refusal& refusal)
    {
        unsigned long long size = 0;
        const int fd = Open(file, maxBytes, refusal, size);
        if (fd < 0)
            return false;
        Bytes read;
        try {
            read.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            CloseDescriptor(fd);
            refusal = Refusal::kTooLarge;
            return false;
        }
        const bool whole = ReadFully(fd, reinterpret_cast<unsigned char*>(read.data()), read.size());
        CloseDescriptor(fd);
        if (!whole) {
            refusal = Refusal::kShort;
            return false;
        }
        bytes = std::move(read);
        return true;
    }

private:
    // Reads size bytes, going on after interruptions; false when the file ends first.
    static bool ReadFully(int fd, unsigned char* buffer, std::size_t size);
    static void CloseDescriptor(int fd);
};
