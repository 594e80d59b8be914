#pragma once
// The byte form of PL_FileSpec::SavableID: the item's device and inode, its
// absolute path and, when made relative to another item, the path from that
// item's folder. Little-endian:
//   "CVAL" u8 version u64 device u64 inode [u64 birth time, version 2]
//   u32 n, n bytes path (UTF-8) u32 m, m bytes relative path (UTF-8, may be empty)
// Version 2 is written; version 1 (no birth time) is still read.

#include "PL_FileSpec.h"

#include <cstdint>

class PL_SavableRecord
{
public:
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t birthTime = 0; // nanoseconds; 0 when unknown
    std::string path;            // absolute, UTF-8
    std::string relativePath;    // from the base folder, UTF-8; empty for none

    void Write(PL_FileSpec::SavableID& id) const;
    // False for a damaged or foreign record.
    bool Read(PL_FileSpec::SavableID const& id);

    // The folder that a relative path starts from: the item itself when it is
    // a folder, else the folder that holds it.
    static PL_FileSpec BaseFolder(PL_FileSpec const& relativeTo);
};
