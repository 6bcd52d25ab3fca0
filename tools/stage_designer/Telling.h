// The designs whose every cell is fixed in advance: the first normal and fine-grid stages,
// the single-block design 044 of each set, and the menu backdrop.
#pragma once

#include "Designer.h"
#include "Grid.h"

#include <optional>

namespace Telling {

// The fixed design, or nothing when the design is left to the generator.
std::optional<Grid> fixedDesign(Designer::SetId set, int design);

Grid mainMenu();

}  // namespace Telling
