// The scratch disk that the save-failure tests stand on: each fault it
// promises reaches the calls the program makes, so that those tests fail
// when a save mishandles it.

#include "DB_ScratchDisk.h"
#include "DB_TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DB_ScratchDisk, writes_past_its_size_fail_as_on_a_full_disk_through_stdio_posix_and_qt)
{
    DB_TempFolder folder;
    // 64k is 65536 bytes, or 16 pages.
    DB_ScratchDisk disk(folder.Native("disk"), "size=64k");
    const std::string big(70000, 'x');

    FILE* file = std::fopen(folder.Native("disk/stdio").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // 60000 bytes take 15 pages, 61440 bytes, and fit.
    EXPECT_EQ(std::fwrite(big.data(), 1, 60000, file), 60000u);
    errno = 0;
    // Ending at 70000 would take 18 pages, 73728 bytes. The call itself must fail, not only the
    // later fclose.
    EXPECT_EQ(std::fwrite(big.data(), 1, 10000, file), 0u);
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(file);

    const int fd = open(folder.Native("disk/posix").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    errno = 0;
    // The first file's 61440 bytes stay in use, and two pages more would make 69632. Opening the
    // empty file before took an inode but no page.
    EXPECT_EQ(write(fd, big.data(), 8192), -1);
    EXPECT_EQ(errno, ENOSPC);
    close(fd);

    QFile qt(QString::fromStdString(folder.Native("disk/qt")));
    // Unbuffered, so that the write reaches the C library at once; a buffered QFile could take the
    // bytes and fail only when flushed.
    ASSERT_TRUE(qt.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(qt.write(big.data(), 8192), -1);

    // Outside the disk nothing changes.
    FILE* outside = std::fopen(folder.Native("outside").c_str(), "wb");
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(std::fwrite(big.data(), 1, big.size(), outside), big.size());
    std::fclose(outside);
}

TEST(DB_ScratchDisk, new_files_and_folders_past_its_inodes_fail_as_on_a_full_disk)
{
    DB_TempFolder folder;
    // The disk's folder, "a" and "a/b" use up all three inodes, so "c" and "d" below find none
    // left.
    DB_ScratchDisk disk(folder.Native("disk"), "nr_inodes=3");
    EXPECT_EQ(mkdir(folder.Native("disk/a").c_str(), 0700), 0);
    FILE* file = std::fopen(folder.Native("disk/a/b").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    errno = 0;
    EXPECT_EQ(std::fopen(folder.Native("disk/c").c_str(), "wb"), nullptr);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(QDir(QString::fromStdString(folder.Native("disk"))).mkdir("d"));
    // An existing file opens again.
    file = std::fopen(folder.Native("disk/a/b").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST(DB_ScratchDisk, a_read_only_disk_refuses_every_change_and_still_reads)
{
    DB_TempFolder folder;
    DB_ScratchDisk disk(folder.Native("disk"), "size=64k");
    // Written while the disk still takes changes, so that there is a file to refuse changes to and
    // to read at the end.
    folder.Write("disk/a", "old");
    disk.MakeReadOnly();
    const std::string a = folder.Native("disk/a");
    struct Change
    {
        const char* name;
        int result;
    };
    // The calls run in the order listed as the array is filled. Each must be refused for the next
    // to mean anything: a rename or unlink that went through would take the file away.
    const Change changes[] = {
        {"open for writing", open(a.c_str(), O_WRONLY)},
        {"create", open(folder.Native("disk/b").c_str(), O_WRONLY | O_CREAT, 0600)},
        {"mkdir", mkdir(folder.Native("disk/c").c_str(), 0700)},
        {"rename", std::rename(a.c_str(), folder.Native("disk/d").c_str())},
        {"rename out", std::rename(a.c_str(), folder.Native("e").c_str())},
        {"unlink", unlink(a.c_str())},
        {"chmod", chmod(a.c_str(), 0600)},
        {"access for writing", access(folder.Native("disk").c_str(), W_OK)},
    };
    for (const Change& change : changes)
        EXPECT_EQ(change.result, -1) << change.name;
    errno = 0;
    // Append mode empties nothing but still opens for writing, so it is refused as well.
    EXPECT_EQ(std::fopen(a.c_str(), "ab"), nullptr);
    EXPECT_EQ(errno, EROFS);
    EXPECT_EQ(access(a.c_str(), R_OK), 0);
    EXPECT_EQ(folder.Read("disk/a"), "old");
}

TEST(DB_ScratchDisk, ends_with_its_object)
{
    DB_TempFolder folder;
    {
        // The inner block ends the disk before the write below. 10000 bytes would pass 4k and the
        // disk was read-only, so the write succeeds only if both limits have gone.
        DB_ScratchDisk disk(folder.Native("disk"), "size=4k");
        disk.MakeReadOnly();
    }
    folder.Write("disk/a", std::string(10000, 'x'));
    EXPECT_EQ(folder.Read("disk/a").size(), 10000u);
}

} // namespace
