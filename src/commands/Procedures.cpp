#include "commands/Procedures.h"

#include <algorithm>
#include <cmath>

#include "basket/Basket.h"
#include "model/Numeros.h"
#include "procedures/SomasPesadas.h"
#include "procedures/TabPayOff.h"
#include "search/BranchAndBound.h"
#include "search/Frontier.h"
#include "search/LPAchievement.h"
#include "search/PontoRef.h"
#include "session/Session.h"

namespace ternix {

namespace {

void LimpaLimitacoes(Session& s) {
  auto& p = s.proc;
  if (!p.HaLimites) return;
  p.FOLimitada.fill(false);
  p.LimiteFO.fill(0);
  p.HaLimites = false;
}

void PerguntaEspacoPR(Session& s) {
  const Model& m = s.model;
  if (s.proc.ProcedimentoPRPreparado || (m.NumFO != 2 && m.NumFO != 3) || !ProblemaIntegral(m))
    return;
  if (!s.port.AskRefPointSpace()) return;
  if (m.NumFO == 3)
    s.basket.EspacoTriangulo = true;
  else
    s.basket.EspacoRectangulo = true;
}

void CalculaPayOffPreparacao(Session& s, bool& falhou, bool& semMensagem) {
  if (!s.proc.PayOffCalculado && s.basket.EspacoActivo()) {
    CalculaPayOff(s, falhou);
    if (falhou && s.search.Stopped) s.port.Information(MsgPayOffParado);
  } else if (!s.proc.PayOffRelaxCalculado) {
    CalculaPayOffRelax(s, falhou);
  }
  if (falhou) {
    semMensagem = s.search.FalhouVerificacao || s.search.Stopped;
    return;
  }
  // An unbounded objective has no ideal value: the achievement program would be unbounded.
  if (const int k = ObjectivoIlimitado(s)) {
    s.port.Information(TextoObjectivoIlimitado(k));
    falhou = semMensagem = true;
  }
}

void SomasPesadasComRelatorio(Session& s) {
  // The search takes the tree's storage: the reference point's search cannot go on.
  DesactivaBotoesDireccao(s);
  bool falhou = false;
  CalculaSomasPesadas(s, falhou, true);
  if (!falhou) {
    // A solution not proven optimal enters the basket only when the user keeps it.
    if (!s.search.Stopped) GuardaSolucaoAutomatica(s);
  } else if (s.search.FalhouVerificacao || s.search.Stopped)
    return;  // its message was shown
  else if (s.proc.SomaPesadaIlimitada)
    s.port.Information(MsgSomaPesadaIlimitada);
  else
    s.port.Information("Unfeasible region");
}

}  // namespace

void CalculaTabelaPayOff(Session& s) {
  if (s.proc.PayOffCalculado) {
    s.port.Information("The pay-off table has already been computed");
  } else {
    // The computation reuses the tree's storage: the search cannot be continued afterwards.
    DesactivaBotoesDireccao(s);
    bool falhou = false;
    CalculaPayOff(s, falhou);
    if (falhou && s.search.Stopped) {
      // Not computed: the command stays offered for another try.
      s.port.Information(MsgPayOffParado);
      s.port.RefreshPayOffTables();
    } else {
      // A problem too big for the search has had its own message: it is not infeasible.
      if (falhou && !s.search.FalhouTamanho && !s.search.FalhouVerificacao)
        s.port.Information("Problem without feasible solution");
      else
        s.port.RefreshPayOffTables();
      if (const int k = LinhaPayOffNaoProvada(s); !falhou && k != 0)
        s.port.Information(TextoPayOffNaoProvado(s, k));
      s.port.PayOffComputed();
    }
  }
  s.port.ShowPayOffDialog(false);
}

bool OKBtnClick(Session& s, const std::vector<std::string>& valores) {
  const Model& m = s.model;
  vectorObj v{};
  for (int i = 1; i <= m.NumFO; ++i) {
    // lp_solve takes any magnitude from 1e30 up as infinite: such a point has no achievement
    // program, and its search would end as if the problem had no feasible solution.
    if (static_cast<int>(valores.size()) < i || !ParseExtended(valores[i - 1], v[i]) ||
        std::fabs(v[i]) >= LpSolveInfinity) {
      s.port.Information("Invalid Values!");
      return false;
    }
  }
  if (ProblemaIntegral(m)) {
    for (int i = 1; i <= m.NumFO; ++i) {
      if (ParteFraccionaria(v[i]) != 0) {
        s.port.Information("The values must be integer");
        return false;
      }
    }
  }
  return true;
}

bool PedePontoRef(Session& s) {
  const int n = s.model.NumFO;
  std::vector<std::string> cabecalhos, valores;
  vectorObj q = s.search.PR;
  if (s.basket.EspacoActivo() && s.proc.PRSeleccionado[1] != ValorMarca) {
    q = s.proc.PRSeleccionado;
    ArredondaPRProposto(s, q);
  }
  for (int i = 1; i <= n; ++i) {
    cabecalhos.push_back("F" + std::to_string(i));
    valores.push_back(FormataNumero(q[i]));
  }
  auto valida = [&s](const std::vector<std::string>& v) { return OKBtnClick(s, v); };
  if (!s.port.EditReferencePoint(cabecalhos, valores, valida)) return false;
  vectorObj pr = s.search.PR;
  for (int i = 1; i <= n; ++i) {
    // A dialog that closed with OK has validated the texts; anything else is a cancel.
    if (static_cast<int>(valores.size()) < i || !ParseExtended(valores[i - 1], pr[i])) return false;
  }
  s.search.PR = pr;
  ConvertePR(s);
  return true;
}

void PreparaProcedimentoPR(Session& s, bool& falhou, bool& semMensagem) {
  s.port.SetWaitCursor(true);
  s.port.ProcessEvents();
  falhou = semMensagem = false;
  LimpaLimitacoes(s);
  EscondeVistas(s);
  s.search.PRAnterior[1] = ValorMarca;
  PerguntaEspacoPR(s);
  CalculaPayOffPreparacao(s, falhou, semMensagem);
  if (!falhou && s.basket.EspacoActivo()) s.port.StartRefPointSpace(s.proc.ProcedimentoPRPreparado);
}

void FimPreparacaoPR(Session& s, bool falhou, bool semMensagem) {
  if (!falhou) {
    s.proc.ProcedimentoPRPreparado = true;
  } else if (!semMensagem) {
    s.port.Information("Problem without feasible region");
    s.port.EscondeMenusProblema();
  }
  s.port.SetWaitCursor(false);
}

void PrimeiroPontoRef(Session& s, bool& falhou, bool& semMensagem) {
  ActivaProcedimento(s, Procedimento::PontoRef);
  BeBPontoRef(s, falhou, true);
  // A stopped search has shown its own message.
  semMensagem = s.search.FalhaExplicada();
  if (falhou) return;
  // A solution not proven optimal enters the basket only when the user keeps it.
  if (!s.search.Stopped) GuardaSolucaoAutomatica(s);
  if (s.model.NumFO == 2) s.port.ShowAllPointsChart();
}

FimPontoRef ProcedimentoPontoRef(Session& s,
                                 const std::function<bool(Session&)>& depoisDaPreparacao) {
  bool falhou = false, semMensagem = false, cancelado = false;
  PreparaProcedimentoPR(s, falhou, semMensagem);
  if (!falhou && depoisDaPreparacao && !depoisDaPreparacao(s)) return FimPontoRef::Recusado;
  if (!falhou) {
    cancelado = !PedePontoRef(s);
    if (!cancelado) PrimeiroPontoRef(s, falhou, semMensagem);
  }
  FimPreparacaoPR(s, falhou, semMensagem);
  if (cancelado) return FimPontoRef::Cancelado;
  return falhou ? FimPontoRef::Falhou : FimPontoRef::Ok;
}

void BandBItemClick(Session& s) { ProcedimentoPontoRef(s); }

void MudaPRButtonClick(Session& s) {
  if (!PedePontoRef(s)) return;
  s.search.PRAnterior[1] = ValorMarca;
  bool falhou = false;
  s.port.SetWaitCursor(true);
  BeBPontoRef(s, falhou, true);
  s.port.SetWaitCursor(false);
  if (!falhou) {
    ActivaBotoesDireccao(s);
    if (!s.search.Stopped) GuardaSolucaoAutomatica(s);
  } else if (!s.search.FalhaExplicada()) {
    s.port.Information("Unfeasible region");
  }
}

bool PedePesos(Session& s) {
  const int n = s.model.NumFO;
  std::vector<std::string> cabecalhos;
  for (int i = 1; i <= n; ++i) cabecalhos.push_back("l" + std::to_string(i));
  auto& textos = s.proc.TextosPesos;
  textos.resize(n);
  if (!s.port.EditWeights(cabecalhos, textos)) return false;
  textos.resize(n);
  bool validos = true;
  for (int i = 1; i <= n; ++i) {
    Extended w = 0;
    if (!ParseExtended(textos[i - 1], w)) {
      s.port.Error(InvalidFloatText(textos[i - 1]));
      return false;
    }
    s.proc.Pesos[i] = w;
    if (!(w >= 0)) {
      s.port.Information("The weights must be non-negative");
      validos = false;
    }
  }
  if (!validos) return false;
  // Scaled by the largest first: weights near the top of the range would overflow the sum.
  Extended maior = 0;
  for (int i = 1; i <= n; ++i) maior = std::max(maior, s.proc.Pesos[i]);
  if (maior == 0) return false;
  Extended soma = 0;
  for (int i = 1; i <= n; ++i) soma += s.proc.Pesos[i] / maior;
  for (int i = 1; i <= n; ++i) s.proc.Pesos[i] = s.proc.Pesos[i] / maior / soma;
  return true;
}

void Weights1Click(Session& s) {
  s.port.SetWaitCursor(true);
  s.port.ProcessEvents();
  bool falhou = false;
  if (PedePesos(s)) {
    EscondeVistas(s);
    if (!s.proc.PayOffRelaxCalculado) CalculaPayOffRelax(s, falhou);
    if (falhou) {
      if (!s.search.FalhouVerificacao) s.port.Information("Problem without feasible region");
      s.port.EscondeMenusProblema();
    } else {
      // Only the reference point needs a finite ideal point: the weighted program may be
      // bounded whatever each objective does alone.
      ActivaProcedimento(s, Procedimento::Pesos);
      SomasPesadasComRelatorio(s);
    }
  }
  s.port.SetWaitCursor(false);
}

void MudaPesosButtonClick(Session& s) {
  if (PedePesos(s)) SomasPesadasComRelatorio(s);
}

bool PrepareNondominatedSet(Session& s) {
  if (const std::string motivo = FrontierRefusal(s.model); !motivo.empty()) {
    s.port.Information(motivo);
    return false;
  }
  if (s.basket.NumSolBasket > 0 &&
      !s.port.AskYesNo("The basket holds solutions: the points of the nondominated set will be "
                       "added to them. Go on?"))
    return false;
  if (!s.proc.PayOffRelaxCalculado) {
    bool falhou = false;
    CalculaPayOffRelax(s, falhou);
    if (falhou) {
      s.port.Information("Problem without feasible region");
      return false;
    }
  }
  DesactivaBotoesDireccao(s);
  return true;
}

}  // namespace ternix
