/*
 * Declares a level whose content is a list of sound cells, reached by frame number. Queries look
 * up the cell that covers a frame and answer a neutral value when there is none. Edits keep the
 * order of the list, which the frame range and the imports rely on. Cells are handled by value but
 * point to clips, so each method that takes or gives cells also settles who owns the clips.
 */
#pragma once
// A sound element (level type 2): sound cells on the frames of a scene,
// sorted by start frame and not overlapping. It owns the clips of its cells
// and draws nothing.

#include "AS_CellLevelInterface.h"
#include "AS_ClonableLevel.h"
#include "AS_CommonSoundLevel.h"
#include "AS_DopeSheetSoundCell.h"
#include "DB_PersistentTypeIds.h"

#include <utility>
#include <vector>

class AS_SoundLevel : public AS_ClonableLevel, public AS_CellLevelInterface
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_SoundLevel;
    using WaveForm = std::vector<std::pair<char, char>>;
    // At 12 frames a second this makes 125 pairs for each frame.
    static constexpr int kWaveformPairsPerSecond = 1500;

    AS_SoundLevel();
    AS_SoundLevel(const DopeSheetLevelId& id, AS_CommonSoundLevel* common);
    ~AS_SoundLevel() override;
    // Copying the members would leave two levels deleting the same clips; Clone and Duplicate make
    // separate ones.
    AS_SoundLevel(const AS_SoundLevel&) = delete;
    AS_SoundLevel& operator=(const AS_SoundLevel&) = delete;

    static AS_SoundLevel* BuildLevel(const UT_String& name, const DopeSheetLevelId& id);
    // The current project's frame rate (12 without a project).
    static int GetFrameRate();

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;
    void ClearModifiedFlag(bool flag) override;

    long Range() const override;
    bool IsEditable(long first, long last) override;
    bool IsEmpty(long first, long last) override;
    long FirstFrame() const override;
    long LastFrame() const override;
    void Draw(CGraphicOps&, int) override {}
    void PurgeForDelete() override;

    bool IsStreamed() const { return m_streamed; }
    void SetStreamed(bool streamed) { m_streamed = streamed; }
    // For reading only: the clips stay the level's, and references into the list end with the next
    // edit that adds or removes cells.
    const std::vector<AS_DopeSheetSoundCell>& GetCells() const { return m_cells; }

    // Cells and their clips.
    const AS_DopeSheetSoundCell* GetSoundCellAt(int frame) const;
    // Points into the cell list, so it must not be kept across a split, import, removal or merge.
    AS_DopeSheetSoundCell* GetSoundCellAt(int frame);
    // 0 a cell in lip-sync mode, 1 another cell, 2 no cell.
    int GetSoundCellType(int frame) const;
    bool GetSoundRangeAt(long frame, long& first, long& last) const;
    long FindSoundStartFrame(int frame) const;
    // The clip stays owned by the level, and null means no cell or a cell without a clip.
    MMX_SoundBuffer* GetBufferAt(int frame) const;
    UT_SharedPtr<MMX_SoundData> GetSoundData(int frame) const;
    bool GetSoundDesc(long frame, MMX_SoundBufferDesc* desc) const;
    bool SetSoundDesc(long frame, MMX_SoundBufferDesc* desc);
    bool GetCellName(int frame, UT_String& name) const;
    // Appends to the list without clearing it, so clips of several levels can be gathered in one.
    void GetBuffers(std::vector<MMX_SoundBuffer*>& clips) const;
    // Clones of every cell; the caller owns their clips.
    void GetSoundCellList(std::vector<AS_DopeSheetSoundCell>& cells) const;
    // Takes the cells and their clips in place of the current ones.
    void SetSoundCellList(const std::vector<AS_DopeSheetSoundCell>& cells);
    bool Remove(AS_DopeSheetSoundCell* cell);
    // Removes the whole cell that covers the frame, not just that frame, and also answers true
    // when there was none. EmptyCells splits at its borders first for this reason.
    bool Remove(int frame);

    // Lip-sync.
    int GetLipSyncInfo(int frame) const;
    bool GetLipSyncName(int frame, UT_String& name) const;
    void SetLipSyncInfo(int frame, int code);
    void SetLipSyncName(int frame, const UT_String& name);
    bool InLipSyncMode(int frame) const;
    bool IsLipSyncValid(int frame) const;
    void SetActiveLipSync(int frame, bool on);
    // Takes any frame of the cell and works on the whole cell.
    void ComputeLipSync(int frame);
    void ValidateLipSync(int frame);
    bool ContainLipSync() const;
    bool CheckLipSync() const;
    void UpdateLipSync();

    // Waveforms, in seconds of the sound.
    bool GetInfoForWaveCell(int frame, double& t0, double& t1, double& t1c) const;
    // Both ends are inclusive. Pairs holds the range from its first frame on, with zero pairs
    // where there is no sound.
    void GetWaveFormAmplitude(long first, long last, WaveForm& pairs, bool& stereo) const;

    // Cell edits.
    void ShiftSoundCell(AS_DopeSheetSoundCell* cell, int n);
    // Both limits are inclusive and are compared with the start frames of the cells. The cells are
    // not sorted again, so a shift must not carry one past a cell that stays.
    void MoveAllSoundCellAfterFrame(int from, int to, int n);
    void SplitSoundCell(AS_DopeSheetSoundCell* cell, long frame);
    void CreateCells(int frame, bool insert, int count) override;
    // Leaves the frames after the range where they are; DeleteCells can close the gap.
    void EmptyCells(int first, int count);
    void DeleteCells(int first, int count, const DD_DropMode& mode) override;
    using AS_CellLevelInterface::DeleteCells;
    // Goes through the whole level, not just the place of the last edit.
    void MergeSoundCells();

    // A sound placed whole at a frame; answers the frames it covers (0 when
    // nothing was added).
    long Import(UT_SharedPtr<MMX_SoundData> sound, long frame);
    long Import(const PL_FileSpec& file, long frame);
    // Uses the frames given in the description and does not shorten the clip at the next cell, as
    // the other overloads do.
    long Import(UT_SharedPtr<MMX_SoundData> sound, const MMX_SoundBufferDesc& desc);
    bool DropSound(const unsigned char* bytes, unsigned long count, const UT_String& name, long frame,
                   const DD_DropMode& mode, long& length);

    // Drag and drop.
    void StoreLevelProperties(CPersistentStore& store) const;
    DD_DragDataStore* CreateLevelProperties() override;
    void DropProperties(CPersistentStore& store, bool apply) override;
    CPersistentObjBase* CreateSequence(long first, long count, DB_RegisterObjList& registered,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene) override;
    bool DropSequence(long first, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                      DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool levelFlag,
                      const AS_DopeSheetId& scene) override;

    // Without data the clone has the common part but no cells.
    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool withData) const override;
    bool IsClonable() const override { return true; }
    AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool withData) const override;
    bool IsDuplicatable() const override { return true; }
    void CloneData(AS_DopeSheetLevelObj* other) const override;

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;

private:
    void StoreCells(CPersistentStore& store) const;
    void LoadCells(CPersistentStore& store);
    // Copies the cell into its place, and with it the ownership of its clip.
    void InsertSorted(const AS_DopeSheetSoundCell& cell);
    void DeleteAllCells();
    // The order matters: b must be the cell that follows a.
    static bool CanMerge(const AS_DopeSheetSoundCell& a, const AS_DopeSheetSoundCell& b);

    // Sorted by start frame, which lets the first and last elements give the level's range. Each
    // clip belongs to one cell here, or it would be deleted twice.
    std::vector<AS_DopeSheetSoundCell> m_cells;
    bool m_streamed = false;
};
