/*
 * Splits measured characters into lines by filling each until the next character would overflow,
 * then going back to the last space or, without one, cutting right there.
 */
#include "platform/ui/text/line_breaker.h"

namespace velorand::ui::text_internal {

std::vector<LineRange> BreakLines(const std::vector<BreakUnit>& units, float maxWidth) {
  std::vector<LineRange> lines;
  const size_t n = units.size();
  if (n == 0) return {{0, 0}};
  // The range of units [first, last) as bytes, with trailing spaces dropped.
  auto range = [&](size_t first, size_t last) {
    while (last > first && units[last - 1].space)
      --last;
    uint32_t begin = units[first].begin;
    return LineRange{begin, last > first ? units[last - 1].end : begin};
  };
  size_t start = 0;
  while (start < n) {
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t wordStart = kNone;  // first character after the line's last space run
    float width = 0;
    size_t i = start;
    for (; i < n; ++i) {
      const BreakUnit& unit = units[i];
      if (unit.space) {
        if (i > start) wordStart = i + 1;
        width += unit.advance;
        continue;
      }
      // The first unit is accepted at whatever width, so every line consumes something and the
      // outer loop ends.
      if (i > start && width + unit.advance > maxWidth) break;
      width += unit.advance;
    }
    if (i == n) {
      lines.push_back(range(start, n));
      break;
    }
    // With unit advances and a width of 5, "ab cdef" overflows at "e"; the line becomes "ab" and
    // the next starts again at "c".
    if (wordStart != kNone && wordStart > start) {
      lines.push_back(range(start, wordStart));
      start = wordStart;
    } else {
      lines.push_back(range(start, i));
      start = i;
    }
  }
  return lines;
}

}  // namespace velorand::ui::text_internal
