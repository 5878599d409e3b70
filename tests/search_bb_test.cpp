// The branch-and-bound searches against brute-force enumeration of small random problems:
// the achievement value of the reference-point search, the weighted optimum of the maximizing
// search, infeasible problems, and the tree's invariants after every search.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "lp/InterfaceLpSolve.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/ServeBeB.h"
#include "session/Session.h"
#include "support/BruteForce.h"
#include "support/RandomProblem.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

// What a finished search leaves behind, whatever the problem.
void ExpectFinishedSearch(const Session& s) {
  ASSERT_EQ(VerificaArvore(s), "");
  EXPECT_EQ(VerificaFimPesquisa(s), "");
  for (const NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox)
    EXPECT_TRUE(r->EstadoNodo <= nodoPodado) << r->Id;
}

void ExpectIntegralAndFeasible(const Model& m, const vectorX& x) {
  bool found = false;
  ForEachFeasiblePoint(m, [&](const vectorX& p) {
    bool same = true;
    for (int j = 1; j <= m.NumVars; ++j) same = same && std::fabs(p[j] - x[j]) <= 1e-6L;
    found = found || same;
  });
  EXPECT_TRUE(found) << "solution is not a feasible integer point";
}

// Reference points around the ideal: better than it in every objective, worse in every one,
// and mixed, at integer offsets for integral problems and fractional ones otherwise.
std::vector<vectorObj> ReferencePoints(const Model& m, const vectorObj& ideal, std::mt19937& rng) {
  std::vector<vectorObj> pts;
  std::uniform_int_distribution<int> d(1, 12);
  const bool frac = !m.ProblemaInteiro;
  for (int kind = 0; kind < 6; ++kind) {
    vectorObj pr{};
    for (int i = 1; i <= m.NumFO; ++i) {
      Extended off = d(rng) + (frac ? 0.37L : 0);
      const bool better = kind == 0 || (kind >= 2 && (i + kind) % 2 == 0);
      if (kind == 5) off = 0;  // the ideal itself
      pr[i] = ideal[i] + (better ? 1 : -1) * m.TipoFO[i] * off;
    }
    pts.push_back(pr);
  }
  return pts;
}

// The pay-off table's LP: constraint rows (with the bounds when asked), the weighted
// objective of objective k, no min-max column, maximized.
void BuildPayOffLP(Session& s, int k, bool bounds) {
  for (auto& row : s.lp.LinhasLP) row.fill(0);
  int m = 0;
  LinhasRestricoes(s, m, bounds);
  s.lp.NumLinhasLP = m;
  s.lp.NumColunasLP = s.model.NumVars;
  for (int j = 1; j <= s.model.NumVars; ++j)
    s.lp.LimitesLP[j] = LimiteVar{s.model.Variaveis[j].LB, s.model.Variaveis[j].UB};
  FOPonderada(s, k);
}

class SearchVsBruteForce : public ::testing::Test {
 protected:
  void Install(std::uint32_t seed, const RandomProblemOptions& opt) {
    MakeRandomProblem(s.model, seed, opt);
    InstalaProblema(s);
  }
  // Runs the reference-point search at pr and checks it against enumeration.
  void CheckPoint(const vectorObj& pr, const CriteriaBounds* bounds, const std::string& where) {
    SCOPED_TRACE(where);
    s.search.PR = pr;
    ConvertePR(s);
    bool falhou = true;
    BeBPontoRef(s, falhou, false);
    const BruteResult want =
        BruteAchievement(s.model, pr, s.search.DesvioPR, RhoAchievement, bounds);
    ASSERT_EQ(falhou, !want.feasible);
    ASSERT_EQ(VerificaArvore(s), "");
    if (!want.feasible) return;
    ++solved;
    EXPECT_TRUE(NearlyEqual(s.search.ValorIncumbente, want.value))
        << static_cast<double>(s.search.ValorIncumbente) << " vs "
        << static_cast<double>(want.value);
    const auto& x = s.search.XActual;
    EXPECT_TRUE(NearlyEqual(AchievementValue(s.model, pr, s.search.DesvioPR, RhoAchievement, x),
                            want.value));
    ExpectIntegralAndFeasible(s.model, x);
    const vectorObj f = ObjectiveValues(s.model, x);
    Extended minmax = -ValorInfinito;
    for (int i = 1; i <= s.model.NumFO; ++i) {
      EXPECT_TRUE(NearlyEqual(s.search.FActual[i], f[i]));
      minmax = std::max(minmax, s.model.TipoFO[i] * (pr[i] - f[i]));
    }
    EXPECT_TRUE(NearlyEqual(x[s.model.NumVars + 1], minmax));
    // The workspace holds the incumbent's optimum.
    EXPECT_TRUE(NearlyEqual(s.lp.ValBasicasLP[s.lp.DimLinhasTab], s.search.ValorIncumbente));
    ExpectFinishedSearch(s);
  }

  RecordingPort port;
  Session s{port};
  int solved = 0;
};

TEST_F(SearchVsBruteForce, AchievementOptimumOfRandomProblems) {
  struct Family {
    const char* name;
    RandomProblemOptions opt;
    int count;
  };
  RandomProblemOptions binary;
  binary.generalInteger = false;
  binary.minVars = 4;
  binary.maxVars = 8;
  RandomProblemOptions general;
  RandomProblemOptions fractional;
  fractional.fractionalData = true;
  RandomProblemOptions wide;
  wide.minVars = 4;
  wide.maxVars = 6;
  wide.maxUB = 5;
  wide.maxRestr = 3;
  const Family families[] = {{"binary", binary, 40},
                             {"integer", general, 60},
                             {"fractional", fractional, 40},
                             {"wide", wide, 20}};
  int infeasible = 0;
  for (const auto& fam : families) {
    for (int k = 0; k < fam.count; ++k) {
      const std::uint32_t seed = 1000 * (&fam - families) + k;
      Install(seed, fam.opt);
      const BruteResult ideal = BruteIdeal(s.model);
      std::mt19937 rng(seed);
      if (!ideal.feasible) {
        ++infeasible;
        CheckPoint(vectorObj{}, nullptr,
                   std::string(fam.name) + " infeasible seed " + std::to_string(seed));
        EXPECT_TRUE(port.messages.empty());
        continue;
      }
      s.proc.SolIdeal = ideal.f;
      for (const auto& pr : ReferencePoints(s.model, ideal.f, rng))
        CheckPoint(pr, nullptr, std::string(fam.name) + " seed " + std::to_string(seed));
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(infeasible, 5);
  EXPECT_GT(solved, 500);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(SearchVsBruteForce, AchievementOptimumUnderBoundsOnTheCriteria) {
  for (std::uint32_t seed = 500; seed < 540; ++seed) {
    Install(seed, RandomProblemOptions{});
    const BruteResult ideal = BruteIdeal(s.model);
    if (!ideal.feasible) continue;
    s.proc.SolIdeal = ideal.f;
    // Bound objective 1 at the value of some feasible point, so that bounds cut off part of
    // the set (and sometimes all of it, one unit beyond the ideal).
    std::vector<vectorObj> fs;
    ForEachFeasiblePoint(s.model,
                         [&](const vectorX& x) { fs.push_back(ObjectiveValues(s.model, x)); });
    CriteriaBounds b;
    b.on[1] = true;
    b.b[1] = seed % 5 == 0 ? ideal.f[1] + s.model.TipoFO[1] : fs[fs.size() / 2][1];
    s.proc.HaLimites = true;
    s.proc.FOLimitada = b.on;
    s.proc.LimiteFO = b.b;
    std::mt19937 rng(seed);
    for (const auto& pr : ReferencePoints(s.model, ideal.f, rng))
      CheckPoint(pr, &b, "bounded seed " + std::to_string(seed));
    if (HasFailure()) return;
  }
}

// The trial solves of new open leaves choose branching columns from the incumbent bound and
// leave the workspace on a trial's optimum; with none, one or several trials per leaf the
// optimum is the enumerated one and the tree ends valid. The trials must have run, or the
// cases would test nothing new.
TEST_F(SearchVsBruteForce, TrialSolvesOfTheBranchingChoiceKeepTheOptimum) {
  RandomProblemOptions wide;
  wide.minVars = 4;
  wide.maxVars = 7;
  wide.maxUB = 6;
  for (const int trials : {0, 1, 8}) {
    long branched = 0, recorded = 0;
    for (std::uint32_t seed = 7000; seed < 7025; ++seed) {
      Install(seed, wide);
      s.search.SondagensPorNodo = trials;
      const BruteResult ideal = BruteIdeal(s.model);
      if (!ideal.feasible) continue;
      s.proc.SolIdeal = ideal.f;
      std::mt19937 rng(seed);
      for (const auto& pr : ReferencePoints(s.model, ideal.f, rng)) {
        CheckPoint(pr, nullptr,
                   "trials " + std::to_string(trials) + " seed " + std::to_string(seed));
        // Each branching of the tree adds one entry per child it solved; trials add more.
        const auto& h = s.search.Ramif;
        recorded += h.contaBaixo + h.contaCima;
        branched += 2 * (s.search.ContaNodos / 2);
      }
      if (HasFailure()) return;
    }
    if (trials > 0) {
      EXPECT_GT(recorded, branched) << trials;
    }
  }
}

// After a search at one point, the stored leaves still partition the integer points: moving the
// point (new right-hand sides of the objective rows), opening every leaf again and resuming
// over the stored tree must find the optimum of the new point.
TEST_F(SearchVsBruteForce, ResumedSearchOverStoredLeavesFindsTheNewOptimum) {
  int resumed = 0;
  for (std::uint32_t seed = 3000; seed < 3060; ++seed) {
    Install(seed, RandomProblemOptions{});
    const BruteResult ideal = BruteIdeal(s.model);
    if (!ideal.feasible) continue;
    s.proc.SolIdeal = ideal.f;
    std::mt19937 rng(seed);
    const auto pts = ReferencePoints(s.model, ideal.f, rng);
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " point " + std::to_string(k));
      s.search.PR = pts[k];
      ConvertePR(s);
      bool falhou = true;
      BeBPontoRef(s, falhou, false);
      ASSERT_FALSE(falhou);
      s.search.PR = pts[k + 1];
      ConvertePR(s);
      for (int i = 1; i <= s.model.NumFO; ++i) s.lp.LinhasLP[i][ColRHS] = s.search.PRMax[i];
      for (NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox) {
        r->EstadoNodo = nodoReactivado;
        r->Valor = -ValorInfinito;
      }
      s.search.NodoIncumbente = nullptr;
      s.search.NodoActual = nullptr;
      PesquisaBeB(s, nullptr, ValorInfinito);
      const BruteResult want =
          BruteAchievement(s.model, pts[k + 1], s.search.DesvioPR, RhoAchievement);
      ASSERT_NE(s.search.NodoIncumbente, nullptr);
      EXPECT_TRUE(NearlyEqual(s.search.ValorIncumbente, want.value));
      EXPECT_TRUE(NearlyEqual(AchievementValue(s.model, pts[k + 1], s.search.DesvioPR,
                                               RhoAchievement, s.search.XActual),
                              want.value));
      ExpectIntegralAndFeasible(s.model, s.search.XActual);
      ExpectFinishedSearch(s);
      ++resumed;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(resumed, 100);
}

// With the incumbent forgotten, the scan of the integral leaves finds the best one again and
// leaves the workspace and the current solution on it.
TEST_F(SearchVsBruteForce, ProcuraMelhorInteiraFindsTheBestIntegralLeaf) {
  for (std::uint32_t seed = 4000; seed < 4030; ++seed) {
    Install(seed, RandomProblemOptions{});
    const BruteResult ideal = BruteIdeal(s.model);
    if (!ideal.feasible) continue;
    s.proc.SolIdeal = ideal.f;
    s.search.PR = ideal.f;
    for (int i = 1; i <= s.model.NumFO; ++i) s.search.PR[i] -= s.model.TipoFO[i] * (i + 1);
    ConvertePR(s);
    bool falhou = true;
    BeBPontoRef(s, falhou, false);
    ASSERT_FALSE(falhou);
    const Extended best = s.search.ValorIncumbente;
    const vectorObj f = s.search.FActual;
    s.search.NodoIncumbente = nullptr;
    s.search.NodoActual = nullptr;
    s.search.FActual = vectorObj{};
    Extended Z = ValorInfinito;
    ProcuraMelhorInteira(s, Z);
    EXPECT_EQ(Z, best);
    ASSERT_NE(s.search.NodoIncumbente, nullptr);
    EXPECT_EQ(s.search.NodoIncumbente->Valor, best);
    EXPECT_EQ(s.search.NodoActual, s.search.NodoIncumbente);
    EXPECT_TRUE(NearlyEqual(s.lp.ValBasicasLP[s.lp.DimLinhasTab], best));
    for (int i = 1; i <= s.model.NumFO; ++i) EXPECT_TRUE(NearlyEqual(s.search.FActual[i], f[i]));
    EXPECT_EQ(VerificaArvore(s), "");
  }
}

TEST_F(SearchVsBruteForce, MaximizingSearchMatchesEnumeration) {
  for (std::uint32_t seed = 2000; seed < 2080; ++seed) {
    RandomProblemOptions opt;
    opt.fractionalData = seed % 3 == 0;
    Install(seed, opt);
    CriteriaBounds b;
    const bool withBounds = seed % 4 == 1;
    if (withBounds) {
      const BruteResult ideal = BruteIdeal(s.model);
      b.on[2] = true;
      b.b[2] = ideal.feasible ? ideal.f[2] - s.model.TipoFO[2] * 2 : 0;
      s.proc.HaLimites = true;
      s.proc.FOLimitada = b.on;
      s.proc.LimiteFO = b.b;
    }
    for (int k = 1; k <= s.model.NumFO; ++k) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " objective " + std::to_string(k));
      BuildPayOffLP(s, k, withBounds);
      vectorObj w{};
      for (int i = 1; i <= s.model.NumFO; ++i) w[i] = i == k ? 0.9999L : 0.0001L;
      const BruteResult want = BruteMaxWeighted(s.model, w, withBounds ? &b : nullptr);
      vectorX xr{}, x{};
      vectorObj fr{}, f{};
      bool falhou = false;
      BeBMaxFO(s, xr, x, fr, f, falhou);
      ASSERT_EQ(falhou, !want.feasible);
      ASSERT_EQ(VerificaArvore(s), "");
      if (!want.feasible) continue;
      Extended got = 0;
      for (int i = 1; i <= s.model.NumFO; ++i) got += w[i] * s.model.TipoFO[i] * f[i];
      EXPECT_TRUE(NearlyEqual(got, want.value));
      EXPECT_TRUE(NearlyEqual(s.search.ValorIncumbente, want.value));
      ExpectIntegralAndFeasible(s.model, x);
      // The relaxation is at least as good as the integer optimum.
      Extended relax = 0;
      for (int i = 1; i <= s.model.NumFO; ++i) relax += w[i] * s.model.TipoFO[i] * fr[i];
      EXPECT_GE(relax, want.value - 1e-7L);
      for (const NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox)
        EXPECT_FALSE(r->EstadoNodo == nodoActivo && r->Valor > s.search.ValorIncumbente);
      EXPECT_EQ(s.search.XUltimo[1], x[1]);
    }
    if (HasFailure()) return;
  }
}

// Mixed problems (continuous variables beside integer ones): every integer assignment with
// the continuous part left to the simplex is the reference. (lp_solve's own branch-and-bound
// is not: with its default branching it returns a worse point on some of these.)
TEST_F(SearchVsBruteForce, MixedProblemsMatchEnumerationOfTheirIntegerParts) {
  int compared = 0;
  // Seeds from 5040: coefficients from 1e-3 to 1e4 and wide continuous boxes.
  for (std::uint32_t seed = 5000; seed < 5070; ++seed) {
    RandomProblemOptions opt;
    opt.continuous = true;
    opt.fractionalData = seed % 2 == 0;
    opt.wideRanges = seed >= 5040;
    opt.maxVars = 6;
    opt.maxUB = 2;
    Install(seed, opt);
    // The ideal of the relaxation, as the procedure's preparation computes it.
    bool feasible = true;
    for (int i = 1; i <= s.model.NumFO && feasible; ++i) {
      BuildPayOffLP(s, i, false);
      s.lp.FOLP.fill(0);
      for (int j = 1; j <= s.model.NumVars; ++j)
        s.lp.FOLP[j] = s.model.TipoFO[i] * s.model.CoefFO[i][j];
      s.lp.SentidoLP = +1;
      vectorX x{};
      Extended z = 0;
      feasible = ResolveLPSimples(s, x, z) == lpOtimo;
      s.proc.SolIdeal[i] = s.model.TipoFO[i] * z;
    }
    if (!feasible) continue;
    std::mt19937 rng(seed);
    const auto pts = ReferencePoints(s.model, s.proc.SolIdeal, rng);
    for (std::size_t k = 0; k < pts.size(); k += 2) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " point " + std::to_string(k));
      s.search.PR = pts[k];
      ConvertePR(s);
      const BruteResult want = BruteAchievementMixed(s, true);
      bool falhou = true;
      BeBPontoRef(s, falhou, false);
      ASSERT_EQ(falhou, !want.feasible);
      if (!want.feasible) continue;
      ++compared;
      EXPECT_TRUE(NearlyEqual(s.search.ValorIncumbente, want.value, 1e-6L))
          << static_cast<double>(s.search.ValorIncumbente) << " vs "
          << static_cast<double>(want.value);
      for (int j = 1; j <= s.model.NumVars; ++j)
        if (s.model.Variaveis[j].Tipo != 2) {
          const Extended v = s.search.XActual[j];
          EXPECT_LE(std::fabs(v - std::round(v)), 1e-9L) << "X" << j;
        }
      ExpectFinishedSearch(s);
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(compared, 50);
}

// ---- Edge cases of the search on hand-made problems.

class SearchCases : public ::testing::Test {
 protected:
  // max x1 + x2, min x1 (two objectives) over the given variables and one row.
  void Problem(int tipo, Extended ub, std::vector<Extended> row, int sense, Extended rhs,
               Extended pr1 = 100) {
    Model& m = s.model;
    ValoresPorOmissao(m);
    m.NumVars = static_cast<int>(row.size());
    m.NumFO = 2;
    m.NumRestr = 1;
    m.TipoFO[1] = 1;
    m.TipoFO[2] = -1;
    for (int j = 1; j <= m.NumVars; ++j) {
      m.Variaveis[j] = TVariavel{0, ub, static_cast<std::uint8_t>(tipo), "X"};
      m.CoefFO[1][j] = 1;
      m.CoefFO[2][j] = j == 1 ? 1 : 0;
      m.CoefRestr[1][j] = row[j - 1];
    }
    m.TipoRestr[1] = static_cast<std::uint8_t>(sense);
    m.LadoDireito[1] = rhs;
    InstalaProblema(s);
    s.search.PR[1] = pr1;
    s.search.PR[2] = 0;
    s.proc.SolIdeal = s.search.PR;
    ConvertePR(s);
  }
  RecordingPort port;
  Session s{port};
};

TEST_F(SearchCases, ContinuousProblemIsSolvedAtTheRoot) {
  Problem(2, 10, {2, 3}, 0, 7);
  bool falhou = true;
  BeBPontoRef(s, falhou, false);
  ASSERT_FALSE(falhou);
  ASSERT_NE(s.search.RaizArv, nullptr);
  EXPECT_EQ(s.search.RaizArv->Id, 1);
  EXPECT_EQ(ContaFolhas(s), 1);
  EXPECT_EQ(s.search.ListaNodos->EstadoNodo, nodoInteiro);
  EXPECT_EQ(s.search.NodoIncumbente, s.search.ListaNodos);
  EXPECT_EQ(s.search.LPsResolvidos, 1);
}

TEST_F(SearchCases, BothChildrenOfTheRootInfeasibleLeavesAnEmptyTree) {
  Problem(1, 1, {2}, 1, 1);  // 2 x1 = 1 with x1 integer in [0, 1]
  bool falhou = false;
  BeBPontoRef(s, falhou, false);
  EXPECT_TRUE(falhou);
  EXPECT_FALSE(s.search.FalhouTamanho);
  EXPECT_EQ(s.search.RaizArv, nullptr);
  EXPECT_EQ(s.search.ListaNodos, nullptr);
  EXPECT_EQ(VerificaArvore(s), "");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(SearchCases, InfeasibleRootLPFails) {
  Problem(1, 3, {1, 1}, 2, 7);
  bool falhou = false;
  BeBPontoRef(s, falhou, false);
  EXPECT_TRUE(falhou);
  EXPECT_EQ(s.search.RaizArv, nullptr);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(SearchCases, FirstBranchingLeavesTheChildrensRecordsRightChildFirst) {
  // f1 = x1 maximized towards 3, f2 = x1 minimized towards 0: the root LP has x1 = 1.5 and
  // both children are feasible and integral, with equal values (the left one is kept).
  Problem(1, 3, {2}, 0, 4, 3);
  bool falhou = true;
  BeBPontoRef(s, falhou, false);
  ASSERT_FALSE(falhou);
  const NodoArv* root = s.search.RaizArv;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->VarRamif, 1);
  EXPECT_EQ(root->ValRamif, 1);
  ASSERT_EQ(ContaFolhas(s), 2);
  EXPECT_EQ(s.search.ListaNodos->Nodo, root->Dir);
  EXPECT_EQ(s.search.ListaNodos->Prox->Nodo, root->Esq);
  EXPECT_EQ(ProcuraNodoInfo(s, 1), nullptr);  // a branched node keeps no record
  EXPECT_EQ(s.search.FActual[1], 1);
  EXPECT_EQ(s.search.NodoIncumbente->Nodo, root->Esq);
}

// A reported search is timed, enters the solution history and reaches the report.
class ReportPort : public RecordingPort {
 public:
  void ShowReport(const std::vector<ReportLine>& lines) override { report = lines; }
  std::vector<ReportLine> report;
};

TEST(SearchReport, ReportedSearchTimesAndRecordsTheSolution) {
  ReportPort port;
  Session s{port};
  MakeRandomProblem(s.model, 11, RandomProblemOptions{});
  InstalaProblema(s);
  const BruteResult ideal = BruteIdeal(s.model);
  ASSERT_TRUE(ideal.feasible);
  s.proc.SolIdeal = ideal.f;
  s.search.PR = ideal.f;
  ConvertePR(s);
  s.search.XUltimo[1] = 42;
  s.search.FOMelhorar = 2;
  s.search.PassoPendente = true;
  bool falhou = true;
  BeBPontoRef(s, falhou, true);
  ASSERT_FALSE(falhou);
  EXPECT_GE(s.search.TempoDecorrido, 0);
  EXPECT_EQ(s.search.XPenultimo[1], 42);
  EXPECT_EQ(s.search.XUltimo[1], s.search.XActual[1]);
  EXPECT_EQ(s.search.FOMelhorar, 0);
  EXPECT_FALSE(s.search.PassoPendente);
  EXPECT_FALSE(port.report.empty());
  for (int i = 1; i <= s.model.NumFO; ++i) EXPECT_EQ(s.search.FAnterior[i], ValorMarca);
}

TEST_F(SearchCases, TooBigProblemStopsBeforeAnyLP) {
  struct Case {
    int vars, restr, fo, bounded;
    bool fits;
  };
  const Case cases[] = {{99, 1, 2, 0, true},   {100, 1, 2, 0, false}, {5, 110, 2, 0, true},
                        {5, 111, 2, 0, false}, {5, 109, 2, 1, true},  {5, 109, 2, 2, false}};
  for (const auto& c : cases) {
    port.messages.clear();
    ValoresPorOmissao(s.model);
    s.model.NumVars = c.vars;
    s.model.NumRestr = c.restr;
    s.model.NumFO = c.fo;
    InstalaProblema(s);
    for (int i = 1; i <= c.bounded; ++i) s.proc.FOLimitada[i] = true;
    s.proc.HaLimites = c.bounded > 0;
    const long builds = s.lpsolve.builds;
    EXPECT_EQ(CabeNoAchievement(s), c.fits);
    if (c.fits) continue;
    bool falhou = false;
    BeBPontoRef(s, falhou, false);
    EXPECT_TRUE(falhou);
    EXPECT_TRUE(s.search.FalhouTamanho);
    EXPECT_EQ(s.lpsolve.builds, builds);
    ASSERT_EQ(port.messages.size(), 2u);  // once by the check above, once by the search
    EXPECT_EQ(port.messages[1].text, MsgProblemaGrandePR);
    EXPECT_EQ(port.messages[1].type, MsgType::Error);
  }
}

// Progress reaches the port no more often than every 100 ms.
class TimingPort : public RecordingPort {
 public:
  void SearchProgress(const SearchProgressInfo& info) override {
    times.push_back(std::chrono::steady_clock::now());
    last = info.lps;
  }
  std::vector<std::chrono::steady_clock::time_point> times;
  long last = 0;
};

TEST(SearchProgress, ReportedAtMostEveryHundredMilliseconds) {
  TimingPort port;
  Session s{port};
  MakeKnapsack(s.model, 7, 30, 3);
  InstalaProblema(s);
  for (int i = 1; i <= 3; ++i) {
    Extended sum = 0;
    for (int j = 1; j <= 30; ++j) sum += s.model.CoefFO[i][j];
    s.proc.SolIdeal[i] = sum;
    s.search.PR[i] = sum * 0.4L;
  }
  ConvertePR(s);
  bool falhou = true;
  BeBPontoRef(s, falhou, false);
  ASSERT_FALSE(falhou);
  EXPECT_EQ(VerificaArvore(s), "");
  for (std::size_t k = 1; k < port.times.size(); ++k)
    EXPECT_GE(port.times[k] - port.times[k - 1], std::chrono::milliseconds(100));
  EXPECT_LE(port.last, s.search.LPsResolvidos);
}

}  // namespace
}  // namespace ternix
