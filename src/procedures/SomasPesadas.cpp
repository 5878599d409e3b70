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

}  // namespace

const char* const MsgSomaPesadaIlimitada =
    "The weighted sum is unbounded: no efficient solution for these weights";

void CalculaSomasPesadas(Session& s, bool& falhou, bool relatorio) {
  s.search.HoraInicio = HoraActual();
  s.proc.SomaPesadaIlimitada = false;
  MontaProgramaPesado(s);
  // Our own branch-and-bound, the exact one of the reference-point search: lp_solve's, at any
  // setting tried, returns worse points or calls feasible programs infeasible on problems with
  // continuous columns and wide coefficient ranges.
  vectorX xRelax{}, x{};
  vectorObj fRelax{}, f{};
  BeBMaxFO(s, xRelax, x, fRelax, f, falhou);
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
