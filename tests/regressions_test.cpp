// The regression problems (tests/data/regressions): each command gives answers that satisfy the
// problem and are optimal for their own reference point, as enumeration finds them, or a clear
// message with a non-zero exit code; never a wrong answer with status ok, and every run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "model/Problema.h"
#include "model/VerificaSolucao.h"
#include "support/BruteForce.h"
#include "support/Ficheiros.h"

namespace ternix {
namespace {

using nlohmann::json;

const std::string kDir = std::string(TERNIX_TEST_DATA) + "/regressions/";

// A hang is a failure, not a stuck suite.
CliRun RunWithTimeout(const std::string& args) {
  return RunProgram("timeout", std::string("60 ") + TERNIX_CLI + " " + args);
}

Model Read(const std::string& file) {
  Model m;
  const ReadResult r = LeProblema(kDir + file, m);
  EXPECT_TRUE(r.ok()) << file << ": " << r.message;
  return m;
}

bool Enumerable(const Model& m) {
  for (int j = 1; j <= m.NumVars; ++j) {
    const TVariavel& v = m.Variaveis[j];
    if (v.Tipo == 2 || v.UB - v.LB > 20) return false;
  }
  return true;
}

vectorObj Vec(const json& a) {
  vectorObj v{};
  for (std::size_t i = 0; i < a.size(); ++i) v[i + 1] = a[i].get<double>();
  return v;
}

vectorX VecX(const json& a) {
  vectorX v{};
  for (std::size_t i = 0; i < a.size(); ++i) v[i + 1] = a[i].get<double>();
  return v;
}

// The achievement value the search minimizes, up to the constant shift of the reference point.
Extended Achievement(const Model& m, const vectorObj& pr, const vectorX& x) {
  const vectorObj f = ObjectivosDe(m, x);
  Extended y = -ValorInfinito, soma = 0;
  for (int i = 1; i <= m.NumFO; ++i) {
    y = std::max(y, m.TipoFO[i] * (pr[i] - f[i]));
    soma += m.TipoFO[i] * f[i];
  }
  return y - 1e-4L * soma;
}

// One reported solution: sound, and as good as the best feasible point for its reference point.
void ExpectOptimal(const Model& m, const json& sol) {
  const vectorX x = VecX(sol["x"]);
  const ResultadoVerificacao r = VerificaSolucao(m, x);
  EXPECT_TRUE(r.ok()) << r.Descricao(m) << " in " << sol.dump();
  if (!Enumerable(m)) return;
  const vectorObj pr = Vec(sol["ref"]);
  Extended best = ValorInfinito, worst = -ValorInfinito;
  ForEachFeasiblePoint(m, [&](const vectorX& p) {
    const Extended v = Achievement(m, pr, p);
    best = std::min(best, v);
    worst = std::max(worst, v);
  });
  ASSERT_LT(best, ValorInfinito) << "reported a solution of a problem without any";
  const Extended tol = 1e-7L * std::max({std::fabs(best), worst - best, 1e-300L});
  EXPECT_LE(Achievement(m, pr, x), best + tol)
      << "not optimal for its reference point: " << sol.dump();
}

bool AnyFeasible(const Model& m) {
  bool any = false;
  ForEachFeasiblePoint(m, [&](const vectorX&) { any = true; });
  return any;
}

enum class Expect {
  Answer,           // exit 0 and every solution optimal
  AnswerOrRefusal,  // the same, or a refusal (exit 2) with its message
  NoSolution,       // a message and a non-zero exit code
};

struct Case {
  const char* file;
  const char* args;  // after "COMMAND FILE"
  const char* command;
  Expect expect;
};

// The lines of a scan's or a command's JSON output that hold a solution.
std::vector<json> Solutions(const std::string& command, const std::string& out) {
  std::vector<json> sols;
  std::istringstream in(out);
  if (command != "scan") {
    const json j = json::parse(out);
    if (j.contains("x")) sols.push_back(j);
    return sols;
  }
  for (std::string line; std::getline(in, line);) {
    const json j = json::parse(line);
    if (j.contains("refpoint")) sols.push_back(j["refpoint"]);
    if (j.contains("step")) sols.push_back(j);
  }
  return sols;
}

TEST(Regressions, EachProblemGivesACorrectAnswerOrAClearMessage) {
  const Case cases[] = {
      {"constraint-coef-1e8-infeasible.mip", "--ref 0,0", "refpoint", Expect::Answer},
      {"nonintegral-solution.mip", "--ref 10.1,-7", "refpoint", Expect::Answer},
      {"scan-fixed-var-broken.mip", "--ref 0,2.25 --objective 1", "scan", Expect::Answer},
      {"scan-infeasible-step.mip", "--ref 45.96083061856702,14 --objective 2 --track 6", "scan",
       Expect::Answer},
      {"scan-infeasible-step2.mip", "--ref 92,9 --objective 1 --track 6", "scan", Expect::Answer},
      {"scan-infeasible-step3.mip", "--ref -3.5,6.25 --objective 2 --track 2", "scan",
       Expect::Answer},
      {"scan-not-optimal.mip", "--ref -0.5,5.5 --objective 2 --track 2", "scan", Expect::Answer},
      {"objcoef-1e8.mip", "--ref 0,0", "refpoint", Expect::AnswerOrRefusal},
      {"objcoef-1e11.mip", "--ref 0,0", "refpoint", Expect::AnswerOrRefusal},
      {"objcoef-1e-9-dominated.mip", "--ref 0,0", "refpoint", Expect::AnswerOrRefusal},
      {"scan-coef1e9-hang.mip", "--ref 0,0 --objective 1 --track 6", "scan",
       Expect::AnswerOrRefusal},
      {"eq-no-integer-solution-unbounded-hang.mip", "--ref 0,0", "refpoint", Expect::NoSolution},
      {"eq-no-integer-solution-unbounded-hang.mip", "--ref 0,0 --objective 1", "scan",
       Expect::NoSolution},
      {"eq-no-integer-solution-bounds1e6-hang.mip", "--ref 0,0", "refpoint", Expect::NoSolution},
      {"eq-no-integer-solution-bounds1e6-hang.mip", "--ref 0,0 --objective 2", "scan",
       Expect::NoSolution},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.file + " " + c.args);
    const Model m = Read(c.file);
    Expect expect = c.expect;
    // A problem with no point at the check's tolerance can only end with a message.
    if (Enumerable(m) && !AnyFeasible(m)) expect = Expect::NoSolution;
    const CliRun r =
        RunWithTimeout(std::string(c.command) + " " + kDir + c.file + " " + c.args + " --json");
    ASSERT_NE(r.code, 124) << "did not end";
    EXPECT_EQ(r.err.find("internal ERROR"), std::string::npos) << r.err;
    if (expect == Expect::NoSolution || (expect == Expect::AnswerOrRefusal && r.code != 0)) {
      EXPECT_TRUE(r.code == 1 || r.code == 2 || r.code == 3) << r.code << r.err;
      EXPECT_NE(r.err.find_first_not_of(" \n"), std::string::npos) << "no message";
      EXPECT_TRUE(expect != Expect::AnswerOrRefusal || r.code == 2) << r.code << r.err;
      continue;
    }
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<json> sols = Solutions(c.command, r.out);
    EXPECT_FALSE(sols.empty()) << r.out;
    for (const json& sol : sols) ExpectOptimal(m, sol);
  }
}

TEST(Regressions, PayOffTablesOfWideRowsAndOfRowsWithoutIntegerPoints) {
  {
    SCOPED_TRACE("a 1e8 coefficient keeps its row in both tables");
    const Model m = Read("constraint-coef-1e8-infeasible.mip");
    const CliRun r =
        RunWithTimeout("payoff " + kDir + "constraint-coef-1e8-infeasible.mip --mip --json");
    ASSERT_EQ(r.code, 0) << r.err;
    const json j = json::parse(r.out);
    const BruteResult ideal = BruteIdeal(m);
    ASSERT_TRUE(ideal.feasible);
    for (int i = 1; i <= m.NumFO; ++i)
      EXPECT_NEAR(j["ideal"][i - 1].get<double>(), static_cast<double>(ideal.f[i]), 1e-9);
  }
  for (const char* file :
       {"eq-no-integer-solution-unbounded-hang.mip", "eq-no-integer-solution-bounds1e6-hang.mip"}) {
    SCOPED_TRACE(file);
    const CliRun r = RunWithTimeout(std::string("payoff ") + kDir + file + " --mip");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("without feasible solution"), std::string::npos) << r.err;
  }
  {
    SCOPED_TRACE("1e400 is refused at reading");
    const CliRun r = RunWithTimeout("payoff " + kDir + "coef-1e400-accepted.mip");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find_first_not_of(" \n"), std::string::npos);
  }
}

}  // namespace
}  // namespace ternix
