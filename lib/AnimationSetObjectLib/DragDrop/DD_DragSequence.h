#pragma once
// The frames of one dragged sequence of a level (normally DD_DragFrame, null
// for an empty cell), each with its ownership, and an optional start offset
// (normally a DD_DragOffset), owned.

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"

#include <memory>
#include <vector>

class DD_DragSequence : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragSequence;

    DD_DragSequence() = default;
    ~DD_DragSequence() override;
    DD_DragSequence(const DD_DragSequence&) = delete;
    DD_DragSequence& operator=(const DD_DragSequence&) = delete;

    // The frame count, each frame's presence and typed object, then from
    // version 54 the offset's presence and the offset.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // A null frame is an empty cell, never owned.
    void AddFrame(CPersistentObjBase* frame, bool owned);
    unsigned int CountFrames() const { return static_cast<unsigned int>(m_frames.size()); }
    // Null for an empty cell or past the end.
    CPersistentObjBase* GetFrame(unsigned int index) const;
    // Sets the frame's ownership (a null frame keeps its flag) and answers it.
    CPersistentObjBase* ChangeFrameOwnership(unsigned int index, bool owned);

    // Takes the offset object.
    void SetOffset(CPersistentObjBase* offset);
    CPersistentObjBase* GetOffset() const { return m_offset.get(); }

private:
    struct Frame
    {
        CPersistentObjBase* object = nullptr;
        bool owned = false;
    };
    void Clear();

    std::vector<Frame> m_frames;
    std::unique_ptr<CPersistentObjBase> m_offset;
};
