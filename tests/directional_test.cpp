// Directional steps over the stored tree against searches from scratch and brute-force
// enumeration: after every step the achievement value must be that of a fresh search at the
// moved reference point, the tree must keep its invariants, and every scan must end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "commands/Search.h"
#include "procedures/TabPayOff.h"
#include "search/BranchAndBound.h"
#include "search/Direccional.h"
#include "search/LPAchievement.h"
#include "search/ServeBeB.h"
#include "search/SimplifArv.h"
#include "session/Session.h"
#include "support/BruteForce.h"
#include "support/RandomProblem.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

// The window as the directional commands see it: the objective dialog answering `objective`;
// each search starts with the reference-point procedure active and the track bar at `track`.
class ScanPort : public RecordingPort {
 public:
  int objective = 1;
  int track = 6;
  int asked = 0;
  bool* stop = nullptr;
  int stopAfterEvents = -1;  // STOP pressed at this ProcessEvents call (-1: never)
  int events = 0;
  int AskObjectiveToImprove(int, int) override {
    ++asked;
    return objective;
  }
  void ShowStopWindow(bool* parar) override { stop = parar; }
  void HideStopWindow() override { stop = nullptr; }
  void ProcessEvents() override {
    if (++events == stopAfterEvents && stop != nullptr) *stop = true;
  }
};

constexpr int kStepCap = 400;  // a scan longer than this loops

// Aborts the test program instead of hanging when a step never ends.
struct Watchdog {
  explicit Watchdog(unsigned seconds) {
    std::signal(SIGALRM, [](int) {
      const char msg[] = "directional step did not end (watchdog)\n";
      (void)!write(2, msg, sizeof msg - 1);
      std::_Exit(3);
    });
    alarm(seconds);
  }
  ~Watchdog() { alarm(0); }
};

struct Family {
  const char* name;
  RandomProblemOptions opt;
  int count;
  bool brute;  // every variable integer: enumeration applies
};

std::vector<Family> Families() {
  RandomProblemOptions binary;
  binary.generalInteger = false;
  binary.minVars = 4;
  binary.maxVars = 8;
  binary.infeasibleShare = 0;
  RandomProblemOptions integer;
  integer.infeasibleShare = 0;
  RandomProblemOptions fractional;
  fractional.fractionalData = true;
  fractional.infeasibleShare = 0;
  RandomProblemOptions mixed;
  mixed.continuous = true;
  mixed.fractionalData = true;
  mixed.infeasibleShare = 0;
  // TERNIX_STRESS=n: n times as many problems, each somewhat larger (a soak run, not the suite).
  const char* stress = std::getenv("TERNIX_STRESS");
  const int scale = stress != nullptr ? std::max(1, std::atoi(stress)) : 1;
  if (scale > 1) {
    for (auto* o : {&binary, &integer, &fractional, &mixed}) {
      o->maxVars += 3;
      o->maxRestr += 2;
    }
    return {{"binary", binary, 25 * scale, true},
            {"integer", integer, 25 * scale, true},
            {"fractional", fractional, 30 * scale, true},
            {"mixed", mixed, 15 * scale, false}};
  }
  return {{"binary", binary, 25, true},
          {"integer", integer, 25, true},
          {"fractional", fractional, 30, true},
          {"mixed", mixed, 15, false}};
}

class DirectionalOracle : public ::testing::Test {
 protected:
  // Installs a problem and the ideal and nadir points the steps are scaled by. False when
  // the problem has no feasible point.
  bool Install(std::uint32_t seed, const Family& fam) {
    s = std::make_unique<Session>(port);
    MakeRandomProblem(s->model, seed, fam.opt);
    InstalaProblema(*s);
    brute = fam.brute;
    if (brute) {
      const BruteResult ideal = BruteIdeal(s->model);
      if (!ideal.feasible) return false;
      s->proc.SolIdeal = ideal.f;
      vectorObj nadir = ideal.f;
      for (const vectorObj& f : BruteNondominated(s->model))
        for (int i = 1; i <= s->model.NumFO; ++i)
          if (s->model.TipoFO[i] * (f[i] - nadir[i]) < 0) nadir[i] = f[i];
      s->proc.SolNadir = nadir;
      return true;
    }
    bool falhou = false;
    CalculaPayOffRelax(*s, falhou);
    return !falhou && ObjectivoIlimitado(*s) == 0;
  }

  // Installs the knapsack in s with its brute-force ideal point and the origin as nadir, and a
  // track-bar position from the seed; returns the ideal.
  BruteResult InstallKnapsack(std::uint32_t seed) {
    InstalaProblema(*s);
    brute = true;
    const BruteResult ideal = BruteIdeal(s->model);
    s->proc.SolIdeal = ideal.f;
    s->proc.SolNadir = ideal.f;
    for (int i = 1; i <= s->model.NumFO; ++i) s->proc.SolNadir[i] = 0;
    port.track = 1 + static_cast<int>(seed % 6);
    return ideal;
  }

  // A search from scratch at pr; false when it finds nothing.
  bool Start(const vectorObj& pr) {
    s->proc.ProcedimentoActivo = Procedimento::PontoRef;
    s->search.PosicaoPasso = port.track;
    s->search.PR = pr;
    ConvertePR(*s);
    bool falhou = true;
    BeBPontoRef(*s, falhou, false);
    return !falhou;
  }

  // The step just taken returned an optimum of its own reference point.
  void CheckStep(const std::string& where) {
    SCOPED_TRACE(where);
    const auto& st = s->search;
    ASSERT_EQ(VerificaArvore(*s, false), "");
    ASSERT_NE(st.NodoIncumbente, nullptr);
    EXPECT_EQ(st.NodoActual, st.NodoIncumbente);
    const Extended got = AchievementValue(s->model, st.PR, st.DesvioPR, RhoAchievement, st.XActual);
    EXPECT_TRUE(NearlyEqual(st.ValorIncumbente, got))
        << static_cast<double>(st.ValorIncumbente) << " held, solution's "
        << static_cast<double>(got);
    // The same reference point (the same right-hand sides) solved from scratch.
    RecordingPort freshPort;
    Session fresh(freshPort);
    fresh.model = s->model;
    fresh.proc = s->proc;
    fresh.search.PR = st.PR;
    fresh.search.PRMax = st.PRMax;
    fresh.search.DesvioPR = st.DesvioPR;
    bool falhou = true;
    BeBPontoRef(fresh, falhou, false);
    ASSERT_FALSE(falhou);
    EXPECT_TRUE(NearlyEqual(got, fresh.search.ValorIncumbente))
        << "step " << static_cast<double>(got) << " vs scratch "
        << static_cast<double>(fresh.search.ValorIncumbente);
    if (brute) {
      const BruteResult want = BruteAchievement(s->model, st.PR, st.DesvioPR, RhoAchievement);
      ASSERT_TRUE(want.feasible);
      EXPECT_TRUE(NearlyEqual(got, want.value))
          << "step " << static_cast<double>(got) << " vs enumeration "
          << static_cast<double>(want.value);
    }
    ++checked;
  }

  // Steps along objective k until the direction ends; fails past the step cap.
  void Scan(int k, int maxSteps, const std::string& where) {
    port.objective = k;
    auto& st = s->search;
    st.DireccaoEsgotada = false;
    for (int step = 1; step <= maxSteps; ++step) {
      if (step == 1 && st.FOMelhorar != k)
        MudaDirButtonClick(*s);
      else
        GOButtonClick(*s);
      if (st.DireccaoEsgotada) return;
      CheckStep(where + " objective " + std::to_string(k) + " step " + std::to_string(step));
      if (HasFailure()) return;
    }
    ADD_FAILURE() << where << ": objective " << k << " not exhausted after " << maxSteps
                  << " steps";
  }

  void Tally() {
    for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] += s->search.Passos.tentativas[i];
    cut += s->search.Passos.cortados;
    revised += s->search.Passos.caminhosRevistos;
    regrown += s->search.Passos.nodosNovos;
    reactivated += s->search.Passos.reactivados;
    restarts += s->search.Passos.recomecos;
  }

  ScanPort port;
  std::unique_ptr<Session> s;
  bool brute = true;
  int checked = 0;
  std::array<long, 32> kinds{};
  long cut = 0, revised = 0, regrown = 0, reactivated = 0, restarts = 0;
};

// Starting points: the ideal, beyond it, short of it in every objective, and mixed.
std::vector<vectorObj> StartPoints(const Model& m, const vectorObj& ideal, std::mt19937& rng) {
  std::uniform_int_distribution<int> d(0, 6);
  const bool frac = !m.ProblemaInteiro;
  std::vector<vectorObj> pts;
  for (int kind = 0; kind < 3; ++kind) {
    vectorObj pr{};
    for (int i = 1; i <= m.NumFO; ++i) {
      const Extended off = kind == 0 ? 0 : d(rng) + (frac ? 0.25L : 0);
      const int sign = kind == 1 ? -1 : (i % 2 == 0 ? 1 : -1);
      pr[i] = ideal[i] + sign * m.TipoFO[i] * off;
    }
    pts.push_back(pr);
  }
  return pts;
}

TEST_F(DirectionalOracle, EveryStepIsTheOptimumOfItsReferencePoint) {
  Watchdog dog(600);
  int problems = 0;
  const std::vector<Family> families = Families();
  for (std::uint32_t f = 0; f < families.size(); ++f) {
    const Family& fam = families[f];
    for (int c = 0; c < fam.count; ++c) {
      const std::uint32_t seed = 7000 + 100 * f + c;
      const std::string where = std::string(fam.name) + " seed " + std::to_string(seed);
      if (!Install(seed, fam)) continue;
      ++problems;
      std::mt19937 rng(seed);
      // Continuous variables make every cut step a new solution: 1000 of them at 0.1 %.
      port.track = fam.brute ? 1 + static_cast<int>(seed % 6) : 4 + static_cast<int>(seed % 3);
      for (const vectorObj& pr : StartPoints(s->model, s->proc.SolIdeal, rng)) {
        for (int k = 1; k <= s->model.NumFO; ++k) {
          if (!Start(pr)) break;
          Scan(k, kStepCap, where);
          if (HasFailure()) return;
        }
      }
      Tally();
    }
  }
  EXPECT_GT(problems, 60);
  EXPECT_GT(checked, 300);
  EXPECT_EQ(restarts, 0) << "steps fell back to a search from scratch";
  for (int kind : {passoFraccionario, passoCruzamento, passoIlimitado, passoFolga, passoBase})
    EXPECT_GT(kinds[kind], 0) << "step kind " << kind << " never occurred";
  EXPECT_GT(cut, 0) << "no step was cut by the track bar";
  EXPECT_GT(revised, 0) << "no step removed a branching from the incumbent's path";
  EXPECT_GT(regrown, 0) << "no re-grown leaf was solved";
}

// Changing direction in the middle of a scan: leaves set aside for the old direction come
// back and leaves with unknown ranges are solved again.
TEST_F(DirectionalOracle, ChangesOfDirectionKeepEveryStepOptimal) {
  Watchdog dog(600);
  const std::vector<Family> families = Families();
  for (std::uint32_t f = 0; f < families.size(); ++f) {
    const Family& fam = families[f];
    for (int c = 0; c < fam.count / 2; ++c) {
      const std::uint32_t seed = 9100 + 100 * f + c;
      const std::string where = std::string(fam.name) + " seed " + std::to_string(seed);
      if (!Install(seed, fam)) continue;
      std::mt19937 rng(seed);
      port.track = 2 + static_cast<int>(seed % 5);
      const vectorObj pr = StartPoints(s->model, s->proc.SolIdeal, rng)[2];
      if (!Start(pr)) continue;
      // Two steps along each objective in turn, twice round.
      for (int round = 0; round < 2; ++round) {
        for (int k = 1; k <= s->model.NumFO; ++k) {
          port.objective = k;
          for (int step = 0; step < 2; ++step) {
            s->search.DireccaoEsgotada = false;
            if (step == 0)
              MudaDirButtonClick(*s);
            else
              GOButtonClick(*s);
            if (s->search.DireccaoEsgotada) break;
            CheckStep(where + " round " + std::to_string(round) + " objective " +
                      std::to_string(k));
            if (HasFailure()) return;
          }
        }
      }
      Tally();
    }
  }
  EXPECT_GT(reactivated, 0) << "no leaf was solved again after a change of direction";
  EXPECT_EQ(restarts, 0);
}

// Objective values in the hundreds of thousands: breakpoints far away (steps past them by a
// share of their distance) and an augmentation term that outweighs small min-max values.
TEST_F(DirectionalOracle, KnapsacksWithLargeObjectiveValues) {
  Watchdog dog(300);
  for (std::uint32_t seed = 300; seed < 320; ++seed) {
    s = std::make_unique<Session>(port);
    MakeKnapsack(s->model, seed, 10 + static_cast<int>(seed % 3), 2 + static_cast<int>(seed % 2));
    for (int i = 1; i <= s->model.NumFO; ++i)
      for (int j = 1; j <= s->model.NumVars; ++j) s->model.CoefFO[i][j] *= 1000 + (seed % 7);
    const BruteResult ideal = InstallKnapsack(seed);
    ASSERT_TRUE(ideal.feasible);
    const std::string where = "knapsack seed " + std::to_string(seed);
    for (int k = 1; k <= s->model.NumFO; ++k) {
      vectorObj pr{};
      for (int i = 1; i <= s->model.NumFO; ++i) pr[i] = ideal.f[i];
      if (!Start(pr)) break;
      Scan(k, kStepCap, where);
      if (HasFailure()) return;
    }
    Tally();
  }
  EXPECT_GT(checked, 20);
  EXPECT_EQ(restarts, 0) << "steps fell back to a search from scratch";
}

// Integer boxes far wider than the knapsack row allows: the searches start from the boxes the
// constraint rows imply, computed at the problem's first search (here with a bound on a
// criterion in force, which must not narrow them) and kept for the later searches, without the
// bound, and for the steps over their trees.
TEST_F(DirectionalOracle, IntegerBoxesNarrowedByTheRows) {
  Watchdog dog(300);
  for (std::uint32_t seed = 400; seed < 406; ++seed) {
    s = std::make_unique<Session>(port);
    MakeKnapsack(s->model, seed, 4, 2 + static_cast<int>(seed % 2));
    for (int j = 1; j <= 4; ++j)
      s->model.Variaveis[j] = TVariavel{0, 30, 1, "X" + std::to_string(j)};
    const BruteResult ideal = InstallKnapsack(seed);
    ASSERT_TRUE(ideal.feasible);
    const std::string where = "wide boxes seed " + std::to_string(seed);
    auto& proc = s->proc;
    proc.HaLimites = proc.FOLimitada[1] = true;
    proc.LimiteFO[1] = ideal.f[1];
    ASSERT_TRUE(Start(ideal.f)) << where;
    proc.HaLimites = proc.FOLimitada[1] = false;
    ASSERT_TRUE(s->search.ImpliedBoundsTighter) << where;
    for (int j = 1; j <= 4; ++j) {
      // What the row alone implies: a_j x_j <= capacity.
      const Extended ls = std::floor(s->model.LadoDireito[1] / s->model.CoefRestr[1][j]);
      EXPECT_EQ(s->search.ImpliedBounds[j].LS, std::min<Extended>(30, ls)) << where << " X" << j;
    }
    std::mt19937 rng(seed);
    for (const vectorObj& pr : StartPoints(s->model, ideal.f, rng)) {
      for (int k = 1; k <= s->model.NumFO; ++k) {
        if (!Start(pr)) break;
        CheckStep(where + " search from scratch");
        Scan(k, kStepCap, where);
        if (HasFailure()) return;
      }
    }
    Tally();
  }
  EXPECT_GT(checked, 20);
}

// Problems on which a step once returned a solution that was not optimal for its own reference
// point: after a move that makes the incumbent's LP fractional, leaves whose values the move
// brought below the new incumbent were left unexplored.
TEST_F(DirectionalOracle, StepsThatOnceMissedTheOptimum) {
  Watchdog dog(120);
  struct Case {
    const char* what;
    std::uint32_t seed;
    int maxVars, maxRestr;
    bool generalInteger;
  };
  const Case cases[] = {
      {"binary, fractional incumbent overtaken by a shifted leaf", 7205, 11, 6, false},
  };
  for (const Case& c : cases) {
    Family fam{c.what, {}, 1, true};
    fam.opt.generalInteger = c.generalInteger;
    fam.opt.minVars = 4;
    fam.opt.maxVars = c.maxVars;
    fam.opt.maxRestr = c.maxRestr;
    fam.opt.infeasibleShare = 0;
    ASSERT_TRUE(Install(c.seed, fam)) << c.what;
    port.track = 1 + static_cast<int>(c.seed % 6);
    std::mt19937 rng(c.seed);
    for (const vectorObj& pr : StartPoints(s->model, s->proc.SolIdeal, rng)) {
      for (int k = 1; k <= s->model.NumFO; ++k) {
        if (!Start(pr)) break;
        Scan(k, kStepCap, c.what);
        if (HasFailure()) return;
      }
    }
    Tally();
  }
  EXPECT_GT(kinds[passoFraccionario], 0);
}

}  // namespace
}  // namespace ternix
