// Pay-off tables: the mixed-integer table against enumeration, the relaxation's table on
// problems whose vertices are known, the rounding of the ideal point, unbounded objectives,
// and the command's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "ProceduresTestPort.h"
#include "basket/Basket.h"
#include "commands/Procedures.h"
#include "lp/InterfaceLpSolve.h"
#include "model/Problema.h"
#include "procedures/TabPayOff.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/PontoRef.h"
#include "support/BruteForce.h"
#include "support/RandomProblem.h"

namespace ternix {
namespace {

vectorObj PayOffWeights(const Model& m, int k) {
  vectorObj w{};
  for (int i = 1; i <= m.NumFO; ++i) w[i] = i == k ? 0.9999L : 0.0001L;
  return w;
}

Extended Weighted(const Model& m, const vectorObj& w, const vectorObj& f) {
  Extended z = 0;
  for (int i = 1; i <= m.NumFO; ++i) z += w[i] * m.TipoFO[i] * f[i];
  return z;
}

bool Contains(const std::vector<vectorObj>& set, const vectorObj& f, int p) {
  for (const auto& y : set) {
    bool same = true;
    for (int i = 1; i <= p; ++i) same = same && std::fabs(y[i] - f[i]) <= 1e-6L;
    if (same) return true;
  }
  return false;
}

// Every row of the mixed-integer table is an optimum of its weighted objective, nondominated,
// kept in the basket; the ideal is the diagonal and the nadir the worst entry of each column.
void ExpectMipTableMatchesEnumeration(const Session& s, bool checkNondominated = true) {
  const Model& m = s.model;
  const auto nd = checkNondominated ? BruteNondominated(m) : std::vector<vectorObj>{};
  for (int k = 1; k <= m.NumFO; ++k) {
    const auto w = PayOffWeights(m, k);
    const BruteResult best = BruteMaxWeighted(m, w);
    const auto& row = s.proc.PayOff[k];
    EXPECT_TRUE(NearlyEqual(Weighted(m, w, row.f), best.value)) << "row " << k;
    if (checkNondominated) {
      EXPECT_TRUE(Contains(nd, row.f, m.NumFO)) << "row " << k << " is dominated";
    }
    ASSERT_GE(row.indice, 1);
    EXPECT_EQ(ProcuraSolBasket(s, row.f), row.indice);
    EXPECT_EQ(s.proc.SolIdeal[k], row.f[k]);
  }
  for (int j = 1; j <= m.NumFO; ++j) {
    Extended worst = s.proc.PayOff[1].f[j];
    for (int k = 2; k <= m.NumFO; ++k)
      if (m.TipoFO[j] * s.proc.PayOff[k].f[j] < m.TipoFO[j] * worst) worst = s.proc.PayOff[k].f[j];
    EXPECT_EQ(s.proc.SolNadir[j], worst) << "column " << j;
  }
}

TEST(PayOffMip, RandomProblemsMatchEnumeration) {
  int feasible = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    ProceduresTestPort port;
    Session s(port);
    bool infeasible = false;
    MakeRandomProblem(s.model, seed, {}, &infeasible);
    InstalaProblema(s);
    const bool exists = BruteIdeal(s.model).feasible;
    bool falhou = false;
    CalculaPayOff(s, falhou);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(falhou, !exists);
    EXPECT_TRUE(s.proc.PayOffCalculado);
    EXPECT_TRUE(s.proc.PayOffRelaxCalculado);
    if (!exists) continue;
    ++feasible;
    ExpectMipTableMatchesEnumeration(s);
    // The reference point starts at the ideal point.
    for (int j = 1; j <= s.model.NumFO; ++j) EXPECT_EQ(s.search.PR[j], s.proc.SolIdeal[j]);
    EXPECT_EQ(s.search.DesvioPR, 0);
    // Without the relaxation's table first, the root relaxations fill it and bound each row.
    for (int k = 1; k <= s.model.NumFO; ++k)
      EXPECT_GE(s.model.TipoFO[k] * s.proc.PayOffRelax[k][k],
                s.model.TipoFO[k] * s.proc.PayOff[k].f[k] - 1e-7L);
  }
  EXPECT_GT(feasible, 25);
}

TEST(PayOffMip, BenchmarkTableRowsAreNondominatedPoints) {
  for (const char* name : {"kirlik_kp_p3_n10_1", "kirlik_ap_p3_n5_1"}) {
    SCOPED_TRACE(name);
    ProceduresTestPort port;
    Session s(port);
    ValoresPorOmissao(s.model);
    ASSERT_TRUE(LeProblema(std::string(TERNIX_BENCHMARKS) + "/" + name + ".mip", s.model).ok());
    InstalaProblema(s);
    std::vector<vectorObj> yn;
    std::ifstream in(std::string(TERNIX_BENCHMARKS) + "/" + name + ".yn");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream ls(line);
      vectorObj y{};
      for (int i = 1; i <= s.model.NumFO; ++i) ls >> y[i];
      yn.push_back(y);
    }
    ASSERT_FALSE(yn.empty());
    bool falhou = true;
    CalculaPayOff(s, falhou);
    ASSERT_FALSE(falhou);
    for (int k = 1; k <= s.model.NumFO; ++k) {
      EXPECT_TRUE(Contains(yn, s.proc.PayOff[k].f, s.model.NumFO)) << "row " << k;
      // The diagonal is the best value of objective k over the nondominated set.
      Extended best = yn[0][k];
      for (const auto& y : yn)
        if (s.model.TipoFO[k] * y[k] > s.model.TipoFO[k] * best) best = y[k];
      EXPECT_NEAR(static_cast<double>(s.proc.SolIdeal[k]), static_cast<double>(best), 1e-6);
    }
  }
}

TEST(PayOffMip, ExamplesMatchEnumeration) {
  for (const char* name : {"production2", "knapsack3"}) {
    SCOPED_TRACE(name);
    ProceduresTestPort port;
    Session s(port);
    ValoresPorOmissao(s.model);
    ASSERT_TRUE(LeProblema(std::string(TERNIX_EXAMPLES) + "/" + name + ".mip", s.model).ok());
    InstalaProblema(s);
    bool falhou = true;
    CalculaPayOff(s, falhou);
    ASSERT_FALSE(falhou);
    // Enumerating the nondominated set of the larger example would take too long here.
    ExpectMipTableMatchesEnumeration(s, false);
  }
}

TEST(PayOffMip, EqualIndividualOptimaAreKeptOnce) {
  ProceduresTestPort port;
  Session s(port);
  // Both objectives are best at x = (2, 0).
  InstallProblem(s, {{1, {2, 1}}, {1, {1, 0}}}, {{{1, 1}, 0, 2}}, {{1, 0, 2}, {1, 0, 2}});
  bool falhou = true;
  CalculaPayOff(s, falhou);
  ASSERT_FALSE(falhou);
  EXPECT_EQ(s.basket.NumSolBasket, 1);
  EXPECT_EQ(s.proc.PayOff[1].indice, 1);
  EXPECT_EQ(s.proc.PayOff[2].indice, 1);
  // A colour is given out for each row all the same.
  EXPECT_EQ(s.basket.IndPaleta, 2);
}

TEST(PayOffRelax, ContinuousTableFromKnownVertices) {
  ProceduresTestPort port;
  Session s(port);
  // Vertices (0,0), (2,0), (1.6,1.2), (0,2); f1 = x1 maximized, f2 = x1 - x2 minimized.
  InstallProblem(s, {{1, {1, 0}}, {-1, {1, -1}}}, {{{1, 2}, 0, 4}, {{3, 1}, 0, 6}},
                 {{2, 0, ValorInfinito}, {2, 0, ValorInfinito}});
  bool falhou = true;
  CalculaPayOffRelax(s, falhou);
  ASSERT_FALSE(falhou);
  const Extended tol = 1e-9L;
  EXPECT_NEAR(s.proc.PayOffRelax[1][1], 2, tol);  // at (2, 0)
  EXPECT_NEAR(s.proc.PayOffRelax[1][2], 2, tol);
  EXPECT_NEAR(s.proc.PayOffRelax[2][1], 0, tol);  // at (0, 2)
  EXPECT_NEAR(s.proc.PayOffRelax[2][2], -2, tol);
  EXPECT_NEAR(s.proc.SolIdeal[1], 2, tol);  // not rounded: continuous problem
  EXPECT_NEAR(s.proc.SolIdeal[2], -2, tol);
  EXPECT_NEAR(s.proc.SolNadir[1], 0, tol);
  EXPECT_NEAR(s.proc.SolNadir[2], 2, tol);
  EXPECT_TRUE(s.proc.PayOffRelaxCalculado);
  EXPECT_FALSE(s.proc.PayOffCalculado);
  EXPECT_EQ(TextoCelulaPayOff(s.proc.PayOff[1].f[1]), "?");
  // A later mixed-integer table leaves the relaxation's rows as they were.
  const auto relax = s.proc.PayOffRelax;
  CalculaPayOff(s, falhou);
  EXPECT_EQ(s.proc.PayOffRelax, relax);
}

struct RoundingCase {
  int sense;
  Extended coef, rhs;  // coef x <= rhs (maximized) or coef x >= rhs (minimized): integral data
  Extended ideal;
  Extended nadir;
};

TEST(PayOffRelax, IdealOfIntegerProblemsIsRoundedWithMargin) {
  const RoundingCase cases[] = {
      {1, 25000, 199999, 8, 7},  // 7.99996 + 1e-4 rounds down to 8; the nadir has no margin
      {1, 10, 79, 7, 7},         // 7.9
      {1, 1, 7, 7, 7},           // lp_solve's 7 - 1e-15 in the second row is 7
      {-1, 25000, 50001, 2, 3},  // 2.00004
      {-1, 10, 21, 3, 3},        // 2.1
  };
  for (const auto& c : cases) {
    ProceduresTestPort port;
    Session s(port);
    const int row = c.sense == 1 ? 0 : 2;
    InstallProblem(s, {{c.sense, {1, 0}}, {1, {0, 1}}}, {{{c.coef, 0}, row, c.rhs}, {{0, 1}, 0, 5}},
                   {{1, 0, 10}, {1, 0, 10}});
    bool falhou = true;
    CalculaPayOffRelax(s, falhou);
    ASSERT_FALSE(falhou);
    ASSERT_TRUE(s.model.ProblemaInteiro);
    const double v = static_cast<double>(c.rhs / c.coef);
    EXPECT_EQ(s.proc.SolIdeal[1], c.ideal) << v;
    EXPECT_EQ(s.proc.SolNadir[1], c.nadir) << v;
  }
}

TEST(PayOffRelax, UnboundedObjectiveKeepsInfiniteIdeal) {
  for (int sense : {1, -1}) {
    ProceduresTestPort port;
    Session s(port);
    // f1 = sense * x1 with x1 >= 0 unbounded in its good direction; an integer problem.
    InstallProblem(s, {{sense, {static_cast<Extended>(sense), 0}}, {1, {0, 1}}}, {{{0, 1}, 0, 3}},
                   {{1, 0, ValorInfinito}, {1, 0, 3}});
    bool falhou = true;
    CalculaPayOffRelax(s, falhou);
    EXPECT_FALSE(falhou);
    EXPECT_EQ(s.proc.PayOffRelax[1][1], sense * ValorInfinito);
    EXPECT_EQ(s.proc.SolIdeal[1], sense * ValorInfinito);
    EXPECT_EQ(TextoCelulaPayOff(s.proc.PayOffRelax[1][1]), sense == 1 ? "M" : "-M");
    EXPECT_EQ(ObjectivoIlimitado(s), 1);
  }
}

// The table's LPs share one model, each objective started from the previous optimum: every row
// is still the optimum of its weighted objective, as that objective solved alone on a model of
// its own finds it. An unbounded objective releases the model; the next builds anew.
TEST(PayOffRelax, RowsOfOneModelAreTheOptimaOfEachObjectiveAlone) {
  RandomProblemOptions opt;
  opt.continuous = true;
  opt.fractionalData = true;
  opt.maxVars = 8;
  opt.maxFO = 5;
  opt.infeasibleShare = 0;
  int tabelas = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ProceduresTestPort port;
    Session s(port);
    MakeRandomProblem(s.model, seed, opt);
    InstalaProblema(s);
    const long builds = s.lpsolve.builds;
    bool falhou = true;
    CalculaPayOffRelax(s, falhou);
    if (falhou) continue;
    ++tabelas;
    EXPECT_FALSE(s.lpsolve) << "the table releases its model";
    const Model& m = s.model;
    bool ilimitado = false;
    for (int k = 1; k <= m.NumFO; ++k) {
      ProceduresTestPort outroPort;
      Session so(outroPort);
      so.model = m;
      InstalaProblema(so);
      int linhas = 0;
      LinhasRestricoes(so, linhas, false);
      so.lp.NumLinhasLP = linhas;
      PoeLimitesVariaveis(so);
      so.lp.NumColunasLP = m.NumVars;
      so.lp.SentidoLP = +1;
      FOPonderada(so, k);
      vectorX x{};
      Extended z = 0;
      const auto estado = ResolveLPSimples(so, x, z);
      if (estado == lpIlimitado) {
        ilimitado = true;
        EXPECT_EQ(s.proc.PayOffRelax[k][k], m.TipoFO[k] * ValorInfinito) << "objective " << k;
        continue;
      }
      ASSERT_EQ(estado, lpOtimo) << "objective " << k;
      const Extended w = Weighted(m, PayOffWeights(m, k), s.proc.PayOffRelax[k]);
      EXPECT_NEAR(w, z, 1e-9L * std::max<Extended>(1, std::fabs(z))) << "objective " << k;
    }
    if (!ilimitado) {
      EXPECT_EQ(s.lpsolve.builds, builds + 1) << "one model for the table";
    }
  }
  EXPECT_GT(tabelas, 20);
}

TEST(PayOffRelax, UnboundedObjectiveInTheMiddleRebuildsForTheNext) {
  ProceduresTestPort port;
  Session s(port);
  // f1 = x2 (at most 3), f2 = x1 (unbounded), f3 = x1 + x2 minimized (at the origin).
  InstallProblem(s, {{1, {0, 1}}, {1, {1, 0}}, {-1, {1, 1}}}, {{{0, 1}, 0, 3}},
                 {{2, 0, ValorInfinito}, {2, 0, ValorInfinito}});
  const long builds = s.lpsolve.builds;
  bool falhou = true;
  CalculaPayOffRelax(s, falhou);
  ASSERT_FALSE(falhou);
  EXPECT_EQ(s.proc.PayOffRelax[2][2], ValorInfinito);
  EXPECT_NEAR(s.proc.PayOffRelax[1][1], 3, 1e-9L);
  EXPECT_NEAR(s.proc.PayOffRelax[3][3], 0, 1e-9L);  // at (0, 0)
  EXPECT_NEAR(s.proc.PayOffRelax[3][1], 0, 1e-9L);
  EXPECT_EQ(s.lpsolve.builds, builds + 2);  // f1's model served f2; f3 had one of its own
  EXPECT_FALSE(s.lpsolve);
}

TEST(PayOffRelax, InfeasibleProblemFails) {
  ProceduresTestPort port;
  Session s(port);
  InstallProblem(s, {{1, {1, 1}}, {1, {1, 0}}}, {{{1, 1}, 0, 1}, {{1, 1}, 2, 3}},
                 {{2, 0, 5}, {2, 0, 5}});
  bool falhou = false;
  CalculaPayOffRelax(s, falhou);
  EXPECT_TRUE(falhou);
  EXPECT_TRUE(s.proc.PayOffRelaxCalculado);
  EXPECT_EQ(TextoCelulaPayOff(s.proc.PayOffRelax[2][1]), "?");  // never reached
}

TEST(CalculaTabelaPayOffCommand, MessagesAndSecondUse) {
  ProceduresTestPort port;
  Session s(port);
  InstallProblem(s, {{1, {1, 2}}, {1, {2, 1}}}, {{{1, 1}, 0, 3}}, {{1, 0, 3}, {1, 0, 3}});
  CalculaTabelaPayOff(s);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_TRUE(port.Called("RefreshPayOffTables"));
  EXPECT_TRUE(port.payOffComputed);
  CalculaTabelaPayOff(s);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"The pay-off table has already been computed"});

  ProceduresTestPort port2;
  Session t(port2);
  // Feasible relaxation, no integer point: 2 x1 = 1.
  InstallProblem(t, {{1, {1, 0}}, {1, {0, 1}}}, {{{2, 0}, 1, 1}}, {{1, 0, 3}, {1, 0, 3}});
  CalculaTabelaPayOff(t);
  EXPECT_EQ(port2.Texts(), std::vector<std::string>{"Problem without feasible solution"});
  EXPECT_TRUE(t.proc.PayOffCalculado);
  EXPECT_FALSE(port2.Called("RefreshPayOffTables"));
}

TEST(CalculaTabelaPayOffCommand, DisablesDirectionCommandsOfActiveProcedure) {
  ProceduresTestPort port;
  Session s(port);
  InstallProblem(s, {{1, {1, 2}}, {1, {2, 1}}}, {{{1, 1}, 0, 3}}, {{1, 0, 3}, {1, 0, 3}});
  s.proc.ProcedimentoActivo = Procedimento::PontoRef;
  CalculaTabelaPayOff(s);
  EXPECT_EQ(port.directional, std::optional<bool>(false));
}

// A stopped table is not taken for a computed one: the command says so, the ideal point and
// both tables stay as they were, the command stays offered, and the next try computes the
// whole table.
TEST(CalculaTabelaPayOffCommand, StoppedTableIsComputedAgainWhenNextAsked) {
  int stopped = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    for (long limit = 1; limit <= 6; ++limit) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", stopped at LP " + std::to_string(limit));
      ProceduresTestPort port;
      Session s(port);
      RandomProblemOptions opt;
      opt.minVars = 6;
      opt.maxVars = 8;
      opt.infeasibleShare = 0;
      MakeRandomProblem(s.model, seed, opt);
      InstalaProblema(s);
      const auto ideal = s.proc.SolIdeal;
      SetLpLimit(s, limit);
      CalculaTabelaPayOff(s);
      ClearSearchLimits(s);
      if (!s.search.Stopped) continue;  // its searches ended within the limit
      ++stopped;
      EXPECT_EQ(port.Texts(), std::vector<std::string>{MsgPayOffParado});
      EXPECT_FALSE(s.proc.PayOffCalculado);
      EXPECT_FALSE(s.proc.PayOffRelaxCalculado);
      EXPECT_FALSE(port.payOffComputed);
      for (int k = 1; k <= s.model.NumFO; ++k) EXPECT_EQ(s.proc.SolIdeal[k], ideal[k]);
      port.messages.clear();
      CalculaTabelaPayOff(s);
      EXPECT_TRUE(port.messages.empty());
      EXPECT_TRUE(s.proc.PayOffCalculado);
      EXPECT_TRUE(port.payOffComputed);
      ExpectMipTableMatchesEnumeration(s, false);
    }
  }
  EXPECT_GT(stopped, 10);
}

}  // namespace
}  // namespace ternix
