/*
 * Owns or borrows the banks of a drop and finds them by name.
 */
#include "DD_SharedCellsBankList.h"

#include "DD_SharedCellsBank.h"

const char* const DD_SharedCellsBankList::kGlobalBankName = "<*GlobalBank*>";

DD_SharedCellsBankList::~DD_SharedCellsBankList()
{
    // Deletion walks m_banks, not the name map, because a bank displaced by a later one of the
    // same name is still listed here.
    for (const auto& [bank, owned] : m_banks)
        if (owned)
            delete bank;
}

void DD_SharedCellsBankList::AddBank(DD_SharedCellsBank* bank, bool own)
{
    if (!bank)
        return;
    m_banks.emplace_back(bank, own);
    m_byName[bank->GetDropBankName()] = bank;
}

DD_SharedCellsBank* DD_SharedCellsBankList::FindBank(const UT_String& name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}
