// Room for a label longer than its control was laid out for: the control
// grows into the free room beside it. Platform-free.
#pragma once

// A control's extent along one axis, in pixels: from left up to right.
struct Span {
    int left;
    int right;
    bool operator==(const Span& other) const { return left == other.left && right == other.right; }
};

// The span of a control whose text needs `needed` pixels: its own where that
// is wide enough; otherwise grown to the right as far as `maxRight`, then to
// the left as far as `minLeft`. Never narrower than its own, and never
// beyond the limits on a side it grew to.
Span GrownSpan(Span own, int needed, int minLeft, int maxRight);
