#pragma once
// A media-link element (level type 5): its cells show frames of media
// objects, each composed and drawn as a flat picture. Its content is a list
// of media sequences sorted by start, not overlapping; a cell column gives
// the sequence of any frame in constant time and is rebuilt after every
// change. It has its own placement and motion like a drawing element, and
// named cells (the media's name and frame numbers). Clones share only the
// name.

#include "AS_BaseLevelElement.h"
#include "AS_CommonSoundLevel.h"
#include "AS_MediaSequence.h"
#include "AS_NamedCellLevelInterface.h"
#include "DB_PersistentTypeIds.h"

#include <vector>

class AS_MediaManager;
class AS_SoundCol;
class SP_Cube;
class TB_TemplateNode;

class AS_MediaLinkLevelObj : public AS_BaseLevelElement, public AS_NamedCellLevelInterface
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_MediaLinkLevelObj;

    AS_MediaLinkLevelObj();
    AS_MediaLinkLevelObj(const DopeSheetLevelId& id, AS_CommonSoundLevel* common);
    AS_MediaLinkLevelObj(const DopeSheetLevelId& id, AS_CommonSoundLevel* common,
                         AS_CommonPegLevel* pegSource);
    ~AS_MediaLinkLevelObj() override;
    AS_MediaLinkLevelObj(const AS_MediaLinkLevelObj&) = delete;
    AS_MediaLinkLevelObj& operator=(const AS_MediaLinkLevelObj&) = delete;

    static AS_MediaLinkLevelObj* BuildLevel(const UT_String& name, const DopeSheetLevelId& id);

    // The element body, the sequences, then the placement.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    void StoreWithoutCommon(CPersistentStore& store) const override;
    void LoadWithoutCommon(CPersistentStore& store) override;

    AS_CommonSoundLevel* GetCommon() const;
    void SetMediaManager(AS_MediaManager* manager) { m_manager = manager; }
    AS_MediaManager* GetMediaManager() const { return m_manager; }
    const std::vector<AS_MediaSequence>& GetSequences() const { return m_sequences; }
    // Puts back a copy taken earlier and rebuilds the cells from it.
    void ReplaceSequences(const std::vector<AS_MediaSequence>& sequences);

    // Frames.
    long Range() const override;
    bool IsEmpty(long first, long last) override;
    long FirstFrame() const override;
    long LastFrame() const override { return ComputeMaxRange(); }
    long LastDrawableFrame() const override { return ComputeMaxRange(); }
    long ComputeMaxRange() const;
    UT_String GetExtension() const override { return u"med"; }
    UT_String GetSubDir() const override { return u"Sound"; }
    // The sequence overlapping [frame, frame + count), or null.
    const AS_MediaSequence* GetMediaSequenceUnderSeq(int frame, int count) const;
    // The media frame shown, counted from 1.
    bool GetCellFrameSequence(int frame, int& mediaFrame) const;

    // Pictures of the media frame under the frame.
    void Draw(CGraphicOps& ops, int frame) override;
    using AS_PegLevelBase::GetBoundingCube;
    void GetBoundingCube(int frame, SP_Cube& cube) const;
    bool IsIntersecting(int frame, const GR_BezierPath2d& path) const override;
    GR_Box2d GetBBox(int frame) const override;
    void GetSoundBufferIds(AS_SoundCol& collection, bool onlyStreamed) const;

    // Names.
    bool GetCellName(int frame, UT_String& name) const;
    void GetCellName(unsigned int frame, AS_MediaName& name) override;
    void GetNameCol(std::vector<AS_MediaName>& names) override;
    UT_String GetMediaAnnotation(int frame) const;

    // Cells.
    void CreateCells(int frame, bool insert, int count) override;
    void DeleteCells(int first, int count, const DD_DropMode& mode) override;
    using AS_CellLevelInterface::DeleteCells;
    void SetCellName(const AS_MediaName& name, int mediaFrame, unsigned int first,
                     unsigned int count) override;
    void SetCellName(AS_MediaObj* media, int mediaFrame, unsigned int first, unsigned int count);
    void SetTiming(unsigned int frame, int count, int exposure, int& firstOut, int& lastOut) override;
    int GetCurrentExposure(int& frame) override;
    int GetRangeTiming(const int& first, const int& last, std::vector<int>& lengths) override;
    void MoveAllMediaSequenceAfterFrame(int frame, int count);
    bool ExtendSequenceUnderSeq(int frame, int count);
    void MergeAdjacentSequences();
    virtual void SetElementStartFrame(int frame);
    void SetFirstFrame(int frame) { SetElementStartFrame(frame); }
    void PurgeForDelete() override;

    // Media links make no drawings.
    bool CanCreateDrawing() override { return false; }
    DopeSheetDrawingId CreateDrawing() override { return DopeSheetDrawingId(-1); }
    DopeSheetDrawingId CreateDrawing(const UT_String&) override { return DopeSheetDrawingId(-1); }
    DopeSheetDrawingId FindDrawing(const UT_String&) override { return DopeSheetDrawingId(-1); }
    void SetCellDrawingId(DopeSheetDrawingId, unsigned int) override {}
    void SetCellDrawingId(DopeSheetDrawingId, unsigned int, unsigned int) override {}

    // Drag and drop.
    DD_DragDataStore* CreateLevelProperties() override;
    void DropProperties(CPersistentStore& store, bool apply) override;
    CPersistentObjBase* CreateSequence(long first, long count, DB_RegisterObjList& registered,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene) override;
    bool DropSequence(long first, long count, CPersistentObjBase& data, const DD_DropMode& mode,
                      DD_SharedCellsBankList& banks, DB_RegisterObjList& registered, bool levelFlag,
                      const AS_DopeSheetId& scene) override;
    // The library item's whole media at frame; length receives the frames
    // it covers (0 when a sequence is in the way).
    bool DropMedia(const TB_TemplateNode& node, int frame, const DD_DropMode& mode, unsigned int& length);

    AS_ClonableLevel* Clone(const DopeSheetLevelId& id, bool withData) const override;
    bool IsClonable() const override { return true; }
    AS_ClonableLevel* Duplicate(const UT_String& name, DopeSheetLevelId id, bool withData) const override;
    bool IsDuplicatable() const override { return true; }
    void CloneData(AS_DopeSheetLevelObj* other) const override;

protected:
    bool AcceptsCommon(const AS_CommonLevel& common) const override;

private:
    void StoreSequences(CPersistentStore& store) const;
    void LoadSequences(CPersistentStore& store);
    void BuildCellCol();
    // Sorted by start.
    void InsertSequence(const AS_MediaSequence& sequence);
    // The index the cell column gives for the frame, or the end of the list.
    std::size_t IndexForFrame(int frame) const;
    void CleanupMedia();
    // Default options that leave the motion alone.
    static DD_DropMode CellsOnly(int removeMode);

    std::vector<AS_MediaSequence> m_sequences;
    std::vector<int> m_cellCol;
    AS_MediaManager* m_manager = nullptr;
};
