#pragma once

#include <string>

#include "PairingImage.h"
#include "mirel/Analysis.h"

namespace mirel {

struct Figure {
  std::string svg;
  double height = 0;
};

// The figure of one region between left and right, from top down: a
// heading with its positions, score, units, period and identity; the
// triangle of the region's self-alignment (shaded where residues pair with
// a positive score) with position ticks along its top and right edges, the
// unit boundaries as dashed lines and the unit alignment's path; beside it
// the units' letters laid out column under column as the path pairs them.
// Long regions are drawn with no more elements than short ones.
Figure DrawRegion(const FoundRepeat& repeat, const PositivePairs& positive, double left, double top, double right);

}  // namespace mirel
