// State of the branch-and-bound search: reference point, tree, node list, current solution.
#pragma once

#include "model/Declaracoes.h"

namespace ternix {

struct SearchState {};

}  // namespace ternix
