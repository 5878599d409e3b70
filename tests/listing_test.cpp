#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/Listagem.h"

namespace ternix {
namespace {

Model Small() {
  Model m;
  ValoresPorOmissao(m);
  m.NumFO = 2, m.NumRestr = 2, m.NumVars = 3;
  m.CoefFO[1][1] = 3, m.CoefFO[1][2] = 2, m.CoefFO[1][3] = -1;
  m.TipoFO[2] = -1;
  m.CoefFO[2][2] = 1234567.5L, m.CoefFO[2][3] = 0.5L;
  m.CoefRestr[1][2] = 1, m.CoefRestr[1][3] = 1, m.TipoRestr[1] = 2, m.LadoDireito[1] = 2.5L;
  m.CoefRestr[2][1] = -0.000001L, m.TipoRestr[2] = 1, m.LadoDireito[2] = -4;
  m.Variaveis[1].Tipo = 0, m.Variaveis[1].UB = 1;
  m.Variaveis[2].Nome = "y";
  m.Variaveis[3].Tipo = 2, m.Variaveis[3].LB = -1.5L;
  return m;
}

TEST(ListaProblema, AlgebraicListing) {
  EXPECT_EQ(TextoListagem(Small()),
            "Number of objective functions: 2\r\n"
            "Number of functional constraints: 2\r\n"
            "Number of decision variables: 3\r\n"
            "Objective functions:\r\n"
            "Max  f1= 3X1 +2y -1X3 \r\n"
            "Min  f2= +1234568y +0.5X3 \r\n"
            "Constraints:\r\n"
            "(1):+1y +1X3 >=  2.5\r\n"
            "(2):-1E-6X1 =  -4\r\n"
            "Variable Definition: type, Lower bound, Upper bound\r\n"
            "X1: boolean    0  1\r\n"
            "X2: integer    0  M\r\n"
            "X3: continuos  -1.5  M\r\n");
}

TEST(ListaProblema, EdgeCases) {
  Model m = Small();
  m.NumRestr = 0;
  m.CoefFO[1] = {};
  m.TipoFO[2] = 0;  // neither maximized nor minimized: terms only
  const std::string t = TextoListagem(m);
  EXPECT_NE(t.find("Max  f1= \r\n+1234568y +0.5X3 \r\nConstraints:\r\n"
                   "Variable Definition: type, Lower bound, Upper bound\r\n"),
            std::string::npos)
      << t;
}

TEST(ListaProblema, WritesTheFile) {
  const auto path = std::filesystem::temp_directory_path() / "ternix_listing_test.txt";
  const Model m = Small();
  ASSERT_TRUE(ListaProblema(path.string(), m).ok);
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), TextoListagem(m));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ternix
