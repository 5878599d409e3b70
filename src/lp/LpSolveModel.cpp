#include <lpsolve/lp_lib.h>

#include "lp/LpTrabalho.h"
#include "lp/ProblemaLP.h"

namespace ternix {

LpSolveModel::LpSolveModel() : trabalho_(std::make_unique<LpTrabalho>()) {}

LpSolveModel::~LpSolveModel() { reset(); }

void LpSolveModel::reset(_lprec* lp) {
  if (lp_ != nullptr && lp_ != lp) delete_lp(lp_);
  lp_ = lp;
  if (lp_ == nullptr) completo = false;
}

}  // namespace ternix
