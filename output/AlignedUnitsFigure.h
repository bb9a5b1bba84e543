#pragma once

#include "RegionFigure.h"

namespace mirel {

// The units' letters laid out column under column as the unit alignment's
// path pairs them, with the top left corner at (left, top) and at most
// `width` wide: a line with each column's consensus letter, then a line per
// unit with its positions and its letters. A letter that agrees with its
// column's consensus letter takes the unit's colour, any other is bold and
// black, and "-" stands where a unit has no letter. Each letter is placed
// on its own, so the columns hold in any font. Units and columns beyond what
// fits are counted.
Figure DrawAlignedUnits(const FoundRepeat& repeat, double left, double top, double width);

}  // namespace mirel
