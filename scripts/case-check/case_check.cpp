// The first step of every GoogleTest case that CTest runs (set up by
// cmake/Celvane.cmake): a case that passed in a shared run of this same CTest
// run is answered here, without a shell. Everything else (discovery, a case
// that failed, was skipped or not reached, a shared run that ended badly, a
// shared run of another CTest run or of a program rebuilt since) goes on to
// scripts/run-test-case.sh with the same arguments, in this same process, so
// that the script sees the same CTest run. The files read are the ones the
// script writes for its shared runs; the rules are the script's own (see its
// header comment).
//
// Usage: case-check SCRIPT --results DIR PROGRAM ARGS...
// Plain C library calls only: this runs once a case, thousands of times.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hands the case, with every argument, to the script.
[[noreturn]] void HandOver(char** argv)
{
    execv(argv[1], argv + 1);
    perror(argv[1]);
    _exit(127);
}

// The first line of a file, without its line end and the blanks around it
// (as the shell's read takes it); false when the file cannot be read.
bool FirstLine(const char* path, char* line, size_t size)
{
    FILE* file = fopen(path, "r");
    if (!file) {
        return false;
    }
    bool read = fgets(line, static_cast<int>(size), file) != nullptr;
    fclose(file);
    if (!read) {
        line[0] = '\0';
        return true;
    }
    size_t length = strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == ' ' || line[length - 1] == '\t')) {
        line[--length] = '\0';
    }
    size_t start = strspn(line, " \t");
    memmove(line, line + start, length - start + 1);
    return true;
}

// The CTest run that started this process: its pid and its start time (the
// 22nd field of its stat), as the script's run_id writes it.
bool RunId(char* id, size_t size)
{
    pid_t parent = getppid();
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(parent));
    char stat[1024];
    if (!FirstLine(path, stat, sizeof stat)) {
        return false;
    }
    // The command name, in parentheses, may hold blanks and parentheses.
    const char* fields = strstr(stat, ") ");
    for (const char* next = fields; next; next = strstr(next + 1, ") ")) {
        fields = next;
    }
    if (!fields) {
        return false;
    }
    fields += 2;
    // Field 3 (the state) comes first; the start time is field 22.
    for (int field = 3; field < 22; ++field) {
        fields = strchr(fields, ' ');
        if (!fields) {
            return false;
        }
        fields += strspn(fields, " ");
    }
    size_t length = strcspn(fields, " ");
    if (length == 0) {
        return false;
    }
    int written = snprintf(id, size, "%d:%.*s", static_cast<int>(parent), static_cast<int>(length), fields);
    return written > 0 && static_cast<size_t>(written) < size;
}

// Whether a line of the file is exactly name.
bool ListHolds(const char* path, const char* name)
{
    FILE* file = fopen(path, "r");
    if (!file) {
        return false;
    }
    size_t nameLength = strlen(name);
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length;
    bool found = false;
    while (!found && (length = getline(&line, &capacity, file)) >= 0) {
        if (length > 0 && line[length - 1] == '\n') {
            --length;
        }
        found = static_cast<size_t>(length) == nameLength && memcmp(line, name, nameLength) == 0;
    }
    free(line);
    fclose(file);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || strcmp(argv[2], "--results") != 0) {
        HandOver(argv);
    }
    const char* dir = argv[3];
    // The case: the last filter given, none for a discovery.
    const char* name = nullptr;
    for (int i = 5; i < argc; ++i) {
        if (strncmp(argv[i], "--gtest_filter=", 15) == 0) {
            name = argv[i] + 15;
        } else if (strcmp(argv[i], "--gtest_list_tests") == 0) {
            name = nullptr;
            break;
        }
    }
    char id[128];
    if (!name || !*name || !RunId(id, sizeof id)) {
        HandOver(argv);
    }
    // The name as its file in a shared run's list of passed cases.
    size_t nameLength = strlen(name);
    char* okName = static_cast<char*>(malloc(nameLength + 1));
    for (size_t i = 0; i <= nameLength; ++i) {
        okName[i] = name[i] == '/' ? '%' : name[i];
    }
    DIR* folder = opendir(dir);
    if (!folder) {
        HandOver(argv);
    }
    // A case named as failed by any shared run of this CTest run goes to the
    // script, which shows it and runs it alone; otherwise it passed if a
    // shared run that ended well lists it as passed.
    bool passed = false;
    char passedIn[4200] = "";
    size_t dirLength = strlen(dir);
    while (struct dirent* entry = readdir(folder)) {
        const char* file = entry->d_name;
        size_t length = strlen(file);
        if (strncmp(file, "shard-", 6) != 0 || length < 10 || strcmp(file + length - 4, ".run") != 0) {
            continue;
        }
        char shard[4096];
        if (dirLength + length + 16 >= sizeof shard) {
            HandOver(argv);
        }
        snprintf(shard, sizeof shard, "%s/%.*s", dir, static_cast<int>(length - 4), file);
        char path[8192];
        char line[256];
        snprintf(path, sizeof path, "%s.run", shard);
        if (!FirstLine(path, line, sizeof line) || strcmp(line, id) != 0) {
            continue;
        }
        snprintf(path, sizeof path, "%s.failed", shard);
        if (ListHolds(path, name)) {
            HandOver(argv);
        }
        snprintf(path, sizeof path, "%s.status", shard);
        if (passed || !FirstLine(path, line, sizeof line) || strcmp(line, "0") != 0) {
            continue;
        }
        if (snprintf(path, sizeof path, "%s.ok/%s", shard, okName) >= static_cast<int>(sizeof path)) {
            HandOver(argv);
        }
        struct stat found;
        if (stat(path, &found) == 0) {
            passed = true;
            snprintf(passedIn, sizeof passedIn, "%s.log", shard);
        }
    }
    closedir(folder);
    if (!passed) {
        HandOver(argv);
    }
    printf("[       OK ] %s (in shared run %s)\n", name, passedIn);
    return 0;
}
