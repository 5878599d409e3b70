#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "basket/Basket.h"
#include "basket/Ordena.h"
#include "model/Numeros.h"
#include "session/Session.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

// A mixed problem with two objectives and three variables; one kept solution per value of F1.
class BasketSort : public ::testing::Test {
 protected:
  void Mantem(const std::vector<Extended>& f1) {
    ValoresPorOmissao(s.model);
    s.model.NumFO = 2;
    s.model.NumVars = 3;
    s.model.Variaveis[3].Tipo = 2;
    s.model.Variaveis[2].Nome = "open";
    s.model.CoefFO[1][3] = 0.5L;
    InstalaProblema(s);
    for (std::size_t k = 0; k < f1.size(); ++k) {
      vectorObj f{};
      f[1] = f1[k];
      f[2] = static_cast<Extended>(k);  // keeps equal F1 values distinct solutions
      vectorX x{};
      x[1] = f1[k] / 2;
      x[3] = -1.5L;
      bool nova, semMemoria;
      int indice;
      GuardaSolBasket(s, f, x, 0x0000FF, nova, indice, semMemoria);
    }
  }
  std::vector<int> Ordem(int funcao, bool ascendente) {
    std::vector<int> ind;
    OrdenaIndices(s, funcao, ascendente, ind);
    EXPECT_EQ(ind.size(), static_cast<std::size_t>(s.basket.NumSolBasket) + 1);
    return {ind.begin() + 1, ind.end()};
  }

  RecordingPort port;
  Session s{port};
};

TEST_F(BasketSort, ByOneObjectiveOrByIndex) {
  Mantem({5, 2, 9});
  EXPECT_EQ(Ordem(1, false), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Ordem(1, true), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Ordem(0, false), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Ordem(0, true), (std::vector<int>{1, 2, 3}));
  Mantem({});
  EXPECT_TRUE(Ordem(1, true).empty());
}

// Equal values land where the middle-pivot quicksort puts them, not where a stable sort would.
TEST_F(BasketSort, EqualValuesFollowTheMiddlePivotQuicksort) {
  Mantem({3, 1, 3, 2, 3});
  EXPECT_EQ(Ordem(1, true), (std::vector<int>{2, 4, 5, 1, 3}));
}

TEST_F(BasketSort, SortsAnyBasketInBothDirections) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> valor(-5, 5);
  for (int n : {1, 2, 7, 40}) {
    std::vector<Extended> f1(n);
    for (auto& v : f1) v = valor(rng);
    Mantem(f1);
    for (bool asc : {true, false}) {
      const std::vector<int> o = Ordem(1, asc);
      std::vector<int> vistos = o;
      std::sort(vistos.begin(), vistos.end());
      for (int k = 0; k < n; ++k) ASSERT_EQ(vistos[k], k + 1) << "a permutation";
      for (int r = 1; r < n; ++r) {
        const Extended a = f1[o[r - 1] - 1], b = f1[o[r] - 1];
        EXPECT_TRUE(asc ? a <= b : a >= b) << n << " " << r;
      }
    }
  }
}

TEST_F(BasketSort, ValuesTextInTheViewsOrder) {
  Mantem({5, 9});
  s.basket.FuncaoOrdemVal = 1;
  s.basket.AscendenteOrdemVal = false;
  std::string escrito;
  ASSERT_TRUE(
      GravaValoresBasket(s, "ignored", [&](const std::string&, const std::string& t, std::string&) {
        escrito = t;
        return true;
      }));
  const std::string t = FormatFileNumber(-1.5L);
  EXPECT_EQ(escrito, "solution #\tF1\tF2\tX1\topen\tX3\r\nsolution2\t" + FormatFileNumber(9) +
                         "\t" + FormatFileNumber(1) + "\t" + FormatFileNumber(4.5L) + "\t" +
                         FormatFileNumber(0) + "\t" + t + "\r\nsolution1\t" + FormatFileNumber(5) +
                         "\t" + FormatFileNumber(0) + "\t" + FormatFileNumber(2.5L) + "\t" +
                         FormatFileNumber(0) + "\t" + t);

  Mantem({});
  EXPECT_EQ(TextoValoresBasket(s, {0}), "solution #\tF1\tF2\tX1\topen\tX3");
}

TEST_F(BasketSort, AFailedSaveIsReported) {
  Mantem({1});
  EXPECT_FALSE(GravaValoresBasket(s, "/nonexistent-dir/values.txt"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].type, MsgType::Error);
  EXPECT_NE(port.messages[0].text.find("/nonexistent-dir/values.txt"), std::string::npos);
}

}  // namespace
}  // namespace ternix
