// Mixed-integer problems with wide coefficient ranges that once got wrong answers, each with
// the optimum CBC and GLPK agree on (tests/data/regressions/mixed/README.md), through ternix-cli.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Ficheiros.h"

namespace ternix {
namespace {

const std::string kMixed = std::string(TERNIX_TEST_DATA) + "/regressions/mixed/";

struct Caso {
  const char* ficheiro;
  const char* comando;  // before the file
  double valor;         // the program's optimal value
  const char* causa;
  const char* onde = "/value";  // where the JSON holds it
};

// The JSON object ternix-cli printed.
nlohmann::json Json(const CliRun& r) {
  const auto inicio = r.out.find('{');
  if (inicio == std::string::npos) return {};
  return nlohmann::json::parse(r.out.substr(inicio), nullptr, false);
}

void Verifica(const Caso& c) {
  SCOPED_TRACE(std::string(c.ficheiro) + " " + c.comando + " (" + c.causa + ")");
  const CliRun r = RunCli(std::string(c.comando) + " --json " + kMixed + c.ficheiro);
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  const nlohmann::json j = Json(r);
  const nlohmann::json::json_pointer onde(c.onde);
  ASSERT_TRUE(j.contains(onde)) << r.out;
  const double v = j[onde].get<double>();
  // The README's values have 4 decimals or 7 digits.
  EXPECT_LE(std::fabs(v - c.valor), std::max(1e-6 * std::fabs(c.valor), 1e-3)) << v;
}

TEST(MixedRegressions, RelaxationsTheScaledSolveCallsInfeasible) {
  const Caso casos[] = {
      {"relaxation_false_infeasible.mip", "payoff", 40781.2569, "relaxation", "/relaxation/0/0"},
      {"relaxation_false_infeasible.mip", "payoff --mip", 40748.418, "mixed-integer row",
       "/mip/0/0"},
      {"relaxation_false_infeasible.mip", "weights --weights 1", 40748.418, "weighted sum"},
      {"relaxation_false_infeasible.mip", "refpoint --ref 40000", 40748.418, "reference point",
       "/f/0"},
      {"mixed_046.mip", "payoff --mip", 40758.468, "mixed-integer row", "/mip/0/0"},
      {"mixed_046.mip", "weights --weights 0.9999,0.0001,0.0001,0.0001", 40721.6405,
       "weighted sum"},
  };
  for (const Caso& c : casos) Verifica(c);
}

TEST(MixedRegressions, WeightedSumsReachTheOptimum) {
  const Caso casos[] = {
      {"mixed_037.mip", "weights --weights 4.1252,1.5255", -58818.8094, "worse point"},
      {"mixed_029.mip", "weights --weights 5.3494,6.7801,3.0683,6.5871,8.1045,5.6646", -5141.4494,
       "worse point"},
      {"mixed_053.mip", "weights --weights 5.1137,0", 909926.2237, "worse point"},
      {"mixed_091.mip", "weights --weights 1.2068,0,0,2.2183,0 --bounds 5=-44305.94", 393060.4479,
       "worse point, with a bound"},
      {"mixed_146.mip", "weights --weights 0,7.5693,0.0146,9.0598,6.8257", -538089.0007,
       "called infeasible"},
      {"mixed_137.mip", "weights --weights 0,0,0,0.3561 --bounds 2=1658932", 21195229.7410,
       "called infeasible, with a bound"},
      {"mixed_069.mip", "weights --weights 0.8284,5.6111,8.991", -136300.3848, "called infeasible"},
      {"weights_no_solution.mip", "weights --weights 0,7.5693", 1458.172, "called infeasible"},
      {"weights_suboptimal.mip", "weights --weights 1", -10.9556, "lp_solve's depth limit"},
      {"weights_infeasible_x.mip", "weights --weights 1", 12422578832.46,
       "relative integrality tolerance"},
      {"mixed_009.mip", "weights --weights 0,1,1,1,1", 1375600.6557, "refused: F1 unbounded alone"},
      {"weights_refused_unbounded_f2.mip", "weights --weights 1,0", 15, "refused: F2 unbounded"},
  };
  for (const Caso& c : casos) Verifica(c);
}

// Reference points at the relaxation's ideal point: a search that did not end in 30 s
// (mixed_014) and points that broke an equality row by 1.8e-7 of its scale (mixed_145,
// refpoint_infeasible_x); the achievement program's optimum by CBC and GLPK.
TEST(MixedRegressions, ReferencePointsAtTheIdealPoint) {
  const Caso casos[] = {
      {"mixed_014.mip", "refpoint --ref 959675.9706247716,1540250.7202096563", 319269.1693,
       "no answer in 30 s"},
      {"mixed_145.mip",
       "refpoint --ref -621.3688933721701,2027515.8712816082,133148.54853227106,"
       "-227.17508061178938",
       3908.673121, "a point breaking row 10"},
      {"refpoint_infeasible_x.mip", "refpoint --ref -621.3689,2027516", 3936481.4502,
       "a point breaking equality row 3"},
  };
  for (const Caso& c : casos) Verifica(c);
}

// Problems drawn by bench/mixed_oracle.py (seed 1, the problem's number in the name) where an
// LP optimum lp_solve reported could not be trusted: CBC's values (GLPK agrees).
TEST(MixedRegressions, LpOptimaLpSolveGetsWrongInOneModeAreSolvedInTheOther) {
  const Caso casos[] = {
      {"seed1_005.mip", "weights --weights 9.4542,3.2454", 99335.2997,
       "the relaxation's optimum breaks a row by 1e-9 of its scale"},
      {"seed1_054.mip", "refpoint --ref -252.7957,-168.981,83640", -8.369595,
       "equalities leave one point to the fixed integers: infeasible unscaled, solved scaled"},
      {"seed1_023.mip", "weights --weights 0.9999,0.0001,0.0001,0.0001", 400157.9712,
       "warm optima with a surplus of reduced cost 1e-7 on a row at 3e6: the best leaf pruned"},
      {"seed1_025.mip", "refpoint --ref 2547270", -149.145005, "the same"},
      {"seed1_078.mip", "refpoint --ref -31816630", -3176.290472, "the same"},
      {"seed1_067.mip", "weights --weights 0.0001,0.9999", 15.762867,
       "the only integral leaf breaks a row by 5e-8 of its scale in the unscaled mode"},
  };
  for (const Caso& c : casos) Verifica(c);
}

// An integral leaf whose vertex, the only point lp_solve finds for its integer values in either
// scaling mode, breaks a row by a hair more than the check allows, while the exact point of
// those values holds: the point is polished and reported, and the JSON says so.
TEST(MixedRegressions, VerticesJustOutsideARowArePolished) {
  const Caso c{"seed1_026.mip", "weights --weights 0,0.061,9.825,8.1154 --bounds 3=94.02678",
               81640.35515191,
               "the bound on F3 broken by 1.7e-8 of its scale by the vertex; was refused as not "
               "solved accurately enough"};
  Verifica(c);
  const CliRun r = RunCli(std::string(c.comando) + " --json " + kMixed + c.ficheiro);
  EXPECT_GE(Json(r).value("polished", 0), 1) << r.out;
}

// lp_solve calls optimal a basis whose vertex lies outside a row by more than the check allows
// (2.5e-9 to 1.5e-7 of the row's scale), in both scaling modes, and the same basis in extended
// precision is as far outside: once refused ("not solved accurately enough", every integral
// leaf set aside) or, for the relaxation's optimum, "integer variable x6 is fractional". Our
// own simplex in extended precision from that basis now gives the sound optimum. Values of CBC
// (default and at 1e-9 tolerances) and GLPK; a pay-off row is its weighted program.
TEST(MixedRegressions, BasesOutsideTheirRowsAreCleanedUpInExtendedPrecision) {
  const Caso casos[] = {
      {"seed1_146.mip", "weights --weights 0.9999,0.0001,0.0001", 2611435.3376482,
       "pay-off row 1: the only integral leaf's vertex broke row 20 by 2.5e-9"},
      {"seed1_146.mip", "weights --weights 0.0375,7.6514,8.6047", -1290291.28679635,
       "the same kind, 5 leaves set aside"},
      {"seed2_086.mip", "weights --weights 0.9999,0.0001,0.0001,0.0001,0.0001,0.0001",
       433209.90062769, "pay-off row 1: the relaxation's optimum broke a row by 3.3e-9"},
      {"seed2_086.mip", "weights --weights 8.043,0.0,1.8758,3.7157,7.4263,0.0", 169754.46136425,
       "the same relaxation"},
      {"seed2_102.mip", "weights --weights 0.9999,0.0001,0.0001", 315.08699984,
       "pay-off row 1: the relaxation's optimum broke constraint 2 by 1.5e-7"},
      {"seed2_102.mip", "weights --weights 9.3617,6.4605,9.667", 17397.29077881,
       "the same relaxation"},
      {"seed2_056.mip", "refpoint --ref -1817361.0", 1352255.29560268,
       "36 integral leaves set aside"},
  };
  for (const Caso& c : casos) Verifica(c);
  // The pay-off tables of the same problems end too (they were refused).
  for (const char* f : {"seed1_146.mip", "seed2_086.mip", "seed2_102.mip"}) {
    const CliRun r = RunCli(std::string("payoff --mip --json ") + kMixed + f);
    EXPECT_EQ(r.code, 0) << f << r.err << r.out;
  }
}

// Weighted programs whose bound on their only weighted criterion, just past its best value,
// leaves no integer point: lp_solve's dual simplex cycled (millions of iterations) on one of
// seed2_123's LPs, and seed4_006's search had not proven the slab empty after 20 s. CBC proves
// them infeasible at its root. The same bound just short of the best value keeps the optimum.
TEST(MixedRegressions, ProgramsWithoutAPointAreAnsweredInfeasible) {
  const struct {
    const char* ficheiro;
    const char* comando;
  } casos[] = {
      {"seed2_123.mip", "weights --weights 8.9332 --bounds 1=-445399.9"},
      {"seed4_006.mip", "weights --weights 3.1381 --bounds 1=-96125.98"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.ficheiro) + " " + c.comando);
    const CliRun r = RunCli(std::string(c.comando) + " --json " + kMixed + c.ficheiro);
    EXPECT_EQ(r.code, 1) << r.err << r.out;
    EXPECT_EQ(Json(r).value("message", ""), "Unfeasible region") << r.out;
  }
  Verifica({"seed2_123.mip", "weights --weights 8.9332 --bounds 1=-445399.8", 445399.889264,
            "the bound met"});
}

// Unscaled, lp_solve called the root LP of these weighted programs unbounded (objective terms
// of 1e11, infinite integer boxes); the scaled relaxation and CBC find them bounded. The
// pay-off table said "Problem without feasible solution" after its first row.
TEST(MixedRegressions, LpsLpSolveCallsUnboundedUnscaledAreSolvedScaled) {
  const Caso casos[] = {
      {"seed4_000.mip", "weights --weights 0.0001,0.9999,0.0001,0.0001,0.0001", 2226416.5673,
       "called unbounded"},
  };
  for (const auto& c : casos) Verifica(c);
  const CliRun r = RunCli("payoff --mip --json " + kMixed + "seed4_000.mip");
  EXPECT_EQ(r.code, 0) << r.err << r.out;
  EXPECT_EQ(Json(r).value("status", ""), "ok") << r.out;
}

// A child holding the optimum, feasible in exact arithmetic (glpsol --exact), that lp_solve
// called infeasible in both scaling modes: our pivot tolerance rejected the pivots it needs,
// on the model and on the copy that checks it. The whole program was "Unfeasible region".
TEST(MixedRegressions, InfeasibleAnswersAreCheckedWithLpSolvesOwnPivotTolerance) {
  Verifica({"seed5_018.mip", "weights --weights 0.0001,0.0001,0.0001,0.0001,0.9999,0.0001",
            1901561.1189, "both modes called a feasible child infeasible"});
  const CliRun r = RunCli("payoff --mip --json " + kMixed + "seed5_018.mip");
  EXPECT_EQ(r.code, 0) << r.err << r.out;
}

// lp_solve called infeasible, in both scaling modes, a child holding the optimum's integer values
// whose LP an exact solver solves (glpsol --exact), and the subtree with the optimum was lost:
// the first pay-off row's weighted program was 355938.0232. The copy's check with lp_solve's own
// pivot tolerance finds that child feasible. GLPK's value (CBC's 356817.7463 is within 1e-6).
TEST(MixedRegressions, AFeasibleChildCalledInfeasibleInBothModesIsSolved) {
  Verifica({"seed3_077.mip", "weights --weights 0.9999,0.0001,0.0001,0.0001", 356817.9457,
            "a feasible child called infeasible"});
}

}  // namespace
}  // namespace ternix
