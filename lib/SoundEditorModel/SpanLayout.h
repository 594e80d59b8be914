#pragma once
// Makes room for a dragged clip among the others with the least movement:
// each place among the overlapped spans is tried, the spans before it pushed
// left (never before 0) and those after it pushed right, and the trial that
// moves the dragged span and the others least is kept.

#include <vector>

class SpanLayout
{
public:
    // Covers start up to, not including, start + length.
    struct Span
    {
        int start = 0;
        int length = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };
    using Spans = std::vector<Span>;

    // spans: the others, in order without overlap; span: the dragged one at
    // its wished start. Both take the best trial's places.
    static void ArrangeSpan(Spans& spans, Span& span);
    // The first and last spans that overlap span, -1 for none.
    static void FindIntersection(const Spans& spans, const Span& span, int& first, int& last);
    // 2147483647 when the trial still overlaps.
    static int CalcWeight(const Spans& newSpans, const Span& newSpan, const Spans& oldSpans,
                          const Span& oldSpan);
    // Pushes the spans before last left of position; the dragged span's start.
    static int PlaceSpansBefore(Spans::iterator first, Spans::iterator last, int position);
    static void PlaceSpansAfter(Spans::iterator first, Spans::iterator last, int position);
};
