// ternix-cli payoff, refpoint, achievement and weights: JSON fields, exit codes, and answers
// that agree with enumeration.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ProceduresTestPort.h"
#include "model/Problema.h"
#include "procedures/TabPayOff.h"
#include "support/BruteForce.h"
#include "support/Ficheiros.h"

namespace ternix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CliProcedures : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ternix_cli_proc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the session's problem as a .mip file and returns its path.
  std::string Write(const Session& s, const std::string& name) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(GravaProblema(path, s.model).ok);
    return path;
  }

  fs::path dir_;
};

// Max 3x1 + x2 and max x1 + 3x2 over x1 + x2 <= 3, 2x1 + x2 <= 5, integers 0..3.
void Knap(Session& s) {
  InstallProblem(s, {{1, {3, 1}}, {1, {1, 3}}}, {{{1, 1}, 0, 3}, {{2, 1}, 0, 5}},
                 {{1, 0, 3}, {1, 0, 3}});
}

TEST_F(CliProcedures, RefPointJsonMatchesEnumeration) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  const std::string file = Write(s, "knap.mip");
  for (const char* ref : {"9,9", "0,0", "5,1", "2,8"}) {
    SCOPED_TRACE(ref);
    const CliRun r = RunCli("refpoint " + file + " --ref " + ref + " --json");
    ASSERT_EQ(r.code, 0);
    const json j = json::parse(r.out);
    EXPECT_EQ(j["status"], "ok");
    for (const char* key : {"ref", "ideal", "nadir", "desvio", "f", "x", "minmax", "value",
                            "leaves", "lps", "time_ms"})
      EXPECT_TRUE(j.contains(key)) << key;
    vectorObj pr{};
    for (int i = 1; i <= 2; ++i) pr[i] = j["ref"][i - 1].get<double>();
    const BruteResult best = BruteAchievement(s.model, pr, j["desvio"].get<double>(), 1e-4L);
    vectorX x{};
    ASSERT_EQ(j["x"].size(), 2u);
    for (int k = 1; k <= 2; ++k) x[k] = j["x"][k - 1].get<double>();
    EXPECT_TRUE(NearlyEqual(AchievementValue(s.model, pr, j["desvio"].get<double>(), 1e-4L, x),
                            best.value));
    EXPECT_GE(j["leaves"].get<int>(), 1);
  }
}

// lp_solve reports some failing simplex runs on the standard output: they must not get into
// the JSON. Here twice a sum of binaries is odd beside a row from 2.5e-3 to 2.5e3.
TEST_F(CliProcedures, JsonStaysJsonWhenTheSimplexStruggles) {
  ProceduresTestPort port;
  Session s(port);
  std::vector<Extended> soma(16, 2);
  InstallProblem(s, {{1, {0, 5, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 11, 0, 0}}},
                 {{{0, 1.5L, 0, 0.07L, 0, 0, -200, 2.5e-3L, 0, 0, 2500, 0, 0.7L, 0, -0.7L, 2.5e-3L},
                   1,
                   -198.42685L},
                  {soma, 1, 29}},
                 std::vector<VarSpec>(16, {0, 0, 1}));
  const CliRun r = RunCli("refpoint " + Write(s, "odd.mip") + " --ref 60 --json");
  EXPECT_EQ(r.code, 1);
  ASSERT_TRUE(json::accept(r.out)) << r.out;
  EXPECT_EQ(json::parse(r.out)["message"], "Problem without feasible region");
}

TEST_F(CliProcedures, ExitCodesAndFailureMessages) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  const std::string knap = Write(s, "knap.mip");
  InstallProblem(s, {{1, {1, 0}}, {1, {0, 1}}}, {{{2, 0}, 1, 1}}, {{1, 0, 3}, {1, 0, 3}});
  const std::string noInteger = Write(s, "nointeger.mip");
  InstallProblem(s, {{1, {1, 0}}, {1, {0, 1}}}, {{{0, 1}, 0, 3}},
                 {{2, 0, ValorInfinito}, {2, 0, 3}});
  const std::string unbounded = Write(s, "unbounded.mip");
  const std::string noIdeal = TextoObjectivoIlimitado(1);

  struct Case {
    std::string args;
    int code;
    std::string message;  // of the JSON when failed
  };
  const Case cases[] = {
      {"refpoint " + noInteger + " --ref 1,1 --json", 1, "Problem without feasible region"},
      {"refpoint " + knap + " --ref 1.5,1 --json", 2, ""},  // refused by the dialog
      {"refpoint " + knap + " --ref 1,1,1", 2, ""},         // one value per objective
      {"refpoint " + (dir_ / "missing.mip").string() + " --ref 1,1", 2, ""},
      {"weights " + knap + " --weights -1,2 --json", 2, ""},
      {"weights " + noInteger + " --weights 1,1 --json", 1, "Unfeasible region"},
      {"payoff " + noInteger + " --mip --json", 1, "Problem without feasible solution"},
      {"refpoint " + knap + " --ref 1,1 --bounds 3=1", 2, ""},
      {"payoff " + unbounded + " --json", 1, noIdeal},
      {"refpoint " + unbounded + " --ref 1,1 --json", 1, noIdeal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.code, c.code);
    if (!c.message.empty()) {
      const json j = json::parse(r.out);
      EXPECT_EQ(j["status"], "failed");
      EXPECT_EQ(j["message"], c.message);
    }
  }
}

TEST_F(CliProcedures, PayOffTablesAndIdeal) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  const CliRun r = RunCli("payoff " + Write(s, "knap.mip") + " --mip --json");
  ASSERT_EQ(r.code, 0);
  const json j = json::parse(r.out);
  const BruteResult ideal = BruteIdeal(s.model);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(j["ideal"][k - 1].get<double>(), static_cast<double>(ideal.f[k]));
    EXPECT_EQ(j["mip"][k - 1][k - 1].get<double>(), static_cast<double>(ideal.f[k]));
    // The relaxation bounds the integer optimum.
    EXPECT_GE(j["relaxation"][k - 1][k - 1].get<double>(), static_cast<double>(ideal.f[k]));
  }
}

TEST_F(CliProcedures, WeightsWithBoundsMaximizesTheWeightedSum) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  const std::string file = Write(s, "knap.mip");
  CriteriaBounds cb;
  cb.on[2] = true;
  cb.b[2] = 8;  // 7.5 rounded inwards: objective values of an integer problem are integers
  const CliRun r = RunCli("weights " + file + " --weights 3,1 --bounds 2=7.5 --json");
  ASSERT_EQ(r.code, 0);
  const json j = json::parse(r.out);
  EXPECT_FALSE(j.contains("minmax"));
  EXPECT_DOUBLE_EQ(j["weights"][0].get<double>(), 0.75);
  vectorObj w{0, 0.75L, 0.25L};
  const BruteResult best = BruteMaxWeighted(s.model, w, &cb);
  ASSERT_TRUE(best.feasible);
  EXPECT_TRUE(NearlyEqual(j["value"].get<double>(), best.value));
  EXPECT_GE(j["f"][1].get<double>(), 8);
}

TEST_F(CliProcedures, BasketOptionKeepsEverySolution) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  const std::string file = Write(s, "knap.mip");
  const std::string out = (dir_ / "sols.out").string();
  ASSERT_EQ(RunCli("refpoint " + file + " --ref 9,9 --basket " + out).code, 0);
  const CliRun r = RunCli("basket " + file + " --load " + out);
  ASSERT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("[1]"), std::string::npos);
  EXPECT_EQ(r.out.find("[2]"), std::string::npos);
}

TEST_F(CliProcedures, AchievementWritesTheSearchProgram) {
  ProceduresTestPort port;
  Session s(port);
  Knap(s);
  const std::string out = (dir_ / "a.mps").string();
  ASSERT_EQ(RunCli("achievement " + Write(s, "knap.mip") + " --ref 5,5 -o " + out).code, 0);
  const std::string mps = ReadWholeFile(out);
  // Objective rows, constraints; the decision columns integer, the min-max column not.
  EXPECT_NE(mps.find("ROWS"), std::string::npos);
  EXPECT_NE(mps.find("'INTORG'"), std::string::npos);
  EXPECT_NE(mps.find("<meta rows=4>"), std::string::npos);
  EXPECT_NE(mps.find("<meta integers=2>"), std::string::npos);
}

}  // namespace
}  // namespace ternix
