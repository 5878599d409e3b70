// Entry points of the LP layer. Every call works on the session's workspace (s.lp), its held
// lp_solve model (s.lpsolve) and shows its messages through s.port.
#pragma once

#include <cstdint>
#include <string>

#include "lp/ProblemaLP.h"

namespace ternix {

struct Session;

// Cold solve of the workspace LP with the optimal basis and tableau; keeps the model held
// unless libertar.
void ResolveLP(Session& s, bool libertar = false);
// Warm solve from BasicasLP / NoLimSupLP; reuses the held model when its size agrees.
void ReotimizaLP(Session& s, bool reconstruir = false);
// Basic values and objective from the tableau after nonbasic values changed.
void ValoresBasicasDoTableau(ProblemaLP& w);

// lp_solve-only solves without a tableau; both end with no model held. x[1..n] columns,
// x[n+k] activity of row k; z the objective. Return the status (also in s.lp.EstadoLP).
std::uint8_t ResolveLPSimples(Session& s, vectorX& x, Extended& z);
// As ResolveLPSimples, with columns 1..nInt of non-continuous model variables integer.
std::uint8_t ResolveMILPLpSolve(Session& s, int nInt, vectorX& x, Extended& z);

// Writes the workspace LP (columns 1..nInt integer as above) as a fixed MPS file with
// lp_solve's writer. False when the file could not be written.
bool EscreveMPSWorkspace(Session& s, int nInt, const std::string& path);

}  // namespace ternix
