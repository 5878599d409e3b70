#include <lpsolve/lp_lib.h>

#include <cstdlib>
#include <new>

#include "lp/LpTrabalho.h"
#include "lp/ProblemaLP.h"

namespace ternix {

namespace {

// Zeroed storage and default-initialization: the arrays without an initializer stay as the
// system handed them out, untouched until used.
LpTrabalho* NovoTrabalho() {
  void* p = std::calloc(1, sizeof(LpTrabalho));
  if (p == nullptr) throw std::bad_alloc();
  return new (p) LpTrabalho;
}

}  // namespace

void LpSolveModel::LibertaTrabalho::operator()(LpTrabalho* t) const {
  t->~LpTrabalho();
  std::free(t);
}

LpSolveModel::LpSolveModel() : trabalho_(NovoTrabalho()) {}

LpSolveModel::~LpSolveModel() { reset(); }

void LpSolveModel::reset(_lprec* lp) {
  resetCopia();
  if (lp_ != nullptr && lp_ != lp) delete_lp(lp_);
  lp_ = lp;
  if (lp_ == nullptr) completo = false;
}

void LpSolveModel::promoveCopia() {
  if (copia_ == nullptr) return;
  if (lp_ != nullptr) delete_lp(lp_);
  lp_ = copia_;
  copia_ = nullptr;
}

void LpSolveModel::resetCopia(_lprec* lp) {
  if (copia_ != nullptr && copia_ != lp) delete_lp(copia_);
  copia_ = lp;
}

}  // namespace ternix
