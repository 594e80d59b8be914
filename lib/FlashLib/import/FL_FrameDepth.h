#pragma once
// Which drawing element shows which object of a frame. The busiest frames
// (those that fill every element) vote for a master order of characters;
// each frame then lays its objects on the elements in stacking order,
// leaving elements free where the master expects a character the frame
// lacks, so that an object tends to stay on one element.

#include "AS_LevelIds.h"

#include <map>
#include <vector>

class flaFrame;
class flaMovie;

// What counts as a drawable object of a frame, and how they are listed.
class FL_FrameDepthObjects
{
public:
    struct ObjectDepthTag
    {
        unsigned id;  // the character's id
        int position; // the display-list walk's running index
    };

    virtual ~FL_FrameDepthObjects() = default;
    // Appends one tag per drawable object, in walking order.
    virtual void ListObjects(std::vector<ObjectDepthTag>& tags, flaFrame const& frame) const = 0;
    virtual unsigned ObjectCount(flaFrame const& frame) const = 0;
};

class FL_FrameDepth
{
public:
    // The main element first, then its clones; the list stays the caller's.
    explicit FL_FrameDepth(std::vector<DopeSheetLevelId> const& elements);

    // Once, before the first frame.
    void BuildMasterDepth(flaMovie const& movie, FL_FrameDepthObjects const& objects);
    // Once per frame, before its drawings, pegs and colour transforms.
    void PrepareFrameDepth(flaFrame const& frame, FL_FrameDepthObjects const& objects);

    // Of an object of the current frame (-1 / an invalid id for any other).
    DopeSheetLevelId FindDepthLevel(int position) const;
    int FindLevelIndex(int position) const;

    std::vector<unsigned> const& GetMasterDepth() const { return m_master; }

    // The candidates' scores, as BuildMasterDepth gives them; the master is
    // the first with the highest.
    static std::vector<unsigned> ScoreCandidates(std::vector<std::vector<unsigned>> const& candidates,
                                                 std::size_t length);

private:
    std::vector<unsigned> m_master;
    std::map<unsigned, DopeSheetLevelId> m_frameMap;
    std::vector<DopeSheetLevelId> const& m_elements;
};

// The tags' character ids in stacking order (the tags are sorted on the way).
void BuildFrameDepth(std::vector<unsigned>& depth, flaFrame const& frame,
                     std::vector<FL_FrameDepthObjects::ObjectDepthTag>& tags);
