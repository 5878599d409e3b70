#include <lpsolve/lp_lib.h>

#include "lp/ProblemaLP.h"

namespace ternix {

LpSolveModel::~LpSolveModel() { reset(); }

void LpSolveModel::reset(_lprec* lp) {
  if (lp_ != nullptr && lp_ != lp) delete_lp(lp_);
  lp_ = lp;
}

}  // namespace ternix
