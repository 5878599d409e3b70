#include "search/BranchAndBound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "lp/BasisCleanup.h"
#include "lp/InterfaceLpSolve.h"
#include "lp/LpSolveAdapter.h"
#include "model/VerificaSolucao.h"
#include "search/ApertaLimites.h"
#include "search/LPAchievement.h"
#include "search/Relatorio.h"
#include "search/ServeBeB.h"
#include "session/Session.h"

namespace ternix {

const char* const MsgProblemaGrandePR =
    "This problem is too big for the reference point search: it allows at most 99 variables "
    "and 112 rows (objective functions, constraints and bounds on the criteria).";
const char* const MsgProblemaGrandeMax =
    "This problem is too big for the branch-and-bound: it allows at most 100 variables and 112 "
    "rows (constraints and bounds on the criteria).";

const char* const MsgParadaSemSolucao =
    "The search was stopped before any solution was found; nothing has changed.";

namespace {

constexpr auto IntervaloProgresso = std::chrono::milliseconds(100);

// Tells the port how far the search is, at most every 100 ms: LPs, open leaves, the best
// solution and the bound that the open leaves leave.
void Progresso(Session& s) {
  auto& st = s.search;
  if (!s.port.WantsSearchProgress()) return;
  // The clock is read at every 8th solve only: reading it took 0.6% of a large search, and 8
  // solves take a few milliseconds at most.
  if ((++st.SolvesDesdeRelogio & 7) != 0) return;
  const auto agora = std::chrono::steady_clock::now().time_since_epoch();
  const auto intervalo = std::max<std::chrono::steady_clock::duration>(
      IntervaloProgresso, std::chrono::steady_clock::duration(st.IntervaloProgressoMinimo));
  if (agora - std::chrono::steady_clock::duration(st.UltimoProgresso) < intervalo) return;
  st.UltimoProgresso = agora.count();
  SearchProgressInfo info;
  info.lps = st.LPsResolvidos;
  info.hasIncumbent = st.NodoIncumbente != nullptr;
  info.incumbent = st.ValorIncumbente;
  info.maximize = s.lp.SentidoLP > 0;
  if (!info.maximize && st.MergulhoValido &&
      (!info.hasIncumbent || st.ValorMergulho < info.incumbent)) {
    info.hasIncumbent = true;
    info.incumbent = st.ValorMergulho;
  }
  info.seconds =
      std::chrono::duration<double>(agora - std::chrono::steady_clock::duration(st.SearchStart))
          .count();
  Extended b = info.hasIncumbent ? info.incumbent : info.maximize ? -ValorInfinito : ValorInfinito;
  for (const NodoInfo* r = st.ListaNodos; r != nullptr; r = r->Prox) {
    const bool aberto =
        r->EstadoNodo == nodoActivo || (!info.maximize && r->EstadoNodo == nodoReactivado);
    if (!aberto) continue;
    ++info.openLeaves;
    if (info.maximize ? r->Valor > b : r->Valor < b) b = r->Valor;
  }
  info.bound = b;
  // The walk over every record grows with the tree (tens of ms past 100k records): the next
  // report waits at least 100 walks' time, so reporting takes at most 1% of a search (at 20
  // walks it took 5% of the largest hard searches).
  st.IntervaloProgressoMinimo =
      100 * (std::chrono::steady_clock::now().time_since_epoch() - agora).count();
  s.port.SearchProgress(info);
}

void Resolve(Session& s) { ResolveBeB(s); }
void Reotimiza(Session& s) { ReotimizaBeB(s); }
void ResolveDeNovo(Session& s, const NodoInfo* rec) { ResolveNodoDeNovo(s, rec); }

// A node reads the objective row and the columns of the objective rows' surpluses only; the
// rest of the tableau is completed when a directional step moves it in place.
struct TableauDoNodo {
  explicit TableauDoNodo(Session& s) : w(s.lp) { w.FolgasTableauLP = s.model.NumFO; }
  ~TableauDoNodo() { w.FolgasTableauLP = -1; }
  ProblemaLP& w;
};

bool Otimo(const Session& s) { return s.lp.EstadoLP == lpOtimo; }
bool FalhaDoLP(const Session& s) {
  return s.lp.EstadoLP == lpErroNumerico || s.lp.EstadoLP == lpErroInterno;
}

// rec closed as an infeasible child would be, without tree surgery: no search can choose it, no
// move of the reference point brings it back (no dual, no range).
void PodaComoInadmissivel(NodoInfo* rec, bool maximiza) {
  rec->Valor = maximiza ? -ValorInfinito : ValorInfinito;
  rec->ValorMinMax = rec->Valor;
  rec->EstadoNodo = nodoPodado;
  rec->DuaisPR.fill(0);
  rec->GamaPR.fill(ValorInfinito);
}

// SetAsideLeast moved to the reference point of the achievement LP now held.
void ShiftSetAsideBound(Session& s) {
  auto& st = s.search;
  if (std::fabs(st.SetAsideLeast) < ValorInfinito) {
    Extended d = 0;
    for (int i = 1; i <= s.model.NumFO; ++i)
      d = std::max(d, std::fabs(st.PRMax[i] - st.SetAsidePRMax[i]));
    st.SetAsideLeast -= d;
  }
  st.SetAsidePRMax = st.PRMax;
}

// Sets rec aside as an infeasible child would be, keeping its bound (SetAsideLeast /
// SetAsideGreatest).
void PoeDeParte(Session& s, NodoInfo* rec, bool maximiza) {
  // Its LP value still bounds its subtree: an answer found elsewhere is proven only when no
  // leaf set aside promised better.
  auto& st = s.search;
  if (!maximiza) ShiftSetAsideBound(s);
  if (std::fabs(rec->Valor) < ValorInfinito) {
    st.SetAsideLeast = std::min(st.SetAsideLeast, rec->Valor);
    st.SetAsideGreatest = std::max(st.SetAsideGreatest, rec->Valor);
  } else {
    st.SetAsideLeast = -ValorInfinito;
    st.SetAsideGreatest = ValorInfinito;
  }
  PodaComoInadmissivel(rec, maximiza);
  ++s.search.FolhasPostasDeParte;
}

// The values of the workspace's optimum, structural columns and slacks.
vectorX ValoresDoLP(const ProblemaLP& w) {
  vectorX x{};
  for (int k = 1; k < w.DimLinhasTab; ++k) x[w.BasicasLP[k]] = w.ValBasicasLP[k];
  for (int k = 1; k < w.DimColunasTab; ++k) x[w.NaoBasicasLP[k]] = w.ValNaoBasicasLP[k];
  return x;
}

// True when x[1..n] holds within the leaf's bounds and rows (the bounds on the criteria are
// rows of the LP) and on the problem as read, as OtimoSolido asks of an integral leaf.
bool PontoSolido(const Session& s, const vectorX& x) {
  const ProblemaLP& w = s.lp;
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    const LimiteVar& l = w.LimitesLP[j];
    const Extended tol = TolVerificaLimite * std::max<Extended>(1, std::fabs(x[j]));
    if (x[j] < l.LI - tol || (l.LS < ValorInfinito && x[j] > l.LS + tol)) return false;
  }
  return PiorViolacaoDasLinhasLP(w, x) <= TolVerificaLinha && VerificaSolucao(s.model, x).ok();
}

// x[1..n] moved, in extended precision, onto the rows of p that it meets or breaks (equalities,
// and inequalities within 1e-7 of their scale or outside them) by the smallest change of the
// columns that are free to move (continuous, off their bounds): Gaussian elimination with
// complete pivoting on the rows scaled to their largest coefficient, twice. lp_solve's doubles
// leave a vertex of wide coefficients up to 1e-8 of a row's scale outside it; the rows in long
// double say where the vertex truly is.
void RefinaNasLinhas(const Model& m, const ProblemaLP& p, vectorX& x) {
  const int n = p.NumColunasLP;
  std::vector<int> livres;
  for (int j = 1; j <= n; ++j) {
    if (j <= m.NumVars && m.Variaveis[j].Tipo <= 1) continue;
    const LimiteVar& l = p.LimitesLP[j];
    const Extended tol = 1e-12L * std::max<Extended>(1, std::fabs(x[j]));
    if (l.LS < ValorInfinito && l.LS - l.LI <= tol) continue;
    if (std::fabs(x[j] - l.LI) <= tol || (l.LS < ValorInfinito && std::fabs(x[j] - l.LS) <= tol))
      continue;
    livres.push_back(j);
  }
  const int nc = static_cast<int>(livres.size());
  if (nc == 0) return;
  for (int ronda = 0; ronda < 2; ++ronda) {
    std::vector<std::vector<Extended>> a;
    std::vector<Extended> r;
    for (int k = 1; k <= p.NumLinhasLP; ++k) {
      const auto& linha = p.LinhasLP[k];
      const auto [d, escala, fora] = DesvioDaLinha(p, k, x);
      Extended maior = 0;
      for (int j : livres) maior = std::max(maior, std::fabs(linha[j]));
      const int sentido = static_cast<int>(linha[ColSentido]);
      if (maior == 0 || (sentido != 1 && fora < -1e-7L * escala)) continue;
      std::vector<Extended> c(nc);
      for (int i = 0; i < nc; ++i) c[i] = linha[livres[i]] / maior;
      a.push_back(std::move(c));
      r.push_back(-d / maior);
    }
    const int nr = static_cast<int>(a.size());
    std::vector<int> col(nc);
    for (int i = 0; i < nc; ++i) col[i] = i;
    int posto = 0;
    for (; posto < std::min(nr, nc); ++posto) {
      int pi = -1, pj = -1;
      Extended melhor = 1e-10L;
      for (int i = posto; i < nr; ++i)
        for (int j = posto; j < nc; ++j)
          if (std::fabs(a[i][col[j]]) > melhor) {
            melhor = std::fabs(a[i][col[j]]);
            pi = i;
            pj = j;
          }
      if (pi < 0) break;
      std::swap(a[posto], a[pi]);
      std::swap(r[posto], r[pi]);
      std::swap(col[posto], col[pj]);
      const Extended piv = a[posto][col[posto]];
      for (int i = posto + 1; i < nr; ++i) {
        const Extended f = a[i][col[posto]] / piv;
        if (f == 0) continue;
        for (int j = posto; j < nc; ++j) a[i][col[j]] -= f * a[posto][col[j]];
        r[i] -= f * r[posto];
      }
    }
    std::vector<Extended> dx(nc, 0);
    for (int i = posto - 1; i >= 0; --i) {
      Extended t = r[i];
      for (int j = i + 1; j < posto; ++j) t -= a[i][col[j]] * dx[col[j]];
      dx[col[i]] = t / a[i][col[i]];
    }
    for (int i = 0; i < nc; ++i) x[livres[i]] += dx[i];
  }
}

// An integral leaf's vertex can sit outside a row or a bound by a hair more than the check
// allows, since lp_solve's tolerances are absolute (in scaled units when scaled), while points of
// almost the same value hold. With the integer columns fixed at the vertex's values, the vertex
// is refined in extended precision onto the rows it meets (RefinaNasLinhas); when that does not
// pass, the continuous LP is solved again with each broken inequality row and bound moved inward
// by twice its violation, and refined (again from the new point, at most four rounds). The
// point found replaces the vertex's values in the workspace (the basis stays the vertex's) when
// it passes the check against the leaf's LP and the problem as read and its value is within
// TolPolimento of the vertex's. The held model is left alone (a model of its own solves).
bool PoleFolha(Session& s) {
  ProblemaLP& w = s.lp;
  const Model& m = s.model;
  if (!Otimo(s) || EscolheVarRamif(s) != 0) return false;
  const int n = w.NumColunasLP, nl = w.NumLinhasLP;
  vectorX x = ValoresDoLP(w);
  const auto objectivo = [&w, n](const vectorX& v) {
    Extended z = 0;
    for (int j = 1; j <= n; ++j) z += w.FOLP[j] * v[j];
    return z;
  };
  const Extended valor = w.ValBasicasLP[w.DimLinhasTab], zVertice = objectivo(x);
  auto p = std::make_unique<ProblemaLP>();
  p->NumColunasLP = n;
  p->NumLinhasLP = nl;
  p->LinhasLP = w.LinhasLP;
  p->FOLP = w.FOLP;
  p->LimitesLP = w.LimitesLP;
  p->SentidoLP = w.SentidoLP;
  for (int j = 1; j <= m.NumVars; ++j) {
    if (m.Variaveis[j].Tipo > 1) continue;
    x[j] = std::nearbyint(x[j]);
    p->LimitesLP[j].LI = p->LimitesLP[j].LS = x[j];
  }
  LpSolveModel h;
  bool aceite = false;
  for (int ronda = 0; ronda < 5 && !aceite; ++ronda) {
    if (ronda > 0) {
      bool movido = false;
      for (int j = 1; j <= n; ++j) {
        if (j <= m.NumVars && m.Variaveis[j].Tipo <= 1) continue;
        LimiteVar& l = p->LimitesLP[j];
        const LimiteVar& o = w.LimitesLP[j];
        const Extended tol = TolVerificaLimite * std::max<Extended>(1, std::fabs(x[j]));
        if (x[j] < o.LI + tol / 2) {
          l.LI = std::max(l.LI, o.LI) + 2 * std::max(o.LI - x[j], tol);
          movido = true;
        }
        if (o.LS < ValorInfinito && x[j] > o.LS - tol / 2) {
          l.LS = std::min(l.LS, o.LS) - 2 * std::max(x[j] - o.LS, tol);
          movido = true;
        }
        if (l.LS < ValorInfinito && l.LI > l.LS) return false;
      }
      for (int k = 1; k <= nl; ++k) {
        const int sentido = static_cast<int>(w.LinhasLP[k][ColSentido]);
        if (sentido == 1) continue;
        const DesvioLinha desvio = DesvioDaLinha(w, k, x);
        const Extended fora = desvio.fora;
        const Extended tol = TolVerificaLinha * desvio.escala;
        if (fora <= -tol / 2) continue;
        const Extended passo = 2 * std::max(fora, tol);
        Extended& rhs = p->LinhasLP[k][ColRHS];
        rhs = sentido == 0 ? rhs - passo : rhs + passo;
        movido = true;
      }
      if (!movido) return false;
      vectorX xn{};
      Extended z = 0;
      if (ResolveSemTableau(h, *p, 0, nullptr, xn, z) != lpOtimo) return false;
      for (int j = 1; j <= n; ++j) x[j] = xn[j];
    }
    RefinaNasLinhas(m, *p, x);
    aceite = PontoSolido(s, x);
  }
  if (!aceite) return false;
  const Extended z = valor + (objectivo(x) - zVertice);
  if (std::fabs(z - valor) > TolPolimento * std::max<Extended>(1, std::fabs(valor))) return false;
  for (int k = 1; k < w.DimLinhasTab; ++k) {
    const int v = w.BasicasLP[k];
    if (v <= n) {
      w.ValBasicasLP[k] = x[v];
    } else {
      const auto& r = w.LinhasLP[v - n];
      Extended soma = 0;
      for (int j = 1; j <= n; ++j) soma += r[j] * x[j];
      w.ValBasicasLP[k] = std::fabs(r[ColRHS] - soma);
    }
  }
  for (int k = 1; k < w.DimColunasTab; ++k)
    if (w.NaoBasicasLP[k] <= n) w.ValNaoBasicasLP[k] = x[w.NaoBasicasLP[k]];
  w.ValBasicasLP[w.DimLinhasTab] = z;
  ++s.search.FolhasPolidas;
  return true;
}

// True when rec's integral optimum, which the workspace holds, is a solution of the problem.
// lp_solve may call optimal a point that breaks a row or a bound by more than the check allows
// (a coefficient nudged by 1e-6 next to an integer point). Such a leaf is solved once more from
// scratch; when that is no sound integral optimum either, its point is polished (PoleFolha),
// and when that fails too the leaf is set aside.
bool RejectedForTest(const Session& s) {
  const auto& rejeita = s.search.RejectLeafForTest;
  return rejeita && rejeita(ValoresDoLP(s.lp));
}

// What our own simplex made of a leaf whose lp_solve vertex no re-solve or polishing saved.
enum class Limpeza { Inteira, Aberta, Inadmissivel, Falhou };

// The leaf's LP solved again by our own simplex in extended precision from the basis in the
// workspace (CleanUpBasis): lp_solve's basis can lie outside a row by more than the check allows
// in both scaling modes, with its vertex the same in extended precision. A sound integral optimum
// is the leaf's answer; a fractional one is the leaf's true bound and the leaf is open again, to
// be branched as any other (its record gets the cleaned basis, which lp_solve's warm solves of
// its children start from); an infeasible LP closes the leaf as an infeasible child.
Limpeza LimpaFolha(Session& s, NodoInfo* rec, Extended Z, bool maximiza) {
  auto& st = s.search;
  const CleanUpResult r = CleanUpBasis(s.lp);
  ++st.CleanUps;
  st.CleanUpPivots += r.pivots;
  if (r.end == CleanUpEnd::Infeasible) return Limpeza::Inadmissivel;
  if (r.end != CleanUpEnd::Optimal) return Limpeza::Falhou;
  const int k = EscolheVarRamif(s);
  if (k == 0)
    return (OtimoSolido(s, true) || PoleFolha(s)) && !RejectedForTest(s) ? Limpeza::Inteira
                                                                         : Limpeza::Falhou;
  MarcaRamificacao(s, rec->Nodo, k);
  if (maximiza)
    GuardaNodoInfoMax(s, rec, k, Z);
  else
    GuardaNodoInfo(s, rec, k, Z);
  return Limpeza::Aberta;
}

bool FolhaInteiraSolida(Session& s, NodoInfo* rec, Extended Z, bool maximiza) {
  if (OtimoSolido(s, true) && !RejectedForTest(s)) return true;
  ++s.search.FolhasResolvidasDeRaiz;
  auto& w = s.lp;
  const auto basicas = w.BasicasLP;
  const auto noLimSup = w.NoLimSupLP;
  // Not through ResolveBeB: lp_solve failing on a leaf whose first answer was already unsound
  // (an infeasible leaf it once called feasible) sets the leaf aside, it is no lost subtree.
  {
    TableauDoNodo parcial(s);
    ResolveLP(s, false, false);
    ++s.search.LPsResolvidos;
  }
  if (Otimo(s) && EscolheVarRamif(s) == 0 && (OtimoSolido(s, true) || PoleFolha(s)) &&
      !RejectedForTest(s)) {
    GuardaNodoInfo(s, rec, 0, Z);
    return true;
  }
  // From the basis of the answer that failed when the solve from scratch has none.
  if (!Otimo(s)) {
    w.BasicasLP = basicas;
    w.NoLimSupLP = noLimSup;
  }
  switch (LimpaFolha(s, rec, Z, maximiza)) {
    case Limpeza::Inteira:
      GuardaNodoInfo(s, rec, 0, Z);
      return true;
    case Limpeza::Aberta:
      return false;
    case Limpeza::Inadmissivel:
      PodaComoInadmissivel(rec, maximiza);
      return false;
    case Limpeza::Falhou:
      break;
  }
  PoeDeParte(s, rec, maximiza);
  return false;
}

// The two searches differ only in direction: how records are stored and what improves.
struct Sentido {
  bool maximiza;
  bool Melhor(Extended v, Extended Z) const { return maximiza ? v > Z : v < Z; }
};

NodoInfo* NovoRegistoFilho(Session& s, NodoArv* node, int k, Extended Z, Sentido d) {
  return d.maximiza ? NovoNodoInfoMax(s, node, k, Z) : NovoNodoInfo(s, node, k, Z);
}

void ActualizaIncumbenteMax(Session& s, NodoInfo* rec, Extended& Z, vectorX& x, vectorObj& f) {
  auto& st = s.search;
  if (!FolhaInteiraSolida(s, rec, Z, true) || !(rec->Valor > Z)) return;
  ExtraiSolucao(s, x, f, s.model.NumVars);
  Z = rec->Valor;
  st.ValorIncumbente = Z;
  st.NodoIncumbente = rec;
  for (NodoInfo* r = st.ListaNodos; r != nullptr; r = r->Prox)
    if (r->EstadoNodo == nodoActivo && r->Valor <= Z) r->EstadoNodo = nodoPodado;
}

// Where an integral child goes: the incumbent of the maximizing search needs its own vectors.
struct Incumbente {
  vectorX* x = nullptr;
  vectorObj* f = nullptr;
};

void TestaIncumbente(Session& s, NodoInfo* r, int k, Extended& Z, Sentido d, Incumbente inc) {
  if (k != 0 || !d.Melhor(r->Valor, Z)) return;
  if (d.maximiza)
    ActualizaIncumbenteMax(s, r, Z, *inc.x, *inc.f);
  else
    ActualizaIncumbente(s, r, Z);
}

// What branching on column v moved one child's bound, per unit of the fraction f that the
// child moved the column by.
void RegistaRamif(Session& s, int v, Extended f, bool cima, Extended valorPai, Extended valorFilho,
                  Sentido d) {
  if (!(f > 1e-6L) || std::fabs(valorFilho) >= ValorInfinito ||
      std::fabs(valorPai) >= ValorInfinito)
    return;
  const Extended mudanca = d.maximiza ? valorPai - valorFilho : valorFilho - valorPai;
  const double porUnidade = static_cast<double>(std::max<Extended>(0, mudanca) / f);
  HistoricoRamif& h = s.search.Ramif;
  if (cima) {
    h.cima[v] += porUnidade;
    ++h.nCima[v];
    h.somaCima += porUnidade;
    ++h.contaCima;
  } else {
    h.baixo[v] += porUnidade;
    ++h.nBaixo[v];
    h.somaBaixo += porUnidade;
    ++h.contaBaixo;
  }
}

void RegistaRamif(Session& s, const NodoArv* node, bool cima, Extended valorPai,
                  Extended valorFilho, Sentido d) {
  const float f = cima ? 1 - node->FraccaoRamif : node->FraccaoRamif;
  RegistaRamif(s, node->VarRamif, f, cima, valorPai, valorFilho, d);
}

bool Sonda(Session& s, NodoArv* node, const NodoInfo* rec, Extended Z, Sentido d);

// Solves one child of node with the bounds already set; returns the child's record or null.
// sondou, when given, is set when trial solves left the workspace off the child's optimum.
NodoInfo* SolveFilho(Session& s, NodoArv*& slot, NodoArv* node, Extended& Z, Sentido d,
                     Incumbente inc, bool* sondou = nullptr) {
  Reotimiza(s);
  if (!Otimo(s)) return nullptr;
  const int k = EscolheVarRamif(s);
  NovoNodoArv(s, slot, node, k);
  NodoInfo* r = NovoRegistoFilho(s, slot, k, Z, d);
  TestaIncumbente(s, r, k, Z, d, inc);
  // An open child whose candidates have no history yet gets its branching column from trial
  // solves of their children; the workspace then no longer holds the child's optimum.
  if (k != 0 && r->EstadoNodo == nodoActivo && Sonda(s, slot, r, Z, d) && sondou != nullptr)
    *sondou = true;
  return r;
}

// Branches rec's node (its decision is already in VarRamif / ValRamif, and its bounds and basis
// are in the workspace): solves the left and right children, keeps the feasible ones and
// deletes rec, and the node too when neither child exists. With limitesDoNodo the workspace
// holds rec's bounds as its path gives them (a search from scratch), so between the children
// only the branching bound and the basis go back; otherwise the path restores them.
// melhorFilho, when given, gets the open child of better value (null when none is open).
void RamificaFilhos(Session& s, NodoInfo*& rec, Extended& Z, Sentido d, Incumbente inc,
                    bool limitesDoNodo, NodoInfo** melhorFilho = nullptr) {
  auto& w = s.lp;
  NodoArv* node = rec->Nodo;
  const int v = node->VarRamif;
  const Extended b = static_cast<Extended>(node->ValRamif);

  const LimiteVar antes = w.LimitesLP[v];
  const Extended valorPai = rec->Valor;
  w.LimitesLP[v].LS = b;
  w.NoLimSupLP = rec->NoLimSup;
  NodoInfo* esq = SolveFilho(s, node->Esq, node, Z, d, inc);
  if (esq != nullptr) RegistaRamif(s, node, false, valorPai, esq->Valor, d);

  if (limitesDoNodo) {
    w.LimitesLP[v] = antes;
    RepoeBase(s, rec);
  } else {
    RepoeNodo(s, rec);
  }
  w.LimitesLP[v].LI = b + 1;
  w.NoLimSupLP = rec->NoLimSup;
  bool sondou = false;
  NodoInfo* dir = SolveFilho(s, node->Dir, node, Z, d, inc, &sondou);
  if (dir != nullptr) RegistaRamif(s, node, true, valorPai, dir->Valor, d);
  s.search.NodoActual = sondou ? nullptr : dir;

  if (melhorFilho != nullptr) {
    const auto aberto = [](const NodoInfo* r) {
      return r != nullptr && r->EstadoNodo == nodoActivo;
    };
    *melhorFilho = nullptr;
    if (aberto(esq)) *melhorFilho = esq;
    if (aberto(dir) && (*melhorFilho == nullptr || d.Melhor(dir->Valor, esq->Valor)))
      *melhorFilho = dir;
  }
  ApagaNodoInfo(s, rec);
  if (esq == nullptr && dir == nullptr) ApagaFolha(s, node);
}

// The bound strictly below which the reference-point search takes a leaf: Z, widened while no
// incumbent exists.
Extended LimiteSeleccao(const Session& s, Extended Z) {
  if (s.search.NodoIncumbente == nullptr && Z != ValorInfinito)
    return MargemSemIncumbente(Z, 0.001L);
  return Z;
}

// Selection from the open-leaf queue of the running search; the queue is rebuilt when a search
// starts or resumes and kept up to date by the records' creation inside it.
void Selecciona(Session& s, NodoInfo*& rec, bool& fim, Extended Z, Sentido d) {
  rec = s.search.OpenLeaves.Select(d.maximiza ? Z : LimiteSeleccao(s, Z));
  fim = rec == nullptr;
}

// Calls f(r, v, x) for each basis row r of the workspace's optimum that holds an integer or
// binary column v, with its value x brought inside the column's bounds (lp_solve may leave it
// a hair outside).
template <class F>
void ColunasInteirasBasicas(const Session& s, F f) {
  const Model& m = s.model;
  const ProblemaLP& w = s.lp;
  for (int r = 1; r < w.DimLinhasTab; ++r) {
    const int v = w.BasicasLP[r];
    if (v > m.NumVars || m.Variaveis[v].Tipo > 1) continue;
    const LimiteVar& lim = w.LimitesLP[v];
    f(r, v, std::clamp(w.ValBasicasLP[r], lim.LI, std::max(lim.LI, lim.LS)));
  }
}

// The fractional integer column of the workspace's optimum nearest an integer: its basis row,
// 0 when the optimum is integral.
int MaisPertoDeInteira(const Session& s) {
  Extended melhor = 1;
  int k = 0;
  ColunasInteirasBasicas(s, [&](int r, int, Extended x) {
    const Extended d = std::fabs(x - std::round(x));
    if (d > TolInteira && d < melhor) {
      melhor = d;
      k = r;
    }
  });
  return k;
}

// The pseudo-cost score of branching on column v at fractional part f: the product of both
// children's expected moves (a column that moves one child a lot and the other not at all
// leaves the weaker child's bound where it was). Columns never branched on yet are taken to
// move the bound as the average column did.
double NotaRamif(const HistoricoRamif& h, int v, double f) {
  constexpr double Minimo = 1e-6;
  const double mediaBaixo = h.somaBaixo / static_cast<double>(std::max(1L, h.contaBaixo));
  const double mediaCima = h.somaCima / static_cast<double>(std::max(1L, h.contaCima));
  const double baixo = h.nBaixo[v] > 0 ? h.baixo[v] / h.nBaixo[v] : mediaBaixo;
  const double cima = h.nCima[v] > 0 ? h.cima[v] / h.nCima[v] : mediaCima;
  return std::max(baixo * f, Minimo) * std::max(cima * (1 - f), Minimo);
}

// The best pseudo-cost score so far; ties go to the column nearest one half.
struct MelhorNota {
  double nota = -1, meio = 1;
  bool Supera(double n, double f) {
    const double m = std::fabs(f - 0.5);
    if (!(n > nota || (n == nota && m < meio))) return false;
    nota = n;
    meio = m;
    return true;
  }
};

// Trial solves of the children of the open leaf rec, whose optimum the workspace holds, for
// the fractional general-integer columns without a history in both directions (at most
// SondagensPorNodo of them, best score first): each gives the history what the branching would do,
// and a column one of whose children is infeasible or no better than Z is taken at once, since
// branching on it leaves one child at most. The node's branching decision is set from the scores;
// the bounds and the basis go back to rec's, but the workspace's optimum is the last trial's. Only
// the choice of the column depends on Z: every leaf's bounds are those of its branchings, so
// the stored tree stays valid for any later search. True when it solved anything.
bool Sonda(Session& s, NodoArv* node, const NodoInfo* rec, Extended Z, Sentido d) {
  auto& st = s.search;
  auto& w = s.lp;
  HistoricoRamif& h = st.Ramif;
  if (st.SondagensPorNodo <= 0) return false;
  struct Candidato {
    int v;
    Extended x;
    double nota;
  };
  // A column without a history in one direction whose box holds more than two values: on
  // binary columns the trials cost more LPs than they saved (the benchmark suite's knapsacks).
  const auto Sondavel = [&](int v) {
    if (h.nBaixo[v] > 0 && h.nCima[v] > 0) return false;
    return w.LimitesLP[v].LS - w.LimitesLP[v].LI > 1;
  };
  Arr1<Candidato, MaxRestr> cand;  // entries 1..n are written before they are read
  int n = 0;
  bool semHistorico = false;
  ColunasInteirasBasicas(s, [&](int, int v, Extended x) {
    const Extended lo = std::floor(x);
    if (!(x - lo > TolInteira && lo + 1 - x > TolInteira)) return;
    const double f = static_cast<double>(x - lo);
    cand[++n] = {v, x, h.contaBaixo > 0 && h.contaCima > 0 ? NotaRamif(h, v, f) : f * (1 - f)};
    semHistorico = semHistorico || Sondavel(v);
  });
  if (!semHistorico) return false;
  std::stable_sort(&cand[1], &cand[1] + n,
                   [](const Candidato& a, const Candidato& b) { return a.nota > b.nota; });
  const auto basicas = w.BasicasLP;
  const long falhados = st.LPsFalhados;
  const Extended menor = st.MenorFalhado, maior = st.MaiorFalhado;
  int escolhido = 0, sondados = 0;
  // The trials end at a stop or limit too: a limit on LPs holds for them as for the leaves.
  for (int i = 1; i <= n && sondados < st.SondagensPorNodo && escolhido == 0 && !StopDue(s); ++i) {
    const int v = cand[i].v;
    if (!Sondavel(v)) continue;
    ++sondados;
    const Extended lo = std::floor(cand[i].x), f = cand[i].x - lo;
    for (const bool cima : {false, true}) {
      const LimiteVar lim = w.LimitesLP[v];
      if (cima)
        w.LimitesLP[v].LI = lo + 1;
      else
        w.LimitesLP[v].LS = lo;
      w.BasicasLP = basicas;
      w.NoLimSupLP = rec->NoLimSup;
      ReotimizaBeB(s);
      w.LimitesLP[v] = lim;
      if (Otimo(s)) {
        const Extended valor = w.ValBasicasLP[w.DimLinhasTab];
        RegistaRamif(s, v, cima ? 1 - f : f, cima, rec->Valor, valor, d);
        if (!d.Melhor(valor, Z)) escolhido = i;
      } else if (w.EstadoLP == lpInadmissivel) {
        escolhido = i;
      }
      if (escolhido != 0) break;
    }
  }
  // A failure of lp_solve on a trial loses no subtree.
  st.LPsFalhados = falhados;
  st.MenorFalhado = menor;
  st.MaiorFalhado = maior;
  w.BasicasLP = basicas;
  w.NoLimSupLP = rec->NoLimSup;
  if (sondados == 0) return false;
  if (escolhido == 0) {
    MelhorNota melhor;
    for (int i = 1; i <= n; ++i) {
      const double f = static_cast<double>(cand[i].x - std::floor(cand[i].x));
      if (melhor.Supera(NotaRamif(h, cand[i].v, f), f)) escolhido = i;
    }
  }
  const Extended x = cand[escolhido].x;
  node->VarRamif = static_cast<std::uint16_t>(cand[escolhido].v);
  node->ValRamif = ValorRamificacao(x);
  node->FraccaoRamif = static_cast<float>(std::clamp<Extended>(x - std::floor(x), 0, 1));
  return true;
}

// A dive from the optimum the workspace holds: the fractional integer column nearest an integer
// is fixed at that integer (at the other one when that is infeasible) and the LP solved again,
// until the optimum is integral. It gives the search a solution long before best-first reaches
// an integral leaf. Its LPs leave no record (the tree grows as without it) and a failure of
// lp_solve in it loses no subtree. The bounds go back and the workspace holds no leaf
// afterwards. True when it found a point better than the best dive so far.
bool Mergulha(Session& s) {
  auto& st = s.search;
  auto& w = s.lp;
  const auto limites = w.LimitesLP;
  const long falhados = st.LPsFalhados;
  const Extended menor = st.MenorFalhado, maior = st.MaiorFalhado;
  bool melhorou = false;
  for (int passo = 0; passo <= s.model.NumVars * 4 && !StopDue(s); ++passo) {
    const int k = MaisPertoDeInteira(s);
    if (k == 0) {
      if (st.MergulhoValido && !(w.ValBasicasLP[w.DimLinhasTab] < st.ValorMergulho)) break;
      if (!OtimoSolido(s, true) && !PoleFolha(s)) break;
      const Extended v = w.ValBasicasLP[w.DimLinhasTab];
      vectorObj f{};
      ExtraiSolucao(s, st.XMergulho, f, w.NumColunasLP);
      st.ValorMergulho = v;
      st.MergulhoValido = melhorou = true;
      break;
    }
    const int v = w.BasicasLP[k];
    const LimiteVar lim = w.LimitesLP[v];
    const Extended x = std::clamp(w.ValBasicasLP[k], lim.LI, std::max(lim.LI, lim.LS));
    const Extended perto = std::round(x), longe = perto <= x ? perto + 1 : perto - 1;
    bool resolvido = false;
    for (const Extended alvo : {perto, longe}) {
      if (alvo < lim.LI || alvo > lim.LS) continue;
      w.LimitesLP[v].LI = w.LimitesLP[v].LS = alvo;
      ReotimizaBeB(s);
      if (Otimo(s)) {
        resolvido = true;
        break;
      }
      w.LimitesLP[v] = lim;
    }
    if (!resolvido) break;
  }
  w.LimitesLP = limites;
  st.LPsFalhados = falhados;
  st.MenorFalhado = menor;
  st.MaiorFalhado = maior;
  st.NodoActual = nullptr;
  return melhorou;
}

// The bound a dive's value gives: just above it, so that the leaf of the optimum, whose value
// is at most that, stays open and becomes the incumbent; the answer is a leaf of the tree as
// always.
Extended LimiteDoMergulho(Extended v) { return MargemSemIncumbente(v, 1e-7L) + TolMesmaSol; }

// Ends the running search at a limit: the bound is the best value of an open leaf.
bool Para(Session& s, Sentido d) {
  if (!StopDue(s)) return false;
  auto& st = s.search;
  st.Stopped = true;
  Extended b = st.NodoIncumbente != nullptr ? st.ValorIncumbente
               : d.maximiza                 ? -ValorInfinito
                                            : ValorInfinito;
  for (const NodoInfo* r = st.ListaNodos; r != nullptr; r = r->Prox) {
    const bool aberto =
        r->EstadoNodo == nodoActivo || (!d.maximiza && r->EstadoNodo == nodoReactivado);
    if (aberto && (d.maximiza ? r->Valor > b : r->Valor < b)) b = r->Valor;
  }
  st.StopBound = b;
  return true;
}

// The loop of a search from scratch, after the root record exists.
void CicloBeB(Session& s, NodoInfo* rec, Extended& Z, Sentido d, Incumbente inc) {
  s.search.OpenLeaves.Rebuild(s.search.ListaNodos, d.maximiza);
  long proximoMergulho = s.search.MergulhoAposLPs;
  Arr1<LimiteVar, MaxVars> raiz;
  LimitesDaRaiz(s, raiz);
  bool fim = false;
  while (!fim && !Para(s, d)) {
    if (s.search.NodoActual != rec) RepoeNodo(s, rec, raiz);
    NodoInfo* filho = nullptr;
    RamificaFilhos(s, rec, Z, d, inc, true, &filho);
    // Until an integral leaf is found nothing can be pruned, and taking always the best leaf
    // of the whole tree may branch for minutes on problems whose bound falls slowly (wide
    // integer boxes, continuous columns in the objective): the maximizing search dives to a
    // first incumbent through the better child, then takes the best leaf.
    if (d.maximiza && s.search.NodoIncumbente == nullptr && filho != nullptr) {
      rec = filho;
      continue;
    }
    // The reference-point search dives instead, from the child just solved, outside the tree.
    auto& st = s.search;
    if (!d.maximiza && st.NodoIncumbente == nullptr && st.LPsResolvidos >= proximoMergulho &&
        st.NodoActual != nullptr && Otimo(s)) {
      proximoMergulho = std::max(2 * st.LPsResolvidos, 1L);
      if (Mergulha(s) && LimiteDoMergulho(st.ValorMergulho) < Z) {
        Z = LimiteDoMergulho(st.ValorMergulho);
        PodaNodos(s, Z);
      }
    }
    Selecciona(s, rec, fim, Z, d);
  }
  s.port.SearchEnded();
}

// Leaves the workspace holding the incumbent's optimum.
void ResolveIncumbente(Session& s) {
  auto& st = s.search;
  if (st.NodoActual == st.NodoIncumbente) return;
  ResolveDeNovo(s, st.NodoIncumbente);
  st.NodoActual = st.NodoIncumbente;
}

void ReportaPR(Session& s) {
  auto& st = s.search;
  st.HoraFim = HoraActual();
  st.TempoDecorrido = st.HoraFim - st.HoraInicio;
  GuardaHistoricoX(s, st.XActual);
  s.port.PreparaVistaResultados(false);
  RelatorioSolucao(s, ModoPontoRef);
  st.FOMelhorar = 0;
}

// Root of the reference-point search; false when its LP is not optimal.
bool RaizPontoRef(Session& s, bool& integral) {
  auto& st = s.search;
  auto& w = s.lp;
  w.SentidoLP = -1;
  Resolve(s);
  if (!Otimo(s)) return false;
  const int k = EscolheVarRamif(s);
  NovoNodoArv(s, st.RaizArv, nullptr, k);
  st.NodoActual = NovoNodoInfo(s, st.RaizArv, k, ValorInfinito);
  integral = k == 0;
  if (integral) {
    if (!FolhaInteiraSolida(s, st.NodoActual, ValorInfinito, false)) {
      // Cleaned up into a fractional optimum: the search branches it.
      integral = false;
      return st.NodoActual->EstadoNodo == nodoActivo;
    }
    ExtraiSolucao(s, st.XActual, st.FActual, w.NumColunasLP);
    st.NodoIncumbente = st.NodoActual;
    st.ValorIncumbente = st.NodoActual->Valor;
  }
  return true;
}

// The record of the leaf whose box holds the integral point x, or null.
NodoInfo* FolhaQueContem(Session& s, const vectorX& x) {
  const NodoArv* n = s.search.RaizArv;
  while (n != nullptr && (n->Esq != nullptr || n->Dir != nullptr)) {
    const bool esq = x[n->VarRamif] <= static_cast<Extended>(n->ValRamif) + 0.5L;
    n = esq ? n->Esq : n->Dir;
  }
  if (n == nullptr) return nullptr;
  for (NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox)
    if (r->Nodo == n) return r;
  return nullptr;
}

// A search stopped before any leaf of its own was integral, with the dive's point x: the leaf
// whose box holds x is branched, and its child that holds x, until a child is integral. Every
// such child's value is at most x's (x is in its box), so it passes the bound and becomes the
// incumbent, x or a better point. A stopped tree is never reused, so these branchings cost
// nothing later; they are bounded by the columns' ranges.
void SigaOMergulho(Session& s, Extended& Z, const vectorX& x) {
  auto& st = s.search;
  NodoInfo* rec = FolhaQueContem(s, x);
  for (int passo = 0; passo < 100000 && rec != nullptr && st.NodoIncumbente == nullptr; ++passo) {
    if (rec->EstadoNodo == nodoInteiro) {
      if (st.NodoActual != rec) ResolveDeNovo(s, rec);
      st.NodoActual = rec;
      if (Otimo(s) && EscolheVarRamif(s) == 0) ActualizaIncumbente(s, rec, Z);
      return;
    }
    if (rec->EstadoNodo != nodoActivo) return;
    if (st.NodoActual != rec) RepoeNodo(s, rec);
    NodoArv* node = rec->Nodo;
    RamificaFilhos(s, rec, Z, Sentido{false}, {}, true);
    rec = FolhaQueContem(s, x);
    if (rec != nullptr && rec->Nodo->Pai != node) return;  // x left the branched box
  }
}

void IniciaPesquisa(Session& s) {
  auto& st = s.search;
  LibertaArvore(s);
  st.MergulhoValido = false;
  st.FalhouVerificacao = false;
  st.FolhasPostasDeParte = 0;
  st.SetAsideLeast = ValorInfinito;
  st.SetAsideGreatest = -ValorInfinito;
  st.UnsoundLeaves = false;
  st.LPsFalhados = 0;
  st.MenorFalhado = ValorInfinito;
  st.MaiorFalhado = -ValorInfinito;
  st.LPsResolvidos = 0;
  st.Ramif.Limpa();
  st.Stopped = false;
  st.UltimoProgresso = std::chrono::steady_clock::now().time_since_epoch().count();
  st.SearchStart = st.UltimoProgresso;
  st.IntervaloProgressoMinimo = 0;
}

}  // namespace

namespace {

bool TemContinuas(const Model& m) {
  for (int j = 1; j <= m.NumVars; ++j)
    if (m.Variaveis[j].Tipo > 1) return true;
  return false;
}

// A subproblem lp_solve failed on twice, from the basis and from scratch, is solved a third
// time with lp_solve's own scaling and no tableau. Infeasible there, nothing is lost; optimal,
// its value bounds what the subtree under it could give, and the search's answer stands when
// that is no better than it; failing again, nothing bounds it. The leaf is dropped either way
// (the workspace reports a failure).
void TerceiraTentativa(Session& s) {
  auto& st = s.search;
  if (LinhaImpossivel(s.lp)) {
    s.lp.EstadoLP = lpInadmissivel;
    return;
  }
  vectorX x{};
  Extended z = 0;
  const std::uint8_t estado = ResolveLPSimples(s, x, z);
  ++st.LPsResolvidos;
  if (estado == lpOtimo) {
    ++st.LPsFalhados;
    st.MenorFalhado = std::min(st.MenorFalhado, z);
    st.MaiorFalhado = std::max(st.MaiorFalhado, z);
  } else if (estado != lpInadmissivel) {
    ++st.LPsFalhados;
    st.MenorFalhado = -ValorInfinito;
    st.MaiorFalhado = ValorInfinito;
  }
  s.lp.EstadoLP = lpErroNumerico;
}

}  // namespace

void ResolveBeB(Session& s) {
  TableauDoNodo parcial(s);
  ResolveLP(s, false, false);
  ++s.search.LPsResolvidos;
  if (FalhaDoLP(s)) {
    // Once more on a model built afresh, then scaled.
    ResolveLP(s, false, false);
    ++s.search.LPsResolvidos;
    if (FalhaDoLP(s)) TerceiraTentativa(s);
  }
  Progresso(s);
}

void ReotimizaBeB(Session& s) {
  // On a problem with continuous columns, a subproblem whose bounds leave a row unmeetable (a
  // branching bound against an equality row or a tight row: 98% of the infeasible children of
  // seed1_072) is infeasible without a solve: lp_solve would only reach the answer the LP layer
  // then takes from the same test. Counted as solved, so that limits on LPs end the search at
  // the same node. Not on pure integer problems, whose benchmark searches it slowed by a few
  // percent.
  if (TemContinuas(s.model) && LinhaImpossivel(s.lp)) {
    s.lp.EstadoLP = lpInadmissivel;
    ++s.search.LPsResolvidos;
    Progresso(s);
    return;
  }
  TableauDoNodo parcial(s);
  ReotimizaLP(s, false, false);
  ++s.search.LPsResolvidos;
  if (FalhaDoLP(s)) {
    // A warm solve lp_solve fails from the parent's basis is solved again from scratch.
    ResolveLP(s, false, false);
    ++s.search.LPsResolvidos;
    if (FalhaDoLP(s)) TerceiraTentativa(s);
  }
  Progresso(s);
}

void ResolveNodoDeNovo(Session& s, const NodoInfo* rec) {
  RepoeNodo(s, rec);
  s.lp.NoLimSupLP = rec->NoLimSup;
  ReotimizaBeB(s);
}

bool SemFalhasDoLP(Session& s, bool maximiza) {
  auto& st = s.search;
  if (st.LPsFalhados == 0 || st.Stopped) return true;
  // Every lost subtree bounded by a value no better than the answer: the answer stands.
  if (st.NodoIncumbente != nullptr) {
    const Extended z = st.ValorIncumbente;
    const Extended tol = TolMesmaSol * std::max<Extended>(1, std::fabs(z));
    if (maximiza ? st.MaiorFalhado <= z + tol : st.MenorFalhado >= z - tol) return true;
  }
  st.FalhouVerificacao = true;
  s.port.Error("lp_solve failed on " + std::to_string(st.LPsFalhados) +
               " subproblems of the search (numerical or internal errors): its answer cannot be "
               "proven; no solution is reported.");
  return false;
}

void FalhaSemSolucaoSolida(Session& s) {
  s.search.FalhouVerificacao = true;
  s.port.Error(TextoSolucaoRecusada(
      "every integral point lp_solve returned broke a row, a bound or integrality (" +
      std::to_string(s.search.FolhasPostasDeParte) + " set aside)"));
}

bool CabeNoAchievement(Session& s) {
  if (s.model.NumVars + 1 <= MaxVars && LinhasAchievement(s, true) <= MaxRestr - 1) return true;
  s.port.Error(MsgProblemaGrandePR);
  return false;
}

namespace {

// Narrows the integer boxes of the achievement LP just built to those the constraints imply,
// and makes them the root's boxes of the tree (PoeLimitesNodo starts every node from them).
void ApplyImpliedBounds(Session& s) {
  auto& st = s.search;
  if (!st.ImpliedBoundsComputed) {
    st.ImpliedBoundsTighter = ImpliedBoundsOfRows(s.model, st.ImpliedBounds);
    st.ImpliedBoundsComputed = true;
  }
  if (!st.ImpliedBoundsTighter) return;
  for (int j = 1; j <= s.model.NumVars; ++j) {
    st.LimitesRaiz[j] = st.ImpliedBounds[j];
    s.lp.LimitesLP[j] = st.ImpliedBounds[j];
  }
  st.LimitesRaizApertados = true;
}

}  // namespace

namespace {

int RowWithoutIntegerPoint(Session& s) {
  int& row = s.search.RowWithoutIntegerPoint;
  if (row < 0) row = LinhaSemSolucaoInteira(s.model);
  return row;
}

}  // namespace

void BeBPontoRef(Session& s, bool& falhou, bool relatorio) {
  auto& st = s.search;
  auto& w = s.lp;
  IniciaPesquisa(s);
  falhou = false;
  st.FalhouTamanho = false;
  st.ContaTentativas = 0;
  st.HoraInicio = HoraActual();
  if (!CabeNoAchievement(s)) {
    falhou = true;
    st.FalhouTamanho = true;
  } else if (RowWithoutIntegerPoint(s) != 0) {
    falhou = true;  // proven without a search, which could go on for ever
  } else {
    MontaLPAchievement(s, w.NumColunasLP, w.NumLinhasLP, true);
    FOAchievement(s, RhoAchievement);
    ApplyImpliedBounds(s);
    for (int i = 1; i <= s.model.NumFO; ++i) st.FAnterior[i] = ValorMarca;
    bool integral = false;
    if (!RaizPontoRef(s, integral)) {
      falhou = true;
    } else if (!integral) {
      Extended Z = ValorInfinito;
      CicloBeB(s, st.NodoActual, Z, Sentido{false}, {});
      if (st.Stopped && st.NodoIncumbente == nullptr && st.MergulhoValido) {
        SigaOMergulho(s, Z, st.XMergulho);
        if (st.NodoIncumbente != nullptr) st.StopBound = std::min(st.StopBound, Z);
      }
      if (!st.Stopped && st.NodoIncumbente == nullptr && st.MergulhoValido) {
        // The tree closed with every leaf above a dive's value: rounding in lp_solve's values
        // alone can do that. The search runs again without dives.
        const long apos = st.MergulhoAposLPs;
        st.MergulhoAposLPs = MaxLPsPesquisa;
        IniciaPesquisa(s);
        MontaLPAchievement(s, w.NumColunasLP, w.NumLinhasLP, true);
        FOAchievement(s, RhoAchievement);
        if (RaizPontoRef(s, integral) && !integral) {
          Z = ValorInfinito;
          CicloBeB(s, st.NodoActual, Z, Sentido{false}, {});
        }
        st.MergulhoAposLPs = apos;
      }
      falhou = st.NodoIncumbente == nullptr;
      if (falhou && st.Stopped) s.port.Information(MsgParadaSemSolucao);
    }
  }
  if (!st.FalhouTamanho && !SemFalhasDoLP(s, false)) {
    falhou = true;
  } else if (!falhou) {
    ResolveIncumbente(s);
    falhou = !SolucaoAceite(s, st.XActual, true);
    if (!falhou) MarkUnproven(s, false, ValorInfinito);
    if (!falhou && relatorio) ReportaPR(s);
  } else if (st.FolhasPostasDeParte > 0 && !st.FalhouTamanho && !st.Stopped &&
             !st.FalhouVerificacao) {
    FalhaSemSolucaoSolida(s);
  }
  st.PassoPendente = false;
  st.FOMelhorarAnterior = 0;
}

namespace {

void GuardaBaseRaiz(const ProblemaLP& w, BaseRaiz& raiz) {
  raiz.basicas = w.BasicasLP;
  raiz.noLimSup = w.NoLimSupLP;
  raiz.valida = true;
}

}  // namespace

bool BeBAbaixoDe(Session& s, Extended limite, BaseRaiz* raiz) {
  auto& st = s.search;
  auto& w = s.lp;
  IniciaPesquisa(s);
  w.SentidoLP = -1;
  if (raiz != nullptr && raiz->valida) {
    w.BasicasLP = raiz->basicas;
    w.NoLimSupLP = raiz->noLimSup;
    Reotimiza(s);
  } else {
    Resolve(s);
  }
  if (!Otimo(s)) return false;
  if (raiz != nullptr) GuardaBaseRaiz(w, *raiz);
  const int k = EscolheVarRamif(s);
  NovoNodoArv(s, st.RaizArv, nullptr, k);
  NodoInfo* rec = NovoNodoInfo(s, st.RaizArv, k, limite);
  st.NodoActual = rec;
  Extended Z = limite;
  if (k == 0) {
    ActualizaIncumbente(s, rec, Z);
    if (rec->EstadoNodo != nodoActivo) {
      MarkUnproven(s, false, limite);
      return st.NodoIncumbente != nullptr && !st.Stopped;
    }
  }
  if (rec->EstadoNodo != nodoActivo) return false;
  while (rec != nullptr && !Para(s, Sentido{false})) {
    if (st.NodoActual != rec) RepoeNodo(s, rec);
    RamificaFilhos(s, rec, Z, Sentido{false}, {}, true);
    // The bound is exact here: never widened as Selecciona widens it without an incumbent.
    rec = st.OpenLeaves.Select(Z);
  }
  MarkUnproven(s, false, limite);
  return st.NodoIncumbente != nullptr && !st.Stopped;
}

Extended MargemSemIncumbente(Extended z, Extended fraccao) {
  // Widens the bound whatever its sign: achievement values go negative when the objectives
  // are large, and a bound scaled by 1.01 would then shut out the leaves it should admit.
  return z + fraccao * std::fabs(z);
}

void PesquisaBeB(Session& s, NodoInfo* inicio, Extended limite) {
  auto& st = s.search;
  Extended Z = limite;
  if (st.NodoIncumbente == nullptr && limite != ValorInfinito)
    Z = MargemSemIncumbente(limite, 0.01L);
  NodoInfo* rec = inicio;
  bool fim = false;
  // The leaves may have changed since the last search (a directional step moves them).
  st.OpenLeaves.Rebuild(st.ListaNodos, false);
  st.SearchStart = std::chrono::steady_clock::now().time_since_epoch().count();
  if (rec == nullptr) Selecciona(s, rec, fim, Z, Sentido{false});
  while (!fim && !Para(s, Sentido{false})) {
    if (st.NodoActual != rec) {
      ResolveDeNovo(s, rec);
      if (!Otimo(s)) {
        // Only a numerical failure gets here (a moved reference point keeps every leaf
        // feasible); the leaf is dropped as an infeasible child would be.
        st.NodoActual = nullptr;
        NodoArv* node = rec->Nodo;
        ApagaNodoInfo(s, rec);
        ApagaFolha(s, node);
        Selecciona(s, rec, fim, Z, Sentido{false});
        continue;
      }
      st.NodoActual = rec;
    }
    const int k = EscolheVarRamif(s);
    NodoArv* node = rec->Nodo;
    if (k == 0) {
      node->VarRamif = 0;
      node->ValRamif = 0;
      GuardaNodoInfo(s, rec, 0, Z);
      ActualizaIncumbente(s, rec, Z);
    } else {
      MarcaRamificacao(s, node, k);
      RamificaFilhos(s, rec, Z, Sentido{false}, {}, false);
    }
    Selecciona(s, rec, fim, Z, Sentido{false});
  }
  if (st.NodoIncumbente != nullptr) {
    ResolveIncumbente(s);
    st.ValorIncumbente = st.NodoIncumbente->Valor;
  }
  s.port.SearchEnded();
}

namespace {

void BeBMaxFOComCaixas(Session& s, vectorX& xRelax, vectorX& x, vectorObj& fRelax, vectorObj& f,
                       bool& falhou, bool apertar) {
  auto& st = s.search;
  auto& w = s.lp;
  IniciaPesquisa(s);
  falhou = false;
  st.FalhouTamanho = false;
  if (w.NumColunasLP > MaxVars || w.NumLinhasLP > MaxRestr - 1) {
    s.port.Error(MsgProblemaGrandeMax);
    falhou = true;
    st.FalhouTamanho = true;
    return;
  }
  if (RowWithoutIntegerPoint(s) != 0) {
    falhou = true;
    return;
  }
  w.SentidoLP = +1;
  Resolve(s);
  if (!Otimo(s)) {
    falhou = true;
    return;
  }
  ExtraiSolucao(s, xRelax, fRelax, s.model.NumVars);
  // Wide integer boxes that the rows narrow make the root's bound weak and the tree deep; the
  // search starts from the narrowed boxes (fRelax stays the linear relaxation's).
  if (apertar && TightenIntegerBounds(s.model, w) > 0) {
    for (int j = 1; j <= s.model.NumVars; ++j) st.LimitesRaiz[j] = w.LimitesLP[j];
    st.LimitesRaizApertados = true;
    Resolve(s);
    if (!Otimo(s)) {
      falhou = true;
      return;
    }
  }
  const int k = EscolheVarRamif(s);
  NovoNodoArv(s, st.RaizArv, nullptr, k);
  st.NodoActual = NovoNodoInfoMax(s, st.RaizArv, k, -ValorInfinito);
  const bool integral = k == 0 && FolhaInteiraSolida(s, st.NodoActual, -ValorInfinito, true);
  if (k == 0 && !integral && st.NodoActual->EstadoNodo != nodoActivo) {
    falhou = true;  // BeBMaxFO says why
    return;
  }
  if (integral) {
    ExtraiSolucao(s, x, f, s.model.NumVars);
    st.NodoIncumbente = st.NodoActual;
    st.ValorIncumbente = st.NodoActual->Valor;
  } else {
    Extended Z = -ValorInfinito;
    CicloBeB(s, st.NodoActual, Z, Sentido{true}, Incumbente{&x, &f});
    // A stopped search's best is no optimum: the pay-off tables must not take it as one.
    falhou = Z == -ValorInfinito || st.Stopped;
  }
}

}  // namespace

void BeBMaxFO(Session& s, vectorX& xRelax, vectorX& x, vectorObj& fRelax, vectorObj& f,
              bool& falhou) {
  auto& st = s.search;
  const auto limites = s.lp.LimitesLP;
  BeBMaxFOComCaixas(s, xRelax, x, fRelax, f, falhou, true);
  // The narrowed boxes can leave lp_solve on LPs it solves less well (equality rows of widely
  // spread coefficients): a search that found nothing from them is run once on the boxes as
  // given before it says so.
  if (falhou && st.LimitesRaizApertados && !st.Stopped && !st.FalhouTamanho) {
    s.lp.LimitesLP = limites;
    // A leaf the first search set aside is no proof that nothing is feasible.
    const long postasDeParte = st.FolhasPostasDeParte;
    const Extended menor = st.SetAsideLeast, maior = st.SetAsideGreatest;
    BeBMaxFOComCaixas(s, xRelax, x, fRelax, f, falhou, false);
    st.FolhasPostasDeParte += postasDeParte;
    st.SetAsideLeast = std::min(st.SetAsideLeast, menor);
    st.SetAsideGreatest = std::max(st.SetAsideGreatest, maior);
  }
  if (!SemFalhasDoLP(s, true))
    falhou = true;
  else if (falhou && st.FolhasPostasDeParte > 0 && !st.Stopped)
    FalhaSemSolucaoSolida(s);
  else if (!falhou && !SolucaoAceite(s, x, true))
    falhou = true;
  if (!falhou) MarkUnproven(s, true, -ValorInfinito);
  GuardaHistoricoX(s, x);
}

void SetTimeLimit(Session& s, double seconds) {
  using namespace std::chrono;
  s.search.StopDeadline = 0;
  if (!(seconds > 0)) return;
  const auto fim = steady_clock::now() +
                   duration_cast<steady_clock::duration>(duration<double>(std::min(seconds, 1e9)));
  s.search.StopDeadline = fim.time_since_epoch().count();
}

void RequestStop(Session& s) { s.search.StopRequested = true; }

void SetLpLimit(Session& s, long n) { s.search.LpLimit = std::max(0L, n); }

void ClearSearchLimits(Session& s) {
  s.search.StopRequested = false;
  s.search.StopDeadline = 0;
  s.search.LpLimit = 0;
}

bool StopDue(const Session& s) {
  const auto& st = s.search;
  if (st.StopRequested) return true;
  if (st.LpLimit > 0 && st.LPsResolvidos >= st.LpLimit) return true;
  // Every search ends, whatever the caller set: an integer problem without an integer point
  // that no test proves so (wide or infinite bounds) would otherwise branch for ever.
  if (st.LPsResolvidos >= MaxLPsPesquisa) return true;
  return st.StopDeadline != 0 &&
         std::chrono::steady_clock::now().time_since_epoch().count() >= st.StopDeadline;
}

Extended SearchGap(const Session& s) {
  const auto& st = s.search;
  if (!st.Stopped || st.NodoIncumbente == nullptr) return 0;
  // The maximizing search's bound lies above its incumbent.
  return std::fabs(st.ValorIncumbente - st.StopBound);
}

void MarkUnproven(Session& s, bool maximiza, Extended limite) {
  auto& st = s.search;
  if (st.FolhasPostasDeParte == 0) return;
  if (!maximiza) ShiftSetAsideBound(s);
  const Extended b = maximiza ? st.SetAsideGreatest : st.SetAsideLeast;
  Extended z = limite;
  if (st.NodoIncumbente != nullptr)
    z = maximiza ? std::max(z, st.ValorIncumbente) : std::min(z, st.ValorIncumbente);
  // Without an answer or a bound (a search from scratch that found nothing), any leaf set aside
  // leaves it unproven.
  const Extended tol = TolMesmaSol * std::max<Extended>(1, std::fabs(z));
  if (maximiza ? !(b > z + tol) : !(b < z - tol)) return;
  if (st.Stopped) {
    st.StopBound = maximiza ? std::max(st.StopBound, b) : std::min(st.StopBound, b);
    return;
  }
  st.Stopped = true;
  st.UnsoundLeaves = true;
  st.StopBound = b;
}

int EscolheVarRamif(const Session& s, const Arr1<Extended, MaxRestr>& vals,
                    const Arr1<int, MaxRestr>& basicas, int dim) {
  Extended best = 0.5L;
  int k = 0;
  const Model& m = s.model;
  for (int r = 1; r < dim; ++r) {
    const int v = basicas[r];
    if (v > m.NumVars || m.Variaveis[v].Tipo > 1) continue;
    // A value a rounding error puts outside the column's bounds is at that bound: branching on
    // it would give a child with the same bounds as its parent, again and again.
    const LimiteVar& lim = s.lp.LimitesLP[v];
    const Extended x = std::clamp(vals[r], lim.LI, std::max(lim.LI, lim.LS));
    const Extended lo = std::floor(x);
    if (x - lo > TolInteira && lo + 1 - x > TolInteira) {
      const Extended d = std::fabs(x - lo - 0.5L);
      if (d < best) {
        best = d;
        k = r;
      }
    }
  }
  return k;
}

int EscolheVarRamif(const Session& s) {
  const HistoricoRamif& h = s.search.Ramif;
  if (h.contaBaixo == 0 || h.contaCima == 0)
    return EscolheVarRamif(s, s.lp.ValBasicasLP, s.lp.BasicasLP, s.lp.DimLinhasTab);
  MelhorNota melhor;
  int k = 0;
  ColunasInteirasBasicas(s, [&](int r, int v, Extended x) {
    const Extended lo = std::floor(x);
    if (!(x - lo > TolInteira && lo + 1 - x > TolInteira)) return;
    const double f = static_cast<double>(x - lo);
    if (melhor.Supera(NotaRamif(h, v, f), f)) k = r;
  });
  return k;
}

void ActualizaIncumbente(Session& s, NodoInfo* rec, Extended& Z) {
  auto& st = s.search;
  if (!(rec->Valor < Z)) return;
  if (!FolhaInteiraSolida(s, rec, Z, false) || !(rec->Valor < Z)) return;
  ExtraiSolucao(s, st.XActual, st.FActual, s.lp.NumColunasLP);
  Z = rec->Valor;
  st.ValorIncumbente = Z;
  st.NodoIncumbente = rec;
  PodaNodos(s, Z);
}

void PodaNodos(Session& s, Extended Z) {
  for (NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox)
    if (r->EstadoNodo == nodoActivo && r->Valor >= Z) r->EstadoNodo = nodoPodado;
}

void SeleccionaNodo(Session& s, NodoInfo*& rec, bool& fim, Extended Z) {
  // Called between searches, after values and states changed: the queue starts afresh.
  s.search.OpenLeaves.Rebuild(s.search.ListaNodos, false);
  Selecciona(s, rec, fim, Z, Sentido{false});
}

void ProcuraMelhorInteira(Session& s, Extended& Z) {
  auto& st = s.search;
  for (NodoInfo *r = st.ListaNodos, *prox = nullptr; r != nullptr; r = prox) {
    prox = r->Prox;
    if (r->EstadoNodo != nodoInteiro || !(r->Valor < Z)) continue;
    ResolveDeNovo(s, r);
    st.NodoActual = nullptr;
    if (!Otimo(s)) {
      // Only a leaf that lp_solve once called feasible by a rounding error gets here: it goes
      // as an infeasible child would; the workspace then holds no leaf.
      NodoArv* node = r->Nodo;
      ApagaNodoInfo(s, r);
      ApagaFolha(s, node);
      continue;
    }
    st.NodoActual = r;
    if (const int k = EscolheVarRamif(s); k != 0) {
      // Integral only in an update made without a solve: open again with its true value.
      GuardaNodoInfo(s, r, k, Z);
      continue;
    }
    if (!FolhaInteiraSolida(s, r, Z, false) || !(r->Valor < Z)) continue;
    Z = r->Valor;
    ExtraiSolucao(s, st.XActual, st.FActual, s.lp.NumColunasLP);
    st.ValorIncumbente = Z;
    PodaNodos(s, Z);
    st.NodoIncumbente = r;
  }
}

bool SolucaoAceite(Session& s, const vectorX& x, bool integralidade) {
  const ResultadoVerificacao r = VerificaSolucao(s.model, x);
  const Violacao v = r.pior();
  if (v == Violacao::Nenhuma ||
      (!integralidade && v == Violacao::Inteiro && r.piorLimite <= TolVerificaLimite &&
       r.piorLinha <= TolVerificaLinha))
    return true;
  s.search.FalhouVerificacao = true;
  s.port.Error(TextoSolucaoRecusada(r.Descricao(s.model)));
  return false;
}

std::string TextoSolucaoRecusada(const std::string& causa) {
  return "The solution found does not satisfy the problem: " + causa +
         ". lp_solve could not solve it accurately enough; no solution is reported.";
}

bool OtimoSolido(const Session& s, bool integralidade) {
  const ProblemaLP& w = s.lp;
  const Model& m = s.model;
  vectorX x{};
  for (int k = 1; k < w.DimLinhasTab; ++k) x[w.BasicasLP[k]] = w.ValBasicasLP[k];
  for (int k = 1; k < w.DimColunasTab; ++k) x[w.NaoBasicasLP[k]] = w.ValNaoBasicasLP[k];
  // The leaf's own bounds too: a branching bound broken means the LP answer is not the leaf's.
  for (int j = 1; j <= m.NumVars; ++j) {
    const LimiteVar& l = w.LimitesLP[j];
    const Extended tol = TolVerificaLimite * std::max<Extended>(1, std::fabs(x[j]));
    if (x[j] < l.LI - tol || (l.LS < ValorInfinito && x[j] > l.LS + tol)) return false;
  }
  // The LP's own rows too: the bounds on the criteria are rows of the LP, not of the problem.
  if (PiorViolacaoDasLinhasLP(w, x) > TolVerificaLinha) return false;
  const ResultadoVerificacao r = VerificaSolucao(m, x);
  if (integralidade) return r.ok();
  return r.piorLimite <= TolVerificaLimite && r.piorLinha <= TolVerificaLinha;
}

namespace {

int Satura(Extended t) {
  constexpr Extended lim = std::numeric_limits<int>::max();
  if (t > lim) return std::numeric_limits<int>::max();
  if (t < -lim) return -std::numeric_limits<int>::max();
  return static_cast<int>(t);
}

}  // namespace

int ArredondaCima(Extended x) {
  const Extended t = std::trunc(x);
  if (std::fabs(x - t) <= Zero) return Satura(t);
  return Satura(x > 0 ? t + 1 : t);
}

int ArredondaBaixo(Extended x) {
  const Extended t = std::trunc(x);
  if (std::fabs(x - t) <= Zero) return Satura(t);
  return Satura(x > 0 ? t : t - 1);
}

Extended ParteFraccionaria(Extended x) { return x - std::trunc(x); }

double HoraActual() {
  using Dias = std::chrono::duration<double, std::ratio<86400>>;
  return std::chrono::duration_cast<Dias>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace ternix
