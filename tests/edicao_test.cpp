// The editor's work on the model: cell readers, insert and delete, variable bounds, random fill.
#include "model/Edicao.h"

#include <gtest/gtest.h>

#include <set>

#include "model/Numeros.h"

using namespace ternix;

namespace {

// 3 objectives, 2 constraints, 3 variables; coefficient (k, j) = 10 k + j so moves show.
Model Pequeno() {
  Model m;
  m.NumFO = 3;
  m.NumRestr = 2;
  m.NumVars = 3;
  for (int k = 1; k <= 3; ++k) {
    m.TipoFO[k] = k == 2 ? -1 : 1;
    for (int j = 1; j <= 3; ++j) m.CoefFO[k][j] = 10 * k + j;
  }
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 3; ++j) m.CoefRestr[i][j] = 100 * i + j;
    m.TipoRestr[i] = 2;
    m.LadoDireito[i] = 1000 * i;
  }
  for (int j = 1; j <= 3; ++j) m.Variaveis[j].UB = j;
  return m;
}

}  // namespace

TEST(CelulaFO, SenseColumnReadsMaxOrMinAnywhereInAnyCase) {
  const struct {
    const char* text;
    bool ok;
    int tipo;  // expected TipoFO after, starting from -1
  } cases[] = {{"MIN", true, -1},       {"maximum", true, 1}, {"Max", true, 1},
               {" minimize", true, -1}, {"x", false, -1},     {"", false, -1}};
  for (const auto& c : cases) {
    Model m = Pequeno();
    m.TipoFO[1] = -1;
    EXPECT_EQ(LeCelulaFO(m, 1, 4, c.text), c.ok) << c.text;
    EXPECT_EQ(m.TipoFO[1], c.tipo) << c.text;
  }
}

TEST(CelulaFO, CoefficientsConvertWithAPointOnly) {
  Model m = Pequeno();
  EXPECT_TRUE(LeCelulaFO(m, 2, 3, "-2.5"));
  EXPECT_EQ(m.CoefFO[2][3], -2.5L);
  for (const char* bad : {"2,5", "abc", "", "1e"}) {
    EXPECT_FALSE(LeCelulaFO(m, 2, 3, bad)) << bad;
    EXPECT_EQ(m.CoefFO[2][3], -2.5L) << "the model keeps its value after " << bad;
  }
  // Headers hold nothing of the model.
  EXPECT_TRUE(LeCelulaFO(m, 0, 2, "x"));
  EXPECT_TRUE(LeCelulaFO(m, 2, 0, "x"));
}

TEST(CelulaRestr, TypeColumn) {
  const struct {
    const char* text;
    bool ok;
    int tipo;  // from 1 ("=")
  } cases[] = {{">=", true, 2}, {"<=", true, 0}, {"=", true, 1},  {" =", false, 1},
               {"<", true, 0},  {">", true, 2},  {"=>", true, 2}, {"eq", false, 1}};
  for (const auto& c : cases) {
    Model m = Pequeno();
    m.TipoRestr[1] = 1;
    EXPECT_EQ(LeCelulaRestr(m, 1, 4, c.text), c.ok) << c.text;
    EXPECT_EQ(m.TipoRestr[1], c.tipo) << c.text;
  }
}

TEST(CelulaRestr, CoefficientRightHandSideAndTexts) {
  Model m = Pequeno();
  EXPECT_TRUE(LeCelulaRestr(m, 2, 1, "7"));
  EXPECT_TRUE(LeCelulaRestr(m, 2, 5, "1e3"));
  EXPECT_FALSE(LeCelulaRestr(m, 2, 5, "b"));
  EXPECT_EQ(m.CoefRestr[2][1], 7);
  EXPECT_EQ(m.LadoDireito[2], 1000);
  EXPECT_EQ(TextoCelula(m, GrelhaRestr, 2, 4), ">");
  EXPECT_EQ(TextoCelula(m, GrelhaRestr, 2, 5), "1000");
  EXPECT_EQ(TextoCelula(m, GrelhaFO, 2, 4), "min");
  EXPECT_EQ(TextoCelula(m, GrelhaFO, 1, 2), "12");
  EXPECT_EQ(CabecalhoColuna(m, GrelhaFO, 4), "max/min");
  EXPECT_EQ(CabecalhoColuna(m, GrelhaRestr, 4), "(<,>,=)");
  EXPECT_EQ(CabecalhoColuna(m, GrelhaRestr, 5), "b");
  EXPECT_EQ(CabecalhoLinha(3), "[3]");
}

TEST(Apagar, ObjectiveOneOfThreeMovesTheOthersUp) {
  Model m = Pequeno();
  ASSERT_TRUE(ApagaObjectivo(m, IndiceApagar("1")));
  EXPECT_EQ(m.NumFO, 2);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(m.CoefFO[1][j], 20 + j);
    EXPECT_EQ(m.CoefFO[2][j], 30 + j);
    EXPECT_EQ(m.CoefFO[3][j], 0) << "freed row";
  }
  EXPECT_EQ(m.TipoFO[1], -1);
  EXPECT_EQ(m.TipoFO[2], 1);
  EXPECT_EQ(m.TipoFO[3], 1) << "freed row maximizes";
}

TEST(Apagar, RefusedIndicesAndTheLastOneChangeNothing) {
  const Model antes = Pequeno();
  for (const char* text : {"0", "4", "-1", "abc", "1.5"}) {
    Model m = antes;
    EXPECT_FALSE(ApagaObjectivo(m, IndiceApagar(text))) << text;
    EXPECT_FALSE(ApagaVariavel(m, IndiceApagar(text))) << text;
    EXPECT_EQ(m.NumFO, 3);
    EXPECT_EQ(m.NumVars, 3);
  }
  Model m = antes;
  m.NumRestr = 1;
  EXPECT_FALSE(ApagaRestricao(m, 1)) << "the only constraint stays";
  EXPECT_EQ(m.NumRestr, 1);
  EXPECT_EQ(m.CoefRestr[1][1], 101);
  m = antes;
  EXPECT_TRUE(ApagaRestricao(m, 1));
  EXPECT_EQ(m.NumRestr, 1);
  EXPECT_EQ(m.CoefRestr[1][1], 201);
}

TEST(Apagar, VariableMovesColumnsAndRecords) {
  Model m = Pequeno();
  m.Variaveis[3].Nome = "last";
  m.Variaveis[3].Tipo = 2;
  ASSERT_TRUE(ApagaVariavel(m, 2));
  EXPECT_EQ(m.NumVars, 2);
  EXPECT_EQ(m.CoefFO[1][2], 13);
  EXPECT_EQ(m.CoefFO[1][3], 0);
  EXPECT_EQ(m.CoefRestr[2][2], 203);
  EXPECT_EQ(m.CoefRestr[2][3], 0);
  EXPECT_EQ(m.Variaveis[2].Nome, "last");
  EXPECT_EQ(m.Variaveis[2].UB, 3);
  EXPECT_EQ(m.Variaveis[2].Tipo, 2);
  // The freed record: default bounds and type, its name stays.
  ASSERT_TRUE(InsereVariavel(m));
  EXPECT_EQ(m.Variaveis[3].LB, 0);
  EXPECT_EQ(m.Variaveis[3].UB, ValorInfinito);
  EXPECT_EQ(m.Variaveis[3].Tipo, 1);
  EXPECT_EQ(m.Variaveis[3].Nome, "last");
  EXPECT_EQ(m.CoefFO[1][3], 0);
}

TEST(Inserir, StopsAtTheLimits) {
  Model m = Pequeno();
  m.NumFO = MaxFO - 1;
  m.TipoFO[MaxFO] = -1;
  EXPECT_TRUE(InsereObjectivo(m));
  EXPECT_EQ(m.TipoFO[MaxFO], 1) << "a new objective maximizes, as its row shows";
  EXPECT_FALSE(InsereObjectivo(m));
  EXPECT_EQ(m.NumFO, MaxFO);
  m.NumRestr = MaxRestr;
  EXPECT_FALSE(InsereRestricao(m));
  m.NumVars = MaxVars;
  EXPECT_FALSE(InsereVariavel(m));
  EXPECT_EQ(m.NumVars, MaxVars);
}

TEST(Variavel, BoundRules) {
  const struct {
    std::uint8_t tipo;
    const char *lb, *ub;
    Extended LB, UB;
    int negativos;
  } cases[] = {
      {1, "1.7", "9.9", 1, 9, 0},                // integer bounds truncated
      {1, "0", "M", 0, ValorInfinito, 0},        // "M": no upper bound
      {2, "-3", "5.5", 0, 5.5L, 1},              // negative lower bound
      {2, "0", "-2", 0, ValorInfinito, 1},       // negative upper bound
      {0, "4", "7", 0, 1, 0},                    // binary
      {2, "0", "1e50", 0, ValorInfinito, 0},     // above infinity
      {1, "-3.7", "-1.2", 0, ValorInfinito, 2},  // both negative
  };
  for (const auto& c : cases) {
    Model m = Pequeno();
    const RecolhaVariavel r = RecolheVariavel(m, 2, {"y", c.lb, c.ub, c.tipo});
    EXPECT_TRUE(r.ok()) << c.lb << " " << c.ub;
    EXPECT_EQ(r.negativos, c.negativos) << c.lb << " " << c.ub;
    EXPECT_EQ(m.Variaveis[2].LB, c.LB) << c.lb;
    EXPECT_EQ(m.Variaveis[2].UB, c.UB) << c.ub;
    EXPECT_EQ(m.Variaveis[2].Nome, "y");
    EXPECT_EQ(m.Variaveis[2].Tipo, c.tipo);
  }
}

TEST(Variavel, ConversionErrorsStopAndKeepTheVariable) {
  Model m = Pequeno();
  m.Variaveis[1].LB = 2;
  const TVariavel antes = m.Variaveis[1];
  RecolhaVariavel r = RecolheVariavel(m, 1, {"a", "two", "-3", 2});
  EXPECT_EQ(r.erro, InvalidFloatText("two"));
  r = RecolheVariavel(m, 1, {"a", "-1", "ten", 2});
  EXPECT_EQ(r.erro, InvalidFloatText("ten"));
  EXPECT_EQ(r.negativos, 0) << "no bound rule ran";
  EXPECT_EQ(m.Variaveis[1].LB, antes.LB);
  EXPECT_EQ(m.Variaveis[1].UB, antes.UB);
  EXPECT_EQ(m.Variaveis[1].Nome, antes.Nome);
  EXPECT_EQ(m.Variaveis[1].Tipo, antes.Tipo);
}

TEST(Variavel, FieldsAndNames) {
  Model m = Pequeno();
  m.Variaveis[1].UB = ValorInfinito;
  m.Variaveis[1].LB = 0.5L;
  const CamposVariavel c = CamposDaVariavel(m, 1);
  EXPECT_EQ(c.ub, "M");
  EXPECT_EQ(c.lb, "0.5");
  EXPECT_EQ(CamposDaVariavel(m, 3).ub, "3");
  RecolheVariavel(m, 1, {std::string(30, 'n'), "0", "M", 1});
  EXPECT_EQ(m.Variaveis[1].Nome.size(), std::size_t(MaxNome));
}

TEST(Variavel, GoToIndex) {
  const Model m = Pequeno();
  const struct {
    const char* text;
    int esperado;
    bool fora;
  } cases[] = {{"3", 3, false}, {"1", 1, false}, {"0", 2, true}, {"4", 2, true},
               {"-1", 2, true}, {"x", 2, false}, {"", 2, false}};
  for (const auto& c : cases) {
    bool fora = false;
    EXPECT_EQ(IndiceIrPara(m, c.text, 2, fora), c.esperado) << c.text;
    EXPECT_EQ(fora, c.fora) << c.text;
  }
}

namespace {

std::array<TextosFaixa, 3> Faixas(const char* i1, const char* s1, const char* p1, bool on2 = false,
                                  const char* i2 = "0", const char* s2 = "0", const char* p2 = "0",
                                  bool on3 = false, const char* p3 = "0") {
  return {TextosFaixa{true, i1, s1, p1}, TextosFaixa{on2, i2, s2, p2},
          TextosFaixa{on3, "0", "0", p3}};
}

}  // namespace

TEST(Aleatorio, RangesAreCheckedBeforeAnythingIsFilled) {
  FaixasAleatorias f;
  const struct {
    std::array<TextosFaixa, 3> t;
    std::string erro;
  } cases[] = {
      {Faixas("0", "100", "1"), ""},
      {Faixas("0", "1", "0.5", true, "5", "5", "0.5"), ""},
      {Faixas("0", "1", "0.1", true, "2", "3", "0.2", true, "0.7"), ""},
      {Faixas("0", "1", "0.6", true, "5", "5", "0.6"), kProbabilidades},
      {Faixas("0", "1", "0.6", false, "5", "5", "0.4"), kProbabilidades},  // R2 off
      {Faixas("0", "1", "1.5", true, "0", "1", "-0.5"), kProbabilidades},
      {Faixas("0", "1", "1", false, "x", "y", "z"), ""},  // an off range is not read
      {Faixas("5", "2", "1"), "R1: the upper limit is below the lower limit"},
      {Faixas("0", "1", "0.5", true, "9", "3", "0.5"),
       "R2: the upper limit is below the lower limit"},
      {Faixas("a", "1", "1"), InvalidFloatText("a")},
      {Faixas("0", "1", "p"), InvalidFloatText("p")},
      {Faixas("0", "1e30", "1"), InvalidIntegerText("1e30")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeFaixas(c.t, f), c.erro) << c.t[0].inf << " " << c.t[0].sup << " " << c.t[0].prob;
  ASSERT_EQ(LeFaixas(Faixas("-0.6", "2.5", "1"), f), "");
  EXPECT_EQ(f[0].inf, -1) << "limits rounded to integers";
  EXPECT_EQ(f[0].sup, 3);
}

TEST(Aleatorio, CellsColumnByColumn) {
  const Model m = Pequeno();
  using O = ObjectoAleatorio;
  const std::vector<Celula> todos = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2},
                                     {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(CelulasAleatorias(m, GrelhaFO, O::TodosCoeficientes, 2, 2), todos);
  EXPECT_EQ(CelulasAleatorias(m, GrelhaFO, O::CelulaActual, 2, 3), (std::vector<Celula>{{3, 2}}));
  EXPECT_EQ(CelulasAleatorias(m, GrelhaFO, O::Segundo, 2, 3),
            (std::vector<Celula>{{3, 1}, {3, 2}, {3, 3}}));
  EXPECT_TRUE(CelulasAleatorias(m, GrelhaFO, O::CelulaActual, 4, 1).empty()) << "sense column";
  EXPECT_TRUE(CelulasAleatorias(m, GrelhaRestr, O::Segundo, 4, 1).empty()) << "type column";
  EXPECT_EQ(CelulasAleatorias(m, GrelhaRestr, O::Segundo, 5, 1),
            (std::vector<Celula>{{1, 5}, {2, 5}}))
      << "all right-hand sides";
  EXPECT_EQ(CelulasAleatorias(m, GrelhaRestr, O::Segundo, 1, 2),
            (std::vector<Celula>{{2, 1}, {2, 2}, {2, 3}}))
      << "row except the right-hand side";
  EXPECT_EQ(SomaCoeficientes(m, 2), 201 + 202 + 203);
}

TEST(Aleatorio, FillWritesOnlyValuesOfTheRanges) {
  FaixasAleatorias f;
  ASSERT_EQ(LeFaixas(Faixas("0", "1", "0.5", true, "5", "5", "0.5"), f), "");
  Model m = Pequeno();
  std::mt19937_64 rng(7);
  const auto cells = CelulasAleatorias(m, GrelhaRestr, ObjectoAleatorio::TodosCoeficientes, 1, 1);
  std::multiset<std::string> vistos;
  for (int rep = 0; rep < 40; ++rep) {
    const auto textos = PreencheAleatorio(m, GrelhaRestr, cells, f, rng);
    ASSERT_EQ(textos.size(), cells.size());
    for (std::size_t n = 0; n < cells.size(); ++n) {
      vistos.insert(textos[n]);
      Extended v = 0;
      ASSERT_TRUE(ParseExtended(textos[n], v));
      EXPECT_EQ(m.CoefRestr[cells[n].r][cells[n].c], v) << "stored by the cell reader";
    }
  }
  EXPECT_EQ(vistos.size(), vistos.count("0") + vistos.count("1") + vistos.count("5"));
  for (const char* v : {"0", "1", "5"}) EXPECT_GT(vistos.count(v), 20u) << v;
  EXPECT_EQ(m.LadoDireito[1], 1000) << "coefficients only";
}
