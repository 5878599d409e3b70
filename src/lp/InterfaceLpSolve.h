// Entry points of the LP layer. Every call works on the session's workspace (s.lp), its held
// lp_solve model (s.lpsolve) and shows its messages through s.port.
#pragma once

#include <cstdint>
#include <string>

#include "lp/ProblemaLP.h"

namespace ternix {

struct Session;

// The tableau returned: row i (1..m), column k (1..n) is B^-1 a_k for the nonbasic variable of
// position k in the system A x + D s = b (slack column +e_r for "<=" and "=", -e_r for ">="),
// whatever bound that variable rests at; the objective row holds its reduced cost
// c_k - c_B B^-1 a_k, for maximisation and minimisation alike; column n+1 is such that the
// basic values are T[i][n+1] - sum T[i][k] v_k (see ValoresBasicasDoTableau).
//
// An LP that lp_solve calls optimal with a column at its infinity (unbounded along a column
// that has no row coefficient) is reported unbounded.

// Cold solve of the workspace LP with the optimal basis and tableau; keeps the model held
// unless libertar.
// avisar false: a failure shows no message (the caller retries or reports its own).
void ResolveLP(Session& s, bool libertar = false, bool avisar = true);
// Warm solve from BasicasLP / NoLimSupLP; reuses the model held by ResolveLP when its size
// agrees (refreshing only bounds and right-hand sides), otherwise builds one for this solve
// and releases it. A column flagged at an infinite upper bound is warned about and starts at
// its lower bound.
void ReotimizaLP(Session& s, bool reconstruir = false, bool avisar = true);
// Completes the tableau of the last solve when it holds only the part FolgasTableauLP asked
// for (see ProblemaLP); call before reading other columns, or the right-hand-side column.
void CompletaTableau(Session& s);
// Basic values and objective from the tableau after nonbasic values changed.
void ValoresBasicasDoTableau(ProblemaLP& w);

// lp_solve-only solves without a tableau; both end with no model held. x[1..n] columns,
// x[n+k] activity of row k; z the objective. Return the status (also in s.lp.EstadoLP).
std::uint8_t ResolveLPSimples(Session& s, vectorX& x, Extended& z);
// As ResolveLPSimples for LPs that differ from the previous call's only in the objective (the
// pay-off table of the relaxation): the model stays held between them and each starts from the
// previous optimum (ResolveOutroObjectivo). Release it with s.lpsolve.reset() after the last.
std::uint8_t ResolveLPOutroObjectivo(Session& s, vectorX& x, Extended& z);
// As ResolveLPSimples, with columns 1..nInt of non-continuous model variables integer.
std::uint8_t ResolveMILPLpSolve(Session& s, int nInt, vectorX& x, Extended& z);

// Writes the workspace LP (columns 1..nInt integer as above) as a free MPS file that holds
// every digit (EscreveMPS). False when the file could not be written (*erro says why).
bool EscreveMPSWorkspace(Session& s, int nInt, const std::string& path,
                         std::string* erro = nullptr);

}  // namespace ternix
