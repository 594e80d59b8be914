/*
 * Carries a text format between a block's caret, the global font properties and the current pen.
 * Read and Current fill a DT_TextFormat, while PublishFont and PublishColour write one back and
 * then notify observers. The globals are written before UpdateAllObserver is called, so an
 * observer that reads them finds the new values.
 */
#include "DT_TextFormat.h"

#include "CPenStyle.h"
#include "FUI_FontPropObservable.h"
#include "GR_PenStyleObservable.h"
#include "GR_TextLayer.h"
#include "OB_FontPropUpdateData.h"
#include "OB_PenStyleUpdateData.h"

DT_TextFormat DT_TextFormat::Read(GR_TextLayer const& layer)
{
    GR_TextLayer::TextCursor::TextCursorState const& state = layer.getState();
    // The colour member is not filled here and stays invalid, so the text's colour is carried by
    // colourId alone.
    DT_TextFormat format;
    format.font = static_cast<std::int32_t>(state.font);
    format.size = static_cast<std::int32_t>(state.size);
    format.bold = state.bold;
    format.italic = state.italic;
    // Subscript is tested first: a state with both flags set gives 1, not 2.
    format.script = state.subscript ? 1 : state.superscript ? 2 : 0;
    // Amount and switch are separate values: manualKerning holds the first, kerning the second.
    format.kerning = state.manualKerning;
    format.kerningOn = state.kerning;
    format.colourId = CM_ColorId_t::FromInt64(state.fillColor);
    format.alignment = static_cast<std::int32_t>(layer.getAlignment());
    format.indent = layer.getIndent();
    format.lineSpacing = layer.getLineSpacing();
    format.leftMargin = layer.getLeftMargin();
    format.rightMargin = layer.getRightMargin();
    return format;
}

DT_TextFormat DT_TextFormat::Current()
{
    FUI_FontPropObservable const& panel = FUI_GlobalFontPropObservable;
    DT_TextFormat format;
    format.font = panel.m_font;
    format.size = panel.m_size;
    format.bold = panel.m_bold;
    format.italic = panel.m_italic;
    format.script = panel.m_script;
    format.alignment = panel.m_alignment;
    format.kerning = panel.m_kerning;
    format.kerningOn = panel.m_autoKerning;
    format.indent = panel.m_indent;
    format.lineSpacing = panel.m_lineSpacing;
    format.leftMargin = panel.m_leftMargin;
    format.rightMargin = panel.m_rightMargin;
    format.colour = panel.m_outlineColor;
    format.colourId = CurrentColourId();
    return format;
}

CM_ColorId_t DT_TextFormat::CurrentColourId()
{
    FUI_FontPropObservable const& panel = FUI_GlobalFontPropObservable;
    // The high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined. Halves of 5 (index 0) and 1 (index 1) give 0x100000005.
    return CM_ColorId_t::FromInt64(
        static_cast<std::int64_t>((std::uint64_t(panel.m_penStyle[1]) << 32) | panel.m_penStyle[0]));
}

void DT_TextFormat::SetCurrentColourId(CM_ColorId_t id)
{
    // Low half first, the order in which CurrentColourId puts the halves together again.
    FUI_GlobalFontPropObservable.m_penStyle = {id.GetLow(), id.GetHigh()};
}

void DT_TextFormat::PublishFont(FUI_FontPropObserverInterface& sender) const
{
    FUI_FontPropObservable& panel = FUI_GlobalFontPropObservable;
    panel.m_font = font;
    panel.m_size = size;
    panel.m_bold = bold;
    panel.m_italic = italic;
    panel.m_script = script;
    panel.m_alignment = alignment;
    panel.m_kerning = kerning;
    panel.m_autoKerning = kerningOn;
    panel.m_indent = indent;
    panel.m_lineSpacing = lineSpacing;
    panel.m_leftMargin = leftMargin;
    panel.m_rightMargin = rightMargin;
    panel.m_outlineColor = colour;
    // Stored before the notification, like the other properties, because the update data names
    // what changed but carries no values.
    SetCurrentColourId(colourId);
    OB_FontPropUpdateData data;
    data.property = OB_FontPropUpdateData::AllProperties;
    data.fromPanel = false;
    panel.UpdateAllObserver(&sender, data);
}

void DT_TextFormat::PublishColour(GR_PenStyleObserverInterface& sender) const
{
    // With no current pen there is nothing to colour, yet the observers are still notified.
    if (CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
        pen->SetColor(colourId);
    OB_PenStyleUpdateData data;
    data.m_status = OB_PenStyleUpdateData::kColorChanged;
    data.m_flag = false;
    data.m_value = 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(&sender, data);
}
