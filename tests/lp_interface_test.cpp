// The LP workspace solves: basis, values and tableau checked against the LP itself (the
// system A x + D s = b, the objective, lp_solve's primal solution and a cold solve).
#include <gtest/gtest.h>
#include <lpsolve/lp_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "lp/BasisCleanup.h"
#include "lp/InterfaceLpSolve.h"
#include "lp/LpSolveAdapter.h"
#include "session/Session.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

constexpr Extended kTol = 1e-9L;

bool Perto(Extended a, Extended b, Extended tol = kTol) {
  return std::fabs(a - b) <= tol * (1 + std::max(std::fabs(a), std::fabs(b)));
}

Extended SinalFolga(const ProblemaLP& w, int r) { return w.LinhasLP[r][ColSentido] == 2 ? -1 : 1; }

// Small LP written row by row: {coefficients..., sense, rhs}.
void DefineLP(ProblemaLP& w, int sentido, const std::vector<Extended>& fo,
              const std::vector<std::vector<Extended>>& linhas,
              const std::vector<LimiteVar>& limites = {}) {
  w = ProblemaLP{};
  w.NumColunasLP = static_cast<int>(fo.size());
  w.NumLinhasLP = static_cast<int>(linhas.size());
  w.SentidoLP = static_cast<std::int8_t>(sentido);
  for (int j = 1; j <= w.NumColunasLP; ++j) w.FOLP[j] = fo[j - 1];
  for (int k = 1; k <= w.NumLinhasLP; ++k) {
    const auto& l = linhas[k - 1];
    for (int j = 1; j <= w.NumColunasLP; ++j) w.LinhasLP[k][j] = l[j - 1];
    w.LinhasLP[k][ColSentido] = l[w.NumColunasLP];
    w.LinhasLP[k][ColRHS] = l[w.NumColunasLP + 1];
  }
  for (std::size_t j = 0; j < limites.size(); ++j) w.LimitesLP[j + 1] = limites[j];
}

// A random LP with a known feasible point: bounded, unbounded and fixed columns, all three
// senses, integral data so that degenerate vertices are common.
void GeraLP(ProblemaLP& w, std::mt19937& g, int n, int m, int sentido) {
  auto inteiro = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  w = ProblemaLP{};
  w.NumColunasLP = n;
  w.NumLinhasLP = m;
  w.SentidoLP = static_cast<std::int8_t>(sentido);
  std::vector<Extended> x0(n + 1);
  for (int j = 1; j <= n; ++j) {
    LimiteVar& l = w.LimitesLP[j];
    switch (inteiro(0, 3)) {
      case 0:
        l = {0, ValorInfinito};
        break;
      case 1:
        l.LI = inteiro(-5, 3);
        l.LS = l.LI + inteiro(1, 10);
        break;
      case 2:
        l.LI = l.LS = inteiro(-3, 5);
        break;
      default:
        l = {static_cast<Extended>(inteiro(-4, 4)), ValorInfinito};
        break;
    }
    const Extended topo = l.LS == ValorInfinito ? l.LI + 6 : l.LS;
    x0[j] = l.LI + (topo - l.LI) * inteiro(0, 4) / 4;
    w.FOLP[j] = inteiro(-9, 9);
  }
  for (int k = 1; k <= m; ++k) {
    Extended act = 0;
    for (int j = 1; j <= n; ++j) {
      w.LinhasLP[k][j] = inteiro(0, 9) < 3 ? 0 : inteiro(-9, 9);
      act += w.LinhasLP[k][j] * x0[j];
    }
    const int sentidoLinha = inteiro(0, 5) == 0 ? 1 : (inteiro(0, 1) ? 0 : 2);
    w.LinhasLP[k][ColSentido] = sentidoLinha;
    const Extended folga = inteiro(0, 6);
    w.LinhasLP[k][ColRHS] = sentidoLinha == 0 ? act + folga : sentidoLinha == 2 ? act - folga : act;
  }
}

// Values of all n+m variables as the outputs describe them (basic and nonbasic lists).
std::vector<Extended> Valores(const ProblemaLP& w) {
  const int n = w.NumColunasLP, m = w.NumLinhasLP;
  std::vector<Extended> v(n + m + 1, 0);
  std::vector<int> vezes(n + m + 1, 0);
  for (int i = 1; i <= m; ++i) {
    v[w.BasicasLP[i]] = w.ValBasicasLP[i];
    ++vezes[w.BasicasLP[i]];
  }
  for (int k = 1; k <= n; ++k) {
    v[w.NaoBasicasLP[k]] = w.ValNaoBasicasLP[k];
    ++vezes[w.NaoBasicasLP[k]];
  }
  for (int i = 1; i <= n + m; ++i) EXPECT_EQ(vezes[i], 1) << "variable " << i;
  return v;
}

// Largest violation of A x + D s = b by the values v (1..n+m), each row's relative to its
// largest coefficient when that is above 1: a row with coefficients near 1e6 holds to 1e-9
// of them, not to 1e-9 absolutely.
Extended Residuo(const ProblemaLP& w, const std::vector<Extended>& v, bool comRHS) {
  Extended pior = 0;
  for (int r = 1; r <= w.NumLinhasLP; ++r) {
    Extended soma = SinalFolga(w, r) * v[w.NumColunasLP + r];
    Extended escala = 1;
    for (int j = 1; j <= w.NumColunasLP; ++j) {
      soma += w.LinhasLP[r][j] * v[j];
      escala = std::max(escala, std::fabs(w.LinhasLP[r][j]));
    }
    if (comRHS) soma -= w.LinhasLP[r][ColRHS];
    pior = std::max(pior, std::fabs(soma) / escala);
  }
  return pior;
}

Extended Objectivo(const ProblemaLP& w, const std::vector<Extended>& v) {
  Extended z = 0;
  for (int j = 1; j <= w.NumColunasLP; ++j) z += w.FOLP[j] * v[j];
  return z;
}

void VerificaOtimoDoWorkspace(const ProblemaLP& w);

// Every property the branch-and-bound relies on after an optimal solve.
void VerificaOtimo(Session& s) {
  const ProblemaLP& w = s.lp;
  const int n = w.NumColunasLP, m = w.NumLinhasLP;
  ASSERT_EQ(w.EstadoLP, lpOtimo);
  const std::vector<Extended> v = Valores(w);
  // Values against lp_solve's own solution.
  ASSERT_TRUE(s.lpsolve);
  std::vector<double> primal(1 + m + n);
  get_primal_solution(s.lpsolve.get(), primal.data());
  for (int j = 1; j <= n; ++j) EXPECT_TRUE(Perto(v[j], primal[m + j])) << "column " << j;
  VerificaOtimoDoWorkspace(w);
}

// The same of the workspace alone: rows, bounds, optimality signs, the tableau's identities.
void VerificaOtimoDoWorkspace(const ProblemaLP& w) {
  const int n = w.NumColunasLP, m = w.NumLinhasLP, a = m + 1, c = n + 1;
  ASSERT_EQ(w.EstadoLP, lpOtimo);
  EXPECT_EQ(w.DimLinhasTab, a);
  EXPECT_EQ(w.DimColunasTab, c);
  EXPECT_EQ(w.BasicasLP[a], 0);
  EXPECT_EQ(w.NaoBasicasLP[c], 0);
  const std::vector<Extended> v = Valores(w);
  for (int j = 1; j <= n; ++j) {
    EXPECT_GE(v[j], w.LimitesLP[j].LI - kTol);
    if (w.LimitesLP[j].LS != ValorInfinito) {
      EXPECT_LE(v[j], w.LimitesLP[j].LS + kTol);
    }
  }
  EXPECT_LE(Residuo(w, v, true), 1e-8L);
  for (int r = 1; r <= m; ++r) EXPECT_GE(v[n + r], -kTol) << "slack " << r;
  EXPECT_TRUE(Perto(Objectivo(w, v), w.ValBasicasLP[a]));

  // Nonbasic values and reduced-cost optimality signs.
  for (int k = 1; k <= n; ++k) {
    const int var = w.NaoBasicasLP[k];
    const Extended d = w.SentidoLP * w.LinhasTableau[a][k];
    if (var > n) {
      EXPECT_EQ(w.ValNaoBasicasLP[k], 0);
      if (w.LinhasLP[var - n][ColSentido] != 1) {
        EXPECT_LE(d, kTol) << "slack " << var;
      }
      continue;
    }
    const LimiteVar& l = w.LimitesLP[var];
    EXPECT_EQ(w.ValNaoBasicasLP[k], w.NoLimSupLP[var] ? l.LS : l.LI) << "column " << var;
    if (l.LI == l.LS) {
      if (d > 1e-10L) {
        EXPECT_TRUE(w.NoLimSupLP[var]) << "fixed column " << var;
      }
      if (d < -1e-10L) {
        EXPECT_FALSE(w.NoLimSupLP[var]) << "fixed column " << var;
      }
    } else if (w.NoLimSupLP[var]) {
      EXPECT_GE(d, -kTol) << "column " << var;
    } else {
      EXPECT_LE(d, kTol) << "column " << var;
    }
  }
  for (int i = 1; i <= m; ++i) {
    if (w.BasicasLP[i] <= n) {
      EXPECT_FALSE(w.NoLimSupLP[w.BasicasLP[i]]);
    }
  }

  // The returned identities between values, right-hand-side column and objective.
  for (int i = 1; i <= m; ++i) {
    Extended soma = w.LinhasTableau[i][c];
    for (int k = 1; k <= n; ++k) soma -= w.LinhasTableau[i][k] * w.ValNaoBasicasLP[k];
    EXPECT_TRUE(Perto(soma, w.ValBasicasLP[i])) << "row " << i;
  }
  Extended soma = 0;
  for (int k = 1; k <= n; ++k) soma += w.LinhasTableau[a][k] * w.ValNaoBasicasLP[k];
  const Extended z =
      w.SentidoLP == 1 ? w.LinhasTableau[a][c] + soma : -(w.LinhasTableau[a][c] - soma);
  EXPECT_TRUE(Perto(z, w.ValBasicasLP[a]));

  // Column k is the change of the basic variables per unit of nonbasic k, and the objective
  // row the change of the objective: moving along it keeps A x + D s = b.
  for (int k = 1; k <= n; ++k) {
    std::vector<Extended> dv(n + m + 1, 0);
    dv[w.NaoBasicasLP[k]] = 1;
    for (int i = 1; i <= m; ++i) dv[w.BasicasLP[i]] = -w.LinhasTableau[i][k];
    EXPECT_LE(Residuo(w, dv, false), 1e-8L) << "tableau column " << k;
    EXPECT_TRUE(Perto(Objectivo(w, dv), w.LinhasTableau[a][k], 1e-8L)) << "reduced cost " << k;
  }
}

// Objective and status of a cold solve of the same workspace in a session of its own.
std::uint8_t Frio(const ProblemaLP& w, Extended& z) {
  RecordingPort port;
  auto frio = std::make_unique<Session>(port);
  frio->lp = w;
  vectorX x{};
  return ResolveLPSimples(*frio, x, z);
}

void VerificaIgualAoFrio(Session& s) {
  Extended z = 0;
  const std::uint8_t estado = Frio(s.lp, z);
  ASSERT_EQ(s.lp.EstadoLP, estado);
  if (estado == lpOtimo) {
    VerificaOtimo(s);
    EXPECT_TRUE(Perto(s.lp.ValBasicasLP[s.lp.NumLinhasLP + 1], z));
  }
}

// Bounds and right-hand sides move, as between the nodes of a search; some columns become
// fixed, some bounds jump past the old ones.
void Perturba(ProblemaLP& w, std::mt19937& g) {
  auto inteiro = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    LimiteVar& l = w.LimitesLP[j];
    switch (inteiro(0, 5)) {
      case 0:
        l.LS = (l.LS == ValorInfinito ? l.LI + 8 : l.LS) - inteiro(0, 2);
        break;
      case 1:
        l.LI += inteiro(0, 2);
        break;
      case 2:
        l.LS = ValorInfinito;
        break;
      case 3:
        l.LS = l.LI = l.LI + inteiro(0, 1);
        break;
      default:
        break;
    }
    if (l.LS < l.LI) l.LS = l.LI;
  }
  for (int k = 1; k <= w.NumLinhasLP; ++k) w.LinhasLP[k][ColRHS] += inteiro(-2, 2);
}

// The basis of the last solve with some bounded columns flipped to the other bound.
void BaseAlterada(ProblemaLP& w, std::mt19937& g) {
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    if (w.LimitesLP[j].LS != ValorInfinito && g() % 3 == 0) w.NoLimSupLP[j] = !w.NoLimSupLP[j];
    if (w.LimitesLP[j].LS == ValorInfinito) w.NoLimSupLP[j] = false;
  }
}

void BaseDeFolgas(ProblemaLP& w) {
  for (int i = 1; i <= w.NumLinhasLP; ++i) w.BasicasLP[i] = w.NumColunasLP + i;
  for (int j = 1; j <= w.NumColunasLP; ++j) w.NoLimSupLP[j] = false;
}

TEST(LpSolve, RandomLPsColdAndWarm) {
  std::mt19937 g(20240611);
  int otimos = 0, quentes = 0;
  for (int caso = 0; caso < 300; ++caso) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    const int n = 1 + static_cast<int>(g() % 14), m = static_cast<int>(g() % 12);
    GeraLP(s.lp, g, n, m, caso % 2 ? 1 : -1);
    SCOPED_TRACE("case " + std::to_string(caso) + " n " + std::to_string(n) + " m " +
                 std::to_string(m));
    ResolveLP(s);
    VerificaIgualAoFrio(s);
    if (s.lp.EstadoLP != lpOtimo) continue;
    ++otimos;
    const long builds = s.lpsolve.builds;
    // Steps: bounds and right-hand sides moved; the same with some bound flags flipped; from
    // the slack basis; nothing changed (the optimal basis again, its tableau reused).
    for (int passo = 0; passo < 4; ++passo) {
      SCOPED_TRACE("step " + std::to_string(passo));
      if (passo < 3) Perturba(s.lp, g);
      if (passo == 1) BaseAlterada(s.lp, g);
      if (passo == 2) BaseDeFolgas(s.lp);
      // A bound made infinite under a column flagged at it is warned about, column by column.
      std::vector<std::string> avisos;
      for (int j = 1; j <= n; ++j) {
        if (s.lp.NoLimSupLP[j] && s.lp.LimitesLP[j].LS == ValorInfinito) {
          avisos.push_back("vari\xE1vel " + std::to_string(j) +
                           " est\xE1 no UB, mas o seu limite sup. \xE9 INF!!!");
        }
      }
      port.messages.clear();
      ReotimizaLP(s);
      EXPECT_EQ(port.Texts(), avisos);
      EXPECT_EQ(s.lpsolve.builds, builds);  // the held model was refreshed, not rebuilt
      VerificaIgualAoFrio(s);
      if (passo == 3) {
        EXPECT_EQ(s.lpsolve.ultimasIteracoes, 0);
      }
      if (s.lp.EstadoLP != lpOtimo) break;
      ++quentes;
    }
  }
  EXPECT_GT(otimos, 150);
  EXPECT_GT(quentes, 150);
}

// Our own simplex in extended precision from bases that are not optimal (the slack basis, an
// optimal one with bound flags flipped, one whose bounds and right-hand sides moved): the optimum
// lp_solve finds cold, with everything the search reads of a solve; infeasible LPs said so.
TEST(BasisCleanup, FromWrongBasesReachesTheColdOptimum) {
  std::mt19937 g(20261222);
  int otimos = 0, inadmissiveis = 0;
  for (int caso = 0; caso < 300; ++caso) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    const int n = 1 + static_cast<int>(g() % 14), m = 1 + static_cast<int>(g() % 12);
    GeraLP(s.lp, g, n, m, caso % 2 ? 1 : -1);
    SCOPED_TRACE("case " + std::to_string(caso) + " n " + std::to_string(n) + " m " +
                 std::to_string(m));
    ResolveLP(s);
    if (s.lp.EstadoLP != lpOtimo) continue;
    if (caso % 3 != 0) Perturba(s.lp, g);
    if (caso % 3 == 1) BaseAlterada(s.lp, g);
    if (caso % 3 == 2) BaseDeFolgas(s.lp);
    Extended z = 0;
    const std::uint8_t frio = Frio(s.lp, z);
    const CleanUpResult r = CleanUpBasis(s.lp);
    if (frio == lpOtimo) {
      ASSERT_EQ(r.end, CleanUpEnd::Optimal);
      ++otimos;
      EXPECT_TRUE(Perto(s.lp.ValBasicasLP[m + 1], z)) << s.lp.ValBasicasLP[m + 1] << " " << z;
      VerificaOtimoDoWorkspace(s.lp);
    } else if (frio == lpInadmissivel) {
      EXPECT_EQ(r.end, CleanUpEnd::Infeasible);
      EXPECT_EQ(s.lp.EstadoLP, lpInadmissivel);
      ++inadmissiveis;
    } else {
      EXPECT_EQ(r.end, CleanUpEnd::Failed);  // unbounded: not decided here
    }
  }
  EXPECT_GT(otimos, 100);
  EXPECT_GT(inadmissiveis, 5);
}

// Feasible means what the solution check accepts, relative to the row's scale: two rows of
// scale 1e6 that disagree by less than the check's tolerance leave an optimum, beyond it none.
TEST(BasisCleanup, FeasibilityIsTheChecksRelativeToTheRowsScale) {
  const struct {
    Extended desvio;  // relative disagreement of the rows
    CleanUpEnd fim;
  } casos[] = {{0, CleanUpEnd::Optimal},
               {3e-10L, CleanUpEnd::Optimal},
               {5e-9L, CleanUpEnd::Infeasible},
               {1e-3L, CleanUpEnd::Infeasible}};
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<double>(c.desvio));
    ProblemaLP w;
    const Extended b = 1e6L;
    DefineLP(w, -1, {1, 2}, {{1, 1, 0, b}, {1, 1, 2, b * (1 + c.desvio)}});
    BaseDeFolgas(w);
    EXPECT_EQ(CleanUpBasis(w).end, c.fim);
    if (c.fim == CleanUpEnd::Optimal) {
      EXPECT_NEAR(static_cast<double>(w.ValBasicasLP[3]), 1e6, 1e6 * 1e-9);
    }
  }
  // A basic column's bound is held to its own magnitude, whatever its other bound: 0 <= x1 <=
  // 1e6 with x1 <= -5e-4 is infeasible.
  ProblemaLP w;
  DefineLP(w, 1, {1}, {{1, 0, -5e-4L}}, {{0, 1e6L}});
  w.BasicasLP[1] = 1;
  EXPECT_EQ(CleanUpBasis(w).end, CleanUpEnd::Infeasible);
}

// What a solve leaves in the workspace, bit for bit.
bool MesmaSaida(const ProblemaLP& a, const ProblemaLP& b) {
  return a.EstadoLP == b.EstadoLP && a.BasicasLP == b.BasicasLP &&
         a.NaoBasicasLP == b.NaoBasicasLP && a.ValBasicasLP == b.ValBasicasLP &&
         a.ValNaoBasicasLP == b.ValNaoBasicasLP && a.NoLimSupLP == b.NoLimSupLP &&
         a.LinhasTableau == b.LinhasTableau;
}

// A leaf restored while its LP is unchanged asks for the same warm solve again: it gets the
// earlier answer without a simplex; any change of what lp_solve is given is solved anew.
TEST(LpSolve, AWarmSolveAskedAgainUnchangedIsAnsweredAsBefore) {
  struct Mudanca {
    const char* nome;
    std::function<void(ProblemaLP&)> muda;
    bool igual;  // the same solve as before
  };
  const std::vector<Mudanca> mudancas = {
      {"nothing", [](ProblemaLP&) {}, true},
      {"a right-hand side", [](ProblemaLP& w) { w.LinhasLP[1][ColRHS] += 1; }, false},
      {"a lower bound", [](ProblemaLP& w) { w.LimitesLP[1].LI -= 1; }, false},
      {"an upper bound",
       [](ProblemaLP& w) {
         LimiteVar& l = w.LimitesLP[w.NumColunasLP];
         l.LS = l.LS == ValorInfinito ? l.LI + 3 : ValorInfinito;
         w.NoLimSupLP[w.NumColunasLP] = false;
       },
       false},
      {"the order of the basis", [](ProblemaLP& w) { std::swap(w.BasicasLP[1], w.BasicasLP[2]); },
       false},
      {"nothing, after other solves", [](ProblemaLP&) {}, true},
  };
  std::mt19937 g(20261221);
  int reutilizados = 0;
  for (int caso = 0; caso < 80; ++caso) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    GeraLP(s.lp, g, 2 + static_cast<int>(g() % 10), 2 + static_cast<int>(g() % 8),
           caso % 2 ? 1 : -1);
    ResolveLP(s);
    if (s.lp.EstadoLP != lpOtimo) continue;
    const ProblemaLP entrada = s.lp;  // the optimal basis as the next start
    ReotimizaLP(s);
    if (s.lp.EstadoLP != lpOtimo || s.lpsolve.ultimasIteracoes != 0) continue;
    const ProblemaLP primeira = s.lp;
    for (const Mudanca& m : mudancas) {
      SCOPED_TRACE("case " + std::to_string(caso) + ", " + m.nome);
      s.lp = entrada;
      m.muda(s.lp);
      const long solves = s.lpsolve.solves, antes = s.lpsolve.reutilizados;
      ReotimizaLP(s);
      if (m.igual) {
        EXPECT_EQ(s.lpsolve.solves, solves);
        EXPECT_EQ(s.lpsolve.reutilizados, antes + 1);
        EXPECT_TRUE(MesmaSaida(s.lp, primeira));
        reutilizados += s.lpsolve.reutilizados - antes;
      } else {
        EXPECT_EQ(s.lpsolve.solves, solves + 1);
        VerificaIgualAoFrio(s);
      }
    }
    // A model built anew is never answered from the old one's solves.
    s.lp = entrada;
    ResolveLP(s);
    s.lp = entrada;
    const long solves = s.lpsolve.solves;
    ReotimizaLP(s);
    EXPECT_EQ(s.lpsolve.solves, solves + 1);
    EXPECT_TRUE(MesmaSaida(s.lp, primeira));
  }
  EXPECT_GT(reutilizados, 60);
}

// A solve asked for part of the tableau (the objective row and the columns of the slacks of
// the first rows, as a search node reads it) agrees with a full one there, and completes to it.
void ComparaTableau(const ProblemaLP& parcial, const ProblemaLP& cheio, int folgas, bool tudo) {
  const int m = cheio.NumLinhasLP, n = cheio.NumColunasLP;
  for (int k = 1; k <= n; ++k) {
    EXPECT_TRUE(Perto(parcial.LinhasTableau[m + 1][k], cheio.LinhasTableau[m + 1][k]))
        << "objective row, column " << k;
    const int v = cheio.NaoBasicasLP[k];
    if (!tudo && !(v > n && v - n <= folgas)) continue;
    for (int i = 1; i <= m; ++i)
      EXPECT_TRUE(Perto(parcial.LinhasTableau[i][k], cheio.LinhasTableau[i][k]))
          << "row " << i << " column " << k;
  }
  if (!tudo) return;
  for (int i = 1; i <= m + 1; ++i)
    EXPECT_TRUE(Perto(parcial.LinhasTableau[i][n + 1], cheio.LinhasTableau[i][n + 1]))
        << "right-hand side, row " << i;
}

TEST(LpSolve, PartialTableauAgreesAndCompletesToTheFullOne) {
  std::mt19937 g(7031);
  int parciais = 0;
  for (int caso = 0; caso < 200; ++caso) {
    RecordingPort port;
    auto cheia = std::make_unique<Session>(port);
    auto parcial = std::make_unique<Session>(port);
    const int n = 1 + static_cast<int>(g() % 14), m = 1 + static_cast<int>(g() % 12);
    GeraLP(cheia->lp, g, n, m, caso % 2 ? 1 : -1);
    const int folgas = static_cast<int>(g() % (m + 1));
    SCOPED_TRACE("case " + std::to_string(caso) + " folgas " + std::to_string(folgas));
    for (int passo = 0; passo < 3; ++passo) {
      if (passo > 0) Perturba(cheia->lp, g);
      parcial->lp = cheia->lp;
      for (auto& linha : parcial->lp.LinhasTableau) linha.fill(std::nanl(""));
      parcial->lp.FolgasTableauLP = folgas;
      if (passo == 0) {
        ResolveLP(*cheia);
        ResolveLP(*parcial);
      } else {
        ReotimizaLP(*cheia);
        ReotimizaLP(*parcial);
      }
      ASSERT_EQ(parcial->lp.EstadoLP, cheia->lp.EstadoLP);
      if (cheia->lp.EstadoLP != lpOtimo) break;
      ASSERT_EQ(parcial->lp.BasicasLP, cheia->lp.BasicasLP);
      ComparaTableau(parcial->lp, cheia->lp, folgas, false);
      CompletaTableau(*parcial);
      EXPECT_TRUE(parcial->lp.TableauCompletoLP);
      ComparaTableau(parcial->lp, cheia->lp, folgas, true);
      ++parciais;
    }
  }
  EXPECT_GT(parciais, 150);
}

TEST(LpSolve, LargerRandomLPs) {
  std::mt19937 g(77);
  for (int caso = 0; caso < 12; ++caso) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    const int n = 40 + static_cast<int>(g() % 61), m = 30 + static_cast<int>(g() % 83);
    GeraLP(s.lp, g, n, m, caso % 2 ? 1 : -1);
    SCOPED_TRACE("case " + std::to_string(caso));
    ResolveLP(s);
    VerificaIgualAoFrio(s);
    if (s.lp.EstadoLP != lpOtimo) continue;
    Perturba(s.lp, g);
    ReotimizaLP(s);
    VerificaIgualAoFrio(s);
  }
}

TEST(LpSolve, NonbasicValueChangesMoveTheBasicValues) {
  std::mt19937 g(5);
  int vistos = 0;
  for (int caso = 0; caso < 60; ++caso) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    GeraLP(s.lp, g, 6, 5, caso % 2 ? 1 : -1);
    ResolveLP(s);
    if (s.lp.EstadoLP != lpOtimo) continue;
    ProblemaLP& w = s.lp;
    // Every nonbasic structural column goes one unit up; the system must stay satisfied.
    for (int k = 1; k <= w.NumColunasLP; ++k) {
      if (w.NaoBasicasLP[k] <= w.NumColunasLP) w.ValNaoBasicasLP[k] += 1;
    }
    ValoresBasicasDoTableau(w);
    const std::vector<Extended> v = Valores(w);
    EXPECT_LE(Residuo(w, v, true), 1e-8L) << "case " << caso;
    EXPECT_TRUE(Perto(Objectivo(w, v), w.ValBasicasLP[w.NumLinhasLP + 1])) << "case " << caso;
    ++vistos;
  }
  EXPECT_GT(vistos, 20);
}

TEST(LpSolve, StatusesOfInfeasibleUnboundedAndBadRows) {
  struct Caso {
    const char* nome;
    int sentido;
    std::vector<std::vector<Extended>> linhas;
    std::uint8_t estado;
    std::vector<std::string> mensagens;
    std::vector<LimiteVar> limites = {};
  };
  const std::vector<Caso> casos = {
      {"infeasible", 1, {{1, 1, 0, 4}, {1, 1, 2, 5}}, lpInadmissivel, {}},
      {"crossed bounds", 1, {{1, 1, 0, 4}}, lpInadmissivel, {}, {{3, 2}, {0, 1}}},
      {"unbounded", 1, {{1, -1, 0, 4}}, lpIlimitado, {}},
      // lp_solve itself calls these optimal, with y at its infinity.
      {"unbounded along a column without rows", 1, {{1, 0, 0, 4}}, lpIlimitado, {}},
      {"unbounded without rows", 1, {}, lpIlimitado, {}},
      {"bad sense code",
       1,
       {{1, 1, 0, 4}, {1, 2, 7, 5}},
       lpErroInterno,
       {"An internal ERROR of lpsolve55 has occured"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    DefineLP(s.lp, caso.sentido, {1, 1}, caso.linhas, caso.limites);
    ResolveLP(s);
    EXPECT_EQ(s.lp.EstadoLP, caso.estado);
    EXPECT_EQ(port.Texts(), caso.mensagens);
    BaseDeFolgas(s.lp);
    port.messages.clear();
    ReotimizaLP(s);
    EXPECT_EQ(s.lp.EstadoLP, caso.estado);
    EXPECT_EQ(port.Texts(), caso.mensagens);
    vectorX x{};
    Extended z = 0;
    port.messages.clear();
    EXPECT_EQ(ResolveLPSimples(s, x, z), caso.estado);
    EXPECT_TRUE(port.messages.empty());
  }
}

// A child that only tightens a bound of a basic column on a row whose coefficients span
// 1e-6..1e6: the slack's pivot is about 1e-6 there, and the warm solve must still find the
// child's optimum (it once called it infeasible). Rows scaled the other way too, and one as
// written; the row activities and slack values come back as the rows are written.
TEST(LpSolve, WarmChildOnAWidelyScaledRow) {
  struct Caso {
    const char* nome;
    std::vector<Extended> linha;  // x1, x2, sense, rhs with x1 = 2.1 at the parent's optimum
  };
  const Caso casos[] = {
      {"large", {2e6L, 1e-6L, 0, 4.2e6L}},
      {"small", {2e-6L, 1e-12L, 0, 4.2e-6L}},
      {"large >=", {-2e6L, -1e-6L, 2, -4.2e6L}},
      {"as written", {2, 1e-3L, 0, 4.2L}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    // max x1 + x2 / 10 with x2 <= 1 and the row; x1 rests on the row, x2 at its upper bound.
    DefineLP(s.lp, 1, {1, 0.1L}, {c.linha}, {{0, 3}, {0, 1}});
    ResolveLP(s);
    VerificaIgualAoFrio(s);
    ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
    s.lp.LimitesLP[1].LS = 2;
    ReotimizaLP(s);
    EXPECT_TRUE(port.messages.empty());
    VerificaIgualAoFrio(s);
    ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
    EXPECT_TRUE(Perto(s.lp.ValBasicasLP[2], 2.1L));
    vectorX x{};
    Extended z = 0;
    ASSERT_EQ(ResolveLPSimples(s, x, z), lpOtimo);
    EXPECT_TRUE(Perto(x[1], 2));
    EXPECT_TRUE(Perto(x[3], c.linha[0] * 2 + c.linha[1], 1e-12L)) << "row activity";
  }
}

// An infeasible answer of the held model is checked on a copy in the other scaling mode; the
// copy is kept for the next check and must then hold the held model's bounds and right-hand
// sides as they are now, not as they were when it was made.
TEST(LpSolve, TheInfeasibilityCheckKeepsItsCopyInStepWithTheHeldModel) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // max x1 + x2 with x1 + x2 <= 4, x1 - x2 >= r, x1 <= u (a row), 0 <= x1 <= b: infeasible when
  // r > u, which no row shows alone while b >= r (x2 >= 0), so each check needs the copy.
  DefineLP(s.lp, 1, {1, 1}, {{1, 1, 0, 4}, {1, -1, 2, 0}, {1, 0, 0, 3}},
           {{0, 9}, {0, ValorInfinito}});
  ResolveLP(s);
  ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
  struct Passo {
    Extended r, u, b;
    std::uint8_t estado;
  };
  const Passo passos[] = {{5, 3, 9, lpInadmissivel},    {2, 3, 8, lpOtimo},
                          {3.5L, 3, 7, lpInadmissivel}, {1, 2, 9, lpOtimo},
                          {2.5L, 2, 6, lpInadmissivel}, {2, 2, 8, lpOtimo}};
  for (const Passo& p : passos) {
    SCOPED_TRACE("r " + std::to_string(static_cast<double>(p.r)) + " u " +
                 std::to_string(static_cast<double>(p.u)));
    s.lp.LinhasLP[2][ColRHS] = p.r;
    s.lp.LinhasLP[3][ColRHS] = p.u;
    s.lp.LimitesLP[1].LS = p.b;
    BaseDeFolgas(s.lp);
    ReotimizaLP(s);
    EXPECT_EQ(s.lp.EstadoLP, p.estado);
    VerificaIgualAoFrio(s);
    if (p.estado != lpInadmissivel) continue;
    lprec* lp = s.lpsolve.get();
    lprec* copia = s.lpsolve.copia();
    ASSERT_NE(copia, nullptr);
    for (int j = 1; j <= 2; ++j) {
      EXPECT_EQ(get_lowbo(copia, j), get_lowbo(lp, j));
      EXPECT_EQ(get_upbo(copia, j), get_upbo(lp, j));
    }
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(get_rh(copia, k), get_rh(lp, k));
  }
  EXPECT_EQ(s.lpsolve.builds, 1);
  EXPECT_EQ(s.lpsolve.copias, 1);  // one copy served every check of the held model
  s.lpsolve.reset();
  EXPECT_EQ(s.lpsolve.copia(), nullptr);
}

// One row that its columns' bounds cannot bring to its right-hand side proves an LP
// infeasible: lp_solve's answer then needs no check on a copy. An infeasibility that takes two
// rows, or one within the solution check's tolerance, is still checked.
TEST(LpSolve, AnInfeasibilityOneRowShowsIsNotCheckedOnACopy) {
  struct Caso {
    const char* nome;
    std::vector<std::vector<Extended>> linhas;  // over x1, x2 in [0, 3] x [0, 2]
    bool umaLinha;
  };
  const Caso casos[] = {
      {"<= row above its least activity", {{1, 1, 0, 1}, {1, 1, 0, -1}}, true},
      {">= row below its greatest activity", {{1, 1, 2, 6}}, true},
      {"= row out of reach", {{1, -1, 1, 4}}, true},
      {"two rows together", {{1, 1, 2, 3}, {1, 1, 0, 2}}, false},
      {"a free column reaches it", {{1, 1, 2, 6}, {1, -1, 2, 2.5L}, {1, 1, 0, 4}}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    DefineLP(s.lp, 1, {1, 1}, c.linhas, {{0, 3}, {0, 2}});
    if (std::string(c.nome) == "a free column reaches it") s.lp.LimitesLP[1].LS = ValorInfinito;
    EXPECT_EQ(LinhaImpossivel(s.lp), c.umaLinha);
    ResolveLP(s);
    EXPECT_EQ(s.lp.EstadoLP, lpInadmissivel);
    EXPECT_EQ(s.lpsolve.copias, c.umaLinha ? 0 : 1);
  }
  // Out by less than the check's tolerance (relative to the row's scale): not proven.
  ProblemaLP w;
  DefineLP(w, 1, {1, 1}, {{1, 1, 2, 5 + 1e-10L}}, {{0, 3}, {0, 2}});
  EXPECT_FALSE(LinhaImpossivel(w));
  w.LinhasLP[1][ColRHS] = 5 + 1e-7L;
  EXPECT_TRUE(LinhaImpossivel(w));
}

TEST(LpSolve, AFullWorkspaceHasNoRoomForTheTableau) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  std::vector<std::vector<Extended>> linhas(MaxRestr, std::vector<Extended>{1, 1, 0, 0});
  for (int k = 0; k < MaxRestr; ++k) linhas[k][3] = 10 + k;
  DefineLP(s.lp, 1, {1, 2}, linhas);
  ResolveLP(s);
  EXPECT_EQ(s.lp.EstadoLP, lpErroInterno);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"An internal ERROR of lpsolve55 has occured"});
  vectorX x{};
  Extended z = 0;
  EXPECT_EQ(ResolveLPSimples(s, x, z), lpOtimo);  // no tableau: all 113 rows are fine
  EXPECT_TRUE(Perto(z, 20));
}

TEST(LpSolve, SolveResultMapping) {
  const std::vector<std::pair<int, std::uint8_t>> casos = {
      {OPTIMAL, lpOtimo},          {INFEASIBLE, lpInadmissivel},
      {UNBOUNDED, lpIlimitado},    {NUMFAILURE, lpErroNumerico},
      {SUBOPTIMAL, lpErroInterno}, {DEGENERATE, lpErroInterno},
      {USERABORT, lpErroInterno},  {TIMEOUT, lpErroInterno},
      {NOMEMORY, lpErroInterno},   {ACCURACYERROR, lpErroInterno}};
  for (auto [resultado, estado] : casos) EXPECT_EQ(EstadoDoResultado(resultado), estado);
}

TEST(LpSolve, WarmSolveAfterDimensionChangeRebuildsFromTheGivenBasis) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // max 3x + 2y, x + y <= 4, x + 3y <= 6, x <= 3
  DefineLP(s.lp, 1, {3, 2}, {{1, 1, 0, 4}, {1, 3, 0, 6}, {1, 0, 0, 3}});
  ResolveLP(s);
  ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
  EXPECT_EQ(s.lpsolve.builds, 1);
  const ProblemaLP tresLinhas = s.lp;

  // The pay-off of the relaxation releases the model; the warm solve then builds anew.
  vectorX x{};
  Extended z = 0;
  ASSERT_EQ(ResolveLPSimples(s, x, z), lpOtimo);
  EXPECT_FALSE(s.lpsolve);
  ReotimizaLP(s);
  EXPECT_EQ(s.lpsolve.builds, 3);
  EXPECT_FALSE(s.lpsolve);  // a model built by a warm solve is not kept
  EXPECT_EQ(s.lp.EstadoLP, lpOtimo);
  EXPECT_EQ(s.lpsolve.ultimasIteracoes, 0);  // started from the optimal basis given

  // One row fewer: the held model no longer fits.
  ResolveLP(s);
  s.lp.NumLinhasLP = 2;
  BaseDeFolgas(s.lp);
  ReotimizaLP(s);
  EXPECT_EQ(s.lpsolve.builds, 5);
  EXPECT_FALSE(s.lpsolve);
  ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
  EXPECT_TRUE(Perto(s.lp.ValBasicasLP[3], 12));  // x = 4, y = 0
  EXPECT_TRUE(port.messages.empty());

  // A forced rebuild of a matching model also ends with no model held.
  s.lp = tresLinhas;
  ResolveLP(s);
  ReotimizaLP(s, true);
  EXPECT_EQ(s.lpsolve.builds, 7);
  EXPECT_FALSE(s.lpsolve);
  EXPECT_EQ(s.lp.EstadoLP, lpOtimo);
}

TEST(LpSolve, UpperBoundFlagOnInfiniteBoundWarnsInColumnOrderAndStartsAtLower) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // min x1 + x2 + x3 + x4, x1 + x2 + x3 + x4 >= 3, x2 <= 5 by bound
  DefineLP(s.lp, -1, {1, 1, 1, 1}, {{1, 1, 1, 1, 2, 3}},
           {{0, ValorInfinito}, {0, 5}, {0, ValorInfinito}, {0, ValorInfinito}});
  ResolveLP(s);
  ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
  BaseDeFolgas(s.lp);
  s.lp.NoLimSupLP[4] = s.lp.NoLimSupLP[1] = s.lp.NoLimSupLP[2] = true;
  ReotimizaLP(s);
  const std::vector<std::string> esperadas = {
      "vari\xE1vel 1 est\xE1 no UB, mas o seu limite sup. \xE9 INF!!!",
      "vari\xE1vel 4 est\xE1 no UB, mas o seu limite sup. \xE9 INF!!!"};
  EXPECT_EQ(port.Texts(), esperadas);
  VerificaIgualAoFrio(s);
  EXPECT_TRUE(Perto(s.lp.ValBasicasLP[2], 3));
}

TEST(LpSolve, FixedColumnsReportTheBoundTheirReducedCostFavours) {
  struct Caso {
    int sentido;
    Extended custo;
    bool noSuperior;
  };
  // x1 fixed at 2 next to a free choice of x2 under x1 + x2 <= 10.
  const std::vector<Caso> casos = {{1, 3, true}, {1, -3, false}, {-1, 3, false}, {-1, -3, true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE("sense " + std::to_string(caso.sentido) + " cost " +
                 std::to_string(double(caso.custo)));
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    DefineLP(s.lp, caso.sentido, {caso.custo, 1}, {{1, 1, 0, 10}}, {{2, 2}, {0, 4}});
    ResolveLP(s);
    VerificaIgualAoFrio(s);
    int k = 1;
    while (k <= 2 && s.lp.NaoBasicasLP[k] != 1) ++k;
    ASSERT_LE(k, 2) << "x1 nonbasic";
    EXPECT_EQ(s.lp.NoLimSupLP[1], caso.noSuperior);
    // The warm solve passes the reported bound back and finds the same optimum.
    ReotimizaLP(s);
    VerificaIgualAoFrio(s);
    EXPECT_EQ(s.lp.NoLimSupLP[1], caso.noSuperior);
  }
}

TEST(LpSolve, SlackFlaggedAtUpperHasItsColumnNegatedLikeAColumn) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // max x + y, x + 2y <= 4, 3x + y <= 6: both slacks nonbasic at the optimum.
  DefineLP(s.lp, 1, {1, 1}, {{1, 2, 0, 4}, {3, 1, 0, 6}});
  ResolveLP(s);
  ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
  const ProblemaLP antes = s.lp;
  LpTrabalho& t = s.lpsolve.trabalho();
  int k = 1;
  while (k <= 2 && s.lp.NaoBasicasLP[k] <= 2) ++k;
  ASSERT_LE(k, 2);
  t.base[2 + k] = std::abs(t.base[2 + k]);  // lp_solve's view: slack at its upper bound
  t.noLimSup[k] = true;
  ASSERT_TRUE(LeTableauLpSolve(s.lpsolve, s.lp));
  const int c = 3;
  for (int i = 1; i <= 3; ++i) {
    // The buffer holds that column negated; the workspace tableau the same column as before.
    EXPECT_EQ(t.tableau[(i - 1) * c + k], -antes.LinhasTableau[i][k]) << "row " << i;
    EXPECT_EQ(s.lp.LinhasTableau[i][k], antes.LinhasTableau[i][k]) << "row " << i;
  }
}

TEST(LpSolve, RefreshClearsBoundsAndLetsLowerBoundsJumpPastOldUpperOnes) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // max x + y, x + y <= 20, x in [0, 2], y in [0, 3]
  DefineLP(s.lp, 1, {1, 1}, {{1, 1, 0, 20}}, {{0, 2}, {0, 3}});
  ResolveLP(s);
  ASSERT_EQ(s.lp.EstadoLP, lpOtimo);
  struct Caso {
    LimiteVar x, y;
    Extended z;
  };
  const std::vector<Caso> casos = {
      {{0, ValorInfinito}, {0, 3}, 20},  // bound removed: lp_solve's infinity again
      {{5, 7}, {4, 6}, 13},              // both lower bounds above the old upper ones
      {{1, 1}, {0, ValorInfinito}, 20},  // fixed column
      {{-3, -1}, {0, 2}, 1},             // negative bounds
  };
  for (const Caso& caso : casos) {
    s.lp.LimitesLP[1] = caso.x;
    s.lp.LimitesLP[2] = caso.y;
    ReotimizaLP(s);
    EXPECT_EQ(s.lpsolve.builds, 1);
    VerificaIgualAoFrio(s);
    EXPECT_TRUE(Perto(s.lp.ValBasicasLP[2], caso.z));
  }
}

TEST(LpSolve, NoRows) {
  for (int sentido : {1, -1}) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    DefineLP(s.lp, sentido, {2, -1, 0}, {}, {{1, 4}, {-2, 3}, {5, 5}});
    ResolveLP(s);
    VerificaIgualAoFrio(s);
    EXPECT_EQ(s.lp.BasicasLP[1], 0);
    EXPECT_TRUE(Perto(s.lp.ValBasicasLP[1], sentido == 1 ? 10 : 2 - 3));
    s.lp.LimitesLP[1] = {0, 1};
    ReotimizaLP(s);
    VerificaIgualAoFrio(s);
  }
}

TEST(LpSolve, SimpleSolveReturnsColumnsAndRowActivities) {
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // max 3x + 2y, x + y <= 4, x + 3y >= 2
  DefineLP(s.lp, 1, {3, 2}, {{1, 1, 0, 4}, {1, 3, 2, 2}});
  ResolveLP(s);
  ASSERT_TRUE(s.lpsolve);
  vectorX x{};
  Extended z = 0;
  ASSERT_EQ(ResolveLPSimples(s, x, z), lpOtimo);
  EXPECT_EQ(s.lp.EstadoLP, lpOtimo);
  EXPECT_FALSE(s.lpsolve);
  EXPECT_TRUE(Perto(z, 12));
  EXPECT_TRUE(Perto(x[1], 4));
  EXPECT_TRUE(Perto(x[2], 0));
  EXPECT_TRUE(Perto(x[3], 4));  // activity of row 1
  EXPECT_TRUE(Perto(x[4], 4));  // activity of row 2
}

// The best integer point by enumeration, for a problem with small integer boxes.
Extended MelhorInteiro(const ProblemaLP& w, const Model& mod) {
  const int n = w.NumColunasLP;
  Extended melhor = -1e300L * w.SentidoLP;
  std::vector<Extended> x(n + 1);
  std::function<void(int)> enumera = [&](int j) {
    if (j > n) {
      for (int r = 1; r <= w.NumLinhasLP; ++r) {
        Extended act = 0;
        for (int c = 1; c <= n; ++c) act += w.LinhasLP[r][c] * x[c];
        const Extended rhs = w.LinhasLP[r][ColRHS];
        const int sentido = static_cast<int>(w.LinhasLP[r][ColSentido]);
        if ((sentido == 0 && act > rhs) || (sentido == 2 && act < rhs) ||
            (sentido == 1 && act != rhs))
          return;
      }
      Extended z = 0;
      for (int c = 1; c <= n; ++c) z += w.FOLP[c] * x[c];
      melhor = w.SentidoLP == 1 ? std::max(melhor, z) : std::min(melhor, z);
      return;
    }
    if (mod.Variaveis[j].Tipo == 2) {
      x[j] = 0;  // continuous columns of the fixture have cost 0 and no row coefficient
      enumera(j + 1);
      return;
    }
    for (Extended v = w.LimitesLP[j].LI; v <= w.LimitesLP[j].LS; v += 1) {
      x[j] = v;
      enumera(j + 1);
    }
  };
  enumera(1);
  return melhor;
}

TEST(LpSolve, MixedIntegerSolveMatchesEnumeration) {
  std::mt19937 g(11);
  for (int caso = 0; caso < 20; ++caso) {
    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    const int n = 5, m = 3;
    GeraLP(s.lp, g, n, m, caso % 2 ? 1 : -1);
    s.model.NumVars = n + 1;
    s.lp.NumColunasLP = n + 1;  // a continuous column past the integer ones, left free of rows
    s.lp.LimitesLP[n + 1] = {0, 3};
    for (int j = 1; j <= n; ++j) {
      LimiteVar& l = s.lp.LimitesLP[j];
      if (l.LS == ValorInfinito) l.LS = l.LI + 4;
      s.model.Variaveis[j].Tipo = l.LI == 0 && l.LS == 1 ? 0 : 1;
    }
    s.model.Variaveis[n + 1].Tipo = 2;
    for (int k = 1; k <= m; ++k) {
      if (s.lp.LinhasLP[k][ColSentido] != 1)
        s.lp.LinhasLP[k][ColRHS] += 0.5L;  // fractional vertices
    }
    vectorX x{};
    Extended z = 0;
    const Extended esperado = MelhorInteiro(s.lp, s.model);
    const std::uint8_t estado = ResolveMILPLpSolve(s, n + 1, x, z);
    EXPECT_FALSE(s.lpsolve);
    SCOPED_TRACE("case " + std::to_string(caso));
    if (std::fabs(esperado) > 1e299L) {
      EXPECT_EQ(estado, lpInadmissivel);
      continue;
    }
    ASSERT_EQ(estado, lpOtimo);
    EXPECT_TRUE(Perto(z, esperado));
    for (int j = 1; j <= n; ++j) EXPECT_TRUE(Perto(x[j], std::round(x[j]))) << "x" << j;
    // The same solve calling back whenever lp_solve looks up (the windows repaint so during a
    // long one): called, and the answer unchanged.
    int chamadas = 0;
    const Vivo vivo{[&chamadas] { ++chamadas; }, 0};
    Arr1<bool, MaxVars> inteira{};
    for (int j = 1; j <= n; ++j) inteira[j] = true;
    vectorX x2{};
    Extended z2 = 0;
    ASSERT_EQ(ResolveSemTableau(s.lpsolve, s.lp, n + 1, inteira.data(), x2, z2, &vivo), lpOtimo);
    EXPECT_GT(chamadas, 0);
    EXPECT_EQ(z2, z);
  }
}

// min y - 1e-4 (f1 + .. + fp) with y >= PR_i - f_i(x) over binaries under one knapsack row:
// the min-max programs of the reference-point procedure, where lp_solve's own
// branch-and-bound used to stop at a worse point.
TEST(LpSolve, MixedIntegerMinMaxMatchesEnumeration) {
  int casos = 0;
  for (unsigned semente = 0; semente < 400; ++semente) {
    std::mt19937 g(semente);
    auto inteiro = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const int n = inteiro(2, 5), p = inteiro(2, 3);
    std::vector<std::vector<Extended>> linhas;
    std::vector<Extended> soma(n, 0), pesos(n);
    std::vector<std::vector<Extended>> f(p, std::vector<Extended>(n));
    std::vector<Extended> pr(p);
    for (int i = 0; i < p; ++i) {
      for (int j = 0; j < n; ++j) soma[j] += f[i][j] = inteiro(-3, 6);
      pr[i] = inteiro(0, 10);
    }
    Extended capacidade = 0;
    for (int j = 0; j < n; ++j) capacidade += pesos[j] = inteiro(0, 6);
    capacidade = std::floor(capacidade / 2);
    for (int i = 0; i < p; ++i) {
      std::vector<Extended> l(f[i]);
      l.insert(l.end(), {1, 2, pr[i]});
      linhas.push_back(l);
    }
    std::vector<Extended> l(pesos);
    l.insert(l.end(), {0, 0, capacidade});
    linhas.push_back(l);
    std::vector<Extended> fo(n + 1, 1);
    for (int j = 0; j < n; ++j) fo[j] = -1e-4L * soma[j];
    std::vector<LimiteVar> limites(n, LimiteVar{0, 1});
    limites.push_back({-1e30L, ValorInfinito});

    RecordingPort port;
    auto sessao = std::make_unique<Session>(port);
    Session& s = *sessao;
    DefineLP(s.lp, -1, fo, linhas, limites);
    s.model.NumVars = n + 1;
    for (int j = 1; j <= n; ++j) s.model.Variaveis[j].Tipo = 0;
    s.model.Variaveis[n + 1].Tipo = 2;
    Extended melhor = 1e300L;
    for (int mask = 0; mask < (1 << n); ++mask) {
      Extended peso = 0, y = -1e300L, sf = 0;
      for (int j = 0; j < n; ++j) peso += (mask >> j & 1) ? pesos[j] : 0;
      if (peso > capacidade) continue;
      for (int i = 0; i < p; ++i) {
        Extended fi = 0;
        for (int j = 0; j < n; ++j) fi += (mask >> j & 1) ? f[i][j] : 0;
        y = std::max(y, pr[i] - fi);
        sf += fi;
      }
      melhor = std::min(melhor, y - 1e-4L * sf);
    }
    vectorX x{};
    Extended z = 0;
    ASSERT_EQ(ResolveMILPLpSolve(s, n + 1, x, z), lpOtimo) << "seed " << semente;
    EXPECT_TRUE(Perto(z, melhor, 1e-9L))
        << "seed " << semente << ": " << double(z) << " vs " << double(melhor);
    ++casos;
  }
  EXPECT_EQ(casos, 400);
}

TEST(LpSolve, MpsFileOfTheWorkspace) {
  const auto pasta = std::filesystem::temp_directory_path() / "ternix_lp_mps_test";
  std::filesystem::create_directories(pasta);
  const std::string ficheiro = (pasta / "achievement.mps").string();
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // max 3x + 2y, x + y <= 4.5, x + 3y >= 2, x integer in [0, 10], y in [0, 3]
  DefineLP(s.lp, 1, {3, 2}, {{1, 1, 0, 4.5L}, {1, 3, 2, 2}}, {{0, 10}, {0, 3}});
  s.model.NumVars = 2;
  s.model.Variaveis[1].Tipo = 1;
  s.model.Variaveis[2].Tipo = 2;
  ResolveLP(s);
  ASSERT_TRUE(EscreveMPSWorkspace(s, 2, ficheiro));
  EXPECT_TRUE(s.lpsolve);  // the held model is left alone
  EXPECT_FALSE(std::filesystem::exists(ficheiro + ".tmp"));

  std::string nome = ficheiro;
  lprec* lido = read_MPS(nome.data(), NEUTRAL);
  ASSERT_NE(lido, nullptr);
  EXPECT_EQ(get_Nrows(lido), 2);
  EXPECT_EQ(get_Ncolumns(lido), 2);
  EXPECT_TRUE(is_int(lido, 1));
  EXPECT_FALSE(is_int(lido, 2));
  EXPECT_EQ(solve(lido), OPTIMAL);
  // The fixed form has no sense: a maximisation is written as the minimisation of the
  // negated objective. x = 4, y = 0.5.
  EXPECT_DOUBLE_EQ(get_objective(lido), -13);
  delete_lp(lido);

  EXPECT_FALSE(EscreveMPSWorkspace(s, 2, (pasta / "missing" / "x.mps").string()));
  std::filesystem::remove_all(pasta);
}

// What another solver reads is the workspace to the last digit: numbers of sixteen digits
// (beyond the fixed form's fields, so read as free MPS), a column in no row (declared, with
// its bounds), free, negative and fixed columns, and an integer column without an upper
// bound (not taken as binary).
TEST(LpSolve, MpsFileHoldsEveryDigitAndEveryColumn) {
  const auto pasta = std::filesystem::temp_directory_path() / "ternix_lp_mps_digits";
  std::filesystem::create_directories(pasta);
  const std::string ficheiro = (pasta / "p.mps").string();
  RecordingPort port;
  auto sessao = std::make_unique<Session>(port);
  Session& s = *sessao;
  // min 1.2345678901234567 x1 - x2 + x4 + x5 over x1 + 3 x2 + x4 - x5 >= -1446251.998484 and
  // x1 - 0.1234567890123 x2 + x4 <= 7.25; x3 in no row.
  DefineLP(s.lp, -1, {1.2345678901234567L, -1, 0, 1, 1},
           {{1, 3, 0, 1, -1, 2, -1446251.998484L}, {1, -0.1234567890123L, 0, 1, 0, 0, 7.25L}},
           {{0, 10}, {-3, -1}, {1, 2}, {-ValorInfinito, ValorInfinito}, {4, 4}});
  s.lp.LimitesLP[4] = {-1e30L, ValorInfinito};
  s.model.NumVars = 5;
  for (int j = 1; j <= 5; ++j) s.model.Variaveis[j].Tipo = j == 3 || j == 1 ? 1 : 2;
  s.lp.LimitesLP[1].LS = ValorInfinito;  // integer without an upper bound
  s.lp.LimitesLP[4] = {-5, ValorInfinito};
  ASSERT_TRUE(EscreveMPSWorkspace(s, 5, ficheiro));
  std::string nome = ficheiro;
  lprec* lido = read_freeMPS(nome.data(), NEUTRAL);
  ASSERT_NE(lido, nullptr);
  ASSERT_EQ(get_Ncolumns(lido), 5);
  ASSERT_EQ(get_Nrows(lido), 2);
  EXPECT_EQ(get_rh(lido, 1), -1446251.998484);
  const struct {
    int coluna;
    double li, ls;
    bool inteira;
  } limites[] = {{1, 0, get_infinite(lido), true},
                 {2, -3, -1, false},
                 {3, 1, 2, true},
                 {4, -5, get_infinite(lido), false},
                 {5, 4, 4, false}};
  for (const auto& l : limites) {
    SCOPED_TRACE("column " + std::to_string(l.coluna));
    EXPECT_EQ(get_lowbo(lido, l.coluna), l.li);
    EXPECT_EQ(get_upbo(lido, l.coluna), l.ls);
    EXPECT_EQ(is_int(lido, l.coluna) != 0, l.inteira);
  }
  delete_lp(lido);
  // lp_solve rounds what it reads to about twelve digits; the file holds every digit.
  std::ifstream in(ficheiro);
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* numero : {" 1.2345678901234567\n", " -0.1234567890123\n"}) {
    EXPECT_NE(texto.find(numero), std::string::npos) << numero;
  }
  std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace ternix
