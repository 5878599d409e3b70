// Fractional bounds on integer columns, as a file may give them: the searches must still
// return integral points inside the bounds.
#include <gtest/gtest.h>

#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "session/Session.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

// max x1, max x2 with integer x1 <= 2.5, 1.2 <= x2 <= 3.7 and a loose row x1 + x2 <= 10.
void FractionalBoundsProblem(Model& m, std::uint8_t tipo) {
  ValoresPorOmissao(m);
  m.NumFO = 2;
  m.NumVars = 2;
  m.NumRestr = 1;
  m.CoefFO[1][1] = 1;
  m.CoefFO[2][2] = 1;
  m.CoefRestr[1][1] = m.CoefRestr[1][2] = 1;
  m.LadoDireito[1] = 10;
  m.Variaveis[1] = {0, 2.5L, tipo, "X1"};
  m.Variaveis[2] = {1.2L, 3.7L, tipo, "X2"};
}

TEST(FractionalBounds, IntegerColumnsAreBoundedInward) {
  Model m;
  FractionalBoundsProblem(m, 1);
  EXPECT_EQ(LimitesDaVariavel(m, 1).LS, 2);
  EXPECT_EQ(LimitesDaVariavel(m, 2).LI, 2);
  EXPECT_EQ(LimitesDaVariavel(m, 2).LS, 3);
  m.Variaveis[1].UB = ValorInfinito;
  m.Variaveis[1].LB = 3.0000000000001L;  // within the integrality tolerance: stays 3
  EXPECT_EQ(LimitesDaVariavel(m, 1).LS, ValorInfinito);
  EXPECT_EQ(LimitesDaVariavel(m, 1).LI, 3);
  FractionalBoundsProblem(m, 2);  // continuous columns keep their bounds
  EXPECT_EQ(LimitesDaVariavel(m, 1).LS, 2.5L);
}

TEST(FractionalBounds, ReferencePointSearchReturnsAnIntegralPoint) {
  RecordingPort port;
  Session s(port);
  FractionalBoundsProblem(s.model, 1);
  InstalaProblema(s);
  s.proc.SolIdeal[1] = 2.5L;
  s.proc.SolIdeal[2] = 3.7L;
  s.search.PR[1] = 10;
  s.search.PR[2] = 10;
  ConvertePR(s);
  bool falhou = true;
  BeBPontoRef(s, falhou, false);
  ASSERT_FALSE(falhou);
  EXPECT_EQ(s.search.XActual[1], 2);
  EXPECT_EQ(s.search.XActual[2], 3);
}

TEST(FractionalBounds, MaximizingSearchReturnsAnIntegralPoint) {
  RecordingPort port;
  Session s(port);
  FractionalBoundsProblem(s.model, 1);
  InstalaProblema(s);
  for (auto& row : s.lp.LinhasLP) row.fill(0);
  s.lp.NumLinhasLP = 0;
  LinhasRestricoes(s, s.lp.NumLinhasLP, true);
  PoeLimitesVariaveis(s);
  s.lp.NumColunasLP = s.model.NumVars;
  FOPonderada(s, 1);
  s.lp.SentidoLP = 1;
  vectorX xr{}, x{};
  vectorObj fr{}, f{};
  bool falhou = true;
  BeBMaxFO(s, xr, x, fr, f, falhou);
  ASSERT_FALSE(falhou);
  EXPECT_EQ(x[1], 2);
  EXPECT_EQ(x[2], 3);
}

}  // namespace
}  // namespace ternix
