// The bound a resumed search uses while it has no incumbent must admit leaves slightly worse
// than the estimate, whatever the sign of the achievement values.
#include <gtest/gtest.h>

#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "session/Session.h"
#include "support/RecordingPort.h"

namespace ternix {
namespace {

TEST(MargemSemIncumbente, WidensUpwardsForBothSigns) {
  struct Case {
    Extended z, fraccao, want;
  } cases[] = {{100, 0.01L, 101}, {-100, 0.01L, -99}, {0, 0.01L, 0}, {-2, 0.001L, -1.998L}};
  for (const auto& c : cases)
    EXPECT_NEAR(static_cast<double>(MargemSemIncumbente(c.z, c.fraccao)),
                static_cast<double>(c.want), 1e-12);
}

// Two objectives that agree (both x1 + x2) have one solution at the ideal point, so the
// min-max term is 0 and the achievement optimum is negative (the augmentation term alone).
// Reopen the optimal leaf, drop the incumbent and resume from the optimum as the estimate:
// the search must find that leaf again.
TEST(MargemSemIncumbente, ResumedSearchFindsANegativeOptimum) {
  RecordingPort port;
  Session s(port);
  Model& m = s.model;
  ValoresPorOmissao(m);
  m.NumFO = 2;
  m.NumVars = 2;
  m.NumRestr = 1;
  for (int k = 1; k <= 2; ++k) m.CoefFO[k][1] = m.CoefFO[k][2] = 1;
  m.CoefRestr[1][1] = m.CoefRestr[1][2] = 2;
  m.LadoDireito[1] = 5;  // x1 + x2 <= 2.5: the relaxation is fractional
  for (int j = 1; j <= 2; ++j) m.Variaveis[j].UB = 3;
  InstalaProblema(s);
  s.proc.SolIdeal[1] = s.proc.SolIdeal[2] = 2;
  s.search.PR = s.proc.SolIdeal;
  ConvertePR(s);
  bool falhou = true;
  BeBPontoRef(s, falhou, false);
  ASSERT_FALSE(falhou);
  const Extended optimo = s.search.ValorIncumbente;
  ASSERT_NEAR(static_cast<double>(optimo), -4e-4, 1e-12);
  s.search.NodoIncumbente->EstadoNodo = nodoActivo;
  s.search.NodoIncumbente = nullptr;
  PesquisaBeB(s, nullptr, optimo);
  ASSERT_NE(s.search.NodoIncumbente, nullptr);
  EXPECT_NEAR(static_cast<double>(s.search.ValorIncumbente), -4e-4, 1e-12);
}

}  // namespace
}  // namespace ternix
