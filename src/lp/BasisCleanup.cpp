#include "lp/BasisCleanup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lp/LpSolveAdapter.h"

namespace ternix {

namespace {

// Feasibility of a basic variable, relative to its scale (a row's scale for a slack), as the
// solution check measures rows, with a margin: a vertex this close passes the check. The
// problem's decimal data have no exact binary form, so an LP that is infeasible in exact
// arithmetic by less than this (equality rows of wide coefficients that the integer columns
// leave one continuous point to) holds points the check accepts, as other solvers find them;
// one that phase 1 cannot bring this close has none (at its vertices) and is infeasible.
constexpr Extended TolPrimal = TolVerificaLinha * 0.9L;
// A reduced cost is of the wrong sign beyond this share of the magnitude of its terms.
constexpr Extended TolDual = 1e-14L;
// A pivot this small next to the column's largest entry is not taken.
constexpr Extended TolPivo = 1e-11L;
constexpr int RefactorarCada = 25;

// The LP as the tableau code sees it: A x + D s = b, structural columns 1..n, the slack n+r of
// row r with column +e_r for "<=" and "=" rows and -e_r for ">=" rows, every slack >= 0 (an
// equality's fixed at 0); minimise cost (the workspace's objective, negated when maximising).
class Simplex {
 public:
  explicit Simplex(const ProblemaLP& w)
      : w_(w),
        n_(w.NumColunasLP),
        m_(w.NumLinhasLP),
        lo_(n_ + m_ + 1),
        up_(n_ + m_ + 1),
        custo_(n_ + m_ + 1, 0),
        x_(n_ + m_ + 1, 0),
        bas_(m_ + 1, 0),
        pos_(n_ + m_ + 1, 0),
        noSup_(n_ + m_ + 1, false),
        binv_(static_cast<std::size_t>(m_) * m_),
        escala_(m_ + 1, 1) {
    for (int j = 1; j <= n_; ++j) {
      const LimiteVar& l = w.LimitesLP[j];
      lo_[j] = l.LI <= -ValorInfinito ? -ValorInfinito : l.LI;
      up_[j] = l.LS >= ValorInfinito ? ValorInfinito : l.LS;
      custo_[j] = -w.SentidoLP * w.FOLP[j];
    }
    for (int r = 1; r <= m_; ++r) {
      lo_[n_ + r] = 0;
      up_[n_ + r] = Sentido(r) == 1 ? 0 : ValorInfinito;
    }
  }

  // The basis given (basic variables 1..m; structural columns at their upper bound); false when
  // it is not one (a repeated or out-of-range variable, a singular matrix).
  bool Inicia(const Arr1<int, MaxRestr>& basicas, const Arr1<bool, MaxVars>& noLimSup) {
    for (int i = 1; i <= m_; ++i) {
      const int v = basicas[i];
      if (v < 1 || v > n_ + m_ || pos_[v] != 0) return false;
      bas_[i] = v;
      pos_[v] = i;
    }
    for (int v = 1; v <= n_ + m_; ++v) {
      if (pos_[v] != 0) continue;
      noSup_[v] = v <= n_ && noLimSup[v] && Finito(up_[v]);
      if (!noSup_[v] && !Finito(lo_[v]) && Finito(up_[v])) noSup_[v] = true;
      x_[v] = ValorNaoBasica(v);
    }
    return Refactora();
  }

  CleanUpResult Corre(int maxPivots) {
    CleanUpResult res;
    int desdeRefactor = 0;
    while (res.pivots <= maxPivots) {
      const bool fase1 = Inadmissivel();
      int q = 0, dir = 0;
      Preco(fase1, q, dir);
      if (q == 0) {
        // Nothing improves: confirmed on a fresh factorization before it is believed.
        if (desdeRefactor > 0) {
          if (!Refactora()) return res;
          desdeRefactor = 0;
          continue;
        }
        if (!fase1) {
          res.end = CleanUpEnd::Optimal;
          return res;
        }
        res.end = CleanUpEnd::Infeasible;
        return res;
      }
      if (!Passo(fase1, q, dir)) return res;  // an unbounded ray: not ours to decide
      ++res.pivots;
      if (++desdeRefactor >= RefactorarCada) {
        if (!Refactora()) return res;
        desdeRefactor = 0;
      }
    }
    return res;
  }

  // The optimum's values: x[1..n] the columns, x[n+k] the activity of row k; z the objective.
  void Valores(vectorX& x, Extended& z) const {
    z = 0;
    for (int j = 1; j <= n_; ++j) {
      x[j] = x_[j];
      z += w_.FOLP[j] * x_[j];
    }
    for (int r = 1; r <= m_ && n_ + r <= MaxVarsFolgas; ++r) {
      Extended soma = 0;
      for (int j = 1; j <= n_; ++j) soma += w_.LinhasLP[r][j] * x_[j];
      x[n_ + r] = soma;
    }
  }

  // The optimum into the workspace, as a solve with the whole tableau leaves it.
  void Escreve(ProblemaLP& w) const {
    const int a = m_ + 1;
    w.EstadoLP = lpOtimo;
    w.DimLinhasTab = m_ + 1;
    w.DimColunasTab = n_ + 1;
    for (int i = 1; i <= m_; ++i) w.BasicasLP[i] = bas_[i];
    w.BasicasLP[m_ + 1] = 0;
    int k = 0;
    for (int v = 1; v <= n_ + m_; ++v)
      if (pos_[v] == 0) w.NaoBasicasLP[++k] = v;
    w.NaoBasicasLP[n_ + 1] = 0;
    std::vector<Extended> coluna(m_ + 1);
    Extended z = 0;
    for (int j = 1; j <= n_; ++j) z += w.FOLP[j] * x_[j];
    for (k = 1; k <= n_; ++k) {
      const int v = w.NaoBasicasLP[k];
      Coluna(v, coluna);
      Extended d = v <= n_ ? w.FOLP[v] : 0;
      for (int i = 1; i <= m_; ++i) {
        w.LinhasTableau[i][k] = Limpa(coluna[i]);
        if (bas_[i] <= n_) d -= w.FOLP[bas_[i]] * coluna[i];
      }
      w.LinhasTableau[a][k] = Limpa(d);
      w.ValNaoBasicasLP[k] = v <= n_ ? x_[v] : 0;
      if (v > n_) continue;
      // A fixed column rests at the bound its reduced cost points to, as AjustaLimSupFixas
      // leaves lp_solve's.
      w.NoLimSupLP[v] = lo_[v] == up_[v] ? w.SentidoLP * d > Zero : noSup_[v];
    }
    for (int i = 1; i <= m_; ++i) {
      const int v = bas_[i];
      if (v <= n_) {
        w.ValBasicasLP[i] = Limpa(x_[v]);
        w.NoLimSupLP[v] = false;
      } else {
        const auto& r = w.LinhasLP[v - n_];
        Extended soma = 0;
        for (int j = 1; j <= n_; ++j) soma += r[j] * x_[j];
        w.ValBasicasLP[i] = Limpa(std::fabs(r[ColRHS] - soma));
      }
    }
    w.ValBasicasLP[a] = Limpa(z);
    w.TableauCompletoLP = true;
    ColunaRHSTableau(w);
  }

 private:
  static bool Finito(Extended v) { return std::fabs(v) < ValorInfinito; }
  static Extended Limpa(Extended v) { return std::fabs(v) <= Zero ? 0.0L : v; }
  int Sentido(int r) const { return static_cast<int>(w_.LinhasLP[r][ColSentido]); }
  Extended Sinal(int r) const { return Sentido(r) == 2 ? -1.0L : 1.0L; }
  Extended& B(int i, int r) { return binv_[static_cast<std::size_t>(i - 1) * m_ + (r - 1)]; }
  Extended B(int i, int r) const { return binv_[static_cast<std::size_t>(i - 1) * m_ + (r - 1)]; }

  Extended ValorNaoBasica(int v) const {
    if (noSup_[v]) return up_[v];
    if (Finito(lo_[v])) return lo_[v];
    return 0;  // free: nonbasic at zero
  }

  // Column v of the system, entries 1..m.
  void ColunaDoSistema(int v, std::vector<Extended>& c) const {
    if (v <= n_) {
      for (int r = 1; r <= m_; ++r) c[r] = w_.LinhasLP[r][v];
    } else {
      std::fill(c.begin(), c.end(), 0);
      c[v - n_] = Sinal(v - n_);
    }
  }

  // B^-1 times column v of the system.
  void Coluna(int v, std::vector<Extended>& alfa) const {
    for (int i = 1; i <= m_; ++i) {
      Extended s = 0;
      if (v <= n_) {
        for (int r = 1; r <= m_; ++r) s += B(i, r) * w_.LinhasLP[r][v];
      } else {
        s = B(i, v - n_) * Sinal(v - n_);
      }
      alfa[i] = s;
    }
  }

  // B^-1 by Gauss-Jordan with partial pivoting, then the basic values; false when singular.
  bool Refactora() {
    const int m = m_;
    std::vector<Extended> a(static_cast<std::size_t>(m) * 2 * m, 0);
    const auto A = [&a, m](int r, int c) -> Extended& {
      return a[static_cast<std::size_t>(r) * 2 * m + c];
    };
    std::vector<Extended> c(m_ + 1);
    for (int i = 1; i <= m; ++i) {
      ColunaDoSistema(bas_[i], c);
      for (int r = 1; r <= m; ++r) A(r - 1, i - 1) = c[r];
    }
    for (int r = 0; r < m; ++r) A(r, m + r) = 1;
    for (int col = 0; col < m; ++col) {
      int p = -1;
      Extended maior = 0;
      for (int r = col; r < m; ++r)
        if (std::fabs(A(r, col)) > maior) {
          maior = std::fabs(A(r, col));
          p = r;
        }
      if (p < 0 || maior < 1e-300L) return false;
      if (p != col)
        for (int k = 0; k < 2 * m; ++k) std::swap(A(p, k), A(col, k));
      const Extended piv = A(col, col);
      for (int k = 0; k < 2 * m; ++k) A(col, k) /= piv;
      for (int r = 0; r < m; ++r) {
        if (r == col) continue;
        const Extended f = A(r, col);
        if (f == 0) continue;
        for (int k = col; k < 2 * m; ++k) A(r, k) -= f * A(col, k);
      }
    }
    // Row i of B^-1 belongs to basic position i (column i of B).
    for (int i = 1; i <= m; ++i)
      for (int r = 1; r <= m; ++r) B(i, r) = A(i - 1, m + r - 1);
    ValoresBasicos();
    return true;
  }

  // x_B := B^-1 (b - N x_N), refined twice on the residual, then the rows' scales.
  void ValoresBasicos() {
    std::vector<Extended> res(m_ + 1);
    for (int i = 1; i <= m_; ++i) x_[bas_[i]] = 0;
    for (int ronda = 0; ronda < 3; ++ronda) {
      for (int r = 1; r <= m_; ++r) {
        const auto& linha = w_.LinhasLP[r];
        Extended s = linha[ColRHS];
        for (int j = 1; j <= n_; ++j) s -= linha[j] * x_[j];
        res[r] = s - Sinal(r) * x_[n_ + r];
      }
      for (int i = 1; i <= m_; ++i) {
        Extended s = 0;
        for (int r = 1; r <= m_; ++r) s += B(i, r) * res[r];
        x_[bas_[i]] += s;
      }
    }
    for (int r = 1; r <= m_; ++r) {
      const auto& linha = w_.LinhasLP[r];
      Extended e = std::max<Extended>(1, std::fabs(linha[ColRHS]));
      for (int j = 1; j <= n_; ++j) e = std::max(e, std::fabs(linha[j] * x_[j]));
      escala_[r] = e;
    }
  }

  // The scale a bound of v is held to, as the check holds it: a slack's row's scale, a column's
  // max(1, |bound|) (the column's value where it meets the bound).
  Extended Escala(int v, Extended limite) const {
    return v > n_ ? escala_[v - n_] : std::max<Extended>(1, std::fabs(limite));
  }
  Extended TolInf(int v) const { return TolPrimal * Escala(v, lo_[v]); }
  Extended TolSup(int v) const { return TolPrimal * Escala(v, up_[v]); }
  bool Abaixo(int v) const { return Finito(lo_[v]) && x_[v] < lo_[v] - TolInf(v); }
  bool Acima(int v) const { return Finito(up_[v]) && x_[v] > up_[v] + TolSup(v); }

  bool Inadmissivel() const {
    for (int i = 1; i <= m_; ++i)
      if (Abaixo(bas_[i]) || Acima(bas_[i])) return true;
    return false;
  }

  // The entering variable by Bland's rule (the least index whose reduced cost improves), with
  // the direction it moves in; q = 0 when none does. Phase 1 prices the sum of infeasibilities.
  void Preco(bool fase1, int& q, int& dir) const {
    std::vector<Extended> cb(m_ + 1, 0), y(m_ + 1, 0);
    // Reduced costs are judged against the costs' own magnitude too: a dual that is rounding
    // noise must not make a column look improving.
    Extended escalaCusto = 0;
    for (int i = 1; i <= m_; ++i) {
      const int v = bas_[i];
      cb[i] = !fase1      ? custo_[v]
              : Abaixo(v) ? -1 / Escala(v, lo_[v])
              : Acima(v)  ? 1 / Escala(v, up_[v])
                          : 0;
      escalaCusto = std::max(escalaCusto, std::fabs(cb[i]));
    }
    if (!fase1)
      for (int v = 1; v <= n_; ++v) escalaCusto = std::max(escalaCusto, std::fabs(custo_[v]));
    for (int r = 1; r <= m_; ++r) {
      Extended s = 0;
      for (int i = 1; i <= m_; ++i)
        if (cb[i] != 0) s += cb[i] * B(i, r);
      y[r] = s;
    }
    q = dir = 0;
    for (int v = 1; v <= n_ + m_; ++v) {
      if (pos_[v] != 0 || lo_[v] == up_[v]) continue;
      Extended d = fase1 ? 0 : custo_[v], mag = std::fabs(d);
      if (v <= n_) {
        for (int r = 1; r <= m_; ++r) {
          const Extended t = y[r] * w_.LinhasLP[r][v];
          d -= t;
          mag += std::fabs(t);
        }
      } else {
        const Extended t = y[v - n_] * Sinal(v - n_);
        d -= t;
        mag += std::fabs(t);
      }
      const Extended tol = TolDual * std::max(mag, escalaCusto);
      const bool sobe = !(Finito(up_[v]) && x_[v] >= up_[v]);
      const bool desce = !(Finito(lo_[v]) && x_[v] <= lo_[v]);
      if (d < -tol && sobe) {
        q = v;
        dir = 1;
        return;
      }
      if (d > tol && desce) {
        q = v;
        dir = -1;
        return;
      }
    }
  }

  // Moves q in direction dir as far as the ratio test allows (a bound flip of q, or a pivot
  // with the leaving variable of least index among the ties); false on an unbounded ray.
  bool Passo(bool fase1, int q, int dir) {
    std::vector<Extended> alfa(m_ + 1);
    Coluna(q, alfa);
    Extended maiorAlfa = 0;
    for (int i = 1; i <= m_; ++i) maiorAlfa = std::max(maiorAlfa, std::fabs(alfa[i]));
    const Extended tolPivo = TolPivo * maiorAlfa;
    Extended tMax = Finito(lo_[q]) && Finito(up_[q]) ? up_[q] - lo_[q] : ValorInfinito;
    int sai = 0;
    bool saiNoSup = false;
    Extended melhor = ValorInfinito;
    for (int i = 1; i <= m_; ++i) {
      if (!(std::fabs(alfa[i]) > tolPivo) || alfa[i] == 0) continue;
      const int v = bas_[i];
      const Extended taxa = -dir * alfa[i];  // d x_v / d t
      Extended limite;
      bool noSup;
      if (taxa < 0) {
        if (fase1 && Acima(v)) {
          limite = up_[v];
          noSup = true;
        } else if (Finito(lo_[v]) && x_[v] >= lo_[v] - TolInf(v)) {
          limite = lo_[v];
          noSup = false;
        } else {
          continue;
        }
      } else {
        if (fase1 && Abaixo(v)) {
          limite = lo_[v];
          noSup = false;
        } else if (Finito(up_[v]) && x_[v] <= up_[v] + TolSup(v)) {
          limite = up_[v];
          noSup = true;
        } else {
          continue;
        }
      }
      const Extended t = std::max<Extended>(0, (limite - x_[v]) / taxa);
      if (t < melhor || (t == melhor && v < bas_[sai])) {
        melhor = t;
        sai = i;
        saiNoSup = noSup;
      }
    }
    if (sai == 0 || tMax <= melhor) {
      if (!(tMax < ValorInfinito)) return false;
      // q runs to its other bound; the basis stays.
      for (int i = 1; i <= m_; ++i) x_[bas_[i]] -= dir * alfa[i] * tMax;
      noSup_[q] = dir > 0;
      x_[q] = noSup_[q] ? up_[q] : lo_[q];
      return true;
    }
    for (int i = 1; i <= m_; ++i) x_[bas_[i]] -= dir * alfa[i] * melhor;
    x_[q] += dir * melhor;
    const int v = bas_[sai];
    noSup_[v] = saiNoSup;
    x_[v] = saiNoSup ? up_[v] : lo_[v];
    pos_[v] = 0;
    bas_[sai] = q;
    pos_[q] = sai;
    noSup_[q] = false;
    // B^-1 after the pivot on alfa[sai].
    const Extended piv = alfa[sai];
    for (int r = 1; r <= m_; ++r) B(sai, r) /= piv;
    for (int i = 1; i <= m_; ++i) {
      if (i == sai || alfa[i] == 0) continue;
      const Extended f = alfa[i];
      for (int r = 1; r <= m_; ++r) B(i, r) -= f * B(sai, r);
    }
    return true;
  }

  const ProblemaLP& w_;
  int n_, m_;
  std::vector<Extended> lo_, up_, custo_, x_;
  std::vector<int> bas_, pos_;
  std::vector<bool> noSup_;
  std::vector<Extended> binv_;  // row i: basic position i
  std::vector<Extended> escala_;
};

}  // namespace

CleanUpResult CleanUpBasis(ProblemaLP& w, int maxPivots) {
  CleanUpResult res;
  if (w.NumLinhasLP < 1 || w.NumColunasLP < 1) return res;
  if (maxPivots <= 0) maxPivots = 20 * (w.NumLinhasLP + w.NumColunasLP) + 100;
  Simplex sx(w);
  if (!sx.Inicia(w.BasicasLP, w.NoLimSupLP)) return res;
  res = sx.Corre(maxPivots);
  if (res.end == CleanUpEnd::Optimal) sx.Escreve(w);
  if (res.end == CleanUpEnd::Infeasible) w.EstadoLP = lpInadmissivel;
  return res;
}

CleanUpResult CleanUpValues(const ProblemaLP& w, const Arr1<int, MaxRestr>& basicas,
                            const Arr1<bool, MaxVars>& noLimSup, vectorX& x, Extended& z) {
  CleanUpResult res;
  if (w.NumLinhasLP < 1 || w.NumColunasLP < 1) return res;
  Simplex sx(w);
  if (!sx.Inicia(basicas, noLimSup)) return res;
  res = sx.Corre(20 * (w.NumLinhasLP + w.NumColunasLP) + 100);
  if (res.end == CleanUpEnd::Optimal) sx.Valores(x, z);
  return res;
}

}  // namespace ternix
