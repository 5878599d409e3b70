#include "search/Direccional.h"

#include <cmath>
#include <string>

#include "basket/Basket.h"
#include "lp/ProblemaLP.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/Relatorio.h"
#include "search/ServeBeB.h"
#include "search/SimplifArv.h"
#include "session/Session.h"

namespace ternix {

namespace {

constexpr Extended PassoGrande = 1e9L;  // an infinite range while whole moves are compared

// A step starts from the incumbent's optimum held in the workspace, over the achievement LP.
// Another command may have built its own LP in between (pay-off tables, weighted sums).
bool ArvorePronta(const Session& s) {
  const auto& st = s.search;
  const ProblemaLP& w = s.lp;
  // A stopped search's tree misses the leaves it never branched; a leaf set aside has no duals
  // or ranges, so what it bounds at another reference point is unknown.
  return !st.Stopped && st.FolhasPostasDeParte == 0 && st.NodoIncumbente != nullptr &&
         st.NodoActual == st.NodoIncumbente && w.NumColunasLP == s.model.NumVars + 1 &&
         w.NumLinhasLP == LinhasAchievement(s, true) && w.EstadoLP == lpOtimo;
}

// A search from scratch at the current reference point, keeping the step's bookkeeping.
bool Recomeca(Session& s) {
  auto& st = s.search;
  const int fo = st.FOMelhorar, anterior = st.FOMelhorarAnterior, tentativas = st.ContaTentativas;
  const double inicio = st.HoraInicio;
  const vectorObj antes = st.FAnterior;  // the step goes on until the solution changes
  bool falhou = false;
  BeBPontoRef(s, falhou, false);
  st.FAnterior = antes;
  st.FOMelhorar = fo;
  st.FOMelhorarAnterior = anterior;
  st.ContaTentativas = tentativas;
  st.HoraInicio = inicio;
  return !falhou;
}

// Value and position data of the min-max column y and of the surplus of row k.
Extended ValorDe(const ProblemaLP& w, int v) {
  if (const int q = ProcuraBasica(v, w.BasicasLP, w.DimLinhasTab)) return w.ValBasicasLP[q];
  if (const int q = ProcuraNaoBasica(v, w.NaoBasicasLP, w.DimColunasTab))
    return w.ValNaoBasicasLP[q];
  return 0;
}

Extended FraccaoTrackBar(int pos) {
  static constexpr Extended fraccao[] = {0.001L, 0.005L, 0.01L, 0.05L, 0.1L};
  return fraccao[pos < 1 ? 0 : pos > 5 ? 4 : pos - 1];
}

// One trial: a step cut short earlier goes on, or the next breakpoint is computed.
void Tentativa(Session& s, int k, bool inteiro, int& tipo) {
  auto& st = s.search;
  Extended passo = 0;
  if (st.PassoPendente) {
    tipo = st.TipoPassoPendente;
    LimitaPasso(s, k, st.PassoPendente, passo, st.PassoRestante);
    if (st.PassoPendente) {
      ++st.Passos.cortados;
      PassoParcial(s, k, passo);
    } else {
      PassoCompleto(s, st.TipoPassoPendente, k, inteiro, st.PassoRestante);
    }
    return;
  }
  Extended t = 0;
  CalculaPasso(s, k, inteiro, t, tipo);
  if (tipo != passoIlimitado && !inteiro) {
    LimitaPasso(s, k, st.PassoPendente, passo, t);
    if (st.PassoPendente) {
      ++st.Passos.cortados;
      st.TipoPassoPendente = tipo;
      st.PassoRestante = t;
      PassoParcial(s, k, passo);
      return;
    }
  }
  if (!st.PassoPendente && tipo != passoIlimitado) PassoCompleto(s, tipo, k, inteiro, t);
}

}  // namespace

void PassoDireccional(Session& s, int k, int anterior) {
  auto& st = s.search;
  if (std::fabs(st.FActual[k] - s.proc.SolIdeal[k]) <= Zero) {
    FimDireccao(s, k);
    return;
  }
  s.port.SetWaitCursor(true);
  s.port.ProcessEvents();
  if (!ArvorePronta(s)) {
    ++st.Passos.recomecos;
    if (!Recomeca(s)) {
      s.port.SetWaitCursor(false);
      // A stopped search has said so already.
      if (!st.FalhaExplicada()) s.port.Information("Unfeasible region");
      st.DireccaoEsgotada = true;
      return;
    }
  }
  st.PRAnterior = st.PR;
  PesquisaDireccional(s, k, anterior);
  // A solution not proven optimal enters the basket only when the user keeps it; a step that
  // found no sound solution leaves no incumbent and nothing to keep.
  if (!st.Stopped && st.NodoIncumbente != nullptr) GuardaSolucaoAutomatica(s);
  s.port.SetWaitCursor(false);
}

void CalculaPasso(Session& s, int k, bool inteiro, Extended& t, int& tipo) {
  auto& st = s.search;
  const ProblemaLP& w = s.lp;
  const NodoInfo* inc = st.NodoIncumbente;
  MarcaInactivos(s, inc, k);
  if (const int p = ProcuraBasica(w.NumColunasLP + k, w.BasicasLP, w.DimLinhasTab)) {
    t = w.ValBasicasLP[p];
    tipo = passoFolga;
    return;
  }
  const Extended g = inc->GamaPR[k];
  const Extended u = inc->DuaisPR[k];
  if (g > Zero && !ColunaInteira(s, k, inteiro)) {
    t = 0;
    tipo = passoFraccionario;
    return;
  }
  t = inteiro && g == ValorInfinito ? PassoGrande : g;
  // Extended, not int: a min-max value beyond 2^31 would overflow the conversion.
  const Extended a = std::nearbyint(inc->ValorMinMax);
  const auto cruza = [&](const NodoInfo* r) {
    const Extended d = r->DuaisPR[k];
    return inteiro ? PassoInteiro(a, r->ValorMinMax, d, t)
                   : (r->Valor - st.ValorIncumbente) / (u - d);
  };
  bool resolveu = false;
  for (NodoInfo *r = st.ListaNodos, *prox = nullptr; r != nullptr; r = prox) {
    prox = r->Prox;
    if (r == inc || r->EstadoNodo == nodoInactivo || !(r->DuaisPR[k] < u)) continue;
    Extended c = cruza(r);
    // A leaf left out of date would end the step at the crossing of its weak bound, most often
    // a trial that finds nothing: it is solved first and crosses where its true value does.
    if (c < t && ResolveSeEmEspera(s, r)) {
      resolveu = true;
      if (r == nullptr || r->EstadoNodo == nodoInactivo || !(r->DuaisPR[k] < u)) continue;
      c = cruza(r);
    }
    if (c < t) t = c;
  }
  if (resolveu) RepoeNodoActual(s);
  if (inteiro && t == PassoGrande) t = ValorInfinito;
  if (t == g)
    tipo = t == ValorInfinito ? passoIlimitado : passoBase;
  else
    tipo = t < PassoGrande ? passoCruzamento : passoIlimitado;
}

void PesquisaDireccional(Session& s, int k, int anterior) {
  auto& st = s.search;
  st.FAnterior = st.FActual;
  const bool inteiro = ProblemaIntegral(s.model);
  st.HoraInicio = HoraActual();
  int tipo = 0;
  bool recomecoFalhou = false;
  st.ContaTentativas = 0;
  st.FalhouVerificacao = false;
  st.LPsFalhados = 0;
  st.MenorFalhado = ValorInfinito;
  st.MaiorFalhado = -ValorInfinito;
  bool falhou = false;
  if (k != anterior && anterior != 0) ReactivaNodos(s, k, st.NodoIncumbente);
  do {
    ++st.ContaTentativas;
    Tentativa(s, k, inteiro, tipo);
    ++st.Passos.tentativas[static_cast<std::size_t>(tipo) % st.Passos.tentativas.size()];
    if (st.Stopped) break;
    if (tipo != passoIlimitado && st.NodoIncumbente == nullptr) {
      // The resumed search found no integer leaf, or only an unsound one: solve this reference
      // point afresh.
      ++st.Passos.recomecos;
      falhou = !Recomeca(s);
      if (falhou) {
        recomecoFalhou = true;  // its message was shown
        break;
      }
    }
  } while (MesmoF(s.model, st.FActual, st.FAnterior) && tipo != passoIlimitado);
  st.TipoPasso = tipo;
  st.HoraFim = HoraActual();
  st.TempoDecorrido = st.HoraFim - st.HoraInicio;
  if (!falhou && !SemFalhasDoLP(s, false)) falhou = true;
  if (!falhou && st.NodoIncumbente != nullptr) MarkUnproven(s, false, ValorInfinito);
  if (st.Stopped && st.NodoIncumbente == nullptr) {
    // Stopped before any solution: the scan ends here.
    st.DireccaoEsgotada = true;
    if (!recomecoFalhou) s.port.Information(MsgParadaSemSolucao);
  } else if (falhou || (tipo != passoIlimitado && !SolucaoAceite(s, st.XActual, true))) {
    // No solution for the moved point: the direction ends here, and the next step searches
    // from scratch.
    if (!st.FalhaExplicada()) s.port.Information("Unfeasible region");
    st.DireccaoEsgotada = true;
    st.NodoIncumbente = nullptr;
    st.PassoPendente = false;
  } else if (tipo != passoIlimitado) {
    GuardaHistoricoX(s, st.XActual);
    RelatorioSolucao(s, ModoPontoRef);
  } else {
    FimDireccao(s, k);
  }
  CabecalhoBeB(s);
}

void LimitaPasso(Session& s, int k, bool& pendente, Extended& passo, Extended x) {
  passo = x;
  const int pos = s.search.PosicaoPasso;
  if (pos >= PosicaoSemLimite) {
    pendente = false;
    return;
  }
  const auto& st = s.search;
  const ProblemaLP& w = s.lp;
  const int n = w.NumColunasLP;
  const Extended a = std::fabs(s.proc.SolIdeal[k] - s.proc.SolNadir[k]) * FraccaoTrackBar(pos);
  const Extended c = s.model.TipoFO[k] * st.FActual[k];
  const int p = ProcuraNaoBasica(n + k, w.NaoBasicasLP, w.DimColunasTab);
  const int q = ProcuraBasica(n, w.BasicasLP, w.DimLinhasTab);
  // A basic surplus or a nonbasic y does not move with the right-hand side of row k.
  const Extended e = p != 0 && q != 0 ? w.LinhasTableau[q][p] : 0;
  if (std::fabs(e + 1) > Zero) passo = (a + c - st.PRMax[k] + ValorDe(w, n)) / (e + 1);
  // A cut must move the point and leave a remainder; an objective without a range (ideal equal
  // to nadir) would otherwise be cut to nothing at every trial, for ever.
  pendente = passo > Zero && x - passo > Zero;
}

Extended PassoInteiro(Extended a, Extended y, Extended d, Extended t) {
  // The ceiling with ArredondaCima's tolerance, in extended: the int one saturates at 2^31.
  const auto f = [&](Extended s) {
    const Extended v = y + s * d;
    const Extended c = std::trunc(v);
    if (std::fabs(v - c) <= Zero) return c;
    return v > 0 ? c + 1 : c;
  };
  const auto naoMelhor = [&](Extended s) { return f(s) >= a + s; };
  if (naoMelhor(t)) return t;
  Extended lo = 1;
  if (naoMelhor(100)) {
    lo = 100;
    Extended hi = std::nearbyint(t);
    while (hi - lo > 100) {
      const Extended m = std::nearbyint((lo + hi) / 2);
      if (f(m) < a + m)
        hi = m;
      else
        lo = m;
    }
  }
  Extended s = lo;
  while (naoMelhor(s)) s += 1;
  return s - 1;
}

void FimDireccao(Session& s, int k) {
  s.search.DireccaoEsgotada = true;
  if (!s.proc.HaLimites)
    s.port.Information("The current solution optimizes objective function " + std::to_string(k));
  else
    s.port.Information("Best solution for the objective function " + std::to_string(k) +
                       " in this sub-region");
  if (s.basket.EspacoActivo()) s.port.RefPointSpaceEndOfDirection(k);
}

}  // namespace ternix
