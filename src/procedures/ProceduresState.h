// State of the pay-off tables, the weighted sums and the bounds on the criteria.
#pragma once

#include "model/Declaracoes.h"

namespace ternix {

struct ProceduresState {
  // Ideal point of the last pay-off table (each objective in its own sense).
  vectorObj SolIdeal{};

  // Bounds on the criteria: a maximized objective i must reach f_i >= LimiteFO[i], a minimized
  // one f_i <= LimiteFO[i], while FOLimitada[i]; HaLimites when any objective is bounded.
  Arr1<bool, MaxFO> FOLimitada{};
  vectorObj LimiteFO{};
  bool HaLimites = false;
};

}  // namespace ternix
