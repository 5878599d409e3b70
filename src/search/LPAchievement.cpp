#include "search/LPAchievement.h"

#include <cmath>
#include <cstdint>

#include "model/VerificaSolucao.h"
#include "session/Session.h"

namespace ternix {

namespace {

// Position of v in list[1..dim-1], 0 when absent.
template <typename List>
int Posicao(int v, const List& list, int dim) {
  for (int k = 1; k < dim; ++k)
    if (list[k] == v) return k;
  return 0;
}

}  // namespace

void ConvertePR(Session& s) {
  auto& st = s.search;
  const Model& m = s.model;
  for (int i = 1; i <= m.NumFO; ++i) st.PRMax[i] = m.TipoFO[i] * st.PR[i];
  st.DesvioPR = 0;
  for (int i = 1; i <= m.NumFO; ++i) {
    const Extended d = m.TipoFO[i] * (s.proc.SolIdeal[i] - st.PR[i]);
    if (d > st.DesvioPR) st.DesvioPR = d;
  }
  for (int i = 1; i <= m.NumFO; ++i) st.PRMax[i] += st.DesvioPR;
}

void RecuperaPR(Session& s) {
  auto& st = s.search;
  const Model& m = s.model;
  if (st.PRAnterior[1] != ValorMarca) st.PRAnterior = st.PR;
  for (int i = 1; i <= m.NumFO; ++i) {
    st.PR[i] = m.TipoFO[i] * (st.PRMax[i] - st.DesvioPR);
    s.lp.LinhasLP[i][ColRHS] = st.PRMax[i];
  }
}

void FOAchievement(Session& s, Extended rho) {
  const Model& m = s.model;
  auto& fo = s.lp.FOLP;
  fo.fill(0);
  for (int j = 1; j <= m.NumVars; ++j) {
    Extended soma = 0;
    for (int i = 1; i <= m.NumFO; ++i) soma += m.TipoFO[i] * m.CoefFO[i][j];
    fo[j] = -rho * soma;
  }
  fo[m.NumVars + 1] = 1;
}

void FOPonderada(Session& s, int k) {
  const Model& m = s.model;
  auto& fo = s.lp.FOLP;
  fo.fill(0);
  for (int j = 1; j <= m.NumVars; ++j) {
    Extended soma = 0;
    for (int i = 1; i <= m.NumFO; ++i) {
      const Extended w = i == k ? 0.9999L : 0.0001L;
      soma += w * m.TipoFO[i] * m.CoefFO[i][j];
    }
    fo[j] = soma;
  }
}

void LinhasFO(Session& s, int& m) {
  const Model& mod = s.model;
  const auto& st = s.search;
  for (int i = 1; i <= mod.NumFO; ++i) {
    auto& row = s.lp.LinhasLP[++m];
    for (int j = 1; j <= mod.NumVars; ++j) row[j] = mod.TipoFO[i] * mod.CoefFO[i][j];
    row[mod.NumVars + 1] = 1;
    row[ColSentido] = 2;
    row[ColRHS] = st.PRMax[i];
  }
}

void LinhasRestricoes(Session& s, int& m, bool comLimites) {
  const Model& mod = s.model;
  for (int r = 1; r <= mod.NumRestr; ++r) {
    auto& row = s.lp.LinhasLP[++m];
    for (int j = 1; j <= mod.NumVars; ++j) row[j] = mod.CoefRestr[r][j];
    row[ColSentido] = mod.TipoRestr[r];
    row[ColRHS] = mod.LadoDireito[r];
  }
  const auto& proc = s.proc;
  if (!comLimites || !proc.HaLimites) return;
  for (int i = 1; i <= mod.NumFO; ++i) {
    if (!proc.FOLimitada[i]) continue;
    auto& row = s.lp.LinhasLP[++m];
    for (int j = 1; j <= mod.NumVars; ++j) row[j] = -mod.TipoFO[i] * mod.CoefFO[i][j];
    row[ColSentido] = 0;
    row[ColRHS] = -mod.TipoFO[i] * proc.LimiteFO[i];
  }
}

int LinhasAchievement(const Session& s, bool comLimites) {
  int rows = s.model.NumFO + s.model.NumRestr;
  if (comLimites && s.proc.HaLimites)
    for (int i = 1; i <= s.model.NumFO; ++i) rows += s.proc.FOLimitada[i] ? 1 : 0;
  return rows;
}

void MontaLPAchievement(Session& s, int& n, int& m, bool comLimites) {
  s.lp.LinhasLP.Zero(1);
  m = 0;
  LinhasFO(s, m);
  LinhasRestricoes(s, m, comLimites);
  PoeLimitesVariaveis(s);
  s.lp.LimitesLP[s.model.NumVars + 1] = LimiteVar{0, ValorInfinito};
  n = s.model.NumVars + 1;
}

namespace {

// A whole value rounds to itself, and the test is cheap: every leaf restored calls this for
// each column, and ceill / floorl are library calls. Through double, since converting an
// 80-bit value to an integer switches the x87 rounding mode, which costs more than ceill.
bool Inteiro(Extended x) {
  if (x == 0 || x == 1) return true;  // most bounds of a binary problem
  const double d = static_cast<double>(x);
  return static_cast<Extended>(d) == x && std::fabs(d) < 1e15 &&
         static_cast<double>(static_cast<std::int64_t>(d)) == d;
}

}  // namespace

LimiteVar LimitesDaVariavel(const Model& model, int j) {
  const TVariavel& v = model.Variaveis[j];
  LimiteVar l{v.LB, v.UB};
  if (v.Tipo == 2) return l;
  if (std::fabs(l.LI) < ValorInfinito && !Inteiro(l.LI)) l.LI = std::ceil(l.LI - TolInteira);
  if (l.LS < ValorInfinito && !Inteiro(l.LS)) l.LS = std::floor(l.LS + TolInteira);
  return l;
}

void PoeLimitesVariaveis(Session& s) {
  for (int j = 1; j <= s.model.NumVars; ++j) s.lp.LimitesLP[j] = LimitesDaVariavel(s.model, j);
}

void CalculaF(const Model& model, const vectorX& x, vectorObj& f) {
  for (int i = 1; i <= model.NumFO; ++i) {
    Extended soma = 0;
    for (int j = 1; j <= model.NumVars; ++j) soma += x[j] * model.CoefFO[i][j];
    f[i] = std::fabs(soma) <= Zero ? 0 : soma;
  }
}

void CalculaF(const Session& s, const vectorX& x, vectorObj& f) { CalculaF(s.model, x, f); }

void ExtraiSolucao(Session& s, vectorX& x, vectorObj& f, int n) {
  const ProblemaLP& w = s.lp;
  x.fill(0);
  for (int k = 1; k < w.DimLinhasTab; ++k)
    if (std::fabs(w.ValBasicasLP[k]) > Zero) x[w.BasicasLP[k]] = w.ValBasicasLP[k];
  for (int k = 1; k < w.DimColunasTab; ++k) x[w.NaoBasicasLP[k]] = w.ValNaoBasicasLP[k];
  // An integer column within the integrality tolerance is reported as the integer it stands
  // for, and the objectives are those of that point: with coefficients of 1e9 a residue of
  // 5e-10 would otherwise move them by 0.5 and pass for another solution.
  ArredondaInteiras(s.model, x);
  CalculaF(s.model, x, f);
  const Model& m = s.model;
  if (n <= m.NumVars) return;
  Extended maior = -ValorInfinito;
  for (int i = 1; i <= m.NumFO; ++i) {
    const Extended d = m.TipoFO[i] * (s.search.PR[i] - f[i]);
    if (d > maior) maior = d;
  }
  x[m.NumVars + 1] = maior;
}

void GuardaHistoricoX(Session& s, const vectorX& x) {
  auto& st = s.search;
  for (int j = 1; j <= s.model.NumVars; ++j) {
    st.XPenultimo[j] = st.XUltimo[j];
    st.XUltimo[j] = x[j];
  }
}

namespace {

// Range of the right-hand side of a binding objective row whose surplus is nonbasic at p.
Extended AlcanceLinha(const Session& s, int p) {
  const ProblemaLP& w = s.lp;
  Extended gama = ValorInfinito;
  for (int k = 1; k < w.DimLinhasTab; ++k) {
    const Extended t = w.LinhasTableau[k][p];
    const int v = w.BasicasLP[k];
    Extended r;
    if (t > Zero) {
      r = v <= s.model.NumVars ? (w.ValBasicasLP[k] - w.LimitesLP[v].LI) / t
                               : w.ValBasicasLP[k] / t;
    } else if (t < -Zero && v <= s.model.NumVars && w.LimitesLP[v].LS != ValorInfinito) {
      r = (w.ValBasicasLP[k] - w.LimitesLP[v].LS) / t;
    } else {
      continue;
    }
    if (r < gama) gama = r;
  }
  return gama;
}

}  // namespace

void SensibilidadePR(Session& s, vectorObj& duais, vectorObj& gama) {
  const ProblemaLP& w = s.lp;
  const int n = w.NumColunasLP;
  duais.fill(0);
  gama.fill(0);
  for (int i = 1; i <= s.model.NumFO; ++i) {
    const int sv = n + i;
    const int p = Posicao(sv, w.NaoBasicasLP, w.DimColunasTab);
    if (p == 0) {
      duais[i] = 0;
      const int k = Posicao(sv, w.BasicasLP, w.DimLinhasTab);
      gama[i] = k == 0 ? 0 : w.ValBasicasLP[k];
      continue;
    }
    duais[i] = w.LinhasTableau[w.DimLinhasTab][p];
    if (std::fabs(duais[i]) < Zero) duais[i] = Zero;
    gama[i] = AlcanceLinha(s, p);
  }
  for (int i = 1; i <= s.model.NumFO; ++i)
    if (std::fabs(gama[i]) < Zero) gama[i] = 0;
}

}  // namespace ternix
