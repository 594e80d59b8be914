/*
 * Keeps the panel in step with the global cell selection and turns slider moves and typed names
 * into relabel commands. Enable() resolves the selection into m_element, m_drawing and m_length,
 * which the edit handlers and Notify() then rely on. An edit sets m_drawing first, refreshes field
 * and preview from it, then calls Notify(), whose reverse command goes to the undo manager or,
 * during a drag, waits in m_pendingUndo. m_notifying shuts out Refresh() and OnNameChange() while
 * a command runs. FinishCreate() has to run before a preview can be drawn, since it makes the
 * canvas and renderer.
 */
#include "DS_ElementInfoTabDlg.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaName.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ReLabelCellCommand.h"
#include "DS_DialogSupport.h"
#include "GR_DrawingObj.h"
#include "GR_DrawingObjModif.h"
#include "GUT_Document.h"
#include "MMX_RenderUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "UI_DialogController.h"
#include "UI_WidgetFactory.h"
#include "UT_FormatMessage.h"
#include "UT_UndoRedoManager.h"
#include "VS_RGBA.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPreviewSize = 128;

// No drawing gives the empty name, the same value that stands at index 0 of m_names, so an empty
// cell compares and displays like any other choice.
UT_String SuffixOf(const AS_DopeSheetDrawingObj* drawing)
{
    return drawing ? drawing->GetNameSuffix() : UT_String();
}

} // namespace

DS_ElementInfoTabDlg::DS_ElementInfoTabDlg(QWidget* parent, const char* name)
    : GUT_PropertyPanel(parent, name), m_previewStamp(GR_DrawingObjModif().GetValue())
{
}

DS_ElementInfoTabDlg::~DS_ElementInfoTabDlg() = default;

void DS_ElementInfoTabDlg::RegisterWithWidgetFactory()
{
    UI_WidgetFactory::RegisterClass(QStringLiteral("DS_ElementInfoTabDlg"),
                                    [](QWidget* parent, const QString& name) {
                                        return new DS_ElementInfoTabDlg(parent, name.toUtf8().constData());
                                    });
}

DS_ElementInfoTabDlg* DS_ElementInfoTabDlg::LoadFromForm(QWidget* parent)
{
    RegisterWithWidgetFactory();
    QWidget* loaded = UI_WidgetFactory::LoadForm("forms/DS_ElementInfoTabDlg.ui", parent);
    // The cast also fails when the form's top widget is of another class; that widget is deleted
    // here because the caller gets only null back.
    auto* panel = qobject_cast<DS_ElementInfoTabDlg*>(loaded);
    if (!panel)
        delete loaded;
    return panel;
}

void DS_ElementInfoTabDlg::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    // A widget missing from the form leaves its pointer null, which is why each use of these
    // pointers is guarded.
    m_slider = findChild<QSlider*>(QStringLiteral("slider"));
    m_nameField = findChild<QLineEdit*>(QStringLiteral("drawingName"));
    m_preview = findChild<QLabel*>(QStringLiteral("preview"));
    m_frameLabel = findChild<QLabel*>(QStringLiteral("frameNb"));
    m_elementLabel = findChild<QLabel*>(QStringLiteral("elementName"));
    if (m_slider) {
        connect(m_slider, &QSlider::sliderPressed, this, &DS_ElementInfoTabDlg::OnFrameSliderPressed);
        connect(m_slider, &QSlider::sliderReleased, this, &DS_ElementInfoTabDlg::OnFrameSliderReleased);
        connect(m_slider, &QSlider::valueChanged, this, &DS_ElementInfoTabDlg::OnFrameSliderChange);
    }
    if (m_nameField)
        connect(m_nameField, &QLineEdit::editingFinished, this, &GUT_BasePanelDlg::OnLineEditLostFocus);
    if (m_preview)
        m_preview->setFixedSize(kPreviewSize, kPreviewSize);
    m_canvas = std::make_unique<SR_BitMapCanvasQImage>();
    m_canvas->Create(kPreviewSize, kPreviewSize, 32);
    m_canvas->SetWindowPos(0, 0, kPreviewSize, kPreviewSize);
    m_canvas->SetBackground(VS_RGBA(255, 255, 255, 255));
    m_renderer = std::make_unique<SR_BitMapRenderer>(true, true, false, false, true, true, false);
    if (!m_previewTimer) {
        m_previewTimer = new QTimer(this);
        m_previewTimer->setObjectName(QStringLiteral("preview timer"));
        connect(m_previewTimer, &QTimer::timeout, this, &DS_ElementInfoTabDlg::UpdatePreview);
    }
    // Polling every two seconds picks up changes made to the drawing elsewhere. A tick costs
    // little, as UpdatePreview() renders again only when its key or stamp differs.
    m_previewTimer->start(2000);
    Enable();
}

void DS_ElementInfoTabDlg::Refresh(bool reset)
{
    // A refresh arriving while Notify() runs its command is dropped; it would otherwise discard
    // m_pendingUndo in the middle of a drag.
    if (m_notifying)
        return;
    // Forgetting the element and drawing makes Enable() see a change and rebuild the name list,
    // even when the selection is still the same one.
    if (reset) {
        m_names.clear();
        m_element = nullptr;
        m_drawing = nullptr;
    }
    m_pendingUndo.reset();
    Enable();
    // The preview is drawn from the event loop, once the caller has finished its own work.
    QTimer::singleShot(1, this, &DS_ElementInfoTabDlg::UpdatePreview);
}

void DS_ElementInfoTabDlg::SetWorkingDoc(GUT_Document* document)
{
    // Without a document the project is null, so Enable() finds no valid selection and blanks the
    // panel.
    m_project = document ? document->GetAnimationSet() : nullptr;
    Enable();
}

// On failure both pointers are null, but length and frame keep what the caller put in them. A
// valid selection may still have a null drawing, when the current cell shows none.
bool DS_ElementInfoTabDlg::IsSelectionValid(AS_DrawingLevelObj*& element, AS_DopeSheetDrawingObj*& drawing,
                                            int& length, int& frame) const
{
    element = nullptr;
    drawing = nullptr;
    const AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    if (!m_project || cells.IsEmptySelection() || !cells.IsOneLevelSelection())
        return false;
    if (cells.GetLeftIdx() != cells.GetCurrentLevelIdx(cells.GetSelectionGroup()))
        return false;
    auto* level = dynamic_cast<AS_DrawingLevelObj*>(cells.GetCurrentLevelPtr());
    if (!level)
        return false;
    element = level;
    frame = cells.GetCurrentFrame();
    drawing = cells.GetDrawing();
    length = ComputeCurrentSequenceLength(level, cells);
    return true;
}

int DS_ElementInfoTabDlg::ComputeCurrentSequenceLength(AS_DrawingLevelObj* element,
                                                       const AS_CellIterator& cells)
{
    if (!cells.IsOneCellSelection() && !cells.IsWholeLevels())
        return cells.GetBottomFrame() - cells.GetTopFrame() + 1;
    // Counts only what is left of the exposure. If GetCurrentExposure() sets first to 4 and
    // returns 6 while the current frame is 7, the result is 4 + 6 - 7 = 3, for frames 7, 8 and 9.
    // The result is at least 1.
    const int current = cells.GetCurrentFrame();
    int first = current;
    const int length = element ? element->GetCurrentExposure(first) : 1;
    return std::max(1, first + length - current);
}

int DS_ElementInfoTabDlg::TickInterval(int maximum, int width)
{
    // Narrower than 8 pixels the division has no divisor: every step.
    const int eighths = width / 8;
    // The added 1 keeps the interval above zero and spaces ticks at least about 8 pixels apart:
    // width 100 gives 12 eighths, so a maximum of 30 yields 30 / 12 + 1 = 3.
    return eighths < 1 ? 1 : maximum / eighths + 1;
}

void DS_ElementInfoTabDlg::Enable()
{
    AS_DrawingLevelObj* element = nullptr;
    AS_DopeSheetDrawingObj* drawing = nullptr;
    int length = 1;
    int frame = 0;
    const bool valid = IsSelectionValid(element, drawing, length, frame);
    m_length = length;
    if (element != m_element || drawing != m_drawing) {
        m_element = element;
        m_drawing = drawing;
        // m_lastName is the name the cells had before any edit; the edit handlers compare against
        // it to tell whether something really changed.
        m_lastName = SuffixOf(drawing);
        BuildDrawingNames();
    }
    if (valid != m_enabled) {
        for (QWidget* control : {static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_nameField)}) {
            if (!control)
                continue;
            // Disabling a focused line edit takes its focus away and would emit editingFinished,
            // running the rename path from a mere refresh. The earlier blocking state is put back
            // afterwards, so nested blocks survive.
            const bool blocked = control->blockSignals(true);
            control->setEnabled(valid);
            control->blockSignals(blocked);
        }
        m_enabled = valid;
    }
    if (!valid) {
        if (m_elementLabel)
            m_elementLabel->clear();
        if (m_frameLabel)
            m_frameLabel->clear();
    } else {
        if (m_elementLabel)
            m_elementLabel->setText(m_element->GetLevelName().ToQString());
        if (m_frameLabel) {
            // Frames count from 0 but are shown from 1: frame 4 with length 3 reads as 5 to 7, the
            // last number being frame + length.
            const UT_String text =
                length == 1 ? UT_FormatMessage(DS_LoadString("IDS_ELEMENT_INFO_FRAME_LABEL_SINGLE").c_str(),
                                               frame + 1)
                            : UT_FormatMessage(DS_LoadString("IDS_ELEMENT_INFO_FRAME_LABEL_MULTI").c_str(),
                                               frame + 1, frame + length);
            m_frameLabel->setText(text.ToQString());
        }
    }
    UpdateEdit();
}

void DS_ElementInfoTabDlg::BuildDrawingNames()
{
    // Index 0 is the empty name, meaning no drawing, so slider positions map straight onto
    // m_names: three drawings give positions 0 to 3. Only the first group from GetNameCol() is
    // listed.
    m_names.assign(1, UT_String());
    if (m_element) {
        std::vector<AS_MediaName> groups;
        m_element->GetNameCol(groups);
        if (!groups.empty())
            m_names.insert(m_names.end(), groups.front().cellNames.begin(), groups.front().cellNames.end());
    }
    if (!m_slider)
        return;
    const bool blocked = m_slider->blockSignals(true);
    // A lone entry is the empty name, which leaves nothing to slide over.
    if (m_names.size() < 2) {
        m_slider->setRange(0, 0);
        m_slider->setEnabled(false);
    } else {
        m_slider->setEnabled(m_enabled);
        m_slider->setRange(0, static_cast<int>(m_names.size()) - 1);
    }
    const auto it =
        m_drawing ? std::find(m_names.begin(), m_names.end(), m_drawing->GetNameSuffix()) : m_names.end();
    // The range must be set before this, since a slider clamps its value to the range. A name not
    // in the list falls back to position 0.
    m_slider->setValue(it == m_names.end() ? 0 : static_cast<int>(it - m_names.begin()));
    m_slider->setTickInterval(TickInterval(m_slider->maximum(), m_slider->width()));
    m_slider->blockSignals(blocked);
}

void DS_ElementInfoTabDlg::UpdateSlider(const UT_String& name)
{
    if (!m_slider)
        return;
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    // Unblocked, the new value would reach OnFrameSliderChange() and relabel the cells a second
    // time.
    const bool blocked = m_slider->blockSignals(true);
    m_slider->setValue(it == m_names.end() ? 0 : static_cast<int>(it - m_names.begin()));
    m_slider->blockSignals(blocked);
}

void DS_ElementInfoTabDlg::UpdateEdit()
{
    if (!m_nameField)
        return;
    const bool blocked = m_nameField->blockSignals(true);
    m_nameField->setText(SuffixOf(m_drawing).ToQString());
    m_nameField->blockSignals(blocked);
}

void DS_ElementInfoTabDlg::Notify(bool, bool commit, const UT_String& name)
{
    if (!m_project)
        return;
    // Working on a copy leaves the program's own selection alone while the range to relabel is set
    // up.
    AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    CDopeSheetObj* scene = cells.GetDopeSheet();
    if (!scene)
        return;
    if (cells.IsOneCellSelection() || cells.IsWholeLevels())
        cells.SetSelectionToCurrentPos();
    const int top = cells.GetTopFrame();
    const AS_COVisIdx left = cells.GetLeftIdx();
    // Covers m_length frames of one column, with m_length as Enable() last computed it: top 7 and
    // length 3 give 7 to 9.
    cells.SetSelection(top, left, top + m_length - 1, left);
    m_notifying = true;
    DC_ReLabelCellCommand relabel(m_project, true, cells, name, scene->GetDopeSheetId(), false);
    std::unique_ptr<UT_Command> reverse(relabel.Execute());
    if (commit) {
        // Moving the pending command out also empties m_pendingUndo, so the next drag starts
        // afresh.
        if (m_pendingUndo)
            reverse = std::move(m_pendingUndo); // undo goes back to before the whole drag
        if (reverse && m_project->GetUndoRedoManager())
            m_project->GetUndoRedoManager()->AddUndo(std::move(reverse), DS_LoadString("IDS_RENAME_CELL"));
    } else if (!m_pendingUndo) {
        // Only the first reverse of a drag is kept, because it alone leads back to the state
        // before the drag; those of later moves are dropped.
        m_pendingUndo = std::move(reverse);
    }
    m_notifying = false;
}

void DS_ElementInfoTabDlg::OnFrameSliderPressed()
{
    m_sliderPressed = true;
}

void DS_ElementInfoTabDlg::OnFrameSliderReleased()
{
    // The flag must fall before the handler is called, since that is what turns this last call
    // into a committed one. Letting go of the handle need not change the value, so waiting for
    // valueChanged could leave the drag uncommitted.
    m_sliderPressed = false;
    if (m_slider)
        OnFrameSliderChange(m_slider->value());
}

void DS_ElementInfoTabDlg::OnFrameSliderChange(int index)
{
    if (!m_element)
        return;
    // Position 0 and positions outside the list give the empty name, which clears the cells.
    const UT_String name =
        index > 0 && index < static_cast<int>(m_names.size()) ? m_names[std::size_t(index)] : UT_String();
    m_drawing = name.empty() ? nullptr : m_element->GetDrawing(name);
    UpdateEdit();
    UpdatePreview();
    if (m_sliderPressed) {
        Notify(false, false, name);
    } else if (name != m_lastName) {
        // m_lastName is not touched during a drag, so it still holds the name from before.
        // Dragging from 3 to 5 relabels to 5 as it goes; on release the cells go back to 3, then
        // to 5 with commit, and the single undo step restores the start. Keyboard or wheel changes
        // take this path directly.
        Notify(false, false, m_lastName);
        Notify(false, true, name);
        m_lastName = name;
    } else {
        Notify(false, true, name);
    }
}

void DS_ElementInfoTabDlg::OnNameChange()
{
    if (m_notifying || !m_nameField)
        return;
    const UT_String name(m_nameField->text());
    AS_DopeSheetDrawingObj* found = m_element && !name.empty() ? m_element->GetDrawing(name) : nullptr;
    // An unknown name changes no cell, and the field returns to the name of m_drawing. An empty
    // name is accepted and clears the cells.
    if (!name.empty() && !found) {
        DS_ShowError("IDS_ELEMENT_INFO_NOT_FOUND");
        UpdateEdit();
        return;
    }
    if (!m_element)
        return;
    m_drawing = found;
    // Leaving the field without changing the name ends up here too; returning keeps such visits
    // out of the undo list.
    if (SuffixOf(found) == m_lastName)
        return;
    UpdateEdit();
    UpdatePreview();
    UpdateSlider(name);
    Notify(false, true, name);
    m_lastName = name;
}

void DS_ElementInfoTabDlg::UpdatePreview()
{
    if (!m_preview || !m_canvas || !isVisible() || (window() && window()->isMinimized()) || !isEnabled())
        return;
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    GR_DrawingObj* object = m_drawing ? m_drawing->GetDrawingObj() : nullptr;
    if (!scene || !m_element || !object) {
        m_preview->clear();
        // The reset key makes the next drawing render anew, even if it is the one shown before.
        m_previewKey = {-1, -1, -1};
        m_previewStamp = GR_DrawingObjModif().GetValue();
        return;
    }
    const std::tuple<int, int, int> key(scene->GetDopeSheetId().GetValue(),
                                        m_element->GetCommonLevelId().GetValue(),
                                        m_drawing->GetDrawingId().GetValue());
    const std::uint64_t stamp = object->GetModificationStamp().GetValue();
    // The key tells which drawing is on the canvas and the stamp which state of it. When both
    // match, the image already on the canvas is reused.
    if (key != m_previewKey || stamp != m_previewStamp) {
        m_previewKey = key;
        m_previewStamp = stamp;
        m_renderer->FreeTextureMemory();
        // Rendering over the label's own window colour lets the preview blend into the panel.
        const QColor back = m_preview->palette().color(QPalette::Window);
        MMX_RenderUtil::RenderDrawing(m_drawing, scene, m_canvas.get(),
                                      VS_RGBA(static_cast<unsigned char>(back.red()),
                                              static_cast<unsigned char>(back.green()),
                                              static_cast<unsigned char>(back.blue()), 255),
                                      m_renderer.get());
        ++m_previewRenders;
    }
    if (const QImage* image = m_canvas->GetImage())
        m_preview->setPixmap(QPixmap::fromImage(*image));
}
