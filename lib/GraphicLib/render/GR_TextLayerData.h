/*
 * Wraps a bare text layer pointer, so that a picking pass can own and delete the wrapper without
 * touching the layer.
 */
#pragma once
// A picked text layer.

#include "GR_ManipulableObj.h"

class GR_TextLayer;

class GR_TextLayerData : public GR_ManipulableObj
{
public:
    explicit GR_TextLayerData(GR_TextLayer* textLayer) : m_textLayer(textLayer) {}

    GR_TextLayer* GetTextLayer() const { return m_textLayer; }

private:
    GR_TextLayer* m_textLayer; // not owned
};
