// The text engine's edits other than keys: width, font and paragraph
// properties, moves, creation and deletion, the clipboard, and the font panel.

#include "CPenStyle.h"
#include "DT_TextAccess.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_VectorToolContext.h"
#include "FUI_FontPropObservable.h"
#include "GR_DrawingAccess.h"
#include "GR_PenStyleObservable.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "OB_FontPropUpdateData.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

UT_String TextEditLabel(char const* id)
{
    return UT_LoadString(UT_String(id), "DT_Strings");
}

QClipboard* Clipboard()
{
    // The clipboard needs a QGuiApplication. With a plain QCoreApplication, or none at all, the
    // cast gives null, and copying and pasting do nothing.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

// ---- width

void DT_TextAccess::SetFixedWidthMode(bool fixed)
{
    UpdateCurrentTextLayer(false);
    if (m_current) {
        // The raw copy is handed on to EndUndo, which frees it.
        GR_TextLayer* copy = BeginUndo();
        copy->setFixedWidth(fixed);
        EndUndo(copy, TextEditLabel("IDS_DT_SET_TEXT_WIDTH_MODE"), DT_SwapTextLayerCommand::kModified);
    }
    UpdateModificationFlags();
}

void DT_TextAccess::SetCurrentTextBlockWidth(double width)
{
    UpdateCurrentTextLayer(false);
    if (m_current) {
        GR_TextLayer* copy = BeginUndo();
        // Giving a width also turns fixed width on; both changes share one undo step.
        copy->setFixedWidth(true);
        copy->setTextWidth(width);
        EndUndo(copy, TextEditLabel("IDS_DT_SET_TEXT_WIDTH"), DT_SwapTextLayerCommand::kModified);
    }
    UpdateModificationFlags();
}

// ---- font and paragraph properties

void DT_TextAccess::SetFontProperties(OB_FontPropUpdateData const& update, bool)
{
    using Data = OB_FontPropUpdateData;
    UpdateCurrentTextLayer(false);
    // Comes before the early returns, so even a refresh or an outline colour update closes the
    // typing step.
    m_typing = false;
    const std::int32_t kind = update.property;
    if (!m_current || kind == Data::OutlineColor) {
        UpdateModificationFlags();
        return;
    }
    if (kind == Data::Refresh) {
        updateFontTab();
        UpdateModificationFlags();
        return;
    }
    const bool all = kind == Data::AllProperties;
    // Only changes from the panel can become undo steps. Bold from the panel with just a caret
    // gives true && false, so it is applied without a step, while alignment alone leaves the flag
    // true and is recorded.
    bool undo = update.fromPanel;
    const bool selected = m_current->getSelectionCnt() != 0;
    std::unique_ptr<GR_TextLayer> copy(BeginUndo());
    // The update names only which property changed; the new values are taken from here.
    const DT_TextFormat panel = DT_TextFormat::Current();
    // Under AllProperties every block below runs. The character ones then also decide for the
    // paragraph ones: without a selection the whole update goes unrecorded.
    auto is = [&](Data::Property property) { return all || kind == property; };
    // Character properties make an undo step only over a selection; at the
    // caret they are what is typed next.
    auto character = [&] { undo = undo && selected; };
    if (is(Data::Font)) {
        m_format.font = panel.font;
        copy->setFont(static_cast<std::uint32_t>(panel.font));
        character();
    }
    if (is(Data::Size)) {
        m_format.size = panel.size;
        copy->setSize(static_cast<std::uint32_t>(panel.size));
        character();
    }
    if (is(Data::Bold)) {
        m_format.bold = panel.bold;
        copy->setBold(panel.bold);
        character();
    }
    if (is(Data::Italic)) {
        m_format.italic = panel.italic;
        copy->setItalic(panel.italic);
        character();
    }
    if (is(Data::Script)) {
        m_format.script = panel.script;
        // 1 sets subscript and 2 superscript; any other value clears both.
        if (panel.script == 1) {
            copy->setSubscript(true);
        } else if (panel.script == 2) {
            copy->setSuperscript(true);
        } else {
            copy->setSubscript(false);
            copy->setSuperscript(false);
        }
        character();
    }
    if (is(Data::Kerning)) {
        m_format.kerning = panel.kerning;
        copy->setKerning(static_cast<std::int32_t>(panel.kerning));
        character();
    }
    if (is(Data::AutoKerning)) {
        m_format.kerningOn = panel.kerningOn;
        copy->setKerning(panel.kerningOn);
        character();
    }
    // From here on character() is not called, so these properties can be recorded without a
    // selection.
    if (is(Data::Alignment)) {
        m_format.alignment = panel.alignment;
        copy->setAlignment(static_cast<GR_TextLayer::BlockFormatStyle_>(panel.alignment));
    }
    if (is(Data::Indent)) {
        m_format.indent = panel.indent;
        copy->setIndent(panel.indent);
    }
    if (is(Data::LineSpacing)) {
        m_format.lineSpacing = panel.lineSpacing;
        copy->setLineSpacing(panel.lineSpacing);
    }
    if (is(Data::LeftMargin)) {
        m_format.leftMargin = panel.leftMargin;
        copy->setLeftMargin(panel.leftMargin);
    }
    if (is(Data::RightMargin)) {
        m_format.rightMargin = panel.rightMargin;
        copy->setRightMargin(panel.rightMargin);
    }
    if (is(Data::PenStyle)) {
        // The text takes the current pen's colour.
        if (CPenStyle const* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
            DT_TextFormat::SetCurrentColourId(pen->GetColor());
        // Read back after the pen's colour was stored; without a current pen this is the colour id
        // that was already set.
        m_format.colourId = DT_TextFormat::CurrentColourId();
        copy->setFillColor(m_format.colourId.AsInt64());
    }
    if (undo) {
        // release() passes ownership to EndUndo; in the other branch the unique_ptr frees the copy
        // after its content is assigned.
        EndUndo(copy.release(), TextEditLabel("IDS_DT_TEXT_PROPERTY_CHANGE"),
                DT_SwapTextLayerCommand::kModified);
    } else {
        *m_current = *copy;
        UpdateCurrentTextLayer(false);
    }
    UpdateModificationFlags();
}

void DT_TextAccess::updateFontTab()
{
    UpdateCurrentTextLayer(false);
    if (m_current) {
        // Read replaces the whole format, so the colour is saved and put back around it. Without a
        // block the last known format is published again.
        const QColor colour = m_format.colour;
        m_format = DT_TextFormat::Read(*m_current);
        m_format.colour = colour;
    }
    DT_ToolServices& manager = m_context->GetManager();
    m_format.PublishFont(manager.GetFontObserver());
    m_format.PublishColour(manager.GetPenStyleObserver());
}

// ---- moves

void DT_TextAccess::BeginMove()
{
    UpdateCurrentTextLayer(false);
    // Kept until EndMove or CancelMove takes it; a second BeginMove replaces it.
    m_moveSnapshot.reset(BeginUndo());
}

void DT_TextAccess::MoveTextObject(GR_Vector2d const& delta)
{
    UpdateCurrentTextLayer(false);
    // Moves the live block directly, without a step. Deltas of (3,0) and (2,1) are both covered by
    // the one step EndMove records, because the snapshot predates them.
    if (m_current)
        m_current->translate(delta);
}

void DT_TextAccess::EndMove()
{
    // Without a snapshot there is no move to record, so a second EndMove, or one after CancelMove,
    // does nothing.
    if (!m_moveSnapshot)
        return;
    // The block as it was before the move, in a node of its own for the step.
    GR_TextNode before(m_moveSnapshot.release());
    // The step pairs the old state in this node with the position of the real block, which already
    // stands at its new place.
    AddCommand(before, DT_SwapTextLayerCommand::kMoved, "Move Text Object");
    UpdateCurrentTextLayer(false);
    UpdateModificationFlags();
}

void DT_TextAccess::CancelMove()
{
    // Moving the snapshot out empties the member, which ends the move even if the block is gone.
    std::unique_ptr<GR_TextLayer> before = std::move(m_moveSnapshot);
    UpdateCurrentTextLayer(false);
    if (before && m_current)
        *m_current = *before;
}

// ---- creation and deletion

GR_TextNode* DT_TextAccess::CreateNewTextObject(GR_Point2d const& origin, GR_Point2d const&, bool undo,
                                                GR_TextLayer const* model, GR_Vector2d const& offset)
{
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(*m_context);
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(access.GetCurrentDrawing());
    if (!drawing)
        return nullptr;
    // The drawing comes from the context and replaces whichever one was set before.
    m_drawing = drawing;
    GR_TextLayer* layer = access.CreateTextLayerAbove(static_cast<GR_TextLayer const*>(nullptr));
    GR_TextNode* node = layer ? layer->GetTextNode() : nullptr;
    if (!node)
        return nullptr;
    m_current = layer;
    if (model) {
        *layer = *model;
        layer->translate(offset);
    } else {
        layer->translate(GR_Vector2d(origin.x, origin.y));
    }
    // Must precede the calls below: AddCommand stores m_position in the step, and
    // SetFontProperties looks the block up from it.
    m_position = UT_NodePosition(node);
    if (undo)
        AddCommand(*node, DT_SwapTextLayerCommand::kInserted, "New Text Object");
    if (!model) {
        OB_FontPropUpdateData all;
        all.property = OB_FontPropUpdateData::AllProperties;
        // Marks the update as not from the panel, so the starting format makes no undo step beside
        // the insertion. A copied model keeps its own format.
        all.fromPanel = false;
        SetFontProperties(all, false);
    }
    // The first character typed into the new block thus gets a step apart from the insertion.
    m_typing = false;
    UpdateModificationFlags();
    return node;
}

void DT_TextAccess::StopEditing()
{
    UpdateCurrentTextLayer(false);
    if (m_current) {
        // Used as a test for emptiness: if nothing is selected after selecting all, the block
        // holds no text.
        m_current->selectAll();
        if (m_current->getSelectionCnt() == 0 && m_drawing) {
            // Recorded before the erase, while the node still exists to be stored.
            if (GR_TextNode* node = m_current->GetTextNode())
                AddCommand(*node, DT_SwapTextLayerCommand::kErased, "Delete Text Object");
            // Cleared before the erase so that no pointer to the layer is left behind; the erase
            // itself needs only m_position.
            m_current = nullptr;
            SafeCurrentDrawingAccessForDrawing(*m_context, *m_drawing).EraseTextNodeAt(m_position);
            UpdateModificationFlags();
        }
    }
    m_current = nullptr;
    m_typing = false;
}

// ---- clipboard

void DT_TextAccess::CopyText(GR_TextLayer* layer)
{
    QClipboard* clipboard = Clipboard();
    // An empty selection leaves the clipboard's content alone.
    if (!layer || !clipboard || layer->getSelectionCnt() == 0)
        return;
    // Lines end with a line feed outside the program.
    QString text = layer->getSelectedText().ToQString();
    text.replace(QChar(GR_TextLayer::usEol), QChar('\n'));
    clipboard->setText(text, QClipboard::Clipboard);
}

void DT_TextAccess::PasteText(GR_TextLayer* layer)
{
    QClipboard* clipboard = Clipboard();
    if (!layer || !clipboard)
        return;
    QString text = clipboard->text(QClipboard::Clipboard);
    if (text.isEmpty())
        return;
    // Line ends are folded first: "a\r\nb" becomes "a\nb" and then gets a single usEol. Replacing
    // only the line feed would leave the carriage return next to the break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\n'), QChar(GR_TextLayer::usEol));
    layer->insertString(UT_String(text));
    UpdateModificationFlags();
}

void DT_TextAccess::Copy()
{
    // Reads the live block, since copying changes nothing and needs no step; CopyText accepts a
    // null layer.
    UpdateCurrentTextLayer(false);
    CopyText(m_current);
}

void DT_TextAccess::Cut()
{
    // Shares CutInto with the key command, so the menu follows the same grouping of undo steps.
    Edit([&](GR_TextLayer& copy) { return CutInto(copy); });
}

void DT_TextAccess::Paste()
{
    Edit([&](GR_TextLayer& copy) { return PasteInto(copy); });
}
