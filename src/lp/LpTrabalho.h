// Work arrays of the lp_solve adapter, allocated once with the model holder. LpSolveModel makes
// them on storage the system hands out zeroed (calloc) and runs no value-initialization over
// it: the large arrays carry no initializer, start as zeros and their pages are faulted in only
// where a problem's size reaches (a small problem touches a few of about 700 KB). Make them
// only through LpSolveModel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lp/ProblemaLP.h"
#include "lp/Tableau.h"

namespace ternix {

// One warm solve of the held model that started from its optimal basis: what lp_solve was
// given (the model, its bounds and right-hand sides, the starting basis) and what it answered.
// Nothing else reaches its simplex, so the same solve asked for again gets the same answer
// from here, bit for bit: a leaf brought back into the workspace while its LP has not changed
// since (the incumbent held again after other leaves were solved, most often).
// The arrays have the model's sizes, not the largest workspace's: the 16 entries share a page,
// and what a small problem keeps takes a few pages in all instead of two for every entry.
struct SolveGuardado {
  long modelo = 0;  // LpSolveModel::builds of the model solved (from 1); 0: empty
  std::uint64_t chave = 0;
  long usado = 0;  // when it was last asked for, so that the oldest is replaced
  int resultado = 0;
  // limInf[1..n], limSup[1..n], rhs[1..m], then primal[0..m+n], one after the other.
  std::vector<double> valores;
  // The starting basis, then the basis of the answer, each 1 + m + n entries.
  std::vector<int> bases;
};

struct LpTrabalho {
  std::array<double, MaxVars + 1> linha{};              // one row handed to lp_solve
  std::array<int, 1 + MaxRestr + MaxVars> base{};       // get_basis / set_basis
  std::array<double, 1 + MaxRestr + MaxVars> primal{};  // get_primal_solution
  Arr1<bool, MaxVars + 1> noLimSup{};                   // P: nonbasic position at upper
  Arr1<bool, MaxVarsFolgas> basica{};                   // variable is basic
  std::array<Extended, TamanhoBufferTableau> tableau;   // the tableau as lp_solve lays it out
  TableauTrabalho tab;
  // The basis and sense the tableau buffer was computed for. Between builds only bounds and
  // right-hand sides change, and the tableau depends on neither (the right-hand-side column
  // is rewritten from the values), so a solve that ends in the same basis reuses it.
  std::array<int, 1 + MaxRestr + MaxVars> baseDoTableau{};
  int sentidoDoTableau = 0;
  bool tableauValido = false;
  int folgasDoTableau = -1;
  // Bounds and right-hand sides as the held model has them, so that a warm solve calls
  // lp_solve only for those that changed: between siblings one bound changes.
  std::array<double, MaxVars + 1> limInf{}, limSup{};
  std::array<double, MaxRestr + 1>
      rhs{};  // the buffer's part as CalculaTableau's folgas (-1: all of it)
  // Power of two each row was multiplied by before lp_solve saw it (1: as written).
  std::array<double, MaxRestr + 1> escalaLinha{};
  // The last solves kept, and whether base and primal above hold the answer of the solve being
  // read already (then it is not asked of lp_solve).
  std::array<SolveGuardado, 16> guardados;
  long relogioGuardados = 0;
  bool respostaLida = false;
};

}  // namespace ternix
