#include "DB_SaveRecord.h"

#include "DB_DiskAccess.h"
#include "DB_SaveLog.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* kRecordName = ".save-journal";
// The whole record is written under this name first, then renamed over the
// one that listed the temporary files.
constexpr const char* kNextRecordName = ".save-journal.next";
constexpr const char* kRecordHeader = "celvane save journal 1";
// A record lists file names only; anything longer is not one of ours.
constexpr std::uintmax_t kMaxRecordBytes = 64u << 20;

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

std::string DecodeName(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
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

enum class ItemKind { Missing, File, Folder, Other };

ItemKind StatItem(const PL_FileSpec& path, struct stat* info = nullptr)
{
    struct stat local;
    struct stat& status = info ? *info : local;
    const std::string native = path.GetUTF8Path();
    if (native.empty() || ::lstat(native.c_str(), &status) != 0)
        return ItemKind::Missing;
    if (S_ISREG(status.st_mode))
        return ItemKind::File;
    return S_ISDIR(status.st_mode) ? ItemKind::Folder : ItemKind::Other;
}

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

bool RenameItemTo(const PL_FileSpec& from, const PL_FileSpec& to, bool replace)
{
    return DB_DiskAccess::Rename(from, to.GetName(true), replace) == 0;
}

// A set-aside copy goes; a folder with everything in it.
bool RemoveSetAside(const PL_FileSpec& item)
{
    const std::string native = item.GetUTF8Path();
    std::error_code error;
    std::filesystem::remove_all(native, error);
    return !error;
}

struct ParsedRecord
{
    bool complete = false;
    bool committed = false;
    bool rollingBack = false;
    std::vector<DB_SaveRecord::Step> steps;
    std::vector<PL_FileSpec> temporaries; // written before the steps were known
};

bool ParseRecord(const PL_FileSpec& folder, ParsedRecord& parsed)
{
    const std::string path = RecordFilePath(folder);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || status.type() != std::filesystem::file_type::regular)
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string bytes;
    if (!error && size <= kMaxRecordBytes) {
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
            std::fclose(file);
        }
    }
    const std::vector<std::string> lines = SplitFields(bytes, '\n');
    if (lines.empty() || lines[0] != kRecordHeader)
        return true;
    const std::string base = folder.GetUTF8Path() + "/";
    const auto spec = [&](const std::string& relative) {
        return relative.empty() ? PL_FileSpec() : PL_FileSpec(UT_String(base + DecodeName(relative)));
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "end") {
            parsed.complete = true;
        } else if (line == "commit") {
            parsed.committed = parsed.complete;
        } else if (line == "rollback") {
            parsed.rollingBack = parsed.complete;
        } else if (!parsed.complete && line.size() > 2 && line[0] == 'T' && line[1] == '\t') {
            const std::string name = line.substr(2);
            if (name.find("..") == std::string::npos)
                parsed.temporaries.push_back(spec(name));
        } else if (!parsed.complete && line.size() > 2 && line[0] == 'S') {
            const std::vector<std::string> fields = SplitFields(line, '\t');
            if (fields.size() != 6)
                continue;
            DB_SaveRecord::Step step;
            step.operation = std::atoi(fields[1].c_str());
            step.linked = fields[2] == "1";
            step.first = spec(fields[3]);
            step.second = spec(fields[4]);
            step.aside = spec(fields[5]);
            // A name that climbs out of the folder is not one the journal wrote.
            if (fields[3].find("..") != std::string::npos || fields[4].find("..") != std::string::npos ||
                fields[5].find("..") != std::string::npos)
                continue;
            parsed.steps.push_back(step);
        }
    }
    return true;
}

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

// Sets item aside under its recorded name, or the next free one when another
// save took that name since; aside is then the name used.
bool SetAside(const PL_FileSpec& item, PL_FileSpec& aside)
{
    const int result = DB_DiskAccess::Rename(item, aside.GetName(true), false);
    if (result != EEXIST)
        return result == 0;
    return DB_SaveLog::RenameToUniqueName(item, "deleted", aside) == 0;
}

// Every new file had reached the disk: the remaining steps are carried out.
void FinishSteps(const std::vector<DB_SaveRecord::Step>& steps, DB_SaveRecord::Recovery& recovery)
{
    // Where each deleted item is set aside.
    std::vector<PL_FileSpec> asides(steps.size());
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const DB_SaveRecord::Step& step = steps[index];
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
            recovery.whole = SetAside(step.first, asides[index]) && recovery.whole;
            break;
        case kNewFile:
        case kRename:
            if (ItemExists(step.first))
                NoteRecovered(recovery, step.second, RenameItemTo(step.first, step.second, true));
            break;
        default:
            break;
        }
    }
    if (!recovery.whole)
        return;
    for (const PL_FileSpec& aside : asides) {
        if (aside.IsValid())
            RemoveSetAside(aside);
    }
}

// The save had failed or had not got its files onto the disk: undone, newest step first.
void UndoSteps(const std::vector<DB_SaveRecord::Step>& steps, DB_SaveRecord::Recovery& recovery)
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
        switch (step.operation) {
        case kNewFile:
            if (ItemExists(step.first))
                recovery.whole = RemoveSetAside(step.first) && recovery.whole;
            else if (!setAside.count(step.second) && ItemExists(step.second))
                NoteRecovered(recovery, step.second, RemoveSetAside(step.second));
            break;
        case kRename:
            if (!ItemExists(step.first) && ItemExists(step.second))
                NoteRecovered(recovery, step.first, RenameItemTo(step.second, step.first, false));
            break;
        case kDeleteFile:
        case kDeleteDirectory:
            if (!step.aside.IsValid() || !ItemExists(step.aside))
                break;
            // Else a save killed before it linked the name left it to another save.
            if (IsSameItem(step.aside, step.first))
                recovery.whole = RemoveSetAside(step.aside) && recovery.whole;
            else if (step.linked ? replaced[index] : !ItemExists(step.first))
                NoteRecovered(recovery, step.first, RenameItemTo(step.aside, step.first, step.linked));
            break;
        default:
            break;
        }
    }
}

} // namespace

const char* DB_SaveRecord::FileName()
{
    return kRecordName;
}

bool DB_SaveRecord::NoteTemporary(const PL_FileSpec& folder, const PL_FileSpec& temporary, bool& started)
{
    const std::string name = RelativeName(folder, temporary);
    if (name.empty())
        return true;
    const std::string line = "T\t" + EncodeName(name) + "\n";
    if (started)
        return WriteRecordFile(RecordFilePath(folder), line, WriteMode::Append, false);
    started = WriteRecordFile(RecordFilePath(folder), std::string(kRecordHeader) + "\n" + line,
                              WriteMode::Create, false);
    return started;
}

bool DB_SaveRecord::Write(const PL_FileSpec& folder, const std::vector<Step>& steps, bool committed)
{
    std::string bytes = std::string(kRecordHeader) + "\n";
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
    ParsedRecord parsed;
    if (!folder.IsValid())
        return recovery;
    // A whole record killed before it took the place of the first.
    const std::string next = RecordFilePath(folder, kNextRecordName);
    if (!next.empty())
        ::unlink(next.c_str());
    if (!ParseRecord(folder, parsed))
        return recovery;
    recovery.found = true;
    // Files of a save killed while writing them: the project never saw them.
    for (const PL_FileSpec& temporary : parsed.temporaries) {
        const std::string native = temporary.GetUTF8Path();
        const bool ours = native.size() > 4 && native.compare(native.size() - 4, 4, ".new") == 0;
        if (ours && StatItem(temporary) == ItemKind::File && ::unlink(native.c_str()) != 0 && errno != ENOENT)
            recovery.whole = false;
    }
    // Without its commit mark (cut short before it, or the mark never
    // reached the disk) the save is undone: its new files may be incomplete.
    if (parsed.complete && parsed.committed && !parsed.rollingBack) {
        recovery.completed = true;
        FinishSteps(parsed.steps, recovery);
    } else {
        UndoSteps(parsed.steps, recovery);
    }
    if (recovery.whole) {
        Remove(folder);
        DB_DiskAccess::Sync(folder);
    }
    return recovery;
}
