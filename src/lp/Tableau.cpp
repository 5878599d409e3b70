#include "lp/Tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ternix {

namespace {

// Pivots below this fraction of the largest kernel entry mean a singular basis.
constexpr Extended kPivoDesprezavel = 1e-14L;

inline Extended& LU(TableauTrabalho& t, int p, int q) { return t.lu[p * MaxVars + q]; }
inline Extended* ColunaX(TableauTrabalho& t, int k) { return &t.x[k * MaxVars]; }
inline double* LinhaG(TableauTrabalho& t, int s) { return &t.g[s * MaxVars]; }

inline Extended SinalFolga(const ProblemaLP& w, int r) {
  return w.LinhasLP[r][ColSentido] == 2 ? -1.0L : 1.0L;
}

// Two partial sums halve the chain of dependent additions.
template <typename T>
inline Extended Produto(const T* a, const T* b, int len) {
  Extended s0 = 0, s1 = 0;
  int q = 0;
  for (; q + 1 < len; q += 2) {
    s0 += static_cast<Extended>(a[q]) * b[q];
    s1 += static_cast<Extended>(a[q + 1]) * b[q + 1];
  }
  if (q < len) s0 += static_cast<Extended>(a[q]) * b[q];
  return s0 + s1;
}

// Splits the basis into basic slacks and basic structural columns. A basic slack makes its
// row an identity row of B, so only the rows with a nonbasic slack and the structural basic
// columns form the matrix that needs factorizing (the kernel); it is square for any basis.
bool ClassificaBase(const ProblemaLP& w, const int* base, TableauTrabalho& t) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP;
  for (int r = 1; r <= m; ++r) t.posNaLinhaKernel[r] = -1;
  t.nK = t.nS = 0;
  for (int i = 0; i < m; ++i) {
    const int idx = std::abs(base[1 + i]);
    if (idx < 1 || idx > m + n) return false;
    if (idx <= m) {
      if (t.posNaLinhaKernel[idx] == -2) return false;  // slack twice in the basis
      t.posNaLinhaKernel[idx] = -2;
      t.linhaFolga[t.nS] = idx;
      t.posFolga[t.nS++] = i;
    } else {
      if (t.nK >= MaxVars) return false;
      t.colunaKernel[t.nK] = idx - m;
      t.posKernel[t.nK++] = i;
    }
  }
  int p = 0;
  for (int r = 1; r <= m; ++r) {
    if (t.posNaLinhaKernel[r] == -2) continue;
    if (p >= t.nK) return false;
    t.linhaKernel[p] = r;
    t.posNaLinhaKernel[r] = p++;
  }
  for (int k = 1; k <= n; ++k) {
    const int idx = std::abs(base[m + k]);
    if (idx < 1 || idx > m + n) return false;
  }
  return p == t.nK;
}

void ApontaLinhas(const ProblemaLP& w, TableauTrabalho& t) {
  for (int p = 0; p < t.nK; ++p) t.linhaPivotada[p] = w.LinhasLP[t.linhaKernel[t.perm[p]]].data();
}

// LU with partial pivoting of the kernel, in place; perm records which kernel row ended
// where.
bool FactorizaKernel(const ProblemaLP& w, TableauTrabalho& t) {
  const int nK = t.nK;
  Extended maior = 0;
  for (int p = 0; p < nK; ++p) {
    t.perm[p] = p;
    const auto& linha = w.LinhasLP[t.linhaKernel[p]];
    for (int q = 0; q < nK; ++q) {
      const Extended a = linha[t.colunaKernel[q]];
      LU(t, p, q) = a;
      maior = std::max(maior, std::fabs(a));
    }
  }
  if (nK > 0 && maior == 0) return false;
  const Extended tol = kPivoDesprezavel * maior;
  for (int c = 0; c < nK; ++c) {
    int rp = c;
    for (int r = c + 1; r < nK; ++r) {
      if (std::fabs(LU(t, r, c)) > std::fabs(LU(t, rp, c))) rp = r;
    }
    if (std::fabs(LU(t, rp, c)) <= tol) return false;
    if (rp != c) {
      std::swap_ranges(&LU(t, c, 0), &LU(t, c, 0) + nK, &LU(t, rp, 0));
      std::swap(t.perm[c], t.perm[rp]);
    }
    const Extended piv = LU(t, c, c);
    for (int r = c + 1; r < nK; ++r) {
      const Extended f = LU(t, r, c) /= piv;
      if (f == 0) continue;
      for (int q = c + 1; q < nK; ++q) LU(t, r, q) -= f * LU(t, c, q);
    }
  }
  ApontaLinhas(w, t);
  return true;
}

// Column k of the system on the kernel rows, in the pivoted order, then solved by K.
void ColunaResolvida(const ProblemaLP& w, const int* base, TableauTrabalho& t, int k) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, nK = t.nK;
  Extended* x = ColunaX(t, k);
  if (k == n) {
    for (int p = 0; p < nK; ++p) x[p] = t.linhaPivotada[p][ColRHS];
  } else if (const int idx = std::abs(base[m + k + 1]); idx > m) {
    for (int p = 0; p < nK; ++p) x[p] = t.linhaPivotada[p][idx - m];
  } else {
    for (int p = 0; p < nK; ++p) {
      x[p] = t.linhaKernel[t.perm[p]] == idx ? SinalFolga(w, idx) : 0.0L;
    }
  }
  int primeiro = 0;  // a slack's column is a unit vector: skip its leading zeros
  while (primeiro < nK && x[primeiro] == 0) ++primeiro;
  for (int r = primeiro + 1; r < nK; ++r) {
    x[r] -= Produto(&LU(t, r, primeiro), x + primeiro, r - primeiro);
  }
  for (int r = nK - 1; r >= 0; --r) {
    x[r] = (x[r] - Produto(&LU(t, r, r + 1), x + r + 1, nK - 1 - r)) / LU(t, r, r);
  }
}

// Entry k of row r of the system matrix: a nonbasic column (k < n) or the right-hand side.
Extended Entrada(const ProblemaLP& w, const int* base, int r, int k) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP;
  if (k == n) return w.LinhasLP[r][ColRHS];
  const int idx = std::abs(base[m + k + 1]);
  return idx > m ? w.LinhasLP[r][idx - m] : (idx == r ? SinalFolga(w, r) : 0.0L);
}

inline Extended Sinal(const int* base, int m, int k) { return base[m + k + 1] > 0 ? -1.0L : 1.0L; }

// z = c_J K^-1 on the pivoted kernel rows: U^T v = c_J, then L^T z = v.
void CustosDuais(TableauTrabalho& t) {
  const int nK = t.nK;
  for (int j = 0; j < nK; ++j) {
    Extended v = t.cJ[j];
    for (int i = 0; i < j; ++i) v -= LU(t, i, j) * t.z[i];
    t.z[j] = v / LU(t, j, j);
  }
  for (int i = nK - 1; i >= 0; --i) {
    Extended v = t.z[i];
    for (int j = i + 1; j < nK; ++j) v -= LU(t, j, i) * t.z[j];
    t.z[i] = v;
  }
}

// c_B B^-1 a_k of nonbasic position k (k < n) from z alone.
Extended CustoBase(const ProblemaLP& w, const int* base, const TableauTrabalho& t, int k) {
  const int m = w.NumLinhasLP;
  const int idx = std::abs(base[m + k + 1]);
  Extended soma = 0;
  if (idx > m) {
    for (int p = 0; p < t.nK; ++p) soma += t.z[p] * t.linhaPivotada[p][idx - m];
  } else {
    for (int p = 0; p < t.nK; ++p)
      if (t.linhaKernel[t.perm[p]] == idx) soma = t.z[p] * SinalFolga(w, idx);
  }
  return soma;
}

// Rows 1..m of solved column k (or of the right-hand side, k = n) into the buffer.
void LinhasDaColuna(const ProblemaLP& w, const int* base, TableauTrabalho& t, Extended* buffer,
                    int k, Extended sinal) {
  const int c = w.NumColunasLP + 1, nK = t.nK;
  const Extended* x = ColunaX(t, k);
  for (int q = 0; q < nK; ++q) {
    buffer[t.posKernel[q] * c + k + 1] = sinal * x[q];
    t.xd[q] = static_cast<double>(x[q]);
  }
  // A basic slack's row is its own equation solved for it: s_r = d_r (a_r - A_rJ x_J).
  for (int s = 0; s < t.nS; ++s) {
    const int r = t.linhaFolga[s];
    const Extended v =
        SinalFolga(w, r) * (Entrada(w, base, r, k) - Produto(LinhaG(t, s), t.xd.data(), nK));
    buffer[t.posFolga[s] * c + k + 1] = sinal * v;
  }
}

}  // namespace

void CompletaColunasTableau(const ProblemaLP& w, const int* base, TableauTrabalho& t,
                            Extended* buffer, int folgas) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP;
  ApontaLinhas(w, t);  // the same rows, perhaps another copy of them
  // The right-hand side column is not needed: the adapter writes it from the values.
  for (int k = 0; k < n; ++k) {
    if (ColunaPedida(w, base, k, folgas)) continue;
    ColunaResolvida(w, base, t, k);
    LinhasDaColuna(w, base, t, buffer, k, Sinal(base, m, k));
  }
}

bool CalculaTableau(const ProblemaLP& w, const int* base, TableauTrabalho& t, Extended* buffer,
                    int folgas) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, c = n + 1;
  if (m < 0 || m + 1 > MaxRestr || n < 0 || n > MaxVars) return false;
  if (!ClassificaBase(w, base, t) || !FactorizaKernel(w, t)) return false;
  const int nK = t.nK;
  for (int q = 0; q < t.nK; ++q) t.cJ[q] = w.FOLP[t.colunaKernel[q]];
  for (int s = 0; s < t.nS; ++s) {
    const auto& linha = w.LinhasLP[t.linhaFolga[s]];
    for (int q = 0; q < t.nK; ++q) LinhaG(t, s)[q] = static_cast<double>(linha[t.colunaKernel[q]]);
  }
  const Extended sinalFO = w.SentidoLP == -1 ? -1.0L : 1.0L;
  if (folgas >= 0) {
    CustosDuais(t);
    for (int k = 0; k < n; ++k) {
      if (ColunaPedida(w, base, k, folgas)) continue;
      const int idx = std::abs(base[m + k + 1]);
      const Extended ck = idx > m ? w.FOLP[idx - m] : 0.0L;
      buffer[m * c + k + 1] = Sinal(base, m, k) * sinalFO * (ck - CustoBase(w, base, t, k));
    }
  }
  for (int k = 0; k <= n; ++k) {
    if (folgas >= 0 && (k == n || !ColunaPedida(w, base, k, folgas))) continue;
    ColunaResolvida(w, base, t, k);
    const Extended* x = ColunaX(t, k);
    // In lp_solve's signs the column of a position at its upper bound comes negated; the
    // right-hand side column (k = n) never is.
    const Extended sinal = k < n ? Sinal(base, m, k) : 1.0L;
    LinhasDaColuna(w, base, t, buffer, k, sinal);
    // Objective row: reduced costs c_k - c_B B^-1 a_k, and c_B B^-1 b at the end.
    const Extended cBx = Produto(t.cJ.data(), x, nK);
    if (k == n) {
      buffer[m * c + c] = cBx;
    } else {
      const int idx = std::abs(base[m + k + 1]);
      const Extended ck = idx > m ? w.FOLP[idx - m] : 0.0L;
      buffer[m * c + k + 1] = sinal * sinalFO * (ck - cBx);
    }
  }
  return true;
}

}  // namespace ternix
