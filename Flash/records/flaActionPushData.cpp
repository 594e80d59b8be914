#include "flaActionPushData.h"

#include "flaDump.h"

#include <cstring>

void flaActionPushData::LookUp(int index)
{
    m_items.push_back({eLookUp, 0.0, 0, static_cast<unsigned char>(index)});
}

void flaActionPushData::PushInteger(int value)
{
    m_items.push_back({eInteger, 0.0, value, 0});
}

void flaActionPushData::PushDouble(double value)
{
    m_items.push_back({eDouble, value, 0, 0});
}

void flaActionPushData::DumpActionRecordInFile(flaDump& writer)
{
    if (m_items.empty())
        return;
    flaActionRecord::DumpActionRecordInFile(writer);
}

void flaActionPushData::DumpExtraActionInfoInFile(flaDump& writer)
{
    for (Item const& item : m_items) {
        writer.DataU8(static_cast<unsigned char>(item.type));
        switch (item.type) {
        case eInteger:
            writer.DataU32(static_cast<std::uint32_t>(item.integer));
            break;
        case eLookUp:
            writer.DataU8(item.index);
            break;
        case eDouble: {
            // The format stores the high 32 bits first, each half little-endian.
            std::uint64_t bits;
            std::memcpy(&bits, &item.number, sizeof(bits));
            writer.DataU32(static_cast<std::uint32_t>(bits >> 32));
            writer.DataU32(static_cast<std::uint32_t>(bits));
            break;
        }
        }
    }
}
