#include "search/Frontier.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "basket/Basket.h"
#include "basket/Cores.h"
#include "basket/Paleta.h"
#include "lp/InterfaceLpSolve.h"
#include "model/Numeros.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/ServeBeB.h"
#include "session/Session.h"

namespace ternix {

namespace {

using Valores = std::array<std::int64_t, MaxFO + 1>;  // 1-based, maximizing form

// Objective values beyond this are not held exactly by the LP's doubles.
constexpr Extended MaiorValorExacto = 1e15L;

struct Caixa {
  Valores l{};  // local lower bound: the box is {h : h_j > l_j for every j}
  bool aberta = true;
};

// The saved state the enumeration borrows and gives back.
struct EstadoGuardado {
  Arr1<bool, MaxFO> FOLimitada{};
  vectorObj LimiteFO{};
  bool HaLimites = false;
  vectorObj PR{}, PRMax{};
  Extended DesvioPR = 0;
  vectorObj FActual{};
  vectorX XActual{};

  explicit EstadoGuardado(const Session& s)
      : FOLimitada(s.proc.FOLimitada),
        LimiteFO(s.proc.LimiteFO),
        HaLimites(s.proc.HaLimites),
        PR(s.search.PR),
        PRMax(s.search.PRMax),
        DesvioPR(s.search.DesvioPR),
        FActual(s.search.FActual),
        XActual(s.search.XActual) {}
  void Repoe(Session& s) const {
    s.proc.FOLimitada = FOLimitada;
    s.proc.LimiteFO = LimiteFO;
    s.proc.HaLimites = HaLimites;
    s.search.PR = PR;
    s.search.PRMax = PRMax;
    s.search.DesvioPR = DesvioPR;
    s.search.FActual = FActual;
    s.search.XActual = XActual;
  }
};

class Enumeracao {
 public:
  Enumeracao(Session& s, const FrontierOptions& o) : s_(s), o_(o), p_(s.model.NumFO) {}

  FrontierResult Corre();

 private:
  bool LimitesDosObjectivos();
  bool LimiteDoLP(int i, int sentido, Extended& z);
  void LimitesDoUtilizador();
  void PreparaLP();
  bool Termina();
  bool EscolheCaixa(int& c, int& k) const;
  Extended ValorAchievement(const Valores& h) const;
  void DefineSubproblema(const Valores& l, int k);
  void DefineAchievement(const Valores& alvo, const Valores& menor);
  std::int64_t Subproblema(const Valores& l, int k, bool caixa);
  void Fecha(const Valores& l, int k, std::int64_t teto, bool caixa);
  void NovoPonto(const Valores& h);
  bool Redundante(const Valores& c) const;
  bool Contido(const Valores& h, const Valores& l) const;
  double Decorrido() const;
  int LugaresNaUniao() const;
  std::vector<Valores> EscolheLote(int lugares) const;
  void DefineFilho(const Valores& l, int k);
  bool Aberta(const Valores& l) const;
  void Uniao(const std::vector<Valores>& lote);
  Valores Imagem() const;
  void Guarda(const Valores& h);

  Session& s_;
  const FrontierOptions& o_;
  const int p_;
  FrontierResult r_;
  Valores lo_{}, hi_{};  // bounds of each h_i over the relaxation (and the user's bounds)
  Valores l0_{};         // the first box: the user's bounds, or just below lo_
  std::vector<Caixa> caixas_;
  std::vector<Valores> pontos_;  // maximizing form of r_.points
  Extended rho_ = RhoAchievement;
  BaseRaiz raiz_;
  std::chrono::steady_clock::time_point inicio_ = std::chrono::steady_clock::now();
  bool interrompido_ = false;  // a search limit ended a subproblem
  bool semUniao_ = false;      // single boxes only from now on
  int kUniao_ = 0;             // the objective the last union maximized first
  bool paragem_ = false;       // stop was asked for inside a union
};

double Enumeracao::Decorrido() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio_)
      .count();
}

bool Enumeracao::LimiteDoLP(int i, int sentido, Extended& z) {
  const Model& m = s_.model;
  auto& w = s_.lp;
  w.LinhasLP.Zero();
  int linhas = 0;
  LinhasRestricoes(s_, linhas, true);
  w.NumLinhasLP = linhas;
  w.NumColunasLP = m.NumVars;
  PoeLimitesVariaveis(s_);
  w.FOLP.fill(0);
  for (int j = 1; j <= m.NumVars; ++j) w.FOLP[j] = m.TipoFO[i] * m.CoefFO[i][j];
  w.SentidoLP = static_cast<std::int8_t>(sentido);
  vectorX x{};
  const auto estado = ResolveLPSimples(s_, x, z);
  if (estado == lpInadmissivel) {
    r_.end = FrontierEnd::Complete;  // no solution at all: the set is empty
    return false;
  }
  if (estado == lpIlimitado || (estado == lpOtimo && std::fabs(z) > MaiorValorExacto)) {
    r_.refusal = "Objective F" + std::to_string(i) +
                 " is unbounded over the linear relaxation: the nondominated set may be "
                 "infinite.";
    return false;
  }
  if (estado != lpOtimo) {
    r_.refusal = "The linear relaxation could not be solved for the range of objective F" +
                 std::to_string(i) + ".";
    return false;
  }
  return true;
}

// lo_ and hi_ from the relaxation with the user's bounds; false when the run ends here.
bool Enumeracao::LimitesDosObjectivos() {
  for (int i = 1; i <= p_; ++i) {
    Extended zmax = 0, zmin = 0;
    if (!LimiteDoLP(i, +1, zmax) || !LimiteDoLP(i, -1, zmin)) return false;
    // Loose by the LP's relative accuracy: a bound one unit too tight would lose points.
    hi_[i] = static_cast<std::int64_t>(
        std::floor(zmax + 1e-6L * std::max<Extended>(1, std::fabs(zmax))));
    lo_[i] =
        static_cast<std::int64_t>(std::ceil(zmin - 1e-6L * std::max<Extended>(1, std::fabs(zmin))));
    if (lo_[i] > hi_[i]) {
      r_.end = FrontierEnd::Complete;
      return false;
    }
  }
  return true;
}

void Enumeracao::LimitesDoUtilizador() {
  const auto& proc = s_.proc;
  for (int i = 1; i <= p_; ++i) {
    std::int64_t menor = lo_[i];
    if (proc.HaLimites && proc.FOLimitada[i]) {
      // Objective values are whole: f_i >= b means h_i >= ceil(b), f_i <= b means h_i >= -floor(b).
      const Extended b = s_.model.TipoFO[i] * proc.LimiteFO[i];
      menor = std::max(menor, static_cast<std::int64_t>(std::ceil(b - 1e-9L)));
    }
    l0_[i] = menor - 1;
  }
}

// Every subproblem has the same rows (one bound row per objective) and objective, so the model
// held by the LP layer serves them all and only right-hand sides change.
void Enumeracao::PreparaLP() {
  Extended largura = 1;
  for (int i = 1; i <= p_; ++i) largura += static_cast<Extended>(hi_[i] - l0_[i]);
  // Small enough that the weighted sum never outweighs one unit of the objective maximized.
  rho_ = std::min(RhoAchievement, 0.5L / largura);
  auto& proc = s_.proc;
  proc.HaLimites = true;
  for (int i = 1; i <= p_; ++i) {
    proc.FOLimitada[i] = true;
    proc.LimiteFO[i] = s_.model.TipoFO[i] * static_cast<Extended>(l0_[i] + 1);
  }
  auto& w = s_.lp;
  MontaLPAchievement(s_, w.NumColunasLP, w.NumLinhasLP, true);
  FOAchievement(s_, rho_);
}

// Reference point: the ideal value for k, the box's bound for the others, so that the min-max
// term is always objective k's and the achievement orders by h_k first.
void Enumeracao::DefineSubproblema(const Valores& l, int k) {
  Valores alvo{}, menor{};
  for (int i = 1; i <= p_; ++i) {
    alvo[i] = i == k ? hi_[i] : l[i] + 1;
    menor[i] = i == k ? l0_[i] + 1 : l[i] + 1;
  }
  DefineAchievement(alvo, menor);
}

// The achievement program of reference point alvo with the bound rows h_i >= menor_i.
void Enumeracao::DefineAchievement(const Valores& alvo, const Valores& menor) {
  const Model& m = s_.model;
  auto& st = s_.search;
  auto& w = s_.lp;
  Extended desvio = 0;
  for (int i = 1; i <= p_; ++i) {
    st.PR[i] = m.TipoFO[i] * static_cast<Extended>(alvo[i]);
    desvio = std::max(desvio, static_cast<Extended>(hi_[i] - alvo[i]));
  }
  st.DesvioPR = desvio;
  const int base = p_ + m.NumRestr;
  for (int i = 1; i <= p_; ++i) {
    st.PRMax[i] = m.TipoFO[i] * st.PR[i] + desvio;
    w.LinhasLP[i][ColRHS] = st.PRMax[i];
    s_.proc.LimiteFO[i] = m.TipoFO[i] * static_cast<Extended>(menor[i]);
    w.LinhasLP[base + i][ColRHS] = -static_cast<Extended>(menor[i]);
  }
  PoeLimitesVariaveis(s_);
  w.LimitesLP[m.NumVars + 1] = LimiteVar{0, ValorInfinito};
}

Extended Enumeracao::ValorAchievement(const Valores& h) const {
  const auto& st = s_.search;
  Extended y = 0, soma = 0;
  for (int i = 1; i <= p_; ++i) {
    y = std::max(y, st.PRMax[i] - static_cast<Extended>(h[i]));
    soma += static_cast<Extended>(h[i]);
  }
  return y - rho_ * soma;
}

bool Enumeracao::Contido(const Valores& h, const Valores& l) const {
  for (int i = 1; i <= p_; ++i)
    if (h[i] <= l[i]) return false;
  return true;
}

// The open box and objective of the largest relaxed region (the least share of each other
// objective's range cut off by the box's bounds), of largest volume on ties: a large region
// answers for many boxes.
bool Enumeracao::EscolheCaixa(int& c, int& k) const {
  c = -1;
  long double menor = 0, volume = 0;
  for (int b = 0; b < static_cast<int>(caixas_.size()); ++b) {
    if (!caixas_[b].aberta) continue;
    const Valores& l = caixas_[b].l;
    long double v = 1;
    for (int j = 1; j <= p_; ++j) v *= static_cast<long double>(hi_[j] - l[j]);
    for (int kk = 1; kk <= p_; ++kk) {
      long double r = 0;
      for (int j = 1; j <= p_; ++j)
        if (j != kk)
          r += static_cast<long double>(l[j] - l0_[j]) / static_cast<long double>(hi_[j] - l0_[j]);
      if (c < 0 || r < menor || (r == menor && v > volume)) {
        c = b;
        k = kk;
        menor = r;
        volume = v;
      }
    }
  }
  return c >= 0;
}

// Closes the open boxes inside the relaxed region of (l, k) whose h_k would have to exceed
// teto; with caixa only l's own box is known empty.
void Enumeracao::Fecha(const Valores& l, int k, std::int64_t teto, bool caixa) {
  for (Caixa& c : caixas_) {
    if (!c.aberta) continue;
    if (caixa) {
      if (c.l == l) c.aberta = false;
      continue;
    }
    bool dentro = c.l[k] >= teto;
    for (int j = 1; j <= p_ && dentro; ++j) dentro = j == k || c.l[j] >= l[j];
    if (dentro) c.aberta = false;
  }
}

bool Enumeracao::Redundante(const Valores& c) const {
  for (int j = 1; j <= p_; ++j)
    if (c[j] >= hi_[j]) return true;  // nothing can exceed the ideal value
  for (const Caixa& b : caixas_) {
    bool cobre = true;
    for (int j = 1; j <= p_ && cobre; ++j) cobre = c[j] >= b.l[j];
    if (cobre) return true;  // inside an open box, or inside one known empty
  }
  return false;
}

// The region loses the points h dominates: every box holding h splits into one box per
// objective, of which only those no other box contains are kept.
void Enumeracao::NovoPonto(const Valores& h) {
  std::vector<Valores> partidas;
  for (auto it = caixas_.begin(); it != caixas_.end();) {
    if (it->aberta && Contido(h, it->l)) {
      partidas.push_back(it->l);
      it = caixas_.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<Valores> novas;
  for (const Valores& l : partidas)
    for (int j = 1; j <= p_; ++j) {
      Valores c = l;
      c[j] = h[j];
      novas.push_back(c);
    }
  for (std::size_t a = 0; a < novas.size(); ++a) {
    bool fica = !Redundante(novas[a]);
    for (std::size_t b = 0; b < novas.size() && fica; ++b) {
      if (a == b) continue;
      bool cobre = true;
      for (int j = 1; j <= p_ && cobre; ++j) cobre = novas[a][j] >= novas[b][j];
      // Of two equal candidates the first stays.
      if (cobre && (novas[a] != novas[b] || b < a)) fica = false;
    }
    if (fica) caixas_.push_back(Caixa{novas[a], true});
  }
}

// One subproblem over the relaxed region of (l, k) (with caixa, over l's box only). Returns
// the largest h_k of the region's solutions (the least int64 when it has none); a new point
// found is added first.
std::int64_t Enumeracao::Subproblema(const Valores& l, int k, bool caixa) {
  auto& st = s_.search;
  constexpr std::int64_t nenhum = std::numeric_limits<std::int64_t>::min();
  DefineSubproblema(l, k);
  const std::int64_t piso = caixa ? l[k] : l0_[k];  // the region asks h_k > piso
  s_.lp.LinhasLP[p_ + s_.model.NumRestr + k][ColRHS] = -static_cast<Extended>(piso + 1);
  s_.proc.LimiteFO[k] = s_.model.TipoFO[k] * static_cast<Extended>(piso + 1);
  // The best point found before that lies in the region is the search's first incumbent bound.
  // It saves no LP on binary problems: taking leaves best first, the search solves the children
  // of every leaf whose bound is below the region's optimum whatever incumbent it starts with,
  // and a known point of the region is no better than that optimum. Only the trial solves of
  // general-integer columns (their choice depends on the incumbent) and a leaf whose bound
  // equals the known point's value gain from it. A region whose best is a known point then
  // finds nothing below it instead of finding the point again. (A bound row on h_k above the
  // points found costs twice as much: the search then proves most of its leaves infeasible,
  // and each such proof is checked again.)
  Extended limite = ValorInfinito;
  int semente = -1;
  for (int q = 0; q < static_cast<int>(pontos_.size()); ++q) {
    const Valores& z = pontos_[q];
    bool dentro = true;
    for (int j = 1; j <= p_ && dentro; ++j) dentro = z[j] > (j == k ? piso : l[j]);
    if (!dentro) continue;
    const Extended v = ValorAchievement(z);
    if (v < limite) {
      limite = v;
      semente = q;
    }
  }
  const bool achou = BeBAbaixoDe(s_, limite, o_.warmRoot ? &raiz_ : nullptr);
  r_.lps += st.LPsResolvidos;
  // A subproblem cut short proves nothing and its solution may be dominated: the run ends.
  if (st.Stopped) {
    interrompido_ = true;
    return nenhum;
  }
  ++r_.subproblems;
  if (!achou) {
    if (semente < 0) return nenhum;
    ++r_.answeredByKnown;
    return pontos_[semente][k];
  }
  const Valores h = Imagem();
  for (const Valores& z : pontos_)
    if (z == h) {
      ++r_.answeredByKnown;  // the same point again, below its own value by a rounding
      return h[k];
    }
  Guarda(h);
  return h[k];
}

Valores Enumeracao::Imagem() const {
  Valores h{};
  for (int i = 1; i <= p_; ++i)
    h[i] = static_cast<std::int64_t>(std::llround(s_.model.TipoFO[i] * s_.search.FActual[i]));
  return h;
}

// Records the new point h of the search's solution and splits the region around it.
void Enumeracao::Guarda(const Valores& h) {
  FrontierPoint pt;
  pt.f = s_.search.FActual;
  for (int i = 1; i <= p_; ++i) pt.f[i] = s_.model.TipoFO[i] * static_cast<Extended>(h[i]);
  for (int j = 1; j <= s_.model.NumVars; ++j) pt.x[j] = s_.search.XActual[j];
  pt.lps = r_.lps;
  pt.timeMs = Decorrido();
  pontos_.push_back(h);
  r_.points.push_back(pt);
  NovoPonto(h);
  if (o_.onPoint) o_.onPoint(pt, static_cast<int>(r_.points.size()));
}

// How many open boxes a union subproblem takes at most (0: relaxed regions only). With two
// objectives the relaxed regions already cost about one subproblem per point.
// Union children are single boxes, dearer to prove empty than a relaxed region that closes
// several, so the union pays only where few boxes are open: at 20 the three-objective knapsacks
// take 1.8 to 1.95 subproblems per point (2 to 2.14 without) for 2% more LPs at 50 items and
// 20% more at 30; at 40 the 30-item ones take 60% more time.
int Enumeracao::LugaresNaUniao() const { return p_ < 3 ? 0 : std::max(0, o_.unionBoxes); }

// The open boxes, those whose corner is nearest the ideal point first (in the max-norm, then by
// the sum): their children are searched first and the first point found bounds the others.
std::vector<Valores> Enumeracao::EscolheLote(int lugares) const {
  std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, int>> abertas;
  for (int b = 0; b < static_cast<int>(caixas_.size()); ++b) {
    if (!caixas_[b].aberta) continue;
    std::int64_t maior = 0, soma = 0;
    for (int j = 1; j <= p_; ++j) {
      const std::int64_t d = hi_[j] - caixas_[b].l[j];
      maior = std::max(maior, d);
      soma += d;
    }
    abertas.push_back({{maior, soma}, b});
  }
  std::sort(abertas.begin(), abertas.end());
  if (static_cast<int>(abertas.size()) > lugares) abertas.resize(lugares);
  std::vector<Valores> lote;
  for (const auto& a : abertas) lote.push_back(caixas_[a.second].l);
  return lote;
}

// The child of box l of a union subproblem maximizing h_k first: its bound rows h_j >= l_j + 1,
// and the reference point common to every child, so that the children's values compare.
void Enumeracao::DefineFilho(const Valores& l, int k) {
  Valores alvo{}, menor{};
  for (int i = 1; i <= p_; ++i) {
    alvo[i] = i == k ? hi_[i] : l0_[i] + 1;
    menor[i] = l[i] + 1;
  }
  DefineAchievement(alvo, menor);
}

bool Enumeracao::Aberta(const Valores& l) const {
  for (const Caixa& c : caixas_)
    if (c.aberta && c.l == l) return true;
  return false;
}

// One subproblem over the union of the lote's boxes: the lexicographic maximum of h_k (k taken
// in turn), then of the sum, over the solutions whose image lies in some box, as one achievement
// function whose reference point (the ideal value for k, below every box for the others) serves
// every box. Its first branching splits the union into one child per box (the box's bound rows),
// searched in the lote's order under one incumbent bound. The answer is nondominated: the
// function falls as any h_j rises, and a point dominating the answer would lie in the same
// upward-closed box with a smaller value; and new, since every box lies outside the region of
// the points found. So is each child's own optimum found on the way (a child searched below the
// bound finds its box's optimum), and each is kept; a child searched before any bound existed
// that finds nothing is an empty box. No answer at all: every box of the lote is empty.
void Enumeracao::Uniao(const std::vector<Valores>& lote) {
  kUniao_ = kUniao_ % p_ + 1;
  Extended limite = ValorInfinito;
  for (const Valores& l : lote) {
    // Stop is heard between children too: a union can find many points.
    if (o_.stop && o_.stop()) {
      paragem_ = true;
      return;
    }
    if (!Aberta(l)) continue;  // split by a point found in an earlier child
    DefineFilho(l, kUniao_);
    const bool achou = BeBAbaixoDe(s_, limite, o_.warmRoot ? &raiz_ : nullptr);
    r_.lps += s_.search.LPsResolvidos;
    if (s_.search.Stopped) {
      interrompido_ = true;
      return;
    }
    if (!achou) {
      // Nothing in the box below the bound, while its corner, and so every point in it, would
      // be below it: the box is empty. Distinct values differ by rho at least.
      Valores canto = l;
      for (int j = 1; j <= p_; ++j) ++canto[j];
      if (limite == ValorInfinito || ValorAchievement(canto) < limite - rho_ / 2)
        Fecha(l, 0, 0, true);
      continue;
    }
    const Valores h = Imagem();
    bool conhecido = false;
    for (const Valores& z : pontos_) conhecido = conhecido || z == h;
    if (!Contido(h, l) || conhecido) {
      // Only a rounding of the LP's values gets here; the boxes are decided one by one.
      ++r_.subproblems;
      ++r_.answeredByKnown;
      semUniao_ = true;
      return;
    }
    Guarda(h);
    limite = std::min(limite, ValorAchievement(h));
  }
  // Counted when solved: one cut short by a stop proves nothing beyond the points it found.
  ++r_.subproblems;
}

bool Enumeracao::Termina() {
  if (interrompido_) {
    r_.end = s_.search.UnsoundLeaves   ? FrontierEnd::Unproven
             : s_.search.StopRequested ? FrontierEnd::Stopped
                                       : FrontierEnd::TimeLimit;
    return true;
  }
  if (paragem_ || (o_.stop && o_.stop())) {
    r_.end = FrontierEnd::Stopped;
    return true;
  }
  if (o_.timeLimitSeconds > 0 && Decorrido() >= o_.timeLimitSeconds * 1000.0) {
    r_.end = FrontierEnd::TimeLimit;
    return true;
  }
  return false;
}

FrontierResult Enumeracao::Corre() {
  r_.refusal = FrontierRefusal(s_.model);
  if (!r_.refusal.empty()) return r_;
  if (s_.model.NumVars + 1 > MaxVars || p_ + s_.model.NumRestr + p_ > MaxRestr - 1) {
    r_.refusal =
        "This problem is too big for the enumeration: it allows at most 99 variables and 112 "
        "rows (objective functions twice and constraints).";
    return r_;
  }
  const EstadoGuardado guardado(s_);
  if (LimitesDosObjectivos()) {
    LimitesDoUtilizador();
    PreparaLP();
    caixas_.push_back(Caixa{l0_, true});
    r_.end = FrontierEnd::Complete;
    // The limit also ends a subproblem at its next node, so a long one cannot overrun it.
    if (o_.timeLimitSeconds > 0) SetTimeLimit(s_, o_.timeLimitSeconds - Decorrido() / 1000.0);
    // A box left open by its own relaxed subproblem (a rounding kept the answer inexact) is
    // asked again as a box, which always decides it.
    Valores repetir{};
    bool comoCaixa = false;
    int c = 0, k = 0;
    const int lugares = LugaresNaUniao();
    while (!Termina()) {
      if (!comoCaixa && lugares > 0 && !semUniao_) {
        int abertas = 0;
        for (const Caixa& b : caixas_) abertas += b.aberta ? 1 : 0;
        if (abertas == 0) break;
        if (abertas <= lugares) {
          Uniao(EscolheLote(lugares));
          if (o_.onProgress) o_.onProgress(static_cast<int>(r_.points.size()), r_.subproblems);
          continue;
        }
      }
      if (!comoCaixa && !EscolheCaixa(c, k)) break;
      const bool caixa = comoCaixa;
      const Valores l = caixa ? repetir : caixas_[c].l;
      const std::int64_t teto = Subproblema(l, k, caixa);
      if (interrompido_) continue;
      Fecha(l, k, teto, caixa);
      comoCaixa = false;
      for (const Caixa& b : caixas_)
        if (b.aberta && b.l == l && !caixa) {
          repetir = l;
          comoCaixa = true;
        }
      if (o_.onProgress) o_.onProgress(static_cast<int>(r_.points.size()), r_.subproblems);
    }
  }
  if (r_.end == FrontierEnd::Refused && r_.refusal.empty()) r_.end = FrontierEnd::Complete;
  if (o_.timeLimitSeconds > 0) SetTimeLimit(s_, 0);
  LibertaArvore(s_);
  guardado.Repoe(s_);
  r_.timeMs = Decorrido();
  return r_;
}

}  // namespace

std::string FrontierRefusal(const Model& m) {
  for (int j = 1; j <= m.NumVars; ++j)
    if (m.Variaveis[j].Tipo > 1)
      return "Variable " + m.Variaveis[j].Nome +
             " is continuous: the nondominated set may be infinite or its points not "
             "separated, and only problems whose variables are all integer or binary can be "
             "enumerated.";
  for (int i = 1; i <= m.NumFO; ++i)
    for (int j = 1; j <= m.NumVars; ++j) {
      const Extended c = m.CoefFO[i][j];
      if (c != std::nearbyint(c) || std::fabs(c) > MaiorValorExacto)
        return "Objective F" + std::to_string(i) + " has the coefficient " + FormataNumero(c) +
               " of " + m.Variaveis[j].Nome +
               ", not a whole number: its values at integer points need not be integral, so "
               "the nondominated set cannot be enumerated exactly.";
    }
  return "";
}

bool KeepFrontierPoint(Session& s, const FrontierPoint& p, TColor* corDada) {
  BasketState& b = s.basket;
  const bool naPaleta = b.IndPaleta < NumCoresPaleta;
  ++b.IndPaleta;
  const TColor cor = naPaleta ? b.Paleta[b.IndPaleta] : CorVariante(s, b.IndPaleta);
  bool nova = false, semMemoria = false;
  int indice = 0;
  GuardaSolBasket(s, p.f, p.x, cor, nova, indice, semMemoria);
  if (corDada != nullptr) *corDada = cor;
  return nova && !semMemoria;
}

FrontierResult ComputeFrontier(Session& s, const FrontierOptions& o) {
  Enumeracao e(s, o);
  return e.Corre();
}

}  // namespace ternix
