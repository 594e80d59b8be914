#pragma once
// A small disk of a test's own, without root: a folder inside the test's
// temporary folder that the test program's file calls treat as a file
// system of its own, with a capacity in bytes and in inodes, that can be
// made read-only. Writes that would pass the capacity fail with ENOSPC, new
// files and folders past the inode count likewise, and every change on a
// read-only disk with EROFS. The calls are those the program's libraries and
// Qt make through the C library (DB_ScratchDisk.cpp, built into the test
// program itself so that its definitions come before the C library's and
// the sanitizer's). One disk at a time; it ends with this object.

#include <string>

class DB_ScratchDisk
{
public:
    // options: "size=64k" (bytes, k or m; whole 4 KiB pages are counted, as
    // a tmpfs does) and "nr_inodes=8" (the folder itself is one), separated
    // by commas.
    DB_ScratchDisk(const std::string& path, const std::string& options);
    ~DB_ScratchDisk();
    DB_ScratchDisk(const DB_ScratchDisk&) = delete;
    DB_ScratchDisk& operator=(const DB_ScratchDisk&) = delete;

    // Nothing on the disk can be changed any more.
    void MakeReadOnly();
};
