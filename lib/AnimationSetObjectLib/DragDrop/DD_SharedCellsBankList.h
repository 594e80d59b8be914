#pragma once
// The banks of one drop, by name. Drawing elements keep one bank each, named
// after the element, and share the global bank (kGlobalBankName).

#include "UT_String.h"

#include <map>
#include <vector>

class DD_SharedCellsBank;

class DD_SharedCellsBankList
{
public:
    static const char* const kGlobalBankName;

    DD_SharedCellsBankList() = default;
    virtual ~DD_SharedCellsBankList();
    DD_SharedCellsBankList(const DD_SharedCellsBankList&) = delete;
    DD_SharedCellsBankList& operator=(const DD_SharedCellsBankList&) = delete;

    // Files the bank under its name, replacing the entry of an earlier bank
    // of that name (which keeps its ownership).
    void AddBank(DD_SharedCellsBank* bank, bool own);
    DD_SharedCellsBank* FindBank(const UT_String& name) const;
    // The banks by name, in name order.
    const std::map<UT_String, DD_SharedCellsBank*>& GetBanks() const { return m_byName; }

private:
    std::map<UT_String, DD_SharedCellsBank*> m_byName;
    std::vector<std::pair<DD_SharedCellsBank*, bool>> m_banks;
};
