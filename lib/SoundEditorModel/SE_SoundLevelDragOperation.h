/*
 * Declares two families of drags with the same life: built at the press, fed by MouseDragged,
 * ended by MouseUp or by deletion. One works in frames and answers for a clip by index; the other
 * works on a single clip and answers from the model by default, so a derived class overrides just
 * the getters for what it drags. Both keep a plain pointer to the model, which must outlive the
 * drag.
 */
#pragma once
// The mouse drags of the sound editor. Each holds the value being dragged,
// limits it as the mouse moves, answers the views with the values in
// progress and writes the result into the model only on release: a drag
// deleted without MouseUp changes nothing.

#include "MMX_EnvelopeDesc.h"
#include "SpanLayout.h"
#include "UT_Point.h"
#include "UT_Rect.h"

class SE_SoundLevelDlgData;

// The clip view's drags, in frames counted from 0.
class SE_SoundLevelDragOperation
{
public:
    SE_SoundLevelDragOperation(SE_SoundLevelDlgData* model, long clip)
        : m_model(model), m_clip(static_cast<int>(clip))
    {
    }
    // Virtual, so a drag can be deleted through a base pointer.
    virtual ~SE_SoundLevelDragOperation() = default;
    SE_SoundLevelDragOperation(const SE_SoundLevelDragOperation&) = delete;
    SE_SoundLevelDragOperation& operator=(const SE_SoundLevelDragOperation&) = delete;

    virtual void MouseDragged(long frame) = 0;
    virtual void MouseUp() = 0;
    // Takes a clip index, since dragging one clip may displace others.
    virtual void GetStartAndStopFrame(long clip, long& start, long& stop) const = 0;

protected:
    void ModelFrames(long clip, long& start, long& stop) const;

    SE_SoundLevelDlgData* m_model;
    int m_clip;
};

class SE_SoundLevelDragStartFrame : public SE_SoundLevelDragOperation
{
public:
    // The press frame goes unused: the edge goes to the mouse's frame, within the limits.
    SE_SoundLevelDragStartFrame(SE_SoundLevelDlgData* model, long clip, long frame);
    void MouseDragged(long frame) override;
    void MouseUp() override;
    void GetStartAndStopFrame(long clip, long& start, long& stop) const override;

private:
    long m_start;
};

class SE_SoundLevelDragStopFrame : public SE_SoundLevelDragOperation
{
public:
    SE_SoundLevelDragStopFrame(SE_SoundLevelDlgData* model, long clip, long frame);
    void MouseDragged(long frame) override;
    void MouseUp() override;
    void GetStartAndStopFrame(long clip, long& start, long& stop) const override;

private:
    long m_stop;
};

// The whole clip: the others make room with the least movement.
class SE_SoundLevelDragClip : public SE_SoundLevelDragOperation
{
public:
    SE_SoundLevelDragClip(SE_SoundLevelDlgData* model, long clip, long frame);
    void MouseDragged(long frame) override;
    void MouseUp() override;
    void GetStartAndStopFrame(long clip, long& start, long& stop) const override;

private:
    void InitSpanList(long start);

    // Frames from the clip's start to the press, held through the drag so the clip does not jump
    // to the mouse.
    long m_grabOffset;
    // The other clips in index order without the dragged one: with clip 2 dragged, entry 2 is clip
    // 3.
    SpanLayout::Spans m_spans;
    SpanLayout::Span m_span;
};

// The selected clip's view's drags, in pixels of that view.
class SE_SoundBufferDragOperation
{
public:
    SE_SoundBufferDragOperation(SE_SoundLevelDlgData* model, long clip)
        : m_model(model), m_clip(static_cast<int>(clip))
    {
    }
    virtual ~SE_SoundBufferDragOperation() = default;
    SE_SoundBufferDragOperation(const SE_SoundBufferDragOperation&) = delete;
    SE_SoundBufferDragOperation& operator=(const SE_SoundBufferDragOperation&) = delete;

    virtual void MouseDragged(const UT_Point& point) = 0;
    virtual void MouseUp() = 0;
    virtual float GetCurrentStopTime() const;
    virtual float GetCurrentStartTime() const;
    virtual long GetCurrentStopFrame() const;
    // True when the envelope has points.
    virtual bool GetCurrentEnvelope(MMX_EnvelopeDesc& envelope) const;

protected:
    SE_SoundLevelDlgData* m_model;
    int m_clip;
};

class SE_SoundBufferDragStartStopTime : public SE_SoundBufferDragOperation
{
public:
    // kUndecided turns into the in or out point at the first sideways move; the other types stay
    // as given.
    enum Drag_Type { kInPoint = 0, kOutPoint = 1, kUndecided = 2, kWindow = 3 };

    SE_SoundBufferDragStartStopTime(SE_SoundLevelDlgData* model, long clip, const UT_Point& point,
                                    Drag_Type type);
    void MouseDragged(const UT_Point& point) override;
    void MouseUp() override;
    float GetCurrentStartTime() const override { return m_in; }
    float GetCurrentStopTime() const override { return m_out; }
    Drag_Type GetDragType() const { return m_type; }

private:
    Drag_Type m_type;
    // The press position in seconds, from which each move measures its whole distance.
    float m_grabTime;
    float m_in;
    float m_out;
};

class SE_SoundBufferDragStopFrame : public SE_SoundBufferDragOperation
{
public:
    SE_SoundBufferDragStopFrame(SE_SoundLevelDlgData* model, long clip);
    void MouseDragged(const UT_Point& point) override;
    void MouseUp() override;
    long GetCurrentStopFrame() const override { return m_stop; }

private:
    long m_stop;
};

class SE_SoundBufferDragEnvelopePoint : public SE_SoundBufferDragOperation
{
public:
    // pointIndex -1 adds a point at the press.
    SE_SoundBufferDragEnvelopePoint(SE_SoundLevelDlgData* model, long clip, const UT_Point& point,
                                    int pointIndex, bool upperBand, const UT_Rect& loopRect);
    void MouseDragged(const UT_Point& point) override;
    void MouseUp() override;
    bool GetCurrentEnvelope(MMX_EnvelopeDesc& envelope) const override;
    int GetPointIndex() const { return m_index; }

private:
    MMX_EnvelopeDesc m_envelope{MMX_EnvelopeDesc::kClipMaxPoints};
    // The envelope as pressed, with any point added there; each move starts again from it.
    MMX_EnvelopeDesc m_pressEnvelope{MMX_EnvelopeDesc::kClipMaxPoints};
    // Fixed at the press: crossing the centre does not switch the point's band.
    bool m_upperBand;
    float m_grabTime;
    // While it is -1, moves and the release do nothing.
    int m_index;
    // In the same pixels as the mouse points; the two bands lie above and below its centre.
    UT_Rect m_loopRect;
};
