// Our own simplex in extended precision, for the few LPs where lp_solve calls optimal a basis
// whose vertex lies outside a row or bound by more than the solution check allows (its
// tolerances are absolute and its arithmetic is double). Dense and slow next to lp_solve, but
// the problems are small and it runs only after a failed check.
#pragma once

#include "lp/ProblemaLP.h"

namespace ternix {

enum class CleanUpEnd : std::uint8_t { Optimal, Infeasible, Failed };

struct CleanUpResult {
  CleanUpEnd end = CleanUpEnd::Failed;
  int pivots = 0;
};

// Solves the workspace LP w by a bounded-variable primal simplex in long double, warm-started
// from the basis in w (BasicasLP 1..m; NoLimSupLP for the structural columns at their upper
// bound): phase 1 on the infeasible basic variables, then phase 2 with our own reduced costs.
// Bland's rule throughout (no cycling) and a pivot limit (maxPivots, 0: from the LP's size).
// Optimal: w holds the basis, the values, the objective and the whole tableau, as a solve with
// the tableau leaves them (EstadoLP lpOtimo). Infeasible: phase 1 ends with a row or bound broken
// by more than half the solution check's tolerance (w unchanged but EstadoLP lpInadmissivel).
// Feasibility is the check's, relative to each row's scale, not exact arithmetic. Failed (a
// singular basis, an unbounded ray, the pivot limit, a stall): w unchanged.
CleanUpResult CleanUpBasis(ProblemaLP& w, int maxPivots = 0);
// The same from the basis given, for a solve without a tableau: only the optimum's values come
// back (x[1..n] the columns, x[n+k] the activity of row k, z the objective); w is unchanged.
CleanUpResult CleanUpValues(const ProblemaLP& w, const Arr1<int, MaxRestr>& basicas,
                            const Arr1<bool, MaxVars>& noLimSup, vectorX& x, Extended& z);

}  // namespace ternix
