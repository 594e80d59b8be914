/*
 * Turns mouse positions into candidate frames, times or envelope points for one clip, and hands
 * the last candidate to the model on release. A drag reads its starting values from the model when
 * built, so it must be built at the press. Each move then works out the candidate afresh, and the
 * get methods give it to the views in place of the model's value. Since the model keeps its old
 * values meanwhile, moves measure from the state at the press and not from the previous move.
 * Dragging a whole clip goes through SpanLayout, which may displace the other clips too.
 */
#include "SE_SoundLevelDragOperation.h"

#include "SE_SoundLevelDlgData.h"

#include <algorithm>
#include <cmath>
#include <map>

void SE_SoundLevelDragOperation::ModelFrames(long clip, long& start, long& stop) const
{
    start = m_model->GetStartFrame(static_cast<int>(clip));
    stop = m_model->GetStopFrame(static_cast<int>(clip));
}

// A release before the first move writes back what is stored: the drags
// start from the clip's own frames.
SE_SoundLevelDragStartFrame::SE_SoundLevelDragStartFrame(SE_SoundLevelDlgData* model, long clip, long)
    : SE_SoundLevelDragOperation(model, clip), m_start(model->GetStartFrame(static_cast<int>(clip)))
{
}

void SE_SoundLevelDragStartFrame::MouseDragged(long frame)
{
    // ClipStartFrame gives the frame SetStartFrame would store, so the views show what the release
    // will write.
    m_start = m_model->ClipStartFrame(m_clip, frame);
}

void SE_SoundLevelDragStartFrame::MouseUp()
{
    m_model->SetStartFrame(m_clip, m_start);
}

void SE_SoundLevelDragStartFrame::GetStartAndStopFrame(long clip, long& start, long& stop) const
{
    ModelFrames(clip, start, stop);
    // The clip's other edge, and both edges of the other clips, stay as the model has them.
    if (clip == m_clip)
        start = m_start;
}

SE_SoundLevelDragStopFrame::SE_SoundLevelDragStopFrame(SE_SoundLevelDlgData* model, long clip, long)
    : SE_SoundLevelDragOperation(model, clip), m_stop(model->GetStopFrame(static_cast<int>(clip)))
{
}

void SE_SoundLevelDragStopFrame::MouseDragged(long frame)
{
    m_stop = m_model->ClipStopFrame(m_clip, frame);
}

void SE_SoundLevelDragStopFrame::MouseUp()
{
    m_model->SetStopFrame(m_clip, m_stop);
}

void SE_SoundLevelDragStopFrame::GetStartAndStopFrame(long clip, long& start, long& stop) const
{
    ModelFrames(clip, start, stop);
    if (clip == m_clip)
        stop = m_stop;
}

// The offset keeps the grabbed spot under the mouse: a clip starting at 20 and pressed at 25 has
// offset 5, so the mouse at 32 puts its start at 27.
SE_SoundLevelDragClip::SE_SoundLevelDragClip(SE_SoundLevelDlgData* model, long clip, long frame)
    : SE_SoundLevelDragOperation(model, clip),
      m_grabOffset(frame - model->GetStartFrame(static_cast<int>(clip)))
{
    InitSpanList(model->GetStartFrame(static_cast<int>(clip)));
}

// Rebuilds the layout from the model, which still holds the positions at the press. Clips pushed
// aside by an earlier move thus return once the dragged one has left them.
void SE_SoundLevelDragClip::InitSpanList(long start)
{
    m_spans.clear();
    for (int i = 0; i < m_model->GetNbOfBuffer(); ++i) {
        const long s = m_model->GetStartFrame(i);
        const long e = m_model->GetStopFrame(i);
        if (i == m_clip)
            m_span = SpanLayout::Span{static_cast<int>(start), static_cast<int>(e - s)};
        else
            m_spans.push_back(SpanLayout::Span{static_cast<int>(s), static_cast<int>(e - s)});
    }
}

void SE_SoundLevelDragClip::MouseDragged(long frame)
{
    InitSpanList(frame - m_grabOffset);
    // Limited before the arranging, which takes the start as the place the clip asks for.
    m_span.start = std::max(0, m_span.start);
    SpanLayout::ArrangeSpan(m_spans, m_span);
}

void SE_SoundLevelDragClip::GetStartAndStopFrame(long clip, long& start, long& stop) const
{
    const SpanLayout::Span* span = &m_span;
    if (clip != m_clip) {
        // The dragged clip has no entry in m_spans, so the clips after it sit one place lower.
        const auto index = static_cast<std::size_t>(clip < m_clip ? clip : clip - 1);
        if (index >= m_spans.size()) {
            ModelFrames(clip, start, stop);
            return;
        }
        span = &m_spans[index];
    }
    start = span->start;
    stop = static_cast<long>(span->start) + span->length;
}

// Collects the new starts of all displaced clips for one MoveSounds call, which checks the final
// layout as a whole. Moved one by one, clips could overlap halfway and be refused.
void SE_SoundLevelDragClip::MouseUp()
{
    std::map<int, long> moves;
    for (int i = 0; i < m_model->GetNbOfBuffer(); ++i) {
        long start = 0;
        long stop = 0;
        GetStartAndStopFrame(i, start, stop);
        if (start != m_model->GetStartFrame(i))
            moves[i] = start;
    }
    if (!moves.empty())
        m_model->MoveSounds(moves);
}

float SE_SoundBufferDragOperation::GetCurrentStopTime() const
{
    return m_model->GetStopTime(m_clip);
}

float SE_SoundBufferDragOperation::GetCurrentStartTime() const
{
    return m_model->GetStartTime(m_clip);
}

long SE_SoundBufferDragOperation::GetCurrentStopFrame() const
{
    return m_model->GetStopFrame(m_clip);
}

bool SE_SoundBufferDragOperation::GetCurrentEnvelope(MMX_EnvelopeDesc& envelope) const
{
    return m_model->GetEnvelope(m_clip, envelope);
}

SE_SoundBufferDragStartStopTime::SE_SoundBufferDragStartStopTime(SE_SoundLevelDlgData* model, long clip,
                                                                 const UT_Point& point, Drag_Type type)
    : SE_SoundBufferDragOperation(model, clip), m_type(type),
      m_grabTime(static_cast<float>(point.x) / model->GetPixelPerSecond()),
      m_in(model->GetStartTime(static_cast<int>(clip))), m_out(model->GetStopTime(static_cast<int>(clip)))
{
}

void SE_SoundBufferDragStartStopTime::MouseDragged(const UT_Point& point)
{
    const float d = static_cast<float>(point.x) / m_model->GetPixelPerSecond() - m_grabTime;
    // The first sideways move picks the edge, left for the in point and right for the out point;
    // the choice then holds even if the mouse turns back.
    if (m_type == kUndecided && d < 0.0f)
        m_type = kInPoint;
    else if (m_type == kUndecided && d > 0.0f)
        m_type = kOutPoint;
    const float in = m_model->GetStartTime(m_clip);
    const float out = m_model->GetStopTime(m_clip);
    // Resetting both each time leaves the undragged edge at its stored value.
    m_in = in;
    m_out = out;
    switch (m_type) {
    case kOutPoint:
        m_out = m_model->ClipStopTime(m_clip, out + d);
        break;
    // Slides both points and keeps their distance. With in 1, out 3 and a duration of 4 seconds,
    // moving by 2 gives 2 to 4, and moving by -1.5 gives 0 to 2.
    case kWindow: {
        MMX_SoundData::SoundFormat format;
        const float duration = m_model->GetSoundFormat(m_clip, format) ? format.duration : out;
        const float length = out - in;
        m_in = in + d;
        m_out = out + d;
        if (m_in < 0.0f) {
            m_in = 0.0f;
            m_out = length;
        } else if (m_out > duration) {
            m_out = duration;
            m_in = std::max(0.0f, duration - length);
        }
        break;
    }
    case kInPoint:
        m_in = m_model->ClipStartTime(m_clip, in + d);
        break;
    case kUndecided:
        break;
    }
}

void SE_SoundBufferDragStartStopTime::MouseUp()
{
    m_model->SetStartTimeStopTime(m_clip, m_in, m_out);
}

SE_SoundBufferDragStopFrame::SE_SoundBufferDragStopFrame(SE_SoundLevelDlgData* model, long clip)
    : SE_SoundBufferDragOperation(model, clip), m_stop(model->GetStopFrame(static_cast<int>(clip)))
{
}

void SE_SoundBufferDragStopFrame::MouseDragged(const UT_Point& point)
{
    const double pps = m_model->GetPixelPerSecond();
    // Half a frame is added so that the truncation below rounds to the nearest frame.
    const double t = (point.x + 0.5 * m_model->GetPixelPerFrame()) / pps;
    // The clip's start frame plays its in point, so that time is taken off. At 24 frames and 960
    // pixels a second, 40 pixels a frame, start frame 10 and in point 0, x = 100 gives 0.125
    // seconds and frame 13.
    const double frame = m_model->GetStartFrame(m_clip) +
                         static_cast<double>(m_model->GetFrameRate()) * (t - m_model->GetStartTime(m_clip));
    m_stop = m_model->ClipStopFrame(m_clip, static_cast<long>(std::trunc(frame)));
}

void SE_SoundBufferDragStopFrame::MouseUp()
{
    m_model->SetStopFrame(m_clip, m_stop);
}

SE_SoundBufferDragEnvelopePoint::SE_SoundBufferDragEnvelopePoint(SE_SoundLevelDlgData* model, long clip,
                                                                 const UT_Point& point, int pointIndex,
                                                                 bool upperBand, const UT_Rect& loopRect)
    : SE_SoundBufferDragOperation(model, clip), m_upperBand(upperBand),
      m_grabTime(static_cast<float>(point.x) / model->GetPixelPerSecond() -
                 model->GetStartTime(static_cast<int>(clip))),
      m_index(pointIndex), m_loopRect(loopRect)
{
    model->GetEnvelope(m_clip, m_pressEnvelope);
    // A new point is found again by its time, as its index depends on the points around it.
    if (m_index == -1 && m_pressEnvelope.AddPoint(m_grabTime)) {
        const auto& points = m_pressEnvelope.GetPoints();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].time == m_grabTime) {
                m_index = static_cast<int>(i);
                break;
            }
    }
    // A press without a move already holds the added point, so the release stores it.
    m_envelope = m_pressEnvelope;
}

void SE_SoundBufferDragEnvelopePoint::MouseDragged(const UT_Point& point)
{
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= m_pressEnvelope.GetPoints().size())
        return;
    // Starting again from the press envelope brings a removed point back, under the same index,
    // when the mouse returns.
    m_envelope = m_pressEnvelope;
    // Up to 40 pixels above or below the rectangle still moves the point; farther out removes it.
    if (point.y >= m_loopRect.top - 40 && point.y <= m_loopRect.bottom + 40) {
        const float time =
            static_cast<float>(point.x) / m_model->GetPixelPerSecond() - m_model->GetStartTime(m_clip);
        const int centre = (m_loopRect.top + m_loopRect.bottom) / 2;
        const float y0 = static_cast<float>(m_upperBand ? m_loopRect.top : centre + 4);
        const float y1 = static_cast<float>(m_upperBand ? centre - 4 : m_loopRect.bottom);
        // The top of the band is level 1, the bottom 0: in a rectangle from 0 to 108 the upper
        // band runs from 0 to 50, so y = 25 gives 0.5. A band without height gives 1 and avoids
        // dividing by zero.
        const float level = y1 != y0 ? 1.0f - (static_cast<float>(point.y) - y0) / (y1 - y0) : 1.0f;
        m_envelope.MovePoint(static_cast<unsigned long>(m_index), time, level, m_upperBand);
    } else {
        m_envelope.RemovePoint(static_cast<unsigned long>(m_index));
    }
}

void SE_SoundBufferDragEnvelopePoint::MouseUp()
{
    if (m_index >= 0)
        m_model->SetEnvelope(m_clip, m_envelope);
}

bool SE_SoundBufferDragEnvelopePoint::GetCurrentEnvelope(MMX_EnvelopeDesc& envelope) const
{
    envelope = m_envelope;
    return !envelope.GetPoints().empty();
}
