#include "model/Declaracoes.h"

#include <gtest/gtest.h>

#include <utility>

namespace ternix {
namespace {

TEST(ValoresPorOmissao, DefaultsOfANewProblem) {
  Model m;
  m.NumFO = 2;
  m.Variaveis[7].Nome = "old";
  m.TipoFO[2] = -1;
  ValoresPorOmissao(m);
  EXPECT_EQ(m.Variaveis[7].Nome, "X7");
  EXPECT_EQ(m.Variaveis[7].Tipo, 1);
  EXPECT_EQ(m.Variaveis[7].LB, 0);
  EXPECT_EQ(m.Variaveis[7].UB, ValorInfinito);
  EXPECT_EQ(m.TipoFO[2], 1);
  EXPECT_EQ(m.NumFO, 2);  // counts untouched
  EXPECT_EQ(m.FicheiroProblema, "Untitled");
}

// Clearing and copying touch only the rows written so far: a row written earlier must still
// read zero after a clear or after a copy from a model that used fewer rows.
TEST(ZeroedRows, RowsAboveTheWrittenOnesReadZeroAfterClearAndCopy) {
  Model grande, pequeno;
  grande.CoefRestr[MaxRestr][MaxVars] = 7;
  grande.CoefRestr[3][1] = 5;
  pequeno.CoefRestr[1][2] = 4;
  grande = pequeno;
  EXPECT_EQ(grande.CoefRestr[1][2], 4);
  EXPECT_EQ(grande.CoefRestr[3][1], 0);
  EXPECT_EQ(grande.CoefRestr[MaxRestr][MaxVars], 0);

  Model copia(grande);
  copia.CoefRestr[2][2] = 9;
  copia.CoefRestr.Zero(2);
  EXPECT_EQ(copia.CoefRestr[1][2], 4);  // below the first row cleared
  EXPECT_EQ(copia.CoefRestr[2][2], 0);
  EXPECT_EQ(grande.CoefRestr[2][2], 0);  // the copy has its own rows

  for (auto& linha : copia.CoefRestr) linha[1] = 1;  // whole-array access counts every row
  ValoresPorOmissao(copia);
  EXPECT_EQ(copia.CoefRestr[MaxRestr][1], 0);
  EXPECT_EQ(copia.CoefRestr[1][2], 0);
}

// A move trades the rows: the target reads the source's rows and zero above them, and a clear
// of the target then still reaches every row the source had written.
TEST(ZeroedRows, AMoveKeepsTheRowsWrittenCounted) {
  Model destino, origem;
  destino.CoefRestr[5][1] = 3;
  origem.CoefRestr[2][2] = 4;
  origem.CoefRestr[9][3] = 6;
  destino = std::move(origem);
  EXPECT_EQ(destino.CoefRestr[2][2], 4);
  EXPECT_EQ(destino.CoefRestr[9][3], 6);
  EXPECT_EQ(destino.CoefRestr[5][1], 0);
  destino.CoefRestr.Zero(1);
  EXPECT_EQ(destino.CoefRestr[9][3], 0);
  Model copia(destino);
  EXPECT_EQ(copia.CoefRestr[2][2], 0);
}

struct FlagCase {
  const char* name;
  Extended coef;       // coefficient of the continuous variable 2 in row 1
  Extended otherCoef;  // a coefficient of variable 1
  bool continuous;
  bool inteiro, contInteiras;
};

class DerivedFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(DerivedFlags, FollowTheData) {
  const FlagCase c = GetParam();
  Model m;
  ValoresPorOmissao(m);
  m.NumFO = 1;
  m.NumRestr = 2;
  m.NumVars = 2;
  m.CoefFO[1][1] = 3;
  m.CoefRestr[1][1] = c.otherCoef;
  m.CoefRestr[1][2] = c.coef;
  m.CoefRestr[2][1] = 1;
  m.Variaveis[2].Tipo = c.continuous ? 2 : 1;
  CalculaFlagsDerivados(m);
  EXPECT_EQ(m.ProblemaInteiro, c.inteiro) << c.name;
  EXPECT_EQ(m.ContinuasInteiras, c.contInteiras) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedFlags,
    ::testing::Values(FlagCase{"all integer", 1, 2, false, true, false},
                      FlagCase{"slack-like continuous", -1, 2, true, false, true},
                      FlagCase{"continuous with coefficient 2", 2, 2, true, false, false},
                      FlagCase{"fractional data", -1, 0.5L, true, false, false}));

TEST(RemoveRestricao, MovesRowsUpAndClearsTheLast) {
  Model m;
  ValoresPorOmissao(m);
  m.NumVars = 2;
  m.NumRestr = 3;
  for (int i = 1; i <= 3; ++i) {
    m.CoefRestr[i][1] = i;
    m.TipoRestr[i] = static_cast<std::uint8_t>(i - 1);
    m.LadoDireito[i] = 10 * i;
  }
  RemoveRestricao(m, 1);
  EXPECT_EQ(m.NumRestr, 2);
  EXPECT_EQ(m.CoefRestr[1][1], 2);
  EXPECT_EQ(m.TipoRestr[2], 2);
  EXPECT_EQ(m.LadoDireito[2], 30);
  EXPECT_EQ(m.CoefRestr[3][1], 0);
  EXPECT_EQ(m.LadoDireito[3], 0);
}

}  // namespace
}  // namespace ternix
