#pragma once
// A temporary folder for tests that touch real files, with helpers to write,
// read and list its files by name.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class DB_TempFolder
{
public:
    bool IsValid() const { return m_dir.isValid(); }
    std::string Native(const std::string& name = "") const
    {
        const std::string root = m_dir.path().toStdString();
        return name.empty() ? root : root + "/" + name;
    }
    PL_FileSpec Spec(const std::string& name = "") const { return PL_FileSpec(UT_String(Native(name))); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Native(name)).parent_path());
        std::ofstream(Native(name), std::ios::binary) << bytes;
    }
    // The file's bytes, or "<missing>".
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        if (!in)
            return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Every item below the folder, relative and sorted; folders end in "/".
    std::vector<std::string> List() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::recursive_directory_iterator(Native())) {
            std::string name = std::filesystem::relative(item.path(), Native()).string();
            names.push_back(item.is_directory() ? name + "/" : name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    QTemporaryDir m_dir;
};
