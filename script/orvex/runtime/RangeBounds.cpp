/*
 * Turns a range's signed bounds into a start and an exclusive end; with n = 5, -3...-1 gives from
 * 2 and to 5.
 */
#include "script/orvex/runtime/RangeBounds.h"

bool SliceBounds(const RangeValue* range, int64_t n, int64_t& from, int64_t& to) {
    from = range->from;
    to = range->to;
    if (range->kind == 0 && to >= 0) ++to;
    if (range->kind == 1 && to < 0 && to != OmittedBound) --to;
    if (from < 0 && from != OmittedBound) --from;
    if (from < 0 && from != OmittedBound) from += n + 1;
    if (to < 0 && to != OmittedBound) to += n + 1;
    return from <= n && (from == OmittedBound || from >= 0) && (to == OmittedBound || to >= 0);
}
