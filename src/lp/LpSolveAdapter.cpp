#include "lp/LpSolveAdapter.h"

#include <lpsolve/lp_lib.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "lp/BasisCleanup.h"

namespace ternix {

namespace {

inline Extended Limpa(Extended v) { return std::fabs(v) <= Zero ? 0.0L : v; }

int TipoLinhaLpSolve(Extended sentido) {
  if (sentido == 0) return LE;
  if (sentido == 2) return GE;
  if (sentido == 1) return EQ;
  return -1;
}

// The power of two that brings the row's largest coefficient to [1, 2), or 1 when it is
// already within [2^-8, 2^8) (most rows: they reach lp_solve as written), empty, or when
// scaling would carry a finite right-hand side to lp_solve's infinity. The smallest nonzero
// coefficient is not taken below 2^-16: lp_solve ignores entries under its pivot tolerance in
// the ratio test, and x1 + x2 + 1e8 x3 <= 5 divided by 1e8 would leave x1 and x2 below it, so
// that the row no longer limited them.
double EscalaDaLinha(const double* linha, int n, double rhs, double inf) {
  double maior = 0, menor = inf;
  for (int j = 1; j <= n; ++j) {
    const double a = std::fabs(linha[j]);
    if (a == 0) continue;
    maior = std::max(maior, a);
    menor = std::min(menor, a);
  }
  if (maior == 0 || !std::isfinite(maior)) return 1;
  const int e = std::min(std::ilogb(maior), std::ilogb(menor) + 16);
  if (e >= -8 && e < 8) return 1;
  const double f = std::ldexp(1.0, -e);
  return std::fabs(rhs) < inf && std::fabs(rhs * f) >= inf ? 1 : f;
}

// A right-hand side as lp_solve gets it: an infinite one stays infinite.
inline double RHSEscalado(double rhs, double f, double inf) {
  return std::fabs(rhs) >= inf ? rhs : rhs * f;
}

bool DefineLinhas(lprec* lp, const ProblemaLP& w, double* linha, double* escala, bool escalar) {
  const double inf = get_infinite(lp);
  bool ok = true;
  for (int k = 1; k <= w.NumLinhasLP && ok; ++k) {
    const auto& r = w.LinhasLP[k];
    for (int j = 1; j <= w.NumColunasLP; ++j) linha[j] = static_cast<double>(r[j]);
    const double rhs = static_cast<double>(r[ColRHS]);
    const double f = escalar ? EscalaDaLinha(linha, w.NumColunasLP, rhs, inf) : 1;
    if (f != 1) {
      for (int j = 1; j <= w.NumColunasLP; ++j) linha[j] *= f;
    }
    escala[k] = f;
    const int tipo = TipoLinhaLpSolve(r[ColSentido]);
    ok = tipo >= 0 && add_constraint(lp, linha, tipo, RHSEscalado(rhs, f, inf));
  }
  return ok;
}

// A row activity lp_solve reports, as the unscaled row has it.
inline double Actividade(const LpTrabalho& t, const double* primal, int k) {
  return primal[k] / t.escalaLinha[k];
}

bool DefineLimites(lprec* lp, const ProblemaLP& w) {
  bool ok = true;
  for (int j = 1; j <= w.NumColunasLP && ok; ++j) {
    const LimiteVar& l = w.LimitesLP[j];
    if (l.LI != 0) ok = set_lowbo(lp, j, static_cast<double>(l.LI));
    if (ok && l.LS != ValorInfinito) ok = set_upbo(lp, j, static_cast<double>(l.LS));
  }
  return ok;
}

// lp_solve reports an LP that is unbounded along a column with no row coefficient as
// optimal, with that column at its infinity; such a solution is unbounded.
std::uint8_t EstadoCorrigido(lprec* lp, const double* primal, int m, int n) {
  const double inf = get_infinite(lp);
  for (int j = 1; j <= n; ++j) {
    if (std::fabs(primal[m + j]) >= inf) return lpIlimitado;
  }
  return lpOtimo;
}

// A column whose lower bound is above its upper one leaves nothing feasible. lp_solve would
// print to the standard output and answer with an accuracy error (an internal error here).
bool LimitesCruzados(const ProblemaLP& w) {
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    if (w.LimitesLP[j].LI > w.LimitesLP[j].LS) return true;
  }
  return false;
}

// lp_solve writes some reports of a failing simplex ("spx_run: Lost feasibility ...") to the
// standard output whatever the verbosity, in the middle of what ternix-cli prints there.
void Silencia(lprec* lp) {
  char nenhum[] = "";
  set_outputfile(lp, nenhum);
}

// lp_solve's default pivot tolerance, for the copies that check the held model's answers.
constexpr double TolPivoCopia = 2e-7;

// lp_solve's default scaling mode.
constexpr int ModoEscalado = SCALE_GEOMETRIC + SCALE_EQUILIBRATE + SCALE_INTEGERS;

void Tolerancias(lprec* lp) {
  set_epsb(lp, TolPrimalLpSolve);
  set_epsd(lp, TolDualLpSolve);
  set_epspivot(lp, TolPivoLpSolve);
  set_epsel(lp, ZeroLpSolve);
}

// What lp_solve's abort callback watches during one solve.
struct VigiaSolve {
  long long limite = 0;  // simplex iterations; 0: no limit
  const Vivo* vivo = nullptr;
  std::chrono::steady_clock::time_point ultima = std::chrono::steady_clock::now();
};

int __WINAPI Vigia(lprec* lp, void* dados) {
  auto* v = static_cast<VigiaSolve*>(dados);
  if (v->vivo != nullptr && v->vivo->chamada) {
    const auto agora = std::chrono::steady_clock::now();
    if (agora - v->ultima >= std::chrono::milliseconds(v->vivo->intervalo)) {
      v->ultima = agora;
      v->vivo->chamada();
    }
  }
  return v->limite > 0 && static_cast<long long>(get_total_iter(lp)) > v->limite ? TRUE : FALSE;
}

// lp_solve's simplex can cycle on degenerate LPs of widely spread coefficients: millions of
// iterations on an LP of 45 rows whose other solves take at most a few hundred (seen on
// bounded weighted programs of mixed problems). A solve of an LP past this many iterations is
// abandoned as failed (USERABORT): the callers solve it again from scratch and in the other
// scaling mode, and a subproblem that fails every time is a lost subtree the search accounts
// for. Not for lp_solve's own branch-and-bound, whose iterations add up over its nodes.
long long LimiteIteracoes(lprec* lp) {
  return std::max<long long>(5000, 20LL * (get_Nrows(lp) + get_Ncolumns(lp)));
}

int SolveVigiado(lprec* lp, bool limitado = true, const Vivo* vivo = nullptr) {
  VigiaSolve v;
  v.limite = limitado ? LimiteIteracoes(lp) : 0;
  v.vivo = vivo;
  put_abortfunc(lp, Vigia, &v);
  const int r = solve(lp);
  put_abortfunc(lp, nullptr, nullptr);
  return r;
}

// The worst violation of a row or a bound by the structural values x[1..n], each relative to
// the row's scale (the largest of 1, |rhs| and every |a_j x_j|) or to the bound's magnitude,
// as the solution check measures it.
template <typename Valores>
Extended PiorViolacao(const ProblemaLP& w, const Valores& x) {
  Extended pior = 0;
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    const LimiteVar& l = w.LimitesLP[j];
    const Extended v = x[j];
    if (v < l.LI) pior = std::max(pior, (l.LI - v) / std::max<Extended>(1, std::fabs(l.LI)));
    if (l.LS < ValorInfinito && v > l.LS)
      pior = std::max(pior, (v - l.LS) / std::max<Extended>(1, std::fabs(l.LS)));
  }
  for (int k = 1; k <= w.NumLinhasLP; ++k) {
    const DesvioLinha l = DesvioDaLinha(w, k, x);
    if (l.fora > 0) pior = std::max(pior, l.fora / l.escala);
  }
  return pior;
}

Extended PiorViolacaoRelativa(const ProblemaLP& w, const double* x) { return PiorViolacao(w, x); }

}  // namespace

bool LinhaImpossivel(const ProblemaLP& w) {
  for (int k = 1; k <= w.NumLinhasLP; ++k) {
    const auto& r = w.LinhasLP[k];
    Extended menor = 0, maior = 0, escala = std::max<Extended>(1, std::fabs(r[ColRHS]));
    bool semMenor = false, semMaior = false;
    for (int j = 1; j <= w.NumColunasLP; ++j) {
      const Extended a = r[j];
      if (a == 0) continue;
      const Extended li = w.LimitesLP[j].LI, ls = w.LimitesLP[j].LS;
      const bool lsInf = ls >= ValorInfinito;
      const Extended baixo = a > 0 ? li : ls, alto = a > 0 ? ls : li;
      const bool baixoInf = a > 0 ? false : lsInf, altoInf = a > 0 ? lsInf : false;
      if (baixoInf)
        semMenor = true;
      else
        menor += a * baixo;
      if (altoInf)
        semMaior = true;
      else
        maior += a * alto;
      escala = std::max(escala, std::fabs(a * li));
      if (!lsInf) escala = std::max(escala, std::fabs(a * ls));
    }
    const Extended tol = TolVerificaLinha * escala, rhs = r[ColRHS];
    const int sentido = static_cast<int>(r[ColSentido]);
    if (sentido != 2 && !semMenor && menor > rhs + tol) return true;
    if (sentido != 0 && !semMaior && maior < rhs - tol) return true;
  }
  return false;
}

namespace {

// The copy for the check: the one kept when it is in that mode, with the held model's bounds and
// right-hand sides (nothing else changes while a model is held), otherwise a new one. Making
// the copy and scaling it cost more than the check's solve.
lprec* CopiaParaConfirmar(LpSolveModel& h, int modo) {
  lprec* lp = h.get();
  lprec* copia = h.copia();
  if (copia != nullptr && get_scaling(copia) == modo && get_Nrows(copia) == get_Nrows(lp) &&
      get_Ncolumns(copia) == get_Ncolumns(lp)) {
    bool ok = true;
    for (int j = 1; j <= get_Ncolumns(lp) && ok; ++j)
      ok = set_bounds(copia, j, get_lowbo(lp, j), get_upbo(lp, j));
    for (int k = 1; k <= get_Nrows(lp) && ok; ++k) ok = set_rh(copia, k, get_rh(lp, k));
    if (ok) return copia;
  }
  h.resetCopia();
  copia = copy_lp(lp);
  if (copia == nullptr) return nullptr;
  ++h.copias;
  set_verbose(copia, IMPORTANT);
  Silencia(copia);
  set_presolve(copia, PRESOLVE_NONE, 0);
  set_scaling(copia, modo);
  Tolerancias(copia);
  // The copy checks answers of the held model: with lp_solve's own pivot tolerance it accepts
  // the small pivots that ours rejects, and that rejection can make both modes call a feasible
  // LP infeasible (seed5_018: a child holding the optimum, feasible in exact arithmetic).
  set_epspivot(copia, TolPivoCopia);
  h.resetCopia(copia);
  return copia;
}

// lp_solve's tolerances are absolute, so a row with widely spread coefficients can make it
// call a feasible LP infeasible or fail: unscaled (the tableau's mode) its pivot tolerance
// rejects the pivots such a row needs (a child holding the optimum was cut off so), and
// scaled (the relaxation's mode) its scaled feasibility test can fail where the unscaled
// one holds. Such an answer is checked on a copy in the other mode, from lp_solve's own
// starting basis; when the copy finds an optimum, the model is solved again from the copy's
// optimal basis, which it accepts at once. A failure the copy finds infeasible is an
// infeasible LP (no error box for it). lp_solve's accuracy error (its own check of the
// answer failing after a refactorization) is such a failure too. An infeasibility that one row
// shows within the columns' bounds needs no copy: no point of the LP passes the check there.
// Unscaled, lp_solve can also call an LP of large coefficients unbounded (objective terms of
// 1e11, infinite integer boxes) where the scaled copy finds its optimum: an unbounded answer
// is asked of the copy too, and only the copy's optimum overturns it.
int ConfirmaSemSolucao(LpSolveModel& h, const ProblemaLP& w, int r) {
  if (r != INFEASIBLE && r != NUMFAILURE && r != ACCURACYERROR && r != USERABORT && r != UNBOUNDED)
    return r;
  if (r == INFEASIBLE && LinhaImpossivel(w)) return r;
  lprec* lp = h.get();
  lprec* copia = CopiaParaConfirmar(h, get_scaling(lp) == 0 ? ModoEscalado : 0);
  if (copia == nullptr) return r;
  default_basis(copia);
  const int rc = SolveVigiado(copia);
  if (rc == OPTIMAL) {
    std::vector<int> base(1 + get_Nrows(copia) + get_Ncolumns(copia));
    get_basis(copia, base.data(), TRUE);
    if (set_basis(lp, base.data(), TRUE)) r = SolveVigiado(lp);
    if (r != OPTIMAL) {
      // Some LPs lp_solve solves on a fresh copy only, not on the model that failed, from the
      // copy's optimal basis neither (equality rows of wide coefficients that the integer
      // columns leave a single point to): the copy, with its answer, becomes the held model.
      // It has the same rows and bounds; every later solve sets its mode again. The search
      // checks an integral answer against every row of the LP before it takes it.
      h.promoveCopia();
      return OPTIMAL;
    }
  } else if (rc == INFEASIBLE && r != UNBOUNDED) {
    r = INFEASIBLE;
  }
  // A copy that failed itself is not asked again.
  if (rc != OPTIMAL && rc != INFEASIBLE) h.resetCopia();
  return r;
}

// lp_solve's feasibility tolerance is absolute and, scaled, applies to the scaled rows: an
// optimum of a row with large terms can break it by more than the solution check allows
// relative to the row's scale. Such an optimum is solved again on a copy in the other scaling
// mode from its own basis; the copy's answer replaces it when it breaks the rows less.
// primal holds lp's answer (1 + m + n values) and receives the copy's.
void ApuraOtimo(LpSolveModel& h, const ProblemaLP& w, double* primal) {
  lprec* lp = h.get();
  const int m = get_Nrows(lp), n = get_Ncolumns(lp);
  const Extended antes = PiorViolacaoRelativa(w, primal + m);
  if (antes <= TolVerificaLinha) return;
  std::vector<int> base(1 + m + n);
  get_basis(lp, base.data(), TRUE);
  lprec* copia = CopiaParaConfirmar(h, get_scaling(lp) == 0 ? ModoEscalado : 0);
  if (copia == nullptr) return;
  if (set_basis(copia, base.data(), TRUE) && SolveVigiado(copia) == OPTIMAL) {
    std::vector<double> outro(1 + m + n);
    get_primal_solution(copia, outro.data());
    if (PiorViolacaoRelativa(w, outro.data() + m) < antes)
      std::copy(outro.begin(), outro.end(), primal);
  }
}

// An optimum that breaks a row by more than the check allows in both scaling modes: lp_solve's
// basis itself is outside the rows. Solved again by our own simplex in extended precision from
// that basis; its optimum replaces the answer (nothing changes when it fails).
void LimpaOtimo(LpSolveModel& h, const ProblemaLP& w, vectorX& x, Extended& z) {
  lprec* lp = h.get();
  const int m = get_Nrows(lp), n = get_Ncolumns(lp);
  std::vector<int> base(1 + m + n);
  if (!get_basis(lp, base.data(), TRUE)) return;
  Arr1<int, MaxRestr> basicas{};
  Arr1<bool, MaxVars> noLimSup{};
  for (int i = 1; i <= m; ++i) basicas[i] = VariavelDoIndice(std::abs(base[i]), n, m);
  for (int k = 1; k <= n; ++k) {
    const int v = VariavelDoIndice(std::abs(base[m + k]), n, m);
    if (v <= n && base[m + k] > 0) noLimSup[v] = true;
  }
  vectorX xl = x;
  Extended zl = 0;
  ++h.limpezas;
  if (CleanUpValues(w, basicas, noLimSup, xl, zl).end != CleanUpEnd::Optimal) return;
  x = xl;
  z = zl;
}

// Counts the solve and its simplex iterations (figures for the search and the benchmarks).
int Resolve(LpSolveModel& h, const ProblemaLP& w, bool limitado = true,
            const Vivo* vivo = nullptr) {
  if (LimitesCruzados(w)) {
    h.ultimasIteracoes = 0;
    return INFEASIBLE;
  }
  const int r = ConfirmaSemSolucao(h, w, SolveVigiado(h.get(), limitado, vivo));
  ++h.solves;
  h.ultimasIteracoes = static_cast<long long>(get_total_iter(h.get()));
  h.totalIteracoes += h.ultimasIteracoes;
  return r;
}

// What a warm solve hands lp_solve as the held model has it (RefrescaModelo's copies of its
// bounds and right-hand sides, the basis just set), hashed.
std::uint64_t ChaveDoSolve(const LpTrabalho& t, int n, int m) {
  std::uint64_t chave = 0x9E3779B97F4A7C15ull;
  const auto mistura = [&chave](std::uint64_t v) { chave = (chave ^ v) * 0xFF51AFD7ED558CCDull; };
  const auto bits = [](double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    return v;
  };
  for (int j = 1; j <= n; ++j) mistura(bits(t.limInf[j]) ^ (bits(t.limSup[j]) << 1));
  for (int k = 1; k <= m; ++k) mistura(bits(t.rhs[k]));
  for (int i = 0; i <= m + n; ++i) mistura(static_cast<std::uint32_t>(t.base[i]));
  return chave;
}

// Bit for bit, as lp_solve would see it.
bool MesmoSolve(const SolveGuardado& g, const LpTrabalho& t, long modelo, std::uint64_t chave,
                int n, int m) {
  if (g.modelo != modelo || g.chave != chave) return false;
  const double* v = g.valores.data();
  const auto iguais = [](const auto* a, const auto* b, int quantos) {
    return std::memcmp(a, b, quantos * sizeof(*a)) == 0;
  };
  return iguais(v, &t.limInf[1], n) && iguais(v + n, &t.limSup[1], n) &&
         iguais(v + 2 * n, &t.rhs[1], m) && iguais(g.bases.data(), t.base.data(), 1 + m + n);
}

void Guarda(SolveGuardado& g, const LpTrabalho& t, long modelo, std::uint64_t chave, int resultado,
            const int* baseInicial, int n, int m) {
  const int tamanho = 1 + m + n;
  g.modelo = modelo;
  g.chave = chave;
  g.resultado = resultado;
  g.valores.resize(2 * n + m + tamanho);
  double* v = g.valores.data();
  std::copy(t.limInf.begin() + 1, t.limInf.begin() + 1 + n, v);
  std::copy(t.limSup.begin() + 1, t.limSup.begin() + 1 + n, v + n);
  std::copy(t.rhs.begin() + 1, t.rhs.begin() + 1 + m, v + 2 * n);
  std::copy(t.primal.begin(), t.primal.begin() + tamanho, v + 2 * n + m);
  g.bases.resize(2 * tamanho);
  std::copy(baseInicial, baseInicial + tamanho, g.bases.begin());
  std::copy(t.base.begin(), t.base.begin() + tamanho, g.bases.begin() + tamanho);
}

// The warm solve of the held model (bounds refreshed, basis set), answered by an identical
// earlier one when there is one; leaves the answer's basis and values in t.base and t.primal.
int ResolveGuardado(LpSolveModel& h, const ProblemaLP& w) {
  LpTrabalho& t = h.trabalho();
  const int n = w.NumColunasLP, m = w.NumLinhasLP, tamanho = 1 + m + n;
  const std::uint64_t chave = ChaveDoSolve(t, n, m);
  SolveGuardado* velho = &t.guardados[0];
  for (SolveGuardado& g : t.guardados) {
    if (MesmoSolve(g, t, h.builds, chave, n, m)) {
      g.usado = ++t.relogioGuardados;
      std::copy(g.bases.begin() + tamanho, g.bases.begin() + 2 * tamanho, t.base.begin());
      const double* primal = g.valores.data() + 2 * n + m;
      std::copy(primal, primal + tamanho, t.primal.begin());
      h.ultimasIteracoes = 0;
      ++h.reutilizados;
      t.respostaLida = true;
      return g.resultado;
    }
    if (g.usado < velho->usado) velho = &g;
  }
  std::array<int, 1 + MaxRestr + MaxVars> baseInicial;
  std::copy(t.base.begin(), t.base.begin() + tamanho, baseInicial.begin());
  const int resultado = Resolve(h, w);
  // Only an optimum reached without a pivot is kept: a leaf restored from its own basis asks
  // for such solves again and again, while a child's solve, from its parent's basis, never
  // repeats.
  if (resultado != OPTIMAL || h.ultimasIteracoes != 0) return resultado;
  get_primal_solution(h.get(), t.primal.data());
  get_basis(h.get(), t.base.data(), TRUE);
  t.respostaLida = true;
  velho->usado = ++t.relogioGuardados;
  Guarda(*velho, t, h.builds, chave, resultado, baseInicial.data(), n, m);
  return resultado;
}

// Whether the objective row of the tableau just read leaves the optimum unproven: a nonbasic
// column whose entry has the wrong sign (positive at its lower bound, negative at its upper
// one), times how far the column can move, could change the objective by more than TolOtimo
// of it. How far: a bounded column its range; any other column or slack, the LP's own scale
// (its largest right-hand side or finite bound). Fixed columns and equalities' slacks cannot
// move. lp_solve's own test can pass such a basis on rows with large right-hand sides (a
// surplus with a reduced cost of 1e-7 on a row at 3e6, where moving it gains 17).
bool OtimoPorProvar(const ProblemaLP& w, const LpTrabalho& t) {
  const int n = w.NumColunasLP, m = w.NumLinhasLP, a = m + 1;
  const Extended tol = TolOtimo * std::max<Extended>(1, std::fabs(w.ValBasicasLP[a]));
  Extended escala = -1;  // computed only when a column needs it
  for (int k = 1; k <= n; ++k) {
    const Extended d = w.SentidoLP * w.LinhasTableau[a][k];
    if (!(t.noLimSup[k] ? d < 0 : d > 0)) continue;
    const int v = w.NaoBasicasLP[k];
    Extended passo;
    if (v <= n && w.LimitesLP[v].LS < ValorInfinito) {
      passo = w.LimitesLP[v].LS - w.LimitesLP[v].LI;
    } else if (v > n && w.LinhasLP[v - n][ColSentido] == 1) {
      continue;
    } else {
      if (escala < 0) {
        escala = 1;
        for (int i = 1; i <= m; ++i) escala = std::max(escala, std::fabs(w.LinhasLP[i][ColRHS]));
        for (int j = 1; j <= n; ++j) {
          const LimiteVar& l = w.LimitesLP[j];
          escala = std::max(escala, std::fabs(l.LI));
          if (l.LS < ValorInfinito) escala = std::max(escala, std::fabs(l.LS));
        }
      }
      passo = escala;
    }
    if (std::fabs(d) * passo > tol) return true;
  }
  return false;
}

// The tableau-related part of a solve that follows lp_solve's solve.
bool LeResultado(LpSolveModel& h, ProblemaLP& w, int resultado, bool tableau) {
  LeSolucaoLpSolve(h, w, resultado);
  h.trabalho().respostaLida = false;
  if (w.EstadoLP != lpOtimo || !tableau) return true;
  if (!LeTableauLpSolve(h, w)) return false;
  AjustaLimSupFixas(w, h.trabalho().noLimSup);
  if (w.TableauCompletoLP) ColunaRHSTableau(w);
  return true;
}

// An optimum OtimoPorProvar doubts, or (with linhas: a solve from scratch, as an integral leaf
// gets when its first answer failed the solution check) one that breaks a row or a bound by
// more than the solution check allows, is solved on, from its basis, on a copy in the other scaling
// mode (lp_solve's tolerances are absolute, so the other mode can succeed where one fails). The
// model then solves from the copy's optimal basis (at once when it agrees) or, when it will
// not, the copy with its answer becomes the held model; a copy that breaks the rows no less
// is dropped. No second round.
bool ConfirmaOtimo(LpSolveModel& h, ProblemaLP& w, bool tableau, bool linhas) {
  if (w.EstadoLP != lpOtimo || !tableau) return true;
  LpTrabalho& t = h.trabalho();
  lprec* lp = h.get();
  const int m = get_Nrows(lp), n = get_Ncolumns(lp);
  const Extended violacao = linhas ? PiorViolacaoRelativa(w, t.primal.data() + m) : 0;
  const bool porProvar = OtimoPorProvar(w, t);
  if (!porProvar && violacao <= TolVerificaLinha) return true;
  std::vector<int> base(1 + m + n);
  get_basis(lp, base.data(), TRUE);
  lprec* copia = CopiaParaConfirmar(h, get_scaling(lp) == 0 ? ModoEscalado : 0);
  if (copia == nullptr) return true;
  ++h.solves;
  std::vector<double> primal(1 + m + n);
  if (!set_basis(copia, base.data(), TRUE) || SolveVigiado(copia) != OPTIMAL ||
      !get_primal_solution(copia, primal.data()) ||
      PiorViolacaoRelativa(w, primal.data() + m) > std::max(violacao, TolVerificaLinha) ||
      (!porProvar && PiorViolacaoRelativa(w, primal.data() + m) >= violacao))
    return true;
  get_basis(copia, base.data(), TRUE);
  if (!set_basis(lp, base.data(), TRUE) || SolveVigiado(lp) != OPTIMAL ||
      !get_primal_solution(lp, t.primal.data()) ||
      PiorViolacaoRelativa(w, t.primal.data() + m) > std::max(violacao, TolVerificaLinha))
    h.promoveCopia();
  return LeResultado(h, w, OPTIMAL, tableau);
}

void ModoTableau(lprec* lp) {
  set_presolve(lp, PRESOLVE_NONE, 0);
  set_scaling(lp, 0);
}

// Bounds and right-hand sides of the held model from the workspace; nothing else changes.
bool RefrescaModelo(LpSolveModel& h, const ProblemaLP& w) {
  lprec* lp = h.get();
  LpTrabalho& t = h.trabalho();
  const double inf = get_infinite(lp);
  constexpr double desconhecido = std::numeric_limits<double>::quiet_NaN();
  bool ok = true;
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    const LimiteVar& l = w.LimitesLP[j];
    const double ls = l.LS == ValorInfinito ? inf : static_cast<double>(l.LS);
    const double li = static_cast<double>(l.LI);
    if (li == t.limInf[j] && ls == t.limSup[j]) continue;
    // lp_solve refuses a lower bound above the current upper one: raise the upper first then.
    bool feito;
    if (li > t.limSup[j]) {
      feito = set_upbo(lp, j, ls) && set_lowbo(lp, j, li);
    } else {
      feito = set_lowbo(lp, j, li) && set_upbo(lp, j, ls);
    }
    t.limInf[j] = feito ? li : desconhecido;
    t.limSup[j] = feito ? ls : desconhecido;
    ok = feito && ok;
  }
  for (int k = 1; k <= w.NumLinhasLP; ++k) {
    const double rh = static_cast<double>(w.LinhasLP[k][ColRHS]);
    if (rh == t.rhs[k]) continue;
    const bool feito = set_rh(lp, k, RHSEscalado(rh, t.escalaLinha[k], inf));
    t.rhs[k] = feito ? rh : desconhecido;
    ok = feito && ok;
  }
  return ok;
}

// What CriaModeloLpSolve gave the model, for RefrescaModelo.
void GuardaLimitesDoModelo(LpSolveModel& h, const ProblemaLP& w) {
  LpTrabalho& t = h.trabalho();
  const double inf = get_infinite(h.get());
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    const LimiteVar& l = w.LimitesLP[j];
    t.limInf[j] = static_cast<double>(l.LI);
    t.limSup[j] = l.LS == ValorInfinito ? inf : static_cast<double>(l.LS);
  }
  for (int k = 1; k <= w.NumLinhasLP; ++k) t.rhs[k] = static_cast<double>(w.LinhasLP[k][ColRHS]);
}

// The starting basis from BasicasLP and NoLimSupLP; rewrites NaoBasicasLP as the complement.
bool DefineBaseInicial(LpSolveModel& h, ProblemaLP& w) {
  const int n = w.NumColunasLP, m = w.NumLinhasLP;
  LpTrabalho& t = h.trabalho();
  for (int v = 1; v <= n + m; ++v) t.basica[v] = false;
  for (int i = 1; i <= m; ++i) {
    const int v = w.BasicasLP[i];
    if (v < 1 || v > n + m || t.basica[v]) return false;
    t.basica[v] = true;
  }
  int k = 0;
  for (int v = 1; v <= n + m; ++v) {
    if (!t.basica[v]) w.NaoBasicasLP[++k] = v;
  }
  w.NaoBasicasLP[n + 1] = 0;
  t.base[0] = 0;
  for (int i = 1; i <= m; ++i) t.base[i] = -IndiceLpSolve(w.BasicasLP[i], n, m);
  for (k = 1; k <= n; ++k) {
    const int v = w.NaoBasicasLP[k];
    // A column cannot rest at an infinite upper bound: lp_solve would accept such a basis and
    // return a wrong optimum, so it starts at its lower bound instead.
    const bool noSup = v <= n && w.NoLimSupLP[v] && w.LimitesLP[v].LS != ValorInfinito;
    t.base[m + k] = noSup ? m + v : -IndiceLpSolve(v, n, m);
  }
  return set_basis(h.get(), t.base.data(), TRUE);
}

}  // namespace

namespace {

// lp_solve allocates and frees its work arrays in every solve. With glibc's defaults the top of
// the heap goes back to the system at each free and is faulted in again at the next solve (a
// brk call and fresh pages per LP); kept mapped, a search of tens of thousands of LPs runs
// markedly faster. Set once per process, before the first model.
void KeepHeapMapped() {
  static const bool done = [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
  }();
  (void)done;
}

}  // namespace

bool CriaModeloLpSolve(LpSolveModel& h, const ProblemaLP& w, bool escalar) {
  KeepHeapMapped();
  h.reset();
  lprec* lp = make_lp(0, w.NumColunasLP);
  if (lp == nullptr) return false;
  h.reset(lp);
  ++h.builds;
  h.trabalho().tableauValido = false;  // new coefficients
  set_verbose(lp, IMPORTANT);          // before anything can print or solve
  Silencia(lp);
  double* linha = h.trabalho().linha.data();
  for (int j = 1; j <= w.NumColunasLP; ++j) linha[j] = static_cast<double>(w.FOLP[j]);
  bool ok = set_obj_fn(lp, linha);
  if (ok) {
    set_add_rowmode(lp, TRUE);
    ok = DefineLinhas(lp, w, linha, h.trabalho().escalaLinha.data(), escalar);
    set_add_rowmode(lp, FALSE);  // also after a failed row, so the held model stays usable
  }
  if (ok) ok = DefineLimites(lp, w);
  if (ok) GuardaLimitesDoModelo(h, w);
  if (ok && w.SentidoLP == 1) set_maxim(lp);
  h.completo = ok;
  return ok;
}

void DefineToleranciasLpSolve(LpSolveModel& h) { Tolerancias(h.get()); }

std::uint8_t EstadoDoResultado(int resultado) {
  switch (resultado) {
    case OPTIMAL:
      return lpOtimo;
    case INFEASIBLE:
      return lpInadmissivel;
    case UNBOUNDED:
      return lpIlimitado;
    case NUMFAILURE:
      return lpErroNumerico;
    default:
      return lpErroInterno;
  }
}

void LeSolucaoLpSolve(LpSolveModel& h, ProblemaLP& w, int resultado) {
  lprec* lp = h.get();
  const int n = w.NumColunasLP, m = w.NumLinhasLP;
  if (get_Nrows(lp) != m || get_Ncolumns(lp) != n) {
    w.EstadoLP = lpErroInterno;
    return;
  }
  LpTrabalho& t = h.trabalho();
  double* x = t.primal.data();
  w.EstadoLP = EstadoDoResultado(resultado);
  if (w.EstadoLP == lpOtimo) {
    if (!t.respostaLida) get_primal_solution(lp, x);
    w.EstadoLP = EstadoCorrigido(lp, x, m, n);
  }
  if (w.EstadoLP != lpOtimo) return;
  w.DimLinhasTab = m + 1;
  w.DimColunasTab = n + 1;
  for (int j = 1; j <= n; ++j) w.NoLimSupLP[j] = false;
  if (!t.respostaLida) get_basis(lp, t.base.data(), TRUE);
  for (int i = 1; i <= m; ++i) w.BasicasLP[i] = VariavelDoIndice(std::abs(t.base[i]), n, m);
  w.BasicasLP[m + 1] = 0;
  for (int k = 1; k <= n; ++k) {
    const int e = t.base[m + k];
    const int v = VariavelDoIndice(std::abs(e), n, m);
    w.NaoBasicasLP[k] = v;
    t.noLimSup[k] = e > 0;
    if (v <= n && e > 0) w.NoLimSupLP[v] = true;
  }
  w.NaoBasicasLP[n + 1] = 0;
  for (int k = 1; k <= n; ++k) {
    const int v = w.NaoBasicasLP[k];
    w.ValNaoBasicasLP[k] = v <= n ? static_cast<Extended>(x[m + v]) : 0.0L;
  }
  for (int i = 1; i <= m; ++i) {
    const int v = w.BasicasLP[i];
    const Extended val = v <= n ? static_cast<Extended>(x[m + v])
                                : std::fabs(w.LinhasLP[v - n][ColRHS] - Actividade(t, x, v - n));
    w.ValBasicasLP[i] = Limpa(val);
  }
  w.ValBasicasLP[m + 1] = x[0];
}

namespace {

// Rows i0..i1, columns j0..j1 of the buffer into the workspace: objective row negated when
// minimising, columns at upper negated, small entries cleared, in one pass, since every
// 80-bit load and store counts at each node of a search.
void CopiaTableau(ProblemaLP& w, const LpTrabalho& t, int i0, int i1, int j0, int j1) {
  const int n = w.NumColunasLP, a = w.NumLinhasLP + 1, c = n + 1;
  const Extended* buffer = t.tableau.data();
  for (int i = i0; i <= i1; ++i) {
    auto& linha = w.LinhasTableau[i];
    const Extended* origem = buffer + (i - 1) * c;
    const Extended sinalLinha = i == a && w.SentidoLP == -1 ? -1.0L : 1.0L;
    for (int j = j0; j <= j1; ++j) {
      const bool noSup = j <= n && t.noLimSup[j];
      linha[j] = Limpa(noSup ? -sinalLinha * origem[j] : sinalLinha * origem[j]);
    }
  }
}

// Rows 1..m of column k, as CopiaTableau copies them: the columns a node's partial tableau
// asks for, one at a time.
void CopiaColunaTableau(ProblemaLP& w, const LpTrabalho& t, int k) {
  const int m = w.NumLinhasLP, c = w.NumColunasLP + 1;
  const Extended* origem = t.tableau.data() + k;
  const bool noSup = t.noLimSup[k];
  for (int i = 1; i <= m; ++i, origem += c)
    w.LinhasTableau[i][k] = Limpa(noSup ? -*origem : *origem);
}

}  // namespace

bool LeTableauLpSolve(LpSolveModel& h, ProblemaLP& w) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, a = m + 1, c = n + 1;
  LpTrabalho& t = h.trabalho();
  Extended* buffer = t.tableau.data();
  if (a > MaxRestr) return false;
  const int tamanho = 1 + m + n;
  const bool mesmaBase =
      t.tableauValido && t.sentidoDoTableau == w.SentidoLP &&
      std::equal(t.base.begin(), t.base.begin() + tamanho, t.baseDoTableau.begin());
  if (!mesmaBase) {
    t.tableauValido = CalculaTableau(w, t.base.data(), t.tab, buffer, w.FolgasTableauLP);
    if (!t.tableauValido) return false;
    std::copy(t.base.begin(), t.base.begin() + tamanho, t.baseDoTableau.begin());
    t.sentidoDoTableau = w.SentidoLP;
    t.folgasDoTableau = w.FolgasTableauLP;
  } else if (w.FolgasTableauLP < 0 && t.folgasDoTableau >= 0) {
    CompletaColunasTableau(w, t.baseDoTableau.data(), t.tab, buffer, t.folgasDoTableau);
    t.folgasDoTableau = -1;
  }
  w.TableauCompletoLP = t.folgasDoTableau < 0;
  if (w.TableauCompletoLP) {
    CopiaTableau(w, t, 1, a, 1, c);
  } else {
    CopiaTableau(w, t, a, a, 1, n);
    for (int k = 1; k <= n; ++k) {
      if (ColunaPedida(w, t.base.data(), k - 1, t.folgasDoTableau)) CopiaColunaTableau(w, t, k);
    }
  }
  return true;
}

bool CompletaTableauLpSolve(LpSolveModel& h, ProblemaLP& w) {
  if (w.TableauCompletoLP) return true;
  LpTrabalho& t = h.trabalho();
  int m = w.NumLinhasLP;
  if (!t.tableauValido) {
    // A model was built since (its coefficients may differ): the whole tableau again.
    t.tableauValido = CalculaTableau(w, t.baseDoTableau.data(), t.tab, t.tableau.data());
    if (!t.tableauValido) return false;
    t.sentidoDoTableau = w.SentidoLP;
    t.folgasDoTableau = -1;
    ++m;  // the objective row too
  } else if (t.folgasDoTableau >= 0) {
    CompletaColunasTableau(w, t.baseDoTableau.data(), t.tab, t.tableau.data(), t.folgasDoTableau);
    t.folgasDoTableau = -1;
  }
  // Rows 1..m as a full solve copies them; the objective row stays as the solve left it.
  CopiaTableau(w, t, 1, m, 1, w.NumColunasLP);
  ColunaRHSTableau(w);
  w.TableauCompletoLP = true;
  return true;
}

void AjustaLimSupFixas(ProblemaLP& w, const Arr1<bool, MaxVars + 1>& P) {
  const int n = w.NumColunasLP, a = w.NumLinhasLP + 1;
  for (int k = 1; k <= n; ++k) {
    const int v = w.NaoBasicasLP[k];
    if (v > n || w.LimitesLP[v].LS != w.LimitesLP[v].LI) continue;
    const Extended d = w.SentidoLP * w.LinhasTableau[a][k];
    if (d > Zero && !P[k]) {
      w.NoLimSupLP[v] = true;
    } else if (d < -Zero && P[k]) {
      w.NoLimSupLP[v] = false;
    }
  }
}

void ColunaRHSTableau(ProblemaLP& w) {
  const int m = w.NumLinhasLP, n = w.NumColunasLP, a = m + 1, c = n + 1;
  const auto& vb = w.ValBasicasLP;  // the rhs column is read by neither sum, so no copy
  const auto& vnb = w.ValNaoBasicasLP;
  for (int i = 1; i <= m; ++i) {
    Extended soma = vb[i];
    for (int k = 1; k <= n; ++k) soma += w.LinhasTableau[i][k] * vnb[k];
    w.LinhasTableau[i][c] = Limpa(soma);
  }
  Extended soma = 0;
  for (int k = 1; k <= n; ++k) soma += w.LinhasTableau[a][k] * vnb[k];
  w.LinhasTableau[a][c] = Limpa(w.SentidoLP == 1 ? vb[a] - soma : -vb[a] + soma);
}

void ResolveLpSolve(LpSolveModel& h, ProblemaLP& w, bool libertar, bool tableau) {
  bool ok = CriaModeloLpSolve(h, w);
  if (ok) {
    if (tableau) ModoTableau(h.get());
    DefineToleranciasLpSolve(h);
    ok = LeResultado(h, w, Resolve(h, w), tableau) && ConfirmaOtimo(h, w, tableau, true);
  }
  if (!ok) w.EstadoLP = lpErroInterno;
  if (libertar) h.reset();
}

void ReotimizaLpSolve(LpSolveModel& h, ProblemaLP& w, bool reconstruir, bool tableau) {
  const bool reutiliza = !reconstruir && h && h.completo && get_Nrows(h.get()) == w.NumLinhasLP &&
                         get_Ncolumns(h.get()) == w.NumColunasLP;
  bool ok = reutiliza ? RefrescaModelo(h, w) : CriaModeloLpSolve(h, w);
  if (ok) {
    if (tableau) ModoTableau(h.get());
    DefineToleranciasLpSolve(h);
    ok = DefineBaseInicial(h, w);
  }
  // Only the held model is asked again: one built for this solve is deleted after it.
  if (ok) ok = LeResultado(h, w, reutiliza ? ResolveGuardado(h, w) : Resolve(h, w), tableau);
  if (ok) ok = ConfirmaOtimo(h, w, tableau, false);
  if (!ok) w.EstadoLP = lpErroInterno;
  if (!reutiliza) h.reset();
}

namespace {

// The answer of a solve without a tableau into x and z: the columns, then the row activities.
void LeSemTableau(LpSolveModel& h, ProblemaLP& w, bool ok, int nInt, vectorX& x, Extended& z) {
  const int n = w.NumColunasLP;
  const int lin = ok ? get_Nrows(h.get()) : 0;
  double* p = h.trabalho().primal.data();
  if (w.EstadoLP == lpOtimo) {
    get_primal_solution(h.get(), p);
    w.EstadoLP = EstadoCorrigido(h.get(), p, lin, n);
    if (w.EstadoLP == lpOtimo && nInt == 0) ApuraOtimo(h, w, p);
  }
  if (w.EstadoLP == lpOtimo) {
    z = p[0];
    for (int j = 1; j <= n; ++j) x[j] = p[lin + j];
    for (int k = 1; k <= lin && n + k <= MaxVarsFolgas; ++k) {
      x[n + k] = Actividade(h.trabalho(), p, k);
    }
    if (nInt == 0 && lin == w.NumLinhasLP && PiorViolacaoRelativa(w, p + lin) > TolVerificaLinha)
      LimpaOtimo(h, w, x, z);
  }
}

}  // namespace

std::uint8_t ResolveSemTableau(LpSolveModel& h, ProblemaLP& w, int nInt, const bool* inteira,
                               vectorX& x, Extended& z, const Vivo* vivo) {
  const int n = w.NumColunasLP;
  bool ok = CriaModeloLpSolve(h, w);
  for (int j = 1; ok && j <= nInt && j <= n; ++j) {
    if (inteira[j]) ok = set_int(h.get(), j, TRUE);
  }
  // With the default limit of 1, lp_solve infers a minimum step of the objective from its
  // integer columns even when continuous columns are in the objective too, and prunes nodes
  // that improve by less: it returns worse points on min-max programs. A limit of 2 keeps
  // every node that improves and returns the same point otherwise.
  if (ok && nInt > 0) set_solutionlimit(h.get(), 2);
  if (ok) {
    DefineToleranciasLpSolve(h);
    w.EstadoLP = EstadoDoResultado(Resolve(h, w, nInt == 0, vivo));
  } else {
    w.EstadoLP = lpErroInterno;
  }
  LeSemTableau(h, w, ok, nInt, x, z);
  h.reset();
  return w.EstadoLP;
}

std::uint8_t ResolveOutroObjectivo(LpSolveModel& h, ProblemaLP& w, vectorX& x, Extended& z) {
  const int n = w.NumColunasLP;
  const bool reutiliza = h && h.completo && h.builds == h.modeloDeObjectivos &&
                         get_Nrows(h.get()) == w.NumLinhasLP && get_Ncolumns(h.get()) == n;
  bool ok;
  if (reutiliza) {
    double* linha = h.trabalho().linha.data();
    for (int j = 1; j <= n; ++j) linha[j] = static_cast<double>(w.FOLP[j]);
    ok = set_obj_fn(h.get(), linha);
  } else {
    ok = CriaModeloLpSolve(h, w);
    h.modeloDeObjectivos = h.builds;
  }
  const long copias = h.copias;
  if (ok) {
    DefineToleranciasLpSolve(h);
    w.EstadoLP = EstadoDoResultado(Resolve(h, w));
  } else {
    w.EstadoLP = lpErroInterno;
  }
  LeSemTableau(h, w, ok, 0, x, z);
  // Only a model that answered plainly serves the next objective: after a check on a copy the
  // held model may be the copy, in the other scaling mode, and an answer that is no optimum
  // leaves no basis worth starting from. The next objective then starts afresh, as the first.
  if (w.EstadoLP != lpOtimo || h.copias != copias || h.copia() != nullptr) h.reset();
  return w.EstadoLP;
}

Extended PiorViolacaoDasLinhasLP(const ProblemaLP& w, const vectorX& x) {
  return PiorViolacao(w, x);
}

}  // namespace ternix
