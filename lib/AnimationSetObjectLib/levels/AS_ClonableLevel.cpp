/*
 * Implements a level as two parts: its own record, with id, annotation and clone number, and a
 * counted reference to the data all its clones share. Name and shared id are read through
 * m_common, so renaming one clone renames its brothers. Storing writes the own part first and the
 * shared data after it, and loading must read them back in that order.
 */
#include "AS_ClonableLevel.h"

#include "AS_LevelNameIndex.h"
#include "AS_Strings.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_UtilityEncodings.h"
#include "UT_FormatMessage.h"

AS_ClonableLevel::AS_ClonableLevel(AS_CommonLevel* common, const AS_DopeSheetLevelType& type)
    : AS_ClonableLevel(common, kNoLevelId, type)
{
}

AS_ClonableLevel::AS_ClonableLevel(AS_CommonLevel* common, const DopeSheetLevelId& id,
                                   const AS_DopeSheetLevelType& type)
    : AS_DopeSheetLevelObj(id, type), m_common(common)
{
    // Taken in the body because m_cloneNumber is declared before m_common and so is initialized
    // before it.
    m_cloneNumber = GetNextCloneId();
}

AS_ClonableLevel::~AS_ClonableLevel() = default;

// The clonable body itself: subclasses extend Store and StoreWithoutCommon
// each with their own part after it.
void AS_ClonableLevel::Store(CPersistentStore& store) const
{
    // The qualified call bypasses subclass overrides, whose extra data would otherwise land ahead
    // of the shared data.
    AS_ClonableLevel::StoreWithoutCommon(store);
    store << m_common;
}

void AS_ClonableLevel::Load(CPersistentStore& store)
{
    AS_ClonableLevel::LoadWithoutCommon(store);
    UT_SharedPtr<AS_CommonLevel> common;
    store >> common;
    if (!common || !AcceptsCommon(*common))
        throw DB_Exception(AS_LoadString("IDS_AS_LEVEL_WITHOUT_SHARED_DATA"));
    m_common = common;
    // Versions 30 and 31: the last clone read decides; later the first.
    const int version = store.GetFileVersion();
    // For example, clones 5 and 9 on one object without an id: the first sets 5 and the second
    // leaves it; in version 30 the second overwrites it with 9.
    if (version == 30 || version == 31 || m_common->GetId() == kNoLevelId)
        m_common->SetId(AS_CommonLevelId(GetLevelId().GetValue()));
}

void AS_ClonableLevel::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_DopeSheetLevelObj::Store(store);
    store << m_cloneNumber;
}

void AS_ClonableLevel::LoadWithoutCommon(CPersistentStore& store)
{
    AS_DopeSheetLevelObj::Load(store);
    store >> m_cloneNumber;
}

bool AS_ClonableLevel::AcceptsCommon(const AS_CommonLevel&) const
{
    return true;
}

AS_CommonLevelId AS_ClonableLevel::GetCommonLevelId() const
{
    return m_common ? m_common->GetId() : AS_CommonLevelId();
}

UT_String AS_ClonableLevel::GetLevelName() const
{
    return m_common ? m_common->GetLevelName() : UT_String();
}

UT_String AS_ClonableLevel::GetDecoratedLevelName() const
{
    // With two holders, name "A" and clone number 1, this gives "A(1)".
    if (m_common && m_common->GetShareCount() >= 2)
        return UT_FormatMessage("%S(%d)", m_common->GetLevelName(), m_cloneNumber);
    return GetLevelName();
}

void AS_ClonableLevel::SetLevelName(const UT_String& name)
{
    if (m_common)
        m_common->SetLevelName(name);
}

bool AS_ClonableLevel::IsLastClone() const
{
    return !m_common || m_common->GetShareCount() < 2;
}

bool AS_ClonableLevel::IsCloneBrotherLevel(const AS_DopeSheetLevelObj* other) const
{
    return other && other->GetCommonLevelId() == GetCommonLevelId();
}

void AS_ClonableLevel::SetCloneBrother(AS_ClonableLevel* brother)
{
    if (!m_common && brother) {
        m_common = brother->m_common;
        AS_LevelNameIndex::NameChanged();
    }
}

AS_ClonableLevel* AS_ClonableLevel::Duplicate(const UT_String&, DopeSheetLevelId, bool) const
{
    return nullptr;
}

AS_ClonableLevel* AS_ClonableLevel::Clone(const DopeSheetLevelId&, bool) const
{
    return nullptr;
}

int AS_ClonableLevel::GetNextCloneId() const
{
    // Although const, each call uses up a number of the shared series, which starts at -1, so the
    // first is 0.
    return m_common ? m_common->TakeNextCloneNumber() : 0;
}
