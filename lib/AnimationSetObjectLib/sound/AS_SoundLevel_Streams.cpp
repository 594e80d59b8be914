// The sound element in project files, undo snapshots and drag payloads.
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CPersistentStore.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBank.h"
#include "DD_SharedCellsBankList.h"

#include <algorithm>
#include <memory>

namespace {
// Every sound element of one drop shares this bank: dragged sound names to
// the names of the project sounds they became.
constexpr char kSoundBankName[] = "%%%%%AllSoundLevelsInTheSameCellBanks%%%";
} // namespace

void AS_SoundLevel::Load(CPersistentStore& store)
{
    AS_ClonableLevel::Load(store);
    LoadCells(store);
}

void AS_SoundLevel::Store(CPersistentStore& store) const
{
    AS_ClonableLevel::Store(store);
    StoreCells(store);
}

void AS_SoundLevel::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_ClonableLevel::StoreWithoutCommon(store);
    StoreCells(store);
}

void AS_SoundLevel::LoadWithoutCommon(CPersistentStore& store)
{
    AS_ClonableLevel::LoadWithoutCommon(store);
    LoadCells(store);
}

void AS_SoundLevel::StoreCells(CPersistentStore& store) const
{
    store.WriteCount(m_cells.size());
    for (const AS_DopeSheetSoundCell& cell : m_cells)
        store << cell;
    store << m_streamed;
}

void AS_SoundLevel::LoadCells(CPersistentStore& store)
{
    DeleteAllCells();
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        AS_DopeSheetSoundCell cell;
        store >> cell;
        m_cells.push_back(cell);
    }
    std::stable_sort(m_cells.begin(), m_cells.end());
    m_streamed = false;
    if (store.GetFileVersion() > 36)
        store >> m_streamed;
}

void AS_SoundLevel::StoreLevelProperties(CPersistentStore& store) const
{
    CreateDragProperties(store);
    store << m_streamed;
}

DD_DragDataStore* AS_SoundLevel::CreateLevelProperties()
{
    auto* data = new DD_DragDataStore;
    StoreLevelProperties(data->GetStore());
    return data;
}

void AS_SoundLevel::DropProperties(CPersistentStore& store, bool apply)
{
    if (!apply)
        return;
    const int version = store.GetFileVersion();
    if (version == 30 || version == 31) {
        double ignored = 0.0;
        store >> ignored;
    }
    AS_DopeSheetLevelObj::DropProperties(store, true);
    if (version > 36)
        store >> m_streamed;
}

CPersistentObjBase* AS_SoundLevel::CreateSequence(long first, long count, DB_RegisterObjList& registered,
                                                  const DD_DragMode&, const AS_DopeSheetId&)
{
    auto data = std::make_unique<DD_DragDataStore>();
    CPersistentStore& store = data->GetStore();
    const double rate = GetFrameRate();
    const long end = first + count;
    std::vector<const AS_DopeSheetSoundCell*> touching;
    for (const AS_DopeSheetSoundCell& cell : m_cells)
        if (cell.GetSoundBuffer() && cell.GetStartFrame() < end && cell.GetStopFrame() > first)
            touching.push_back(&cell);
    store << static_cast<int>(touching.size());
    for (const AS_DopeSheetSoundCell* cell : touching) {
        MMX_SoundBufferDesc desc;
        cell->GetProperties(&desc);
        const long start = cell->GetStartFrame();
        const long stop = cell->GetStopFrame();
        if (start < first) {
            desc.in += float((first - start) / rate);
            desc.start = 0;
        } else {
            desc.start = std::uint32_t(start - first);
        }
        desc.stop = std::uint32_t(std::min(stop, end) - first);
        // The part kept plays from its own in point for its own frames.
        if (stop > end)
            desc.out = float(desc.in + (desc.stop - desc.start) / rate);
        store << cell->GetSoundBuffer()->GetSoundName();
        desc.Store(store);
        store << cell->LipSyncInfoExist();
        if (cell->LipSyncInfoExist()) {
            store << cell->LipSyncIsValid() << cell->InLipSyncMode();
            const long from = std::max(start, first);
            for (long f = from; f < from + long(desc.stop - desc.start); ++f) {
                int code = 0;
                UT_String name;
                cell->GetLipSyncInfo(f, code, name);
                store << code << name;
            }
        }
        MMX_SoundData* sound = cell->GetSoundData().get();
        if (registered.IsRegistered(sound)) {
            store << std::uint32_t(0);
            continue;
        }
        unsigned long size = 0;
        const unsigned char* bytes = sound->GetSoundDataPtr(size);
        store << static_cast<std::uint32_t>(size);
        if (size) {
            registered.RegisterStore(sound);
            store.StoreBuffer(bytes, static_cast<unsigned int>(size));
        }
    }
    return data.release();
}

bool AS_SoundLevel::DropSequence(long first, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                                 DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool,
                                 const AS_DopeSheetId&)
{
    const UT_String bankName(kSoundBankName);
    DD_SharedCellsBank* bank = banks.FindBank(bankName);
    if (!bank) {
        bank = new DD_SharedCellsBank(GetLevelId(), bankName, GetCommonLevelId());
        banks.AddBank(bank, true);
    }
    const bool dropping = mode.m_pasteMode != DD_DropMode::kReflectedInsert;
    if (dropping) {
        SplitSoundCell(GetSoundCellAt(int(first)), first);
        if (mode.m_pasteMode == DD_DropMode::kInsert)
            MoveAllSoundCellAfterFrame(int(first), int(LastFrame()), int(count));
        else
            DeleteCells(int(first), int(count), DD_DropMode());
    }
    auto* payload = dynamic_cast<DD_DragDataStore*>(&data);
    if (!payload)
        return false;
    CPersistentStore& store = payload->GetStore();
    store.Rewind();
    const int version = store.GetFileVersion();
    int entries = 0;
    store >> entries;
    if (entries < 0)
        store.ThrowUnexpectedData();
    AS_SoundFileManager* sounds = AS_SoundFileManager::GetInstance();
    for (int i = 0; i < entries; ++i) {
        UT_String name;
        store >> name;
        if (version <= 40) {
            UT_String ignored;
            store >> ignored;
        }
        MMX_SoundBufferDesc desc;
        long fadeIn = -1, fadeOut = -1;
        if (version > 31)
            desc.Load(store);
        else
            desc.LoadOldFormat(store, fadeIn, fadeOut);
        bool hasMouths = false, valid = false, lipSyncMode = false;
        std::vector<std::pair<int, UT_String>> mouths;
        store >> hasMouths;
        if (hasMouths) {
            store >> valid >> lipSyncMode;
            if (desc.stop > desc.start && desc.stop - desc.start > store.GetBytesLeft())
                store.ThrowUnexpectedData();
            for (std::uint32_t f = desc.start; f < desc.stop; ++f) {
                std::pair<int, UT_String> mouth;
                store >> mouth.first >> mouth.second;
                mouths.push_back(std::move(mouth));
            }
        }
        std::uint32_t size = 0;
        store >> size;
        UT_SharedPtr<MMX_SoundData> sound;
        if (size) {
            if (size > store.GetBytesLeft())
                store.ThrowUnexpectedData();
            std::vector<unsigned char> bytes(size);
            store.LoadBuffer(bytes.data(), size);
            sound = sounds ? sounds->CreateWithPtr(name, bytes.data(), size) : nullptr;
            if (sound) {
                bank->AddCell(name, sound->GetName());
                registered.RegisterLoad(sound.get());
            }
        } else if (sounds) {
            sound = sounds->Find(bank->FindCell(name));
        }
        desc.start += std::uint32_t(first);
        desc.stop += std::uint32_t(first);
        if (!dropping || !sound)
            continue;
        Import(sound, desc);
        AS_DopeSheetSoundCell* cell = GetSoundCellAt(int(desc.start));
        if (!cell)
            continue;
        if (hasMouths) {
            cell->ClearLipSync(valid);
            cell->SetLipSyncMode(lipSyncMode);
            for (std::size_t k = 0; k < mouths.size(); ++k) {
                cell->SetLipSyncInfo(long(desc.start + k), mouths[k].first, false);
                cell->SetLipSyncInfo(long(desc.start + k), mouths[k].second);
            }
        }
        MMX_SoundData::SoundFormat format;
        if (version <= 31 && cell->GetSoundBuffer()->GetSoundFormat(format)) {
            desc.FixForOldFormat(fadeIn, fadeOut, format.sampleRate);
            cell->GetSoundBuffer()->SetProperties(desc);
        }
    }
    if (dropping)
        MergeSoundCells();
    return false;
}
