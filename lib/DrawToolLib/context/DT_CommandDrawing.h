#pragma once
// What the drawing commands share: finding the drawing an edit was made in by
// its key (scene, common level, drawing) and finding it again when the
// command runs, node snapshots as memory streams, the program's position and
// selection at the time of the edit, and the snapshot of the current tool's
// selection that comes back with an undone step.

#include "AS_DrawingKey.h"
#include "AS_LevelsSelection.h"
#include "CSelection.h"

#include <stdexcept>

class DB_MemFile;
class DT_ToolServices;
class GR_VectorDrawingObj;
class UT_Node;

// A drawing command that cannot run: its drawing is gone.
class DT_CommandError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class DT_CommandDrawing
{
public:
    // Where the program stood when a change was recorded.
    struct Place
    {
        AS_LevelsSelection levels;
        CSelection cell{0, AS_COVisIdx(AS_COVisIdx::eTimeline, 0)};

        // The global cell iterator's selection and position now.
        static Place Current();
        // Puts the global selection and position back where they differ;
        // true when either differed.
        bool Restore() const;
    };

    // The key of a drawing in the current scene: the current level first,
    // then every vector element of the composition order, each over the
    // drawings exposed on its frames. All -1 when none shows the drawing.
    static AS_DrawingKey FindKey(GR_VectorDrawingObj const& drawing);
    // The drawing of a key in the current scene, loaded when it is not;
    // throws DT_CommandError when the level, the drawing or a vector drawing
    // object is missing.
    static GR_VectorDrawingObj& FindDrawing(AS_DrawingKey const& key);
    // The scene commands are made in: the current project's current scene.
    static AS_DopeSheetId CurrentSceneId();

    // A new memory stream holding the node and its subtree, rewound.
    static DB_MemFile* StoreNode(UT_Node const& node, GR_VectorDrawingObj const& drawing);
    // A new node read from the stream into the drawing (not yet placed);
    // the stream is rewound for the next reading.
    static UT_Node* LoadNode(DB_MemFile& file, GR_VectorDrawingObj& drawing);

    // The application's drawing tool manager, or none.
    static DT_ToolServices* ApplicationToolManager();
    // When the manager has a current tool and is the current tool manager:
    // a new memory stream with what its StoreSelection wrote, rewound.
    static DB_MemFile* StoreCurrentToolSelection(DT_ToolServices& manager);
    // Under the same conditions, reads the stream back and rewinds it; a
    // stream that cannot be read leaves the shared selection empty.
    static void RestoreCurrentToolSelection(DT_ToolServices& manager, DB_MemFile& file);
};
