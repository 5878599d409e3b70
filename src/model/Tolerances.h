// The number type, the problem's size limits and every tolerance the engine compares with.
// A new tolerance goes here with a name that says what it decides.
#pragma once

#include <limits>

namespace ternix {

using Extended = long double;
static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format");

// Size limits of a problem.
constexpr int MaxFO = 6;
constexpr int MaxRestr = 113;
constexpr int MaxVars = 100;
constexpr int MaxVarsFolgas = MaxVars + MaxRestr;  // 213, the length of vectorX
constexpr int MaxNome = 20;                        // bytes of a variable's name

// Positions in one row of the LP workspace: coefficients 1..MaxVars, then the sense, then the
// right-hand side (the row's length).
constexpr int ColSentido = MaxVars + 1;
constexpr int ColRHS = MaxVars + 2;
static_assert(ColRHS == 102, "the LP row layout is fixed by the tableau code");

// Special values.
constexpr Extended ValorInfinito = 1e41L;        // an absent bound
constexpr Extended ValorMarca = -12345.456789L;  // "not computed / unknown"
constexpr Extended LpSolveInfinity = 1e30L;  // lp_solve reads any magnitude from here as infinite

// Tolerances.
// At or below this magnitude a value is zero; this close to an integer it is that integer.
constexpr Extended Zero = 1e-10L;
// Two objective values (or two duals) this close are the same.
constexpr Extended TolMesmaSol = 1e-9L;
// A variable this close to an integer is integral for branching and for bounds. Absolute,
// so stricter than the solution check's relative TolVerificaInteiro: a value the search takes
// as integral always passes the check.
constexpr Extended TolInteira = 1e-9L;
// An LP optimum is doubted when a nonbasic column's reduced cost of the wrong sign, times how
// far the column can move, could change the objective by more than this share of it.
constexpr Extended TolOtimo = 1e-9L;
// A bound that the rows imply is loosened by this share of the magnitudes it was computed from
// (1 + |rhs| + the row's other terms at their bounds) before it is rounded to an integer: far
// above the rounding error of the sums, so no integer point of the rows is ever cut off.
constexpr Extended TolLimiteImplicito = 1e-9L;

// The numeric range of a problem. Above MaiorCoeficiente a coefficient, bound or right-hand
// side is beyond what lp_solve's doubles keep exact against the integers of a solution (from
// LpSolveInfinity up, a bound is infinite). An objective whose largest coefficient is below
// MenorCoefObjectivo has values that the zero tolerances above cannot tell apart. A row whose
// coefficients spread over more than GamaLinha is warned about: no scaling keeps both ends
// above lp_solve's pivot tolerance.
constexpr Extended MaiorCoeficiente = 1e15L;
constexpr Extended MenorCoefObjectivo = 1e-6L;
constexpr Extended GamaLinha = 1e12L;

// The most LPs one search solves: beyond it the search stops as at a limit (not proven).
constexpr long MaxLPsPesquisa = 1000000;

// lp_solve's own tolerances (set on every model the adapter builds or copies). They are
// absolute, in the units of the rows lp_solve is given (the adapter may scale a row by a power
// of two), which is why the adapter re-checks its answers relative to each row's scale.
// Feasibility of a row or a bound:
constexpr double TolPrimalLpSolve = 1e-9;
// Optimality: a reduced cost of the wrong sign above this is a pivot to make:
constexpr double TolDualLpSolve = 1e-8;
// The smallest pivot element lp_solve accepts:
constexpr double TolPivoLpSolve = 1e-6;
// lp_solve rounds values below this to zero:
constexpr double ZeroLpSolve = 1e-10;

// A polished point (an integral leaf's vertex solved again with the rows it broke moved inward)
// replaces the vertex only when its value is this close to the vertex's, relative to
// max(1, |value|): the answer is then that close to the leaf's LP bound.
constexpr Extended TolPolimento = 1e-9L;

// A coefficient (times a power of ten) is a whole number when it is one to this, relative: the
// test of equality rows of integer columns that no integer point satisfies.
constexpr Extended TolNumeroInteiro = 1e-12L;

// Tolerances of the solution check (VerificaSolucao). Row and bound violations are measured
// relative to the row's scale (the largest of 1, |rhs| and every |a_j x_j| of the row) or to the
// bound's magnitude, so that rows with large coefficients are judged by the precision a double can
// hold for them.
constexpr Extended TolVerificaLinha = 1e-9L;
constexpr Extended TolVerificaLimite = 1e-9L;
// Integrality, relative to max(1, |x_j|).
constexpr Extended TolVerificaInteiro = 1e-9L;
// A reported objective value against the one recomputed from x, relative to max(1, |f|).
constexpr Extended TolVerificaObjectivo = 1e-9L;

}  // namespace ternix
