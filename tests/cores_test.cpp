#include "basket/Cores.h"

#include <gtest/gtest.h>

#include <set>

#include "basket/Basket.h"
#include "session/Session.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

TEST(Paleta, ColoursInOrderAsBGRAndNoWhite) {
  const TPaleta p = IniciaPaleta();
  struct Case {
    int i;
    TColor bgr;
  } cases[] = {{1, 0x808000},  {5, 0x0000DA},  {7, 0xFF00FF},  {15, 0xC1B6FF},
               {23, 0xFF00FF}, {50, 0xAACD66}, {85, 0x8B0000}, {86, 0xCBC0FF}};
  for (const Case& c : cases) EXPECT_EQ(p[c.i], c.bgr) << c.i;
  for (int i = 1; i <= NumCoresPaleta; ++i) EXPECT_NE(p[i], clWhite) << i;
}

TEST(CorMaisClara, RaisesEachChannelBy42CappedAt255) {
  struct Case {
    TColor in, out;
  } cases[] = {
      {0x000000, 0x2A2A2A}, {0xF0E0D0, 0xFFFFFA}, {0x0000D5, 0x2A2AFF}, {0xFFFFFF, 0xFFFFFF}};
  for (const Case& c : cases) EXPECT_EQ(CorMaisClara(c.in), c.out) << std::hex << c.in;
}

TEST(CorVariante, ChangesAtMostOneHexDigitOfTheWrappedEntry) {
  RecordingPort port;
  Session s(port);
  const TColor base = s.basket.Paleta[2];  // 87 wraps to the second entry
  std::set<int> posicoes;
  for (int draw = 0; draw < 400; ++draw) {
    const TColor v = CorVariante(s, 87);
    ASSERT_EQ(v & 0xFF000000u, 0u);
    int diferentes = 0;
    for (int d = 0; d < 6; ++d) {
      if (((v >> (4 * d)) & 0xF) != ((base >> (4 * d)) & 0xF)) {
        ++diferentes;
        posicoes.insert(d);
      }
    }
    ASSERT_LE(diferentes, 1) << std::hex << v;
  }
  EXPECT_EQ(posicoes.size(), 6u);  // every digit can be the one drawn
}

// Variables: 1 binary, 2 integer, 3 continuous.
Model TresTipos() {
  Model m;
  ValoresPorOmissao(m);
  m.NumFO = 2;
  m.NumVars = 3;
  m.Variaveis[1].Tipo = 0;
  m.Variaveis[3].Tipo = 2;
  return m;
}

TEST(MesmosInteiros, ComparesRoundedNonContinuousValues) {
  const Model m = TresTipos();
  struct Case {
    Extended a1, a2, a3, b1, b2, b3;
    bool mesmos;
  } cases[] = {
      {1, 4, 0.2L, 1, 4, 7.9L, true},              // continuous ignored
      {0.9999999L, 4, 0, 1, 3.9999999L, 0, true},  // rounding
      {1, 1.5L, 0, 1, 2, 0, true},                 // a half goes to the even integer
      {1, 2.5L, 0, 1, 3, 0, false},
      {0, 4, 0, 1, 4, 0, false},
  };
  for (const Case& c : cases) {
    vectorX a{}, b{};
    a[1] = c.a1, a[2] = c.a2, a[3] = c.a3;
    b[1] = c.b1, b[2] = c.b2, b[3] = c.b3;
    EXPECT_EQ(MesmosInteiros(m, a, b), c.mesmos) << c.a1 << " " << c.a2;
  }
  Model cont = m;
  cont.Variaveis[1].Tipo = cont.Variaveis[2].Tipo = 2;
  vectorX a{}, b{};
  b[1] = 5;
  EXPECT_TRUE(MesmosInteiros(cont, a, b));
}

TEST(JuntaUltimaSol, KeepsTheSixMostRecentNewestFirst) {
  RecordingPort port;
  Session s(port);
  s.model = TresTipos();
  for (int i = 1; i <= 7; ++i) {
    vectorObj f{};
    f[1] = i;
    f[3] = 99;  // beyond NumFO: not copied
    JuntaUltimaSol(s, f);
  }
  ASSERT_EQ(s.basket.NumUltimasSols(), 6);
  EXPECT_EQ(s.basket.UltimasSols.front().f[1], 7);
  EXPECT_EQ(s.basket.UltimasSols.back().f[1], 2);
  EXPECT_EQ(s.basket.UltimasSols.front().f[3], 0);
}

TEST(MudaNSolsVer, ClampsTheTextAndReportsAChange) {
  RecordingPort port;
  Session s(port);
  struct Case {
    std::string in, out;
    bool muda;
    int nsols;
    bool erro;
  } cases[] = {{"0", "1", false, 1, false}, {"9", "6", true, 6, false},
               {"6", "6", false, 6, false}, {"3", "3", true, 3, false},
               {"", "", false, 3, true},    {"-4", "1", true, 1, false}};
  for (const Case& c : cases) {
    port.messages.clear();
    std::string t = c.in;
    EXPECT_EQ(MudaNSolsVer(s, t), c.muda) << c.in;
    EXPECT_EQ(t, c.out) << c.in;
    EXPECT_EQ(s.basket.definicoes.NSolsVer, c.nsols) << c.in;
    EXPECT_EQ(port.messages.size(), c.erro ? 1u : 0u) << c.in;
  }
}

// A session whose problem is integral (only integer variables) or mixed.
class AtribuiCorTest : public ::testing::Test {
 protected:
  void Instala(bool misto) {
    Model m = TresTipos();
    if (!misto) m.Variaveis[3].Tipo = 1;
    m.CoefFO[1][1] = 1;
    m.CoefFO[2][2] = 1;
    m.CoefFO[1][3] = misto ? 0.5L : 1;
    s.model = m;
    InstalaProblema(s);
    ASSERT_EQ(s.model.ProblemaInteiro, !misto);
  }
  // A new current solution reported: the history moves, the list grows, the colour is given.
  TColor Nova(Extended f1, Extended x1, Extended x2, Extended x3) {
    s.search.FActual = vectorObj{};
    s.search.FActual[1] = f1;
    s.search.XPenultimo = s.search.XUltimo;
    s.search.XActual = vectorX{};
    s.search.XActual[1] = x1, s.search.XActual[2] = x2, s.search.XActual[3] = x3;
    s.search.XUltimo = s.search.XActual;
    JuntaUltimaSol(s, s.search.FActual);
    AtribuiCor(s);
    EXPECT_EQ(s.basket.UltimasSols.front().cor, s.search.CorActual);
    return s.search.CorActual;
  }
  void Guarda() {
    bool nova, semMemoria;
    int indice;
    GuardaSolBasket(s, s.search.FActual, s.search.XActual, s.search.CorActual, nova, indice,
                    semMemoria);
  }
  const TPaleta& P() const { return s.basket.Paleta; }

  RecordingPort port;
  Session s{port};
};

TEST_F(AtribuiCorTest, IntegralProblemTakesTheKeptColourOrTheNextPaletteEntry) {
  Instala(false);
  EXPECT_EQ(Nova(5, 1, 0, 0), P()[1]);
  Guarda();
  EXPECT_EQ(Nova(6, 1, 0, 0), P()[2]);  // same integers, other values: a new colour
  EXPECT_EQ(Nova(5, 1, 0, 0), P()[1]);  // equal to the kept one: its colour
  EXPECT_EQ(s.basket.IndPaleta, 2);
  s.basket.definicoes.ColorirManual = true;
  EXPECT_EQ(Nova(7, 1, 0, 0), clWhite);  // manual colouring leaves it to the chart
  EXPECT_EQ(s.basket.IndPaleta, 2);
  EXPECT_EQ(DaCorPorDesenhar(s), P()[3]);
  EXPECT_EQ(s.basket.UltimasSols.front().cor, P()[3]);
}

TEST_F(AtribuiCorTest, IntegralProblemBeyondThePaletteGetsAVariantWhenDrawn) {
  Instala(false);
  s.basket.IndPaleta = NumCoresPaleta;
  EXPECT_EQ(Nova(5, 1, 0, 0), clWhite);
  EXPECT_EQ(s.basket.IndPaleta, NumCoresPaleta);
  const TColor v = DaCorPorDesenhar(s);
  EXPECT_EQ(s.basket.IndPaleta, 87);
  int diferentes = 0;
  for (int d = 0; d < 6; ++d) diferentes += ((v ^ P()[2]) >> (4 * d) & 0xF) != 0;
  EXPECT_LE(diferentes, 1);
  EXPECT_EQ(s.search.CorActual, v);
}

TEST_F(AtribuiCorTest, MixedProblemSharesTheColourOfTheSameIntegerPart) {
  Instala(true);
  const TColor c1 = Nova(5, 1, 2, 0.5L);
  EXPECT_EQ(c1, P()[1]);
  Guarda();
  EXPECT_EQ(Nova(6, 1, 2, 0.7L), c1);      // same as the previous solution
  EXPECT_EQ(Nova(6, 0, 2, 0.7L), P()[2]);  // integer part changed
  EXPECT_EQ(Nova(6, 1, 2, 0.9L), c1);      // same as the kept solution 1
  EXPECT_EQ(s.basket.IndPaleta, 2);
  s.basket.IndPaleta = NumCoresPaleta;
  EXPECT_EQ(Nova(9, 0, 9, 0), P()[1]);  // the 87th new colour starts the palette again
  EXPECT_EQ(s.basket.IndPaleta, 1);
  s.basket.definicoes.ColorirManual = true;
  EXPECT_EQ(Nova(9, 1, 9, 0), clWhite);
}

TEST_F(AtribuiCorTest, RecolouringTheCurrentSolutionRecoloursItsBasketEntry) {
  Instala(false);
  Nova(5, 1, 0, 0);
  Nova(6, 0, 0, 0);
  EXPECT_EQ(MudaCorSolucaoActual(s, 0x0000FF), 0);  // not kept
  Guarda();
  EXPECT_EQ(MudaCorSolucaoActual(s, 0x00FF00), 1);
  EXPECT_EQ(s.basket.SolBasket[1].cor, 0x00FF00u);
  EXPECT_EQ(s.search.CorActual, 0x00FF00u);
}

}  // namespace
}  // namespace ternix
