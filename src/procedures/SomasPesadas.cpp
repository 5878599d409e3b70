#include "procedures/SomasPesadas.h"

#include "lp/InterfaceLpSolve.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/Relatorio.h"
#include "session/Session.h"

namespace ternix {

namespace {

void MontaProgramaPesado(Session& s) {
  const Model& m = s.model;
  auto& lp = s.lp;
  lp.LinhasLP.Zero();
  lp.NumLinhasLP = 0;
  LinhasRestricoes(s, lp.NumLinhasLP, true);
  PoeLimitesVariaveis(s);
  lp.NumColunasLP = m.NumVars;
  lp.FOLP.fill(0);
  for (int j = 1; j <= m.NumVars; ++j)
    for (int i = 1; i <= m.NumFO; ++i) lp.FOLP[j] += s.proc.Pesos[i] * m.CoefFO[i][j] * m.TipoFO[i];
  lp.SentidoLP = +1;
}

// Whether the weighted program, unbounded in its relaxation, has an integer point at all (it
// is then unbounded, the data being rational): the same search with a zero objective.
bool TemPontoInteiro(Session& s) {
  s.lp.FOLP.fill(0);
  vectorX xRelax{}, x{};
  vectorObj fRelax{}, f{};
  bool falhou = false;
  BeBMaxFO(s, xRelax, x, fRelax, f, falhou);
  return !falhou;
}

// The criterion that alone has a weight, when it is bounded too (0: none such). The program
// then maximizes f_k (in its sense) and its bound row f_k >= b has a point exactly when the
// program without the row reaches b: the maximum there meets the row, or nothing does.
int UnicoCriterioLimitado(const Session& s) {
  int k = 0;
  for (int i = 1; i <= s.model.NumFO; ++i) {
    if (s.proc.Pesos[i] == 0) continue;
    if (k != 0 || !(s.proc.Pesos[i] > 0)) return 0;
    k = i;
  }
  return k != 0 && s.proc.HaLimites && s.proc.FOLimitada[k] ? k : 0;
}

// Whether x meets the bound on criterion k as the solution check meets a row: within its
// tolerance relative to the row's scale.
bool CumpreLimite(const Session& s, int k, const vectorX& x) {
  const Model& m = s.model;
  Extended f = 0, escala = std::max<Extended>(1, std::fabs(s.proc.LimiteFO[k]));
  for (int j = 1; j <= m.NumVars; ++j) {
    const Extended t = m.CoefFO[k][j] * x[j];
    f += t;
    escala = std::max(escala, std::fabs(t));
  }
  const Extended falta = m.TipoFO[k] * (s.proc.LimiteFO[k] - f);
  return falta <= TolVerificaLinha * escala;
}

}  // namespace

const char* const MsgSomaPesadaIlimitada =
    "The weighted sum is unbounded: no efficient solution for these weights";

void CalculaSomasPesadas(Session& s, bool& falhou, bool relatorio) {
  s.search.HoraInicio = HoraActual();
  s.proc.SomaPesadaIlimitada = false;
  // A bound on the only weighted criterion leaves a thin slab next to the optimum when it is
  // near the criterion's best value (a bound at a single objective's ideal value, rounded),
  // which the search can take minutes to prove empty: the program is solved without that row
  // and its optimum checked against the bound.
  const int k = UnicoCriterioLimitado(s);
  if (k != 0) s.proc.FOLimitada[k] = false;
  MontaProgramaPesado(s);
  if (k != 0) s.proc.FOLimitada[k] = true;
  // Our own branch-and-bound, the exact one of the reference-point search: lp_solve's, at any
  // setting tried, returns worse points or calls feasible programs infeasible on problems with
  // continuous columns and wide coefficient ranges.
  vectorX xRelax{}, x{};
  vectorObj fRelax{}, f{};
  BeBMaxFO(s, xRelax, x, fRelax, f, falhou);
  if (!falhou && k != 0 && !CumpreLimite(s, k, x)) {
    falhou = true;  // "Unfeasible region"
    return;
  }
  if (falhou) {
    s.proc.SomaPesadaIlimitada = s.lp.EstadoLP == lpIlimitado && TemPontoInteiro(s);
    return;
  }
  s.search.XActual = x;
  s.search.FActual = f;
  if (!relatorio) return;
  s.search.HoraFim = HoraActual();
  s.search.TempoDecorrido = s.search.HoraFim - s.search.HoraInicio;
  s.port.PreparaVistaResultados(true);
  RelatorioSolucao(s, ModoPesos);
}

}  // namespace ternix
