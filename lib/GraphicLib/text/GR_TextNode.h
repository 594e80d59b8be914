#pragma once
// A leaf of a drawing's text tree: owns one text layer and keeps the text layer's
// back-pointer to it.

#include "UT_Node.h"

class GR_TextLayer;

class GR_TextNode : public UT_Node
{
public:
    explicit GR_TextNode(GR_TextLayer* layer = nullptr);
    ~GR_TextNode() override;

    GR_TextLayer* GetTextLayer() const { return m_layer; }
    // Deletes the text layer held before (unless it is the new one).
    void SetTextLayer(GR_TextLayer* layer);

    // The next text node towards the top, the previous towards the bottom.
    GR_TextNode* GetNextTextNode();
    GR_TextNode const* GetNextTextNode() const;
    GR_TextNode* GetPreviousTextNode();
    GR_TextNode const* GetPreviousTextNode() const;

private:
    GR_TextLayer* m_layer = nullptr;
};
