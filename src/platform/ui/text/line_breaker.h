// Greedy line breaking of one paragraph, in logical order, over measured characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velorand::ui::text_internal {

// One character of a paragraph: its bytes in the source and the width it adds to a line. A shaped
// ligature's whole advance sits on its first character; the others add 0.
struct BreakUnit {
  uint32_t begin, end;  // byte range in the source
  float advance;
  bool space;  // a break opportunity that disappears at a line end (a space, a zero-width space)
};

struct LineRange {
  uint32_t begin, end;  // byte range in the source, spaces at the break excluded
};

// Breaks after spaces so each line fits `maxWidth`; a word wider than a line is cut between characters.
// Spaces never push a line over; the spaces at a break belong to neither line. Always returns at least
// one line (an empty paragraph gives one empty line).
std::vector<LineRange> BreakLines(const std::vector<BreakUnit>& units, float maxWidth);

}  // namespace velorand::ui::text_internal
