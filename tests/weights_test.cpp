// Weighted sums: the weights' entry, the weighted program against enumeration (with and
// without bounds on the criteria), the commands' messages and keeping.
#include <gtest/gtest.h>

#include <random>

#include "ProceduresTestPort.h"
#include "commands/Procedures.h"
#include "model/Numeros.h"
#include "procedures/SomasPesadas.h"
#include "support/BruteForce.h"
#include "support/RandomProblem.h"

namespace ternix {
namespace {

using Texts = std::vector<std::string>;

// Max 3x1 + x2 and max x1 + 3x2 over x1 + x2 <= 3, 2x1 + x2 <= 5, integers 0..3.
void Knap(Session& s) {
  InstallProblem(s, {{1, {3, 1}}, {1, {1, 3}}}, {{{1, 1}, 0, 3}, {{2, 1}, 0, 5}},
                 {{1, 0, 3}, {1, 0, 3}});
}

TEST(PedePesos, ReadsValidatesAndNormalizes) {
  struct Case {
    std::optional<Texts> typed;
    bool accepted;
    Texts messages;
    vectorObj pesos;  // checked when accepted
  };
  const Case cases[] = {
      {Texts{"2", "1", "1"}, true, {}, {0, 0.5L, 0.25L, 0.25L}},
      {Texts{"0", "1", "0"}, true, {}, {0, 0, 1, 0}},
      {Texts{"-1", "2", "1"}, false, {"The weights must be non-negative"}, {}},
      {Texts{"-1", "2", "-3"},
       false,
       {"The weights must be non-negative", "The weights must be non-negative"},
       {}},
      {Texts{"0", "0", "0"}, false, {}, {}},  // silently
      {Texts{"-1", "abc", "1"},
       false,
       {"The weights must be non-negative", InvalidFloatText("abc")},
       {}},
      {Texts{"1", "", "1"}, false, {InvalidFloatText("")}, {}},
      {std::nullopt, false, {}, {}},  // Cancel
  };
  for (const auto& c : cases) {
    ProceduresTestPort port;
    Session s(port);
    InstallProblem(s, {{1, {1}}, {1, {1}}, {-1, {1}}}, {{{1}, 0, 1}}, {{1, 0, 1}});
    port.weights = {c.typed};
    const std::string what = c.typed ? (*c.typed)[0] + "," + (*c.typed)[1] : "Cancel";
    EXPECT_EQ(PedePesos(s), c.accepted) << what;
    EXPECT_EQ(port.Texts(), c.messages) << what;
    if (c.accepted) {
      for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.proc.Pesos[i], c.pesos[i]) << what;
    }
  }
}

TEST(PedePesos, TextsStayBetweenUses) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  port.weights = {Texts{"1", "3"}};
  ASSERT_TRUE(PedePesos(s));
  EXPECT_EQ(s.proc.TextosPesos, (Texts{"1", "3"}));
}

vectorObj RandomWeights(std::mt19937& rng, int p) {
  std::uniform_int_distribution<int> d(0, 4);
  vectorObj w{};
  Extended sum = 0;
  for (int i = 1; i <= p; ++i) sum += w[i] = d(rng);
  if (sum == 0) w[1] = sum = 1;
  for (int i = 1; i <= p; ++i) w[i] /= sum;
  return w;
}

TEST(CalculaSomasPesadas, MaximizesTheWeightedSumUnderTheBounds) {
  std::mt19937 rng(7);
  int checked = 0;
  for (std::uint32_t seed = 200; seed < 240; ++seed) {
    ProceduresTestPort port;
    Session s(port);
    MakeRandomProblem(s.model, seed);
    InstalaProblema(s);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Model& m = s.model;
    const auto points = BruteNondominated(m);
    for (bool withBound : {false, true}) {
      s.proc.Pesos = RandomWeights(rng, m.NumFO);
      CriteriaBounds cb;
      s.proc.FOLimitada.fill(false);
      s.proc.HaLimites = false;
      if (withBound && !points.empty()) {
        // A bound on one objective at the level of some nondominated point.
        const int k = 1 + static_cast<int>(seed % m.NumFO);
        cb.on[k] = s.proc.FOLimitada[k] = true;
        cb.b[k] = s.proc.LimiteFO[k] = points[seed % points.size()][k];
        s.proc.HaLimites = true;
      }
      bool falhou = false;
      CalculaSomasPesadas(s, falhou, false);
      // The bound row is in the program, unless it bounds the only weighted criterion: the
      // optimum without it is then checked against the bound.
      int weighted = 0, only = 0;
      for (int i = 1; i <= m.NumFO; ++i)
        if (s.proc.Pesos[i] != 0) ++weighted, only = i;
      const bool boundRow = s.proc.HaLimites && !(weighted == 1 && s.proc.FOLimitada[only]);
      EXPECT_EQ(s.lp.NumLinhasLP, m.NumRestr + (boundRow ? 1 : 0));
      const BruteResult best = BruteMaxWeighted(m, s.proc.Pesos, withBound ? &cb : nullptr);
      ASSERT_EQ(falhou, !best.feasible);
      if (falhou) continue;
      ++checked;
      Extended z = 0;
      for (int i = 1; i <= m.NumFO; ++i) z += s.proc.Pesos[i] * m.TipoFO[i] * s.search.FActual[i];
      EXPECT_TRUE(NearlyEqual(z, best.value))
          << static_cast<double>(z) << " vs " << static_cast<double>(best.value);
      for (int i = 1; i <= m.NumFO; ++i) {
        if (cb.on[i]) {
          EXPECT_GE(m.TipoFO[i] * (s.search.FActual[i] - cb.b[i]), -1e-7L);
        }
      }
      EXPECT_EQ(ObjectiveValues(m, s.search.XActual), s.search.FActual);
    }
  }
  EXPECT_GT(checked, 40);
}

TEST(CalculaSomasPesadas, FailureKeepsTheCurrentSolution) {
  ProceduresTestPort port;
  Session s(port);
  InstallProblem(s, {{1, {1, 0}}, {1, {0, 1}}}, {{{2, 0}, 1, 1}}, {{1, 0, 3}, {1, 0, 3}});
  s.search.FActual = {0, 4, 5};
  s.proc.Pesos = {0, 0.5L, 0.5L};
  bool falhou = false;
  CalculaSomasPesadas(s, falhou, true);
  EXPECT_TRUE(falhou);
  EXPECT_EQ(s.search.FActual[1], 4);
  EXPECT_TRUE(port.report.empty());
}

TEST(Weights1Click, ReportsWithSlacksAndKeepsOnce) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  s.basket.GuardaAutomatico = true;
  port.weights = {Texts{"0", "1"}, Texts{"0", "2"}};
  Weights1Click(s);
  ASSERT_TRUE(port.messages.empty());
  EXPECT_EQ(port.procedure, Procedimento::Pesos);
  EXPECT_TRUE(s.proc.PayOffRelaxCalculado);
  // max x1 + 3 x2: x = (0, 3); the second constraint has slack 5 - 3.
  ASSERT_FALSE(port.report.empty());
  EXPECT_EQ(port.report.front().text, "Efficient solution for the weights (0, 1)");
  EXPECT_EQ(port.report.back().text, "S2= 2");
  EXPECT_EQ(port.report[port.report.size() - 2].text, "Non-zero slack/surplus variables:");
  EXPECT_EQ(s.basket.NumSolBasket, 1);
  MudaPesosButtonClick(s);  // the same solution again: kept once
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(s.basket.NumSolBasket, 1);
}

TEST(Weights1Click, FailureMessages) {
  struct Case {
    const char* name;
    std::vector<RowSpec> rows;
    std::vector<VarSpec> vars;
    Texts messages;
    bool hidesMenus;
  };
  const std::vector<VarSpec> box = {{1, 0, 3}, {1, 0, 3}};
  // x1 continuous without an upper bound: max x1 is unbounded.
  const std::vector<VarSpec> open = {{2, 0, ValorInfinito}, {1, 0, 3}};
  const Case cases[] = {
      {"infeasible relaxation",
       {{{1, 1}, 0, 1}, {{1, 1}, 2, 3}},
       box,
       {"Problem without feasible region"},
       true},
      {"no integer point", {{{2, 0}, 1, 1}}, box, {"Unfeasible region"}, false},
      {"unbounded weighted sum", {{{0, 1}, 0, 2}}, open, {MsgSomaPesadaIlimitada}, false},
      {"unbounded relaxation, no integer point",
       {{{0, 2}, 1, 1}},
       open,
       {"Unfeasible region"},
       false},
  };
  for (const auto& c : cases) {
    ProceduresTestPort port;
    Session s(port);
    InstallProblem(s, {{1, {1, 0}}, {1, {0, 1}}}, c.rows, c.vars);
    port.weights = {Texts{"1", "1"}};
    Weights1Click(s);
    EXPECT_EQ(port.Texts(), c.messages) << c.name;
    EXPECT_EQ(port.Called("EscondeMenusProblema"), c.hidesMenus) << c.name;
  }
  // Refused weights: no computation, no views hidden.
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  port.weights = {Texts{"-1", "2"}};
  Weights1Click(s);
  EXPECT_EQ(port.Texts(), Texts{"The weights must be non-negative"});
  EXPECT_FALSE(s.proc.PayOffRelaxCalculado);
  EXPECT_FALSE(port.Called("EscondeVistas"));
}

}  // namespace
}  // namespace ternix
