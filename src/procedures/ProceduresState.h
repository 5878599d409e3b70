// State of the pay-off tables, the weighted sums and the bounds on the criteria.
#pragma once

#include "model/Declaracoes.h"

namespace ternix {

struct ProceduresState {};

}  // namespace ternix
