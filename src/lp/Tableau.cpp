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

inline Extended SinalFolga(const ProblemaLP& w, int r) {
  return w.LinhasLP[r][ColSentido] == 2 ? -1.0L : 1.0L;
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
  return p == t.nK;
}

// LU with partial pivoting of the kernel, in place.
bool FactorizaKernel(const ProblemaLP& w, TableauTrabalho& t) {
  const int nK = t.nK;
  Extended maior = 0;
  for (int p = 0; p < nK; ++p) {
    for (int q = 0; q < nK; ++q) {
      const Extended a = w.LinhasLP[t.linhaKernel[p]][t.colunaKernel[q]];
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
    t.pivot[c] = rp;
    if (rp != c) {
      for (int q = 0; q < nK; ++q) std::swap(LU(t, c, q), LU(t, rp, q));
    }
    const Extended piv = LU(t, c, c);
    for (int r = c + 1; r < nK; ++r) {
      const Extended f = LU(t, r, c) /= piv;
      if (f == 0) continue;
      for (int q = c + 1; q < nK; ++q) LU(t, r, q) -= f * LU(t, c, q);
    }
  }
  return true;
}

// Solves K v = v in place.
void ResolveKernel(TableauTrabalho& t) {
  const int nK = t.nK;
  auto& v = t.v;
  for (int c = 0; c < nK; ++c) {
    if (t.pivot[c] != c) std::swap(v[c], v[t.pivot[c]]);
  }
  for (int r = 1; r < nK; ++r) {
    Extended soma = v[r];
    for (int q = 0; q < r; ++q) soma -= LU(t, r, q) * v[q];
    v[r] = soma;
  }
  for (int r = nK - 1; r >= 0; --r) {
    Extended soma = v[r];
    for (int q = r + 1; q < nK; ++q) soma -= LU(t, r, q) * v[q];
    v[r] = soma / LU(t, r, r);
  }
}

// y := B^-1 a in basis positions, for the column a given by a(r), r = 1..m. Returns c_B y.
template <typename Coluna>
Extended ResolveBase(const ProblemaLP& w, TableauTrabalho& t, Coluna a) {
  for (int p = 0; p < t.nK; ++p) t.v[p] = a(t.linhaKernel[p]);
  ResolveKernel(t);
  Extended cBy = 0;
  for (int q = 0; q < t.nK; ++q) {
    t.y[t.posKernel[q]] = t.v[q];
    cBy += w.FOLP[t.colunaKernel[q]] * t.v[q];
  }
  for (int s = 0; s < t.nS; ++s) {
    const int r = t.linhaFolga[s];
    const auto& linha = w.LinhasLP[r];
    Extended soma = a(r);
    for (int q = 0; q < t.nK; ++q) soma -= linha[t.colunaKernel[q]] * t.v[q];
    t.y[t.posFolga[s]] = SinalFolga(w, r) * soma;
  }
  return cBy;
}

// Column k of the buffer: B^-1 a_k and the reduced cost of the nonbasic entry e.
bool ColunaNaoBasica(const ProblemaLP& w, TableauTrabalho& t, int k, int e, Extended* buffer) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, c = n + 1;
  const int idx = std::abs(e);
  if (idx < 1 || idx > m + n) return false;
  Extended reduzido;
  if (idx > m) {
    const int j = idx - m;
    reduzido = w.FOLP[j] - ResolveBase(w, t, [&](int r) { return w.LinhasLP[r][j]; });
  } else {
    const Extended d = SinalFolga(w, idx);
    reduzido = -ResolveBase(w, t, [&](int r) { return r == idx ? d : 0.0L; });
  }
  const Extended sinal = e > 0 ? -1.0L : 1.0L;  // lp_solve's view of a column at its upper bound
  for (int i = 1; i <= m; ++i) buffer[(i - 1) * c + k] = sinal * t.y[i - 1];
  const Extended sinalFO = w.SentidoLP == -1 ? -1.0L : 1.0L;
  buffer[m * c + k] = sinal * sinalFO * reduzido;
  return true;
}

}  // namespace

bool CalculaTableau(const ProblemaLP& w, const int* base, TableauTrabalho& t, Extended* buffer) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, c = n + 1;
  if (m < 0 || m + 1 > MaxRestr || n < 0 || n > MaxVars) return false;
  if (!ClassificaBase(w, base, t) || !FactorizaKernel(w, t)) return false;
  for (int k = 1; k <= n; ++k) {
    if (!ColunaNaoBasica(w, t, k, base[m + k], buffer)) return false;
  }
  const Extended z0 = ResolveBase(w, t, [&](int r) { return w.LinhasLP[r][ColRHS]; });
  for (int i = 1; i <= m; ++i) buffer[(i - 1) * c + c] = t.y[i - 1];
  buffer[m * c + c] = z0;
  return true;
}

}  // namespace ternix
