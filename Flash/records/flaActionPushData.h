#pragma once
// Push: values for the script's stack (doubles, integers and constant-pool
// indexes). Nothing is written when it holds none.

#include "flaActionRecord.h"

#include <cstdint>

class flaActionPushData : public flaActionRecord
{
public:
    enum ItemType { eDouble = 6, eInteger = 7, eLookUp = 8 };
    struct Item
    {
        ItemType type;
        double number;
        std::int32_t integer;
        unsigned char index;
    };

    flaActionPushData() : flaActionRecord(0x96) {}
    void LookUp(int index);
    void PushInteger(int value);
    void PushDouble(double value);

    void DumpActionRecordInFile(flaDump& writer) override;
    void DumpExtraActionInfoInFile(flaDump& writer) override;

private:
    std::vector<Item> m_items;
};
