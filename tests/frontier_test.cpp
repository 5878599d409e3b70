// The whole nondominated set: equal to the published sets of the small benchmark problems and
// to brute-force enumeration of small random pure-integer problems; refusals; stop and time
// limit; ternix-cli frontier.
#include "search/Frontier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/Problema.h"
#include "procedures/Limitacoes.h"
#include "search/BranchAndBound.h"
#include "session/Session.h"
#include "support/BruteForce.h"
#include "support/Ficheiros.h"
#include "support/PublishedSet.h"
#include "support/RandomProblem.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

using Ponto = std::vector<long long>;

Ponto Inteiros(const vectorObj& f, int p) {
  Ponto v;
  for (int i = 1; i <= p; ++i) v.push_back(std::llround(static_cast<double>(f[i])));
  return v;
}

std::set<Ponto> PontosDe(const FrontierResult& r, int p) {
  std::set<Ponto> out;
  for (const auto& pt : r.points) out.insert(Inteiros(pt.f, p));
  EXPECT_EQ(out.size(), r.points.size()) << "a point was reported twice";
  return out;
}

std::set<Ponto> LeYn(const std::string& path, int p) {
  std::set<Ponto> pts;
  for (const auto& v : ReadPublishedSet(path, p)) {
    Ponto pt;
    for (double x : v) pt.push_back(std::llround(x));
    pts.insert(pt);
  }
  return pts;
}

// Every point's x is feasible and gives its f.
void VerificaSolucoes(const Model& m, const FrontierResult& r) {
  for (const auto& pt : r.points) {
    const vectorObj f = ObjectiveValues(m, pt.x);
    for (int i = 1; i <= m.NumFO; ++i) EXPECT_NEAR(static_cast<double>(f[i]), pt.f[i], 1e-6);
    bool viavel = false;
    vectorX x = pt.x;
    for (int j = 1; j <= m.NumVars; ++j) x[j] = std::round(x[j]);
    Model um = m;
    for (int j = 1; j <= m.NumVars; ++j) um.Variaveis[j].LB = um.Variaveis[j].UB = x[j];
    ForEachFeasiblePoint(um, [&](const vectorX&) { viavel = true; });
    EXPECT_TRUE(viavel) << "a reported solution violates a row";
  }
}

class Published : public ::testing::TestWithParam<const char*> {};

// The small ones of each family: 2, 3, 4 and 5 objectives, knapsacks, assignments and set
// partitioning, maximized and minimized. The larger ones run in bench/frontier_bench.
TEST_P(Published, SetEqualsThePublishedOne) {
  const std::string base = std::string(TERNIX_BENCHMARKS) + "/" + GetParam();
  RecordingPort port;
  Session s{port};
  ValoresPorOmissao(s.model);
  ASSERT_TRUE(LeProblema(base + ".mip", s.model).ok());
  InstalaProblema(s);
  const FrontierResult r = ComputeFrontier(s);
  ASSERT_EQ(r.end, FrontierEnd::Complete) << r.refusal;
  EXPECT_EQ(PontosDe(r, s.model.NumFO), LeYn(base + ".yn", s.model.NumFO));
  VerificaSolucoes(s.model, r);
  EXPECT_TRUE(port.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Small, Published,
                         ::testing::Values("tuyttens_ap_n05", "vopt_spa_biodidactic",
                                           "vopt_2kp50_92", "kirlik_ap_p3_n5_3",
                                           "kirlik_kp_p3_n10_1", "kirlik_kp_p4_n10_1",
                                           "kirlik_kp_p5_n10_1"));

std::set<Ponto> Bruta(const Model& m, const CriteriaBounds* b = nullptr) {
  std::set<Ponto> out;
  for (const auto& f : BruteNondominated(m, b)) out.insert(Inteiros(f, m.NumFO));
  return out;
}

// Mixed senses of objectives and rows, equality rows, general integers with negative lower
// bounds, infeasible problems; with and without bounds on the criteria. Each with relaxed
// regions only, with unions once few boxes are open, and with every subproblem a union: each
// union then finds a point or closes every box, so the count is at most one more than the
// points.
TEST(FrontierRandom, EqualsBruteForce) {
  const int unioes[] = {0, FrontierOptions{}.unionBoxes, 1000};
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    RecordingPort port;
    Session s{port};
    RandomProblemOptions opt;
    opt.maxFO = seed % 3 == 0 ? 4 : 3;
    MakeRandomProblem(s.model, seed, opt);
    InstalaProblema(s);
    const Model& m = s.model;
    const auto esperado = Bruta(m);
    for (const int u : unioes) {
      FrontierOptions o;
      o.unionBoxes = u;
      const FrontierResult r = ComputeFrontier(s, o);
      ASSERT_EQ(r.end, FrontierEnd::Complete) << "seed " << seed << ": " << r.refusal;
      EXPECT_EQ(PontosDe(r, m.NumFO), esperado) << "seed " << seed << " unions " << u;
      VerificaSolucoes(m, r);
      if (u == 1000) {
        EXPECT_LE(r.subproblems, static_cast<long>(r.points.size()) + 1);
      }
    }
    if (esperado.empty()) continue;

    // A bound on the first objective halfway between its extremes of the set.
    long long lo = esperado.begin()->at(0), hi = lo;
    for (const auto& v : esperado) lo = std::min(lo, v[0]), hi = std::max(hi, v[0]);
    ImpoeLimitacoes(s, {{1, (lo + hi) / 2.0L}});
    const Extended imposto = s.proc.LimiteFO[1];  // rounded as the bounds dialog rounds it
    CriteriaBounds cb;
    cb.on[1] = true;
    cb.b[1] = imposto;
    const auto esperadoComLimite = Bruta(m, &cb);
    for (const int u : unioes) {
      FrontierOptions o;
      o.unionBoxes = u;
      const FrontierResult rb = ComputeFrontier(s, o);
      ASSERT_EQ(rb.end, FrontierEnd::Complete);
      EXPECT_EQ(PontosDe(rb, m.NumFO), esperadoComLimite)
          << "seed " << seed << " bound " << imposto << " unions " << u;
      if (u == 1000) {
        EXPECT_LE(rb.subproblems, static_cast<long>(rb.points.size()) + 1);
      }
      // The user's bounds are as they were.
      EXPECT_TRUE(s.proc.HaLimites);
      EXPECT_TRUE(s.proc.FOLimitada[1]);
      EXPECT_FALSE(s.proc.FOLimitada[2]);
      EXPECT_EQ(s.proc.LimiteFO[1], imposto);
    }
  }
}

// A subproblem whose search sets aside a leaf (lp_solve's vertex broke the problem) proves
// nothing beyond it: the run never says complete without the point that leaf held. The seam
// rejects every leaf of one nondominated point, as if lp_solve never solved them soundly.
TEST(FrontierRandom, ALeafSetAsideLeavesTheSetUnproven) {
  int unproven = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    RecordingPort port;
    Session s{port};
    MakeRandomProblem(s.model, seed, RandomProblemOptions{});
    InstalaProblema(s);
    const Model& m = s.model;
    const auto esperado = Bruta(m);
    if (esperado.size() < 2) continue;
    const Ponto perdido = *esperado.rbegin();
    s.search.RejectLeafForTest = [&](const vectorX& x) {
      return Inteiros(ObjectiveValues(m, x), m.NumFO) == perdido;
    };
    const FrontierResult r = ComputeFrontier(s);
    EXPECT_EQ(r.end, FrontierEnd::Unproven) << "seed " << seed;
    unproven += r.end == FrontierEnd::Unproven;
    for (const auto& v : PontosDe(r, m.NumFO)) {
      EXPECT_TRUE(esperado.count(v)) << "seed " << seed;
      EXPECT_NE(v, perdido);
    }
  }
  EXPECT_GT(unproven, 5);
}

// Max 3x1 + x2 and max x1 + 3x2 over x1 + x2 <= 3, 2x1 + x2 <= 5, integers 0..3.
void Knap(Model& m) {
  ValoresPorOmissao(m);
  m.NumFO = 2;
  m.NumVars = 2;
  m.NumRestr = 2;
  m.TipoFO[1] = m.TipoFO[2] = 1;
  m.CoefFO[1][1] = 3, m.CoefFO[1][2] = 1;
  m.CoefFO[2][1] = 1, m.CoefFO[2][2] = 3;
  m.CoefRestr[1][1] = 1, m.CoefRestr[1][2] = 1, m.TipoRestr[1] = 0, m.LadoDireito[1] = 3;
  m.CoefRestr[2][1] = 2, m.CoefRestr[2][2] = 1, m.TipoRestr[2] = 0, m.LadoDireito[2] = 5;
  for (int j = 1; j <= 2; ++j) {
    m.Variaveis[j].Tipo = 1;
    m.Variaveis[j].LB = 0;
    m.Variaveis[j].UB = 3;
    m.Variaveis[j].Nome = "X" + std::to_string(j);
  }
}

TEST(FrontierRefusal, NamesTheReasonAndChangesNothing) {
  struct Caso {
    const char* nome;
    void (*muda)(Model&);
    const char* motivo;
  };
  const Caso casos[] = {
      {"continuous variable", [](Model& m) { m.Variaveis[2].Tipo = 2; }, "X2 is continuous"},
      {"fractional coefficient", [](Model& m) { m.CoefFO[2][1] = 1.5L; },
       "F2 has the coefficient 1.5 of X1"},
  };
  for (const Caso& c : casos) {
    RecordingPort port;
    Session s{port};
    Knap(s.model);
    c.muda(s.model);
    InstalaProblema(s);
    s.search.PR[1] = 7;
    const long builds = s.lpsolve.builds;
    const FrontierResult r = ComputeFrontier(s);
    EXPECT_EQ(r.end, FrontierEnd::Refused) << c.nome;
    EXPECT_NE(r.refusal.find(c.motivo), std::string::npos) << r.refusal;
    EXPECT_TRUE(r.points.empty());
    EXPECT_EQ(r.subproblems, 0);
    EXPECT_EQ(s.lpsolve.builds, builds) << "nothing may be solved";
    EXPECT_EQ(s.search.PR[1], 7);
  }
  EXPECT_EQ(FrontierRefusal([] {
              Model m;
              Knap(m);
              return m;
            }()),
            "");
}

// A stopped run keeps nondominated points only and says it is incomplete.
TEST(FrontierStop, StoppedAndTimedOutRunsKeepNondominatedPoints) {
  RecordingPort port;
  Session s{port};
  const std::string base = std::string(TERNIX_BENCHMARKS) + "/kirlik_kp_p3_n10_2";
  ValoresPorOmissao(s.model);
  ASSERT_TRUE(LeProblema(base + ".mip", s.model).ok());
  InstalaProblema(s);
  const auto todos = LeYn(base + ".yn", 3);
  ASSERT_GT(todos.size(), 4u);

  FrontierOptions o;
  int vistos = 0;
  o.onPoint = [&](const FrontierPoint&, int indice) { vistos = indice; };
  o.stop = [&] { return vistos >= 3; };
  const FrontierResult r = ComputeFrontier(s, o);
  EXPECT_EQ(r.end, FrontierEnd::Stopped);
  EXPECT_EQ(r.points.size(), 3u);
  for (const auto& v : PontosDe(r, 3)) EXPECT_TRUE(todos.count(v));

  FrontierOptions t;
  t.timeLimitSeconds = 1e-9;
  const FrontierResult rt = ComputeFrontier(s, t);
  EXPECT_EQ(rt.end, FrontierEnd::TimeLimit);
  EXPECT_LT(rt.points.size(), todos.size());

  // A limit inside one subproblem (here on its LPs, which ends it at the same node on every
  // machine) ends the run there; what the cut subproblem held is not reported.
  SetLpLimit(s, 25);
  const FrontierResult rl = ComputeFrontier(s);
  ClearSearchLimits(s);
  EXPECT_EQ(rl.end, FrontierEnd::TimeLimit);
  EXPECT_LT(rl.points.size(), todos.size());
  for (const auto& v : PontosDe(rl, 3)) EXPECT_TRUE(todos.count(v));

  // The same session then finds the whole set.
  const FrontierResult inteiro = ComputeFrontier(s);
  EXPECT_EQ(inteiro.end, FrontierEnd::Complete);
  EXPECT_EQ(PontosDe(inteiro, 3), todos);
}

class FrontierCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ternix_frontier_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const Model& m, const std::string& name) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(GravaProblema(path, m).ok);
    return path;
  }
  std::filesystem::path dir_;
};

std::vector<nlohmann::json> Linhas(const std::string& out) {
  std::vector<nlohmann::json> v;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) v.push_back(nlohmann::json::parse(line));
  return v;
}

TEST_F(FrontierCli, LinesExitCodesAndBasket) {
  Model m;
  Knap(m);
  const std::string file = Write(m, "knap.mip");
  const std::string basket = (dir_ / "set.out").string();

  CliRun r = RunCli("frontier " + file + " --json --basket " + basket);
  ASSERT_EQ(r.code, 0) << r.err;
  auto linhas = Linhas(r.out);
  ASSERT_FALSE(linhas.empty());
  const auto fim = linhas.back();
  linhas.pop_back();
  std::set<Ponto> vistos;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas[i]["index"], i + 1);
    EXPECT_EQ(linhas[i]["x"].size(), 2u);
    EXPECT_TRUE(linhas[i].contains("lps") && linhas[i].contains("time_ms"));
    vistos.insert({linhas[i]["f"][0].get<long long>(), linhas[i]["f"][1].get<long long>()});
  }
  EXPECT_EQ(vistos, Bruta(m));
  EXPECT_EQ(fim["end"], "complete");
  EXPECT_EQ(fim["complete"], true);
  EXPECT_EQ(fim["points"], linhas.size());
  EXPECT_GE(fim["subproblems"].get<long>(), static_cast<long>(linhas.size()));
  EXPECT_TRUE(fim.contains("time_ms"));
  const std::string kept = ReadWholeFile(basket);
  EXPECT_FALSE(kept.empty());

  // Bounds restrict the set; a bad bound text and a refused problem exit 2.
  r = RunCli("frontier " + file + " --json --bounds 1=7");
  ASSERT_EQ(r.code, 0) << r.err;
  linhas = Linhas(r.out);
  for (std::size_t i = 0; i + 1 < linhas.size(); ++i) EXPECT_GE(linhas[i]["f"][0], 7);
  EXPECT_EQ(RunCli("frontier " + file + " --bounds 3=1").code, 2);
  Model cont = m;
  cont.Variaveis[1].Tipo = 2;
  r = RunCli("frontier " + Write(cont, "cont.mip") + " --json");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(Linhas(r.out).back()["end"], "refused");
  EXPECT_NE(r.err.find("continuous"), std::string::npos);
}

TEST_F(FrontierCli, TimeLimitEndsIncompleteWithExitThree) {
  const std::string file = std::string(TERNIX_BENCHMARKS) + "/kirlik_kp_p3_n20_1.mip";
  const CliRun r = RunCli("frontier " + file + " --json --time-limit 0.000001");
  ASSERT_EQ(r.code, 3) << r.err;
  const auto linhas = Linhas(r.out);
  const auto fim = linhas.back();
  EXPECT_EQ(fim["end"], "time_limit");
  EXPECT_EQ(fim["complete"], false);
  EXPECT_EQ(fim["points"], linhas.size() - 1);
  const auto publicados = LeYn(std::string(TERNIX_BENCHMARKS) + "/kirlik_kp_p3_n20_1.yn", 3);
  for (std::size_t i = 0; i + 1 < linhas.size(); ++i) {
    Ponto v;
    for (const auto& x : linhas[i]["f"]) v.push_back(x.get<long long>());
    EXPECT_TRUE(publicados.count(v));
  }
}

}  // namespace
}  // namespace ternix
