/*
 * Reads a folder through an open directory stream, holding one entry at a time. The constructors
 * and the assignment go through Open, which lets operator++ load an item, and a null stream marks
 * the end. Since a stream belongs to one iterator, a copy gets its own and replays the count in
 * m_position.
 */
#include "PL_FileSpec_iterator.h"

#include <cstring>

#include <dirent.h>

PL_FileSpec_iterator::PL_FileSpec_iterator(PL_FileSpec const& folder)
{
    m_folder = folder.GetUTF8Path();
    if (m_folder.empty())
        return;
    m_folder += '/';
    Open(0);
}

PL_FileSpec_iterator::PL_FileSpec_iterator(PL_FileSpec_iterator const& other) : m_folder(other.m_folder)
{
    if (!other.AtEnd())
        Open(other.m_position);
}

PL_FileSpec_iterator& PL_FileSpec_iterator::operator=(PL_FileSpec_iterator const& other)
{
    if (this != &other) {
        Close();
        m_folder = other.m_folder;
        if (!other.AtEnd())
            Open(other.m_position);
    }
    return *this;
}

PL_FileSpec_iterator::~PL_FileSpec_iterator()
{
    Close();
}

// Reads entries up to the one after the first `skip`, so that a copy stands
// where its original stood.
void PL_FileSpec_iterator::Open(std::size_t skip)
{
    // A folder that cannot be opened leaves m_dir null, so the iterator simply starts at the end.
    m_dir = opendir(m_folder.c_str());
    if (!m_dir)
        return;
    m_position = 0;
    // Stops one short of skip because operator++ below reads the last one: for 5, four entries are
    // dropped here and the fifth becomes the item. For 0 or 1 nothing is dropped.
    while (m_position + 1 < skip && m_dir) {
        if (!readdir(static_cast<DIR*>(m_dir)))
            Close();
        else
            ++m_position;
    }
    if (m_dir)
        ++*this;
}

void PL_FileSpec_iterator::Close()
{
    if (m_dir)
        closedir(static_cast<DIR*>(m_dir));
    m_dir = nullptr;
    m_item.IFileSpec();
}

PL_FileSpec_iterator& PL_FileSpec_iterator::operator++()
{
    while (m_dir) {
        dirent* entry = readdir(static_cast<DIR*>(m_dir));
        if (!entry) {
            Close();
            break;
        }
        // Counted before the dot test, since Open counts raw entries too.
        ++m_position;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        m_item.IFileSpec(UT_String(m_folder + entry->d_name));
        break;
    }
    return *this;
}
