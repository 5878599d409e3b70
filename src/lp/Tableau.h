// Our own optimal simplex tableau: the lp_solve of these machines has no get_tableau, so the
// tableau of a basis is computed here from the workspace arrays.
//
// The system form is A x + D s = b: structural columns from LinhasLP, and the slack of row r
// with column +e_r for "<=" and "=" rows and -e_r for ">=" rows (so every slack is >= 0).
#pragma once

#include <array>

#include "lp/ProblemaLP.h"

namespace ternix {

// Work arrays of one tableau computation, sized once for the largest workspace.
// Lives in LpTrabalho: the large arrays have no initializer (zeroed storage, see there).
struct TableauTrabalho {
  // LU of the kernel: rows whose slack is nonbasic by the structural basic columns.
  std::array<Extended, MaxVars * MaxVars> lu;
  std::array<int, MaxVars> pivot{};
  std::array<int, MaxVars> linhaKernel{};            // kernel row p -> workspace row
  std::array<int, MaxVars> colunaKernel{};           // kernel column q -> structural column
  std::array<int, MaxVars> posKernel{};              // kernel column q -> basis position (0-based)
  std::array<int, MaxRestr> linhaFolga{};            // basic slacks: workspace row
  std::array<int, MaxRestr> posFolga{};              // basic slacks: basis position (0-based)
  std::array<int, MaxRestr + 1> posNaLinhaKernel{};  // workspace row -> kernel row or -1
  std::array<int, MaxVars> perm{};                   // kernel row swaps of the LU
  // The row of LinhasLP of each pivoted kernel row (linhaKernel[perm[p]]): the inner loops
  // read it without the two indirections.
  std::array<const Extended*, MaxVars> linhaPivotada{};
  // Column k of the system restricted to the kernel rows (k = 0..n-1 the nonbasic columns,
  // n the right-hand side), overwritten by K^-1 of it. Columns are contiguous so that every
  // inner loop is a dot product kept in a register: loads and stores of 80-bit values are
  // what costs on the x87 unit.
  std::array<Extended, (MaxVars + 1) * MaxVars> x;
  // Rows of the basic slacks on the kernel columns, and one solved column, as doubles: the
  // slack rows' products are most of the work, 80-bit loads cost four times 64-bit ones, and
  // the coefficients are the doubles lp_solve solved with. The sums stay extended.
  std::array<double, MaxRestr * MaxVars> g;
  std::array<double, MaxVars> xd{};
  std::array<Extended, MaxVars> cJ{};  // costs of the kernel columns
  // c_J K^-1 over the pivoted kernel rows: the objective row of a column that is not wanted
  // in full is one dot product with it.
  std::array<Extended, MaxVars> z{};
  int nK = 0;  // kernel size
  int nS = 0;  // basic slacks
};

// Size of a tableau buffer for the largest tableau (113 rows of 101 values, entry 0 unused).
constexpr int TamanhoBufferTableau = 1 + MaxRestr * (MaxVars + 1);

// Fills buffer with the tableau of the basis `base` (get_basis layout with the nonbasic part:
// 1+m+n lp_solve indices, basic ones in 1..m, negative at lower, positive at upper), laid out
// as lp_solve lays out its tableau: entry 0 unused, then rows 1..m+1 of n+1 values each, entry
// (i-1)(n+1)+j for row i, column j. Row i (1..m) column k (1..n) holds B^-1 a_k for the
// nonbasic variable of position k, row m+1 its reduced cost c_k - c_B B^-1 a_k; column n+1
// holds B^-1 b and c_B B^-1 b. In lp_solve's convention the column of every position at its
// upper bound comes negated and the objective row, when minimising, negated once more; the
// adapter undoes both. False when the basis is not a basis of the workspace (wrong size or
// singular).
//
// With folgas >= 0 only the columns of the slacks of rows 1..folgas come in full; of the other
// columns (and of the right-hand side) only the objective row is written, and
// CompletaColunasTableau writes the rest later from the same factorization.
bool CalculaTableau(const ProblemaLP& w, const int* base, TableauTrabalho& t, Extended* buffer,
                    int folgas = -1);
// Rows 1..m of the columns that the last CalculaTableau(w, base, t, buffer, folgas) left out
// (not the right-hand side column).
void CompletaColunasTableau(const ProblemaLP& w, const int* base, TableauTrabalho& t,
                            Extended* buffer, int folgas);
// Whether CalculaTableau with folgas computes column k (0-based position k < n) in full.
// Inline: it is asked for every column of every node's tableau.
inline bool ColunaPedida(const ProblemaLP& w, const int* base, int k, int folgas) {
  if (folgas < 0) return true;
  const int idx = base[w.NumLinhasLP + k + 1];
  const int a = idx < 0 ? -idx : idx;
  return a <= w.NumLinhasLP && a <= folgas;
}

}  // namespace ternix
