#pragma once
// The options of a drop, a paste, a cut or an undoable cell command, copied
// by value everywhere. The drag-and-drop library streams them with its
// payloads; they live here because the levels of the scene model read them
// when cells are inserted, removed or dropped.

#include "UT_Id.h"

class DD_DropMode
{
public:
    DD_DropMode() = default;

    // The scene-planning views and the timeline: key-frame mode, ranges
    // widened to whole exposures, dropped frames overwrite.
    static DD_DropMode GetSPDefault()
    {
        DD_DropMode mode;
        mode.m_keyFrameMode = true;
        mode.m_autoExtendExposure = true;
        mode.m_pasteMode = kOverwrite;
        return mode;
    }
    // Clipboard copy and paste.
    static DD_DropMode GetClipBoardDefault()
    {
        DD_DropMode mode;
        mode.m_copy = true;
        mode.m_move = false;
        mode.m_link = false;
        mode.m_pasteMode = kOverwrite;
        return mode;
    }

    bool IsDrop() const { return m_copy || m_move || m_link; }
    // Velocity and pivot path do not count here.
    bool IsAllPegFunctions() const { return m_motion && m_scaling && m_rotation && m_skew; }
    bool IsAnyPegFunction() const
    {
        return m_motion || m_scaling || m_rotation || m_pivotPath || m_velocity || m_skew;
    }
    bool IsPegToVec() const { return m_pegToVec; }

    void SetTemplateSource(const UT_Id& templateId, const UT_Id& versionId)
    {
        m_templateId = templateId;
        m_templateVersionId = versionId;
        m_hasTemplateSource = 1;
    }

    // The options of the step that undoes a drop or a removal: the paste
    // mode comes from the removal mode and the other way round.
    void Reverse(DD_DropMode& out) const
    {
        out = *this;
        out.m_removeMode = m_pasteMode == kOverwrite         ? kClear
                           : m_pasteMode == kReflectedInsert ? kReflectedClear
                                                             : kRemoveAndClose;
        out.m_pasteMode = m_removeMode == kClear            ? kOverwrite
                          : m_removeMode == kReflectedClear ? kReflectedInsert
                                                            : kInsert;
    }
    DD_DropMode Reverse() const
    {
        DD_DropMode out;
        Reverse(out);
        return out;
    }
    // The options with which an undo step writes the previous content back
    // over a dropped range.
    void ReflectWrite(DD_DropMode& out) const
    {
        out = *this;
        switch (m_pasteMode) {
        case kOverwrite:
            out.m_pasteMode = kOverwrite;
            out.m_removeMode = kClear;
            break;
        case kReflectedInsert:
            out.m_pasteMode = kInsert;
            out.m_removeMode = kReflectedClear;
            break;
        case kInsert:
            out.m_pasteMode = m_autoExtendExposure && m_keyFrameMode ? kOverwrite : kReflectedInsert;
            out.m_removeMode = kRemoveAndClose;
            break;
        default:
            break;
        }
    }

    // Paste modes: how dropped cells meet the cells already there.
    static constexpr int kInsert = 1;          // later cells move later
    static constexpr int kOverwrite = 2;       // the frames are cleared first
    static constexpr int kReflectedInsert = 3; // an undone insert: cells untouched
    // Remove modes: how removed cells leave the element.
    static constexpr int kRemoveAndClose = 0; // later cells close up
    static constexpr int kClear = 1;          // empty cells stay
    static constexpr int kReflectedClear = 2; // the reverse of paste mode 3: cells untouched
    // Drawing modes: what a dropped drawing becomes.
    static constexpr int kNewDrawings = 0;
    static constexpr int kReplaceSameName = 1;
    static constexpr int kDecidePerElement = 2;

    bool m_copy = false;
    bool m_move = false;
    bool m_link = false;
    int m_pasteMode = kInsert;
    int m_removeMode = kClear;
    int m_drawingMode = kDecidePerElement;
    int m_hasTemplateSource = 0; // 1: the template ids below are set
    UT_Id m_templateId = UT_Id(0);
    UT_Id m_templateVersionId = UT_Id(0);
    // Which peg functions the operation touches.
    bool m_velocity = true;
    bool m_motion = true;
    bool m_scaling = true;
    bool m_rotation = true;
    bool m_skew = true;
    bool m_pivotPath = true;
    bool m_createKeyframe = false;     // keys at the ends of an inserted range of motion
    bool m_autoExtendExposure = false; // the drawing before the range fills its empty cells
    bool m_drawingTiming = true;       // false: only peg functions change
    bool m_keyFrameMode = false;
    bool m_updateColors = false; // colour update of dropped drawings
    // Not streamed with the options.
    bool m_pegToVec = false; // a peg dropped onto a vector element
    bool m_vecToPeg = false; // a vector element dropped onto a peg
    bool m_offsetFromSequence = false;
};
