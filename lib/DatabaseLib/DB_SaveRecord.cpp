#include "DB_SaveRecord.h"

#include "DB_DiskAccess.h"
#include "DB_SaveLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>

namespace {

constexpr const char* kRecordName = ".save-journal";
// The whole record is written under this name first, then renamed over the
// one that listed the temporary files.
constexpr const char* kNextRecordName = ".save-journal.next";
// A record that fails a check is kept beside, unread, under this extension.
constexpr const char* kRefusedExtension = "refused";
// Followed by the folder's device and inode and the save's start.
constexpr const char* kRecordHeader = "celvane save journal 2";
// A record lists file names only; anything longer is not one of ours.
constexpr std::uintmax_t kMaxRecordBytes = 64u << 20;
// The journal numbers its second names of an item up to this.
constexpr unsigned long kMaxUniqueNumber = 10000;

// Entry kinds, as the journal numbers them.
constexpr int kNewFile = 1;
constexpr int kRename = 2;
constexpr int kDeleteFile = 7;
constexpr int kDeleteDirectory = 8;

std::string RecordFilePath(const PL_FileSpec& folder, const char* name = kRecordName)
{
    const std::string native = folder.GetUTF8Path();
    return native.empty() ? std::string() : native + "/" + name;
}

// Names may hold any byte but the separators of the record.
std::string EncodeName(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '\t' || c == '\n') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// The name as the record holds it, or false when it is not one EncodeName
// writes (a '%' without two hex digits).
bool DecodeName(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return true;
}

// The path below folder, or empty when it lies elsewhere.
std::string RelativeName(const PL_FileSpec& folder, const PL_FileSpec& path)
{
    if (!path.IsValid())
        return std::string();
    const std::string base = folder.GetUTF8Path() + "/";
    const std::string native = path.GetUTF8Path();
    if (native.size() <= base.size() || native.compare(0, base.size(), base) != 0)
        return std::string();
    return native.substr(base.size());
}

bool WriteAllBytes(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

enum class WriteMode { Replace, Append, Create };

bool WriteRecordFile(const std::string& path, const std::string& bytes, WriteMode mode, bool sync)
{
    if (path.empty())
        return false;
    const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW |
                      (mode == WriteMode::Append    ? O_APPEND
                       : mode == WriteMode::Replace ? O_CREAT | O_TRUNC
                                                    : O_CREAT | O_EXCL);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return false;
    const bool written = WriteAllBytes(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        return false;
    if (!sync)
        return true;
    return DB_DiskAccess::Sync(PL_FileSpec(UT_String(path))) == 0;
}

std::vector<std::string> SplitFields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// The folder as the file system knows it: a record names the folder it was
// written in, and one found in any other (a copy, an archive unpacked, a
// shared drive) is not this folder's.
bool FolderIdentity(const PL_FileSpec& folder, unsigned long long& device, unsigned long long& inode)
{
    struct stat info;
    const std::string native = folder.GetUTF8Path();
    if (native.empty() || ::stat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    device = static_cast<unsigned long long>(info.st_dev);
    inode = static_cast<unsigned long long>(info.st_ino);
    return true;
}

std::string HeaderLine(const PL_FileSpec& folder, long long start)
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    if (!FolderIdentity(folder, device, inode))
        return std::string();
    return std::string(kRecordHeader) + "\t" + std::to_string(device) + "\t" + std::to_string(inode) + "\t" +
           std::to_string(start) + "\n";
}

bool ParseNumber(const std::string& text, unsigned long long& value)
{
    if (text.empty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

enum class ItemKind { Missing, File, Folder, Other };

ItemKind StatItem(const std::string& native, struct stat* info = nullptr)
{
    struct stat local;
    struct stat& status = info ? *info : local;
    if (native.empty() || ::lstat(native.c_str(), &status) != 0)
        return ItemKind::Missing;
    if (S_ISREG(status.st_mode))
        return ItemKind::File;
    return S_ISDIR(status.st_mode) ? ItemKind::Folder : ItemKind::Other;
}

ItemKind StatItem(const PL_FileSpec& path, struct stat* info = nullptr)
{
    return StatItem(path.GetUTF8Path(), info);
}

// Whether the name below folder reaches its item through real folders only:
// a symbolic link on the way is refused, never followed. The item itself is
// missing or of the kind asked for.
bool ReachedDirectly(const std::string& base, const std::string& relative, ItemKind kind)
{
    std::string path = base;
    const std::vector<std::string> parts = SplitFields(relative, '/');
    for (std::size_t i = 0; i < parts.size(); ++i) {
        path += "/" + parts[i];
        const ItemKind found = StatItem(path);
        if (found == ItemKind::Missing)
            return true;
        if (i + 1 < parts.size() ? found != ItemKind::Folder : found != kind)
            return false;
    }
    return true;
}

// A name a save of the folder makes: a plain path below it, no part empty,
// "." or "..", and nothing of the record's own.
bool IsPlainRelativeName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos ||
        name.compare(0, std::char_traits<char>::length(kRecordName), kRecordName) == 0)
        return false;
    const std::vector<std::string> parts = SplitFields(name, '/');
    return std::none_of(parts.begin(), parts.end(),
                        [](const std::string& part) { return part.empty() || part == "." || part == ".."; });
}

// Whether name is one the journal chooses beside item: item.extension, or
// item.N.extension for N from 1 to 10000.
bool IsSecondNameOf(const std::string& name, const std::string& item, const char* extension)
{
    const std::string suffix = std::string(".") + extension;
    if (name == item + suffix)
        return true;
    const std::size_t numbered = item.size() + 1;
    if (name.size() <= numbered + suffix.size() || name.compare(0, numbered, item + ".") != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string number = name.substr(numbered, name.size() - numbered - suffix.size());
    unsigned long long value = 0;
    return number[0] != '0' && ParseNumber(number, value) && value >= 1 && value <= kMaxUniqueNumber;
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::size_t length = std::char_traits<char>::length(end);
    return text.size() > length && text.compare(text.size() - length, length, end) == 0;
}

struct ParsedRecord
{
    bool complete = false;
    bool committed = false;
    bool rollingBack = false;
    long long start = 0; // when the save began
    std::vector<DB_SaveRecord::Step> steps;
    std::vector<PL_FileSpec> temporaries; // noted before the steps were known
};

// Reads the record's names and checks each before anything is done with any:
// decoded first, then it must be a plain name below the folder, reached with
// no symbolic link, of the kind the step needs, and tied to the other names
// of its step as the journal ties them.
class RecordReader
{
public:
    explicit RecordReader(const PL_FileSpec& folder) : m_folder(folder), m_base(folder.GetUTF8Path()) {}

    // False when any line fails a check.
    bool Read(const std::string& bytes, ParsedRecord& parsed)
    {
        std::vector<std::string> lines = SplitFields(bytes, '\n');
        // The last line is whole only when a line feed ends it: an append the
        // machine cut short noted a file not yet made, or a mark not yet
        // reached (the save is then undone, as without it).
        lines.pop_back();
        if (lines.empty() || !ReadHeader(lines[0], parsed))
            return false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (!ReadLine(lines[i], parsed))
                return false;
        }
        return true;
    }

private:
    bool ReadHeader(const std::string& line, ParsedRecord& parsed) const
    {
        const std::vector<std::string> fields = SplitFields(line, '\t');
        unsigned long long device = 0;
        unsigned long long inode = 0;
        unsigned long long start = 0;
        unsigned long long ownDevice = 0;
        unsigned long long ownInode = 0;
        if (fields.size() != 4 || fields[0] != kRecordHeader || !ParseNumber(fields[1], device) ||
            !ParseNumber(fields[2], inode) || !ParseNumber(fields[3], start) ||
            start > static_cast<unsigned long long>(std::numeric_limits<long long>::max()) ||
            !FolderIdentity(m_folder, ownDevice, ownInode))
            return false;
        parsed.start = static_cast<long long>(start);
        return device == ownDevice && inode == ownInode;
    }

    bool ReadLine(const std::string& line, ParsedRecord& parsed)
    {
        if (line == "end") {
            const bool first = !parsed.complete;
            parsed.complete = true;
            return first;
        }
        if (line == "commit" || line == "rollback") {
            if (!parsed.complete)
                return false;
            (line == "commit" ? parsed.committed : parsed.rollingBack) = true;
            return true;
        }
        if (parsed.complete)
            return false;
        const std::vector<std::string> fields = SplitFields(line, '\t');
        if (fields.size() == 2 && fields[0] == "T")
            return ReadTemporary(fields[1], parsed);
        if (fields.size() == 6 && fields[0] == "S")
            return ReadStep(fields, parsed);
        return false;
    }

    bool ReadTemporary(const std::string& field, ParsedRecord& parsed)
    {
        std::string name;
        PL_FileSpec spec;
        if (!Name(field, ItemKind::File, name, spec) || !EndsWith(name, ".new"))
            return false;
        parsed.temporaries.push_back(spec);
        return true;
    }

    bool ReadStep(const std::vector<std::string>& fields, ParsedRecord& parsed)
    {
        DB_SaveRecord::Step step;
        unsigned long long operation = 0;
        if (!ParseNumber(fields[1], operation) || (fields[2] != "0" && fields[2] != "1"))
            return false;
        step.operation = static_cast<int>(operation);
        step.linked = fields[2] == "1";
        const bool folder = step.operation == kDeleteDirectory;
        const ItemKind kind = folder ? ItemKind::Folder : ItemKind::File;
        std::string first;
        std::string second;
        std::string aside;
        if (!Name(fields[3], kind, first, step.first))
            return false;
        const bool hasSecond = !fields[4].empty();
        const bool hasAside = !fields[5].empty();
        if ((hasSecond && !Name(fields[4], kind, second, step.second)) ||
            (hasAside && !Name(fields[5], kind, aside, step.aside)))
            return false;
        bool tied = false;
        switch (step.operation) {
        case kNewFile:
            tied = hasSecond && !hasAside && !step.linked && IsSecondNameOf(first, second, "new");
            break;
        case kRename:
            tied = hasSecond && !hasAside && !step.linked && first != second;
            break;
        case kDeleteFile:
            tied = !hasSecond && (!hasAside || IsSecondNameOf(aside, first, "deleted"));
            break;
        case kDeleteDirectory:
            // Only a folder of the project itself (a scene's) is ever removed.
            tied = !hasSecond && !step.linked && first.find('/') == std::string::npos &&
                   (!hasAside || IsSecondNameOf(aside, first, "deleted"));
            break;
        default:
            break;
        }
        if (tied)
            parsed.steps.push_back(step);
        return tied;
    }

    bool Name(const std::string& field, ItemKind kind, std::string& name, PL_FileSpec& spec) const
    {
        if (!DecodeName(field, name) || !IsPlainRelativeName(name) || !ReachedDirectly(m_base, name, kind))
            return false;
        spec = PL_FileSpec(UT_String(m_base + "/" + name));
        // Bytes a text cannot hold name no file of ours.
        return spec.GetUTF8Path() == m_base + "/" + name;
    }

    PL_FileSpec m_folder;
    std::string m_base;
};

bool ItemExists(const PL_FileSpec& path)
{
    return StatItem(path) != ItemKind::Missing;
}

bool IsSameItem(const PL_FileSpec& a, const PL_FileSpec& b)
{
    struct stat first;
    struct stat second;
    return StatItem(a, &first) != ItemKind::Missing && StatItem(b, &second) != ItemKind::Missing &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// What recovery may touch, checked again at the moment it acts: an item
// below the folder reached with no symbolic link, of the kind its step made.
class RecoveryScope
{
public:
    explicit RecoveryScope(const PL_FileSpec& folder) : m_base(folder.GetUTF8Path()) {}

    bool Holds(const PL_FileSpec& path, ItemKind kind) const
    {
        const std::string native = path.GetUTF8Path();
        return native.size() > m_base.size() + 1 && native.compare(0, m_base.size() + 1, m_base + "/") == 0 &&
               ReachedDirectly(m_base, native.substr(m_base.size() + 1), kind);
    }
    ItemKind KindOf(int operation) const
    {
        return operation == kDeleteDirectory ? ItemKind::Folder : ItemKind::File;
    }

    bool Rename(const PL_FileSpec& from, const PL_FileSpec& to, ItemKind kind, bool replace) const
    {
        return Holds(from, kind) && Holds(to, kind) &&
               DB_DiskAccess::Rename(from, to.GetName(true), replace) == 0;
    }
    // A file the save made, or a second name of one; never a folder.
    bool RemoveFile(const PL_FileSpec& file) const
    {
        const std::string native = file.GetUTF8Path();
        if (StatItem(native) == ItemKind::Missing)
            return true;
        return StatItem(native) == ItemKind::File && Holds(file, ItemKind::File) &&
               (::unlink(native.c_str()) == 0 || errno == ENOENT);
    }
    // The set-aside copy of an item the save deleted, a folder with everything in it.
    bool RemoveSetAside(const PL_FileSpec& aside, ItemKind kind) const
    {
        if (kind == ItemKind::File)
            return RemoveFile(aside);
        if (StatItem(aside) == ItemKind::Missing)
            return true;
        if (StatItem(aside) != ItemKind::Folder || !Holds(aside, ItemKind::Folder))
            return false;
        std::error_code error;
        std::filesystem::remove_all(aside.GetUTF8Path(), error);
        return !error;
    }
    // Sets item aside under its recorded name, or the next free one when
    // another save took that name since; aside is then the name used.
    bool SetAside(const PL_FileSpec& item, PL_FileSpec& aside, ItemKind kind) const
    {
        if (!Holds(item, kind) || !Holds(aside, kind))
            return false;
        const int result = DB_DiskAccess::Rename(item, aside.GetName(true), false);
        if (result != EEXIST)
            return result == 0;
        return DB_SaveLog::RenameToUniqueName(item, "deleted", aside) == 0;
    }

private:
    std::string m_base;
};

void NoteRecovered(DB_SaveRecord::Recovery& recovery, const PL_FileSpec& path, bool done)
{
    if (done)
        recovery.names.push_back(path.GetName(true));
    else
        recovery.whole = false;
}

// Whether a later step putting an item at the name of steps[index] was
// carried out (its source is gone).
bool FilledAgain(const std::vector<DB_SaveRecord::Step>& steps, std::size_t index)
{
    for (std::size_t later = index + 1; later < steps.size(); ++later) {
        const DB_SaveRecord::Step& step = steps[later];
        if ((step.operation == kNewFile || step.operation == kRename) && step.second == steps[index].first)
            return !ItemExists(step.first);
    }
    return false;
}

// Every new file had reached the disk: the remaining steps are carried out.
void FinishSteps(const RecoveryScope& scope, const std::vector<DB_SaveRecord::Step>& steps,
                 DB_SaveRecord::Recovery& recovery)
{
    // Where each deleted item is set aside.
    std::vector<PL_FileSpec> asides(steps.size());
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const DB_SaveRecord::Step& step = steps[index];
        const ItemKind kind = scope.KindOf(step.operation);
        switch (step.operation) {
        case kDeleteFile:
        case kDeleteDirectory:
            asides[index] = step.aside;
            if (step.linked || !step.aside.IsValid() || !ItemExists(step.first))
                break;
            // An item at both names is set aside already when a later step put
            // the new one in its place; else the set-aside name is another save's.
            if (ItemExists(step.aside) && FilledAgain(steps, index))
                break;
            recovery.whole = scope.SetAside(step.first, asides[index], kind) && recovery.whole;
            break;
        case kNewFile:
        case kRename:
            if (ItemExists(step.first))
                NoteRecovered(recovery, step.second, scope.Rename(step.first, step.second, kind, true));
            break;
        default:
            break;
        }
    }
    if (!recovery.whole)
        return;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        if (asides[index].IsValid())
            scope.RemoveSetAside(asides[index], scope.KindOf(steps[index].operation));
    }
}

// The save had failed or had not got its files onto the disk: undone, newest step first.
void UndoSteps(const RecoveryScope& scope, const std::vector<DB_SaveRecord::Step>& steps,
               DB_SaveRecord::Recovery& recovery)
{
    std::set<PL_FileSpec> setAside;
    // Known before the new files' temporaries go: a replaced file's second
    // name holds its old bytes only once the new file was put in its place.
    std::vector<bool> replaced(steps.size(), false);
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const DB_SaveRecord::Step& step = steps[index];
        if (step.operation == kDeleteFile && step.aside.IsValid())
            setAside.insert(step.first);
        replaced[index] = step.linked && FilledAgain(steps, index);
    }
    for (std::size_t index = steps.size(); index-- > 0;) {
        const DB_SaveRecord::Step& step = steps[index];
        const ItemKind kind = scope.KindOf(step.operation);
        switch (step.operation) {
        case kNewFile:
            if (ItemExists(step.first))
                recovery.whole = scope.RemoveFile(step.first) && recovery.whole;
            else if (!setAside.count(step.second) && ItemExists(step.second))
                NoteRecovered(recovery, step.second, scope.RemoveFile(step.second));
            break;
        case kRename:
            if (!ItemExists(step.first) && ItemExists(step.second))
                NoteRecovered(recovery, step.first, scope.Rename(step.second, step.first, kind, false));
            break;
        case kDeleteFile:
        case kDeleteDirectory:
            if (!step.aside.IsValid() || !ItemExists(step.aside))
                break;
            // Else a save killed before it linked the name left it to another save.
            if (IsSameItem(step.aside, step.first))
                recovery.whole = scope.RemoveFile(step.aside) && recovery.whole;
            else if (step.linked ? replaced[index] : !ItemExists(step.first))
                NoteRecovered(recovery, step.first, scope.Rename(step.aside, step.first, kind, step.linked));
            break;
        default:
            break;
        }
    }
}

long long ChangeTimeOf(const struct stat& info)
{
    return static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
}

// A temporary noted before the steps were known goes when it is what its
// save made: a file named as the journal names them, made since the save began.
bool RemoveNotedTemporary(const RecoveryScope& scope, const PL_FileSpec& temporary, long long start)
{
    struct stat info;
    const ItemKind kind = StatItem(temporary, &info);
    if (kind == ItemKind::Missing)
        return true;
    if (kind != ItemKind::File || ChangeTimeOf(info) < start)
        return true; // not the save's: left as it is
    return scope.RemoveFile(temporary);
}

// A record that fails a check is kept, unread, under a name of its own, so
// that it is not read again at every open.
void SetRecordAside(const PL_FileSpec& folder, DB_SaveRecord::Recovery& recovery)
{
    const PL_FileSpec record(UT_String(RecordFilePath(folder)));
    PL_FileSpec aside;
    if (DB_SaveLog::RenameToUniqueName(record, kRefusedExtension, aside) == 0)
        recovery.refusedName = aside.GetName(true);
    DB_DiskAccess::Sync(folder);
}

} // namespace

const char* DB_SaveRecord::FileName()
{
    return kRecordName;
}

long long DB_SaveRecord::SaveStart()
{
    // The coarse clock is the one files are stamped with: a file made after
    // this moment is never stamped before it.
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return 0;
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool DB_SaveRecord::NoteTemporary(const PL_FileSpec& folder, long long start, const PL_FileSpec& temporary,
                                  bool& started)
{
    const std::string name = RelativeName(folder, temporary);
    if (name.empty())
        return true;
    const std::string line = "T\t" + EncodeName(name) + "\n";
    if (started)
        return WriteRecordFile(RecordFilePath(folder), line, WriteMode::Append, false);
    const std::string header = HeaderLine(folder, start);
    started =
        !header.empty() && WriteRecordFile(RecordFilePath(folder), header + line, WriteMode::Create, false);
    return started;
}

bool DB_SaveRecord::Write(const PL_FileSpec& folder, long long start, const std::vector<Step>& steps,
                          bool committed)
{
    std::string bytes = HeaderLine(folder, start);
    if (bytes.empty())
        return false;
    for (const Step& step : steps) {
        const std::string first = RelativeName(folder, step.first);
        if (first.empty())
            continue;
        bytes += "S\t" + std::to_string(step.operation) + "\t" + (step.linked ? "1" : "0") + "\t" +
                 EncodeName(first) + "\t" + EncodeName(RelativeName(folder, step.second)) + "\t" +
                 EncodeName(RelativeName(folder, step.aside)) + "\n";
    }
    bytes += committed ? "end\ncommit\n" : "end\n";
    const std::string next = RecordFilePath(folder, kNextRecordName);
    if (!WriteRecordFile(next, bytes, WriteMode::Replace, true)) {
        ::unlink(next.c_str());
        return false;
    }
    if (DB_DiskAccess::Rename(PL_FileSpec(UT_String(next)), UT_String(kRecordName), true) != 0) {
        ::unlink(next.c_str());
        return false;
    }
    return true;
}

bool DB_SaveRecord::Mark(const PL_FileSpec& folder, const char* phase, bool sync)
{
    return WriteRecordFile(RecordFilePath(folder), std::string(phase) + "\n", WriteMode::Append, sync);
}

void DB_SaveRecord::Remove(const PL_FileSpec& folder)
{
    const std::string path = RecordFilePath(folder);
    if (!path.empty())
        ::unlink(path.c_str());
}

DB_SaveRecord::Recovery DB_SaveRecord::Recover(const PL_FileSpec& folder)
{
    Recovery recovery;
    const std::string path = RecordFilePath(folder);
    if (path.empty())
        return recovery;
    // A whole record killed before it took the place of the first; a link
    // of that name goes as a link.
    const std::string next = RecordFilePath(folder, kNextRecordName);
    if (StatItem(next) != ItemKind::Folder)
        ::unlink(next.c_str());
    struct stat info;
    const ItemKind kind = StatItem(path, &info);
    if (kind == ItemKind::Missing)
        return recovery;
    recovery.found = true;
    std::string bytes;
    bool read = kind == ItemKind::File && static_cast<std::uintmax_t>(info.st_size) <= kMaxRecordBytes;
    if (read) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        read = fd >= 0;
        if (read) {
            bytes.resize(static_cast<std::size_t>(info.st_size));
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count <= 0)
                    break;
                done += static_cast<std::size_t>(count);
            }
            bytes.resize(done);
            ::close(fd);
        }
    }
    ParsedRecord parsed;
    if (!read || !RecordReader(folder).Read(bytes, parsed)) {
        recovery.refused = true;
        recovery.whole = false;
        SetRecordAside(folder, recovery);
        return recovery;
    }
    const RecoveryScope scope(folder);
    // Files of a save killed while making or writing them: the project never saw them.
    for (const PL_FileSpec& temporary : parsed.temporaries)
        recovery.whole = RemoveNotedTemporary(scope, temporary, parsed.start) && recovery.whole;
    // Without its commit mark (cut short before it, or the mark never
    // reached the disk) the save is undone: its new files may be incomplete.
    if (parsed.complete && parsed.committed && !parsed.rollingBack) {
        recovery.completed = true;
        FinishSteps(scope, parsed.steps, recovery);
    } else {
        UndoSteps(scope, parsed.steps, recovery);
    }
    if (recovery.whole) {
        Remove(folder);
        DB_DiskAccess::Sync(folder);
    }
    return recovery;
}
