/*
 * Makes room for one span among others kept in start order without overlap, choosing the layout
 * that costs least. ArrangeSpan finds the spans hit, tries the splits between those pushed left
 * and those pushed right, and lets CalcWeight rank the trials.
 */
#include "SpanLayout.h"

#include <climits>
#include <cstdlib>

void SpanLayout::FindIntersection(const Spans& spans, const Span& span, int& first, int& last)
{
    first = -1;
    last = -1;
    const long end = static_cast<long>(span.start) + span.length;
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
        const Span& s = spans[static_cast<std::size_t>(i)];
        // Spans that merely touch do not intersect; stopping here relies on the start order.
        if (s.start >= end)
            break;
        if (first < 0) {
            if (static_cast<long>(s.start) + s.length <= span.start)
                continue;
            first = last = i;
        } else {
            last = i;
        }
    }
}

int SpanLayout::PlaceSpansBefore(Spans::iterator first, Spans::iterator last, int position)
{
    int limit = position;
    for (auto it = last; it != first;) {
        --it;
        if (it->start + it->length <= limit)
            break;
        it->start = limit - it->length;
        limit = it->start;
    }
    // A group pushed below 0 slides back as a whole and the new span starts behind it: a span of
    // length 10 pushed to -5 returns to 0, and the position becomes 10.
    if (last != first && first->start < 0) {
        const int shift = -first->start;
        for (auto it = first; it != last; ++it)
            it->start += shift;
        const auto before = last - 1;
        return before->start + before->length;
    }
    return position;
}

void SpanLayout::PlaceSpansAfter(Spans::iterator first, Spans::iterator last, int position)
{
    int limit = position;
    for (auto it = first; it != last; ++it) {
        if (it->start >= limit)
            break;
        it->start = limit;
        limit = it->start + it->length;
    }
}

int SpanLayout::CalcWeight(const Spans& newSpans, const Span& newSpan, const Spans& oldSpans,
                           const Span& oldSpan)
{
    int first = -1;
    int last = -1;
    FindIntersection(newSpans, newSpan, first, last);
    if (first >= 0)
        return INT_MAX;
    // One frame of the moved span costs as much as 1000 frames of the others.
    long long weight = 1000LL * std::llabs(static_cast<long long>(newSpan.start) - oldSpan.start);
    for (std::size_t i = 0; i < newSpans.size() && i < oldSpans.size(); ++i)
        weight += std::llabs(static_cast<long long>(newSpans[i].start) - oldSpans[i].start);
    // Kept below INT_MAX, which marks an overlap and cannot win in ArrangeSpan.
    return weight >= INT_MAX ? INT_MAX - 1 : static_cast<int>(weight);
}

void SpanLayout::ArrangeSpan(Spans& spans, Span& span)
{
    int first = -1;
    int last = -1;
    FindIntersection(spans, span, first, last);
    if (first < 0)
        return;
    int best = INT_MAX;
    Spans bestSpans = spans;
    Span bestSpan = span;
    // With spans 0-10 and 10-20 and a new one of length 10 at 5, pushing both right costs 15 + 15
    // = 30, while going between them costs 5000 + 10, so both move right.
    for (int i = first; i <= last + 1; ++i) {
        Spans trial = spans;
        Span moved = span;
        moved.start = PlaceSpansBefore(trial.begin(), trial.begin() + i, span.start);
        PlaceSpansAfter(trial.begin() + i, trial.end(), moved.start + moved.length);
        const int weight = CalcWeight(trial, moved, spans, span);
        if (weight < best) {
            best = weight;
            bestSpans = std::move(trial);
            bestSpan = moved;
        }
    }
    spans = std::move(bestSpans);
    span = bestSpan;
}
