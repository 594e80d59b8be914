/*
 * Plays the part of the template library that the media code calls through AS_TemplateLibrary. A
 * test builds a tree with Folder and Item and sets the public fields of the nodes to steer what
 * happens later. When a media loads, DropTemplateToDopeSheet reads those fields and fills the
 * scene, and the result flows back to the test through counters and flags on the node. The library
 * owns its nodes; the pointers it hands out, and those from child to parent, own nothing.
 */
#pragma once
// A template library for the media tests: nodes with a name, a parent and a
// number of frames; dropping an item into a scene adds one vector element
// whose drawing has a fixed box, shown on every frame of the item.

#include "AS_MediaManager.h"
#include "AS_TemplateLibrary.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "GR_DrawingObj.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class TB_Node
{
public:
    TB_Node(UT_Id id, UT_String name, TB_Node* parent = nullptr) : id(id), name(name), parent(parent) {}
    // Needed because template nodes are deleted through pointers to this base; it also makes the
    // class polymorphic, which the dynamic_cast in AsTemplateNode requires.
    virtual ~TB_Node() = default;

    UT_Id id;
    UT_String name;
    TB_Node* parent;
};

class TB_TemplateNode : public TB_Node
{
public:
    TB_TemplateNode(UT_Id id, UT_String name, int frames, TB_Node* parent = nullptr)
        : TB_Node(id, name, parent), frames(frames)
    {
    }

    // Read at the time of each drop, so a test can change it between tries. Zero or less makes the
    // drop fail.
    int frames;
    UT_Id version;               // the current version
    float depth = 0.0f;          // of the dropped element
    // Mutable, like the flag below, because the library's overrides receive the node as const and
    // still have to report back.
    mutable int drops = 0;       // drops tried
    mutable bool failed = false; // told it failed to load
    // Empty unless a test fills it; GetSize is then 0 and CloneFileBuffer returns null.
    std::string bytes;           // the item's file
};

// A drawing of a fixed box, hit by any path.
class AS_TestBoxDrawing : public GR_DrawingObj
{
public:
    GR_Box2d GetWorldBBox() const override
    {
        // Grown from two opposite corners into a box 20 wide and 40 high, centred on the origin.
        GR_Box2d box;
        box.AddClosed(GR_Point2d(-10.0, -20.0));
        box.AddClosed(GR_Point2d(10.0, 20.0));
        return box;
    }
    GR_Box2d GetDeviceBBox(CGraphicOps&) const override { return GR_Box2d(); }
    bool IsIntersecting(const GR_BezierPath2d&) const override { return true; }
    void Draw(CGraphicOps&) override {}
    void DrawOutline(CGraphicOps&, VS_RGBA) override {}
    void Load(CPersistentStore&) override {}
    void Store(CPersistentStore&) const override {}
};

class AS_TestTemplateLibrary : public AS_TemplateLibrary
{
public:
    AS_TestTemplateLibrary() : m_scope(this) {}

    UT_Id GetNodeId(const TB_Node& node) const override { return node.id; }
    UT_Id GetNodeId(const TB_TemplateNode& node) const override { return node.id; }
    UT_String GetName(const TB_TemplateNode& node) const override { return node.name; }
    UT_String GetFullDisplayName(const TB_Node& node) const override
    {
        // Climbs to the root and joins the names on the way back, as in Local/Chars/Walk; a node
        // without a parent is just its name. The explicit UT_String gives both branches the same
        // type.
        return node.parent ? UT_String(GetFullDisplayName(*node.parent) + u"/" + node.name) : node.name;
    }
    UT_String GetFullDisplayName(const TB_TemplateNode& node) const override
    {
        // The cast selects the overload above. Without it the call would resolve to this same
        // method and recurse without end.
        return GetFullDisplayName(static_cast<const TB_Node&>(node));
    }
    UT_Id GetVersionId(const TB_TemplateNode& node) const override { return node.version; }
    unsigned int GetSize(const TB_TemplateNode& node) const override
    {
        return static_cast<unsigned int>(node.bytes.size());
    }
    unsigned char* CloneFileBuffer(const TB_TemplateNode& node) const override
    {
        if (node.bytes.empty())
            return nullptr;
        // The caller owns the array and must release it with delete[]; its length is what GetSize
        // returns, with no terminator added.
        auto* copy = new unsigned char[node.bytes.size()];
        std::copy(node.bytes.begin(), node.bytes.end(), copy);
        return copy;
    }
    TB_TemplateNode* AsTemplateNode(TB_Node* node) const override
    {
        // Gives null for a folder, and for a null node.
        return dynamic_cast<TB_TemplateNode*>(node);
    }
    void FailToLoad(const TB_TemplateNode& node) const override { node.failed = true; }
    TB_Node* TryRecover(const UT_String&, bool) const override { return nullptr; }
    bool DropTemplateToDopeSheet(const TB_TemplateNode& node, CDopeSheetObj& scene, AS_SPCompositionOrder&,
                                 const DD_DropMode&, const AS_COVisIdx&, int, bool) const override
    {
        // Counted before the check, so failed tries show up as well.
        ++node.drops;
        // Returns before the scene is touched, so a failed drop leaves no half-built level. It
        // also keeps a negative count from reaching the unsigned cast below.
        if (node.frames <= 0)
            return false;
        auto* element = AS_VectorGraphicLevelObj::BuildLevel(u"Item", scene.GetNextLevelId());
        scene.AddLevel(element);
        const DopeSheetDrawingId drawing = element->CreateDrawing();
        element->GetDrawing(drawing)->SetDrawingObj(new AS_TestBoxDrawing);
        // One drawing exposed from cell 0 over the item's whole length: 10 frames fill cells 0 to
        // 9, and the media then measures 10.
        element->SetCellDrawingId(drawing, 0, static_cast<unsigned int>(node.frames));
        element->SetElementOffsetFB(node.depth);
        return true;
    }
    DD_CellItrDragAdapter* CreateCellItrDragAdapter(const AS_CellIterator&, const DD_DragMode&) const override
    {
        return nullptr;
    }

    // A new item of the library, entered in the manager when given.
    TB_TemplateNode* Item(UT_Id id, const char16_t* name, int frames, AS_MediaManager* manager = nullptr,
                          TB_Node* parent = nullptr)
    {
        // The vector may reallocate as it grows, but the nodes sit on the heap, so pointers
        // returned earlier stay valid for the life of the library.
        m_nodes.push_back(std::make_unique<TB_TemplateNode>(id, UT_String(name), frames, parent));
        // The cast holds because the last entry was created as a TB_TemplateNode just above.
        auto* node = static_cast<TB_TemplateNode*>(m_nodes.back().get());
        if (manager)
            manager->InsertTemplateNode(node);
        return node;
    }
    TB_Node* Folder(UT_Id id, const char16_t* name, TB_Node* parent = nullptr)
    {
        m_nodes.push_back(std::make_unique<TB_Node>(id, UT_String(name), parent));
        return m_nodes.back().get();
    }

private:
    UT_Link<AS_TemplateLibrary>::Scope m_scope;
    // Parents are plain pointers that no node destructor follows, so the order in which the nodes
    // are destroyed does not matter.
    std::vector<std::unique_ptr<TB_Node>> m_nodes;
};
