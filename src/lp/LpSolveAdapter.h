// The lp_solve adapter: turns the LP workspace into an lp_solve model held by an
// LpSolveModel, solves it, and reads the results back in the workspace's conventions.
// Each step is its own function so that the entry points read as the algorithm does; the
// entry points of InterfaceLpSolve.h show the messages, these functions never do.
//
// Index mapping (the one place it is written down):
//   workspace variable j in 1..n (structural column j)  <->  lp_solve index m+j
//   workspace variable n+k, k in 1..m (slack of row k)   <->  lp_solve index k
// lp_solve's basis arrays have 1+m+n entries: 1..m basic, m+1..m+n nonbasic, each an
// lp_solve index, negative at the lower bound and positive at the upper bound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lp/LpTrabalho.h"
#include "lp/ProblemaLP.h"

namespace ternix {

inline int IndiceLpSolve(int variavel, int n, int m) {
  return variavel <= n ? m + variavel : variavel - n;
}
inline int VariavelDoIndice(int indice, int n, int m) {
  return indice > m ? indice - m : n + indice;
}

// Builds the workspace LP as the held model (deleting any held one first). With escalar, a
// row whose largest coefficient lies outside [2^-8, 2^8) reaches lp_solve multiplied by a
// power of two that brings it to [1, 2): lp_solve's pivot tolerance is absolute, and on a
// row with coefficients near 1e6 the slack's pivot (about 1e-6) falls below it, so a dual
// simplex finds no entering column and calls a feasible child infeasible. A power of two
// scales exactly; the values read back are the unscaled ones.
bool CriaModeloLpSolve(LpSolveModel& h, const ProblemaLP& w, bool escalar = true);
void DefineToleranciasLpSolve(LpSolveModel& h);
// EstadoLP of a value returned by lp_solve's solve.
std::uint8_t EstadoDoResultado(int resultado);
// Status, basis, values; leaves the position-at-upper flags in h.trabalho().noLimSup.
void LeSolucaoLpSolve(LpSolveModel& h, ProblemaLP& w, int resultado);
// The tableau of the basis in h.trabalho().base into LinhasTableau.
bool LeTableauLpSolve(LpSolveModel& h, ProblemaLP& w);
// The rest of a tableau that a solve with FolgasTableauLP >= 0 left out, from the same
// factorization; nothing when the tableau is complete. False when there is none to complete.
bool CompletaTableauLpSolve(LpSolveModel& h, ProblemaLP& w);
void AjustaLimSupFixas(ProblemaLP& w, const Arr1<bool, MaxVars + 1>& P);
void ColunaRHSTableau(ProblemaLP& w);

void ResolveLpSolve(LpSolveModel& h, ProblemaLP& w, bool libertar, bool tableau);

// The worst violation of a row or a column bound of the workspace LP by x[1..NumColunasLP],
// each relative to the row's scale (the largest of 1, |rhs| and every |a_j x_j|) or to the
// bound's magnitude, as the solution check measures the problem's rows.
Extended PiorViolacaoDasLinhasLP(const ProblemaLP& w, const vectorX& x);
void ReotimizaLpSolve(LpSolveModel& h, ProblemaLP& w, bool reconstruir, bool tableau);

// Called while lp_solve solves, at most once per intervalo milliseconds.
struct Vivo {
  std::function<void()> chamada;
  int intervalo = 100;
};

// Cold solve without a tableau; integer marks on the columns j <= nInt with inteira[j]
// (nInt = 0 for the linear relaxation). Always ends with no model held.
std::uint8_t ResolveSemTableau(LpSolveModel& h, ProblemaLP& w, int nInt, const bool* inteira,
                               vectorX& x, Extended& z, const Vivo* vivo = nullptr);

// As ResolveSemTableau for the linear relaxation, for a sequence of LPs that differ only in
// their objective (a pay-off table): the model built for the first stays held, and each later
// call changes only its objective and starts lp_solve from the previous optimal basis, still
// feasible. A call whose answer is no plain optimum releases the model, and the next builds
// anew. The caller releases the model after the last.
std::uint8_t ResolveOutroObjectivo(LpSolveModel& h, ProblemaLP& w, vectorX& x, Extended& z);

// Writes the workspace LP as a free MPS file (in the fixed columns where the fields fit, every
// number to the last digit of its double, every column declared), leaving the held model alone; the
// file appears only when it is complete. A maximum is written as the minimum of its
// negation. False for a row of unknown sense or a failed write, with *erro (when given) saying
// which.
bool EscreveMPS(const ProblemaLP& w, int nInt, const bool* inteira, const std::string& path,
                std::string* erro = nullptr);

}  // namespace ternix
