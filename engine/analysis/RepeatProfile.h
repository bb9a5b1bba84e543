#pragma once

#include "mirel/Analysis.h"

namespace mirel {

// Fills the repeat's period, consensus and identity from its path and units.
void ProfileRepeat(FoundRepeat& repeat);

}  // namespace mirel
