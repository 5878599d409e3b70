// Ending a search early: a search stopped once it holds a solution keeps that solution, a
// bound no better than the true optimum and a tree that no directional step reuses; a search
// stopped before any solution says so and changes nothing; the command line's --time-limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "procedures/SomasPesadas.h"
#include "search/BranchAndBound.h"
#include "search/Direccional.h"
#include "search/LPAchievement.h"
#include "search/Relatorio.h"
#include "search/ServeBeB.h"
#include "session/Session.h"
#include "support/BruteForce.h"
#include "support/RandomProblem.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

// The window as a directional step sees it.
class StopPort : public RecordingPort {
 public:
  Session* s = nullptr;
  int AskObjectiveToImprove(int, int) override { return 1; }
};

class StoppedSearch : public ::testing::Test {
 protected:
  void Install(std::uint32_t seed) {
    s = std::make_unique<Session>(port);
    RandomProblemOptions opt;
    opt.minVars = 6;
    opt.maxVars = 8;
    opt.infeasibleShare = 0;
    MakeRandomProblem(s->model, seed, opt);
    InstalaProblema(*s);
    s->search.MergulhoAposLPs = diveAfter;
    s->proc.ProcedimentoActivo = Procedimento::PontoRef;
    s->search.PosicaoPasso = PosicaoSemLimite;
    ideal = BruteIdeal(s->model);
    s->proc.SolIdeal = ideal.f;
    s->search.PR = ideal.f;
    for (int i = 1; i <= s->model.NumFO; ++i) s->search.PR[i] -= s->model.TipoFO[i] * 3;
    ConvertePR(*s);
  }
  // Installs each seeded problem in turn and runs `body` on those with a feasible point.
  template <class Body>
  void ForEachFeasible(Body body) {
    for (std::uint32_t seed = 300; seed < 340; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      Install(seed);
      if (ideal.feasible) body();
    }
  }
  StopPort port;
  std::unique_ptr<Session> s;
  BruteResult ideal;
  long diveAfter = SearchState{}.MergulhoAposLPs;
};

// Stopped at every LP of its search in turn (the LP limit); these small searches dive only when
// told to dive after their first LP, and a search that dived has a solution at more stops.
TEST_F(StoppedSearch, KeepsItsBestSolutionWithABoundAndRestartsTheNextStep) {
  std::array<int, 2> stoppedWithSolution{};
  for (int variant = 0; variant < 2; ++variant) {
    diveAfter = variant == 0 ? SearchState{}.MergulhoAposLPs : 1;
    for (std::uint32_t seed = 300; seed < 330; ++seed) {
      SCOPED_TRACE("dive after " + std::to_string(diveAfter) + " LPs");
      Install(seed);
      if (!ideal.feasible) continue;
      auto& st = s->search;
      bool falhou = true;
      BeBPontoRef(*s, falhou, false);
      ASSERT_FALSE(falhou);
      const long lps = st.LPsResolvidos;
      const BruteResult want = BruteAchievement(s->model, st.PR, st.DesvioPR, RhoAchievement);
      EXPECT_TRUE(NearlyEqual(st.ValorIncumbente, want.value));
      for (long k = 1; k <= lps; ++k) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " stopped at LP " + std::to_string(k));
        auto& st = s->search;  // Install below makes a new session
        SetLpLimit(*s, k);
        BeBPontoRef(*s, falhou, true);
        ASSERT_EQ(VerificaArvore(*s), "");
        if (!st.Stopped || falhou) continue;
        ++stoppedWithSolution[variant];
        // The incumbent is a feasible integer point whose value is the one held, and the bound
        // never passes the true optimum.
        EXPECT_TRUE(
            NearlyEqual(AchievementValue(s->model, st.PR, st.DesvioPR, RhoAchievement, st.XActual),
                        st.ValorIncumbente));
        EXPECT_GE(st.ValorIncumbente, want.value - 1e-9L);
        EXPECT_LE(st.StopBound, want.value + 1e-9L);
        EXPECT_NEAR(static_cast<double>(SearchGap(*s)),
                    static_cast<double>(st.ValorIncumbente - st.StopBound), 1e-9);
        EXPECT_EQ(st.NodoActual, st.NodoIncumbente);
        const auto lines = LinhasRelatorio(*s, ModoPontoRef);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].text.rfind("Search stopped: not proven optimal, gap ", 0), 0u)
            << lines[1].text;
        EXPECT_EQ(port.status[1].rfind("Not proven optimal, gap ", 0), 0u);
        // The next step may not take the stopped tree for a complete one.
        ClearSearchLimits(*s);
        int k1 = 1;
        while (k1 <= s->model.NumFO && std::fabs(st.FActual[k1] - ideal.f[k1]) <= 1e-10L) ++k1;
        if (k1 <= s->model.NumFO) {
          const long restarts = st.Passos.recomecos;
          st.FOMelhorar = k1;
          PassoDireccional(*s, k1, k1);
          EXPECT_EQ(st.Passos.recomecos, restarts + 1);
          EXPECT_FALSE(st.Stopped);
          if (!st.DireccaoEsgotada) {
            const BruteResult next = BruteAchievement(s->model, st.PR, st.DesvioPR, RhoAchievement);
            EXPECT_TRUE(NearlyEqual(st.ValorIncumbente, next.value));
          }
        }
        // Back to the reference point of this problem for the next stop.
        Install(seed);
        if (HasFailure()) return;
      }
    }
  }
  EXPECT_GT(stoppedWithSolution[0], 10);
  EXPECT_GT(stoppedWithSolution[1], stoppedWithSolution[0]);
}

TEST_F(StoppedSearch, BeforeAnySolutionSaysSoAndKeepsTheCurrentSolution) {
  int stopped = 0;
  for (std::uint32_t seed = 400; seed < 420; ++seed) {
    Install(seed);
    if (!ideal.feasible) continue;
    auto& st = s->search;
    st.FActual[1] = 12345;
    st.XActual[1] = 678;
    port.messages.clear();
    RequestStop(*s);
    bool falhou = false;
    BeBPontoRef(*s, falhou, true);
    ClearSearchLimits(*s);
    if (!st.Stopped) continue;  // the root was integral
    ++stopped;
    EXPECT_TRUE(falhou);
    ASSERT_EQ(port.Texts(), std::vector<std::string>{MsgParadaSemSolucao});
    EXPECT_EQ(st.FActual[1], 12345);
    EXPECT_EQ(st.XActual[1], 678);
    EXPECT_EQ(st.NodoIncumbente, nullptr);
  }
  EXPECT_GT(stopped, 5);
}

// A leaf set aside keeps its bound: an answer found elsewhere that the bound beats is marked as
// a stopped search's answer is (not proven, with the gap), and its tree is not reused. The
// fixture's seam rejects the leaf of the brute-force optimum, as a vertex lp_solve leaves
// outside a row would be.
bool SamePoint(const Model& m, const vectorX& a, const vectorX& b) {
  for (int j = 1; j <= m.NumVars; ++j)
    if (std::fabs(a[j] - b[j]) > 1e-6L) return false;
  return true;
}

// Searches with the seam rejecting the leaf of `optimum`; false when nothing was found, which
// must be a refusal (the root itself was the optimum's leaf, or nothing else was found), never
// a report of infeasibility.
template <class Search>
bool SolveRejecting(Session& s, const vectorX& optimum, Search search) {
  s.search.RejectLeafForTest = [&s, optimum](const vectorX& x) {
    return SamePoint(s.model, x, optimum);
  };
  bool falhou = false;
  search(falhou);
  if (falhou) {
    EXPECT_TRUE(s.search.FalhouVerificacao);
  }
  return !falhou;
}

// The marks of an answer that a leaf set aside may beat: the report's line after the heading,
// with why, and the status bar.
void ExpectMarkedNotProven(const std::vector<ReportLine>& lines, const std::string& panel) {
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1].text.rfind("Not proven optimal, gap ", 0), 0u) << lines[1].text;
  EXPECT_NE(lines[1].text.find("lp_solve could not solve"), std::string::npos) << lines[1].text;
  EXPECT_EQ(panel.rfind("Not proven optimal, gap ", 0), 0u) << panel;
}

TEST_F(StoppedSearch, AnAnswerThatALeafSetAsideMayBeatIsNotProven) {
  int unproven = 0;
  ForEachFeasible([&] {
    auto& st = s->search;
    const BruteResult want = BruteAchievement(s->model, st.PR, st.DesvioPR, RhoAchievement);
    if (!SolveRejecting(*s, want.x, [&](bool& falhou) { BeBPontoRef(*s, falhou, true); })) return;
    ASSERT_GT(st.FolhasPostasDeParte, 0);
    EXPECT_FALSE(SamePoint(s->model, st.XActual, want.x));
    if (st.ValorIncumbente <= want.value + 1e-9L) {
      EXPECT_FALSE(st.Stopped);  // another point of the same value: proven
      return;
    }
    ++unproven;
    ASSERT_TRUE(st.Stopped);
    EXPECT_TRUE(st.UnsoundLeaves);
    EXPECT_LE(st.StopBound, want.value + 1e-9L);
    EXPECT_GE(SearchGap(*s), st.ValorIncumbente - want.value - 1e-9L);
    ExpectMarkedNotProven(LinhasRelatorio(*s, ModoPontoRef), port.status[1]);
    // The next step searches afresh (the seam still rejects the old optimum's leaf).
    int k1 = 1;
    while (k1 <= s->model.NumFO && std::fabs(st.FActual[k1] - ideal.f[k1]) <= 1e-10L) ++k1;
    if (k1 > s->model.NumFO) return;
    const long restarts = st.Passos.recomecos;
    st.FOMelhorar = k1;
    PassoDireccional(*s, k1, k1);
    EXPECT_EQ(st.Passos.recomecos, restarts + 1);
  });
  EXPECT_GT(unproven, 5);
}

TEST_F(StoppedSearch, AWeightedSumThatALeafSetAsideMayBeatIsNotProven) {
  int unproven = 0;
  ForEachFeasible([&] {
    auto& st = s->search;
    const int p = s->model.NumFO;
    for (int i = 1; i <= p; ++i) s->proc.Pesos[i] = Extended(1) / p;
    const BruteResult want = BruteMaxWeighted(s->model, s->proc.Pesos);
    if (!SolveRejecting(*s, want.x, [&](bool& falhou) { CalculaSomasPesadas(*s, falhou, true); }))
      return;
    Extended z = 0;
    for (int i = 1; i <= p; ++i) z += s->proc.Pesos[i] * s->model.TipoFO[i] * st.FActual[i];
    if (z >= want.value - 1e-9L) {
      EXPECT_FALSE(st.Stopped);
      return;
    }
    ++unproven;
    ASSERT_TRUE(st.Stopped);
    EXPECT_TRUE(st.UnsoundLeaves);
    EXPECT_GE(st.StopBound, want.value - 1e-9L);
    EXPECT_GE(SearchGap(*s), want.value - z - 1e-9L);
    ExpectMarkedNotProven(LinhasRelatorio(*s, ModoPesos), port.status[1]);
  });
  EXPECT_GT(unproven, 5);
}

struct CliRun {
  int code;
  std::string out;
};

CliRun Cli(const std::string& args) {
  const std::string cmd = std::string(TERNIX_CLI) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

// A hard problem that no search finishes in a fraction of a second.
const std::string kHard =
    std::string(TERNIX_BENCHMARKS) + "/hard/mkpi_p3_n40_m5_u5_s1.mip --ref 6683,5952,5715";

TEST(TimeLimit, EndsRefpointAndScanWithStatusStoppedAndExitCode3) {
  const CliRun r = Cli("refpoint " + kHard + " --json --time-limit 0.3");
  EXPECT_EQ(r.code, 3);
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["status"], "stopped");
  if (j.contains("value")) {
    EXPECT_GE(j["gap"].get<double>(), 0);
  } else {
    EXPECT_EQ(j["message"], MsgParadaSemSolucao);
  }
  const CliRun sc = Cli("scan " + kHard + " --objective 1 --json --time-limit 0.3");
  EXPECT_EQ(sc.code, 3);
  const auto first = nlohmann::json::parse(sc.out.substr(0, sc.out.find('\n')));
  EXPECT_EQ(first["refpoint"]["status"], "stopped");
  // A limit that the search does not reach changes nothing.
  const CliRun easy = Cli("refpoint " + std::string(TERNIX_BENCHMARKS) +
                          "/hard/gap_p5_a9_t11_s1.mip --ref 282,244,262,251,264 --json "
                          "--time-limit 100");
  EXPECT_EQ(easy.code, 0);
  EXPECT_EQ(nlohmann::json::parse(easy.out)["status"], "ok");
  EXPECT_EQ(Cli("refpoint " + kHard + " --time-limit -1").code, 2);
}

}  // namespace
}  // namespace ternix
