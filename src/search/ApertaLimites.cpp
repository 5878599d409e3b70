#include "search/ApertaLimites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "search/LPAchievement.h"

namespace ternix {

namespace {

constexpr Extended kInfinito = LpSolveInfinity;  // beyond this a bound is absent
constexpr int kPassagens = 20;
// Only a tightening by at least this (of the box, or 1e-6 in all) counts as one: a pass that
// only shaves continuous bounds by rounding noise ends the propagation.
constexpr Extended kMinimo = 1e-6L;

struct Caixa {
  Extended li, ls;
};

// The smallest a*x over [li, ls]; infinite when the bound that gives it is absent.
Extended Menor(Extended a, const Caixa& c) {
  const Extended b = a > 0 ? c.li : c.ls;
  if (std::fabs(b) >= kInfinito) return -kInfinito * 10;
  return a * b;
}

struct Actividade {
  Extended finita = 0;  // sum of the finite parts
  Extended escala = 0;  // sum of their magnitudes
  int infinitas = 0;    // terms without a finite bound on this side
};

// One side of a row: sum a_j x_j <= b (with sinal -1 the row >= b as -a x <= -b). Tightens
// the boxes it can; returns how many it tightened.
int Propaga(const Model& m, int n, const LinhaLP& linha, Extended sinal, std::vector<Caixa>& cx,
            bool& vazia) {
  const Extended b = sinal * linha[ColRHS];
  Actividade act;
  for (int j = 1; j <= n; ++j) {
    const Extended a = sinal * linha[j];
    if (a == 0) continue;
    const Extended v = Menor(a, cx[j]);
    if (v <= -kInfinito) {
      ++act.infinitas;
    } else {
      act.finita += v;
      act.escala += std::fabs(v);
    }
  }
  if (act.infinitas > 1) return 0;
  const Extended folgaLinha = TolLimiteImplicito * (1 + std::fabs(b) + act.escala);
  if (act.infinitas == 0 && act.finita > b + folgaLinha) {
    vazia = true;  // no point satisfies the row within these boxes
    return 0;
  }
  int apertados = 0;
  for (int j = 1; j <= n && j <= m.NumVars; ++j) {
    const Extended a = sinal * linha[j];
    if (a == 0) continue;
    const Extended proprio = Menor(a, cx[j]);
    const bool infinito = proprio <= -kInfinito;
    // The row's least activity without column j must be finite.
    if (act.infinitas - (infinito ? 1 : 0) > 0) continue;
    const Extended resto = act.finita - (infinito ? 0 : proprio);
    // a x_j <= b - resto, loosened by the magnitudes that went into it.
    const Extended limite = (b - resto + folgaLinha) / a;
    const bool inteira = m.Variaveis[j].Tipo != 2;
    Caixa& c = cx[j];
    const Extended largura =
        std::fabs(c.li) < kInfinito && std::fabs(c.ls) < kInfinito ? c.ls - c.li : kInfinito;
    const Extended minimo = std::max(kMinimo, kMinimo * std::min(largura, kInfinito));
    if (a > 0) {
      const Extended novo = inteira ? std::floor(limite) : limite;
      if (novo < c.ls - minimo && novo >= c.li) {
        c.ls = novo;
        ++apertados;
      }
    } else {
      const Extended novo = inteira ? std::ceil(limite) : limite;
      if (novo > c.li + minimo && novo <= c.ls) {
        c.li = novo;
        ++apertados;
      }
    }
  }
  return apertados;
}

// The propagation over rows 1..numLinhas of linhas, narrowing limites[1..n].
int Aperta(const Model& m, int n, int numLinhas, const LinhaLP* linhas, LimiteVar* limites) {
  std::vector<Caixa> cx(n + 1);
  for (int j = 1; j <= n; ++j) {
    const LimiteVar& l = limites[j];
    cx[j] = {l.LI <= -kInfinito ? -kInfinito : l.LI, l.LS >= kInfinito ? kInfinito : l.LS};
  }
  bool vazia = false;
  for (int passo = 0; passo < kPassagens && !vazia; ++passo) {
    int apertados = 0;
    for (int k = 1; k <= numLinhas && !vazia; ++k) {
      const Extended sentido = linhas[k][ColSentido];
      if (sentido == 0 || sentido == 1) apertados += Propaga(m, n, linhas[k], 1, cx, vazia);
      if (sentido == 2 || sentido == 1) apertados += Propaga(m, n, linhas[k], -1, cx, vazia);
    }
    if (apertados == 0) break;
  }
  if (vazia) return 0;
  int total = 0;
  for (int j = 1; j <= n && j <= m.NumVars; ++j) {
    if (m.Variaveis[j].Tipo == 2) continue;
    LimiteVar& l = limites[j];
    if (cx[j].li > l.LI) {
      l.LI = cx[j].li;
      ++total;
    }
    if (cx[j].ls < l.LS) {
      l.LS = cx[j].ls;
      ++total;
    }
  }
  return total;
}

}  // namespace

int TightenIntegerBounds(const Model& m, ProblemaLP& w) {
  const ProblemaLP& lida = w;  // the rows are only read
  return Aperta(m, w.NumColunasLP, w.NumLinhasLP, lida.LinhasLP.data(), w.LimitesLP.data());
}

bool ImpliedBoundsOfRows(const Model& m, Arr1<LimiteVar, MaxVars>& bounds) {
  for (int j = 1; j <= m.NumVars; ++j) bounds[j] = LimitesDaVariavel(m, j);
  // The problem's rows only, as workspace rows: a whole workspace would zero 380 KB for it.
  std::vector<LinhaLP> linhas(m.NumRestr + 1);
  for (int r = 1; r <= m.NumRestr; ++r) {
    for (int j = 1; j <= m.NumVars; ++j) linhas[r][j] = m.CoefRestr[r][j];
    linhas[r][ColSentido] = m.TipoRestr[r];
    linhas[r][ColRHS] = m.LadoDireito[r];
  }
  Arr1<LimiteVar, MaxVars> limites = bounds;
  if (Aperta(m, m.NumVars, m.NumRestr, linhas.data(), limites.data()) == 0) return false;
  bounds = limites;
  return true;
}

}  // namespace ternix
