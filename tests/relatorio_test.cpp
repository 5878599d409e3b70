// The solution report: its lines and bold headings in both forms, and the status bar texts.
#include "search/Relatorio.h"

#include <gtest/gtest.h>

#include "ProceduresTestPort.h"

namespace ternix {
namespace {

using Lines = std::vector<std::pair<std::string, bool>>;

// Standard pairs bring their own == and printing, so a report can be checked whole against a
// literal table, order and bold flags included.
Lines Plain(const std::vector<ReportLine>& lines) {
  Lines out;
  for (const auto& l : lines) out.emplace_back(l.text, l.bold);
  return out;
}

// Two objectives (max, min), three variables, two constraints.
void Fixture(Session& s) {
  // The row senses are 0 for <= and 2 for >=, so the constraints read X1 + X2 + X3 <= 4 and X1 >=
  // 1.
  InstallProblem(s, {{1, {5, 3, 1}}, {-1, {1, 1, 1}}}, {{{1, 1, 1}, 0, 4}, {{1, 0, 0}, 2, 1}},
                 {{1, 0, 3}, {1, 0, 3}, {1, 0, 3}});
  s.model.Variaveis[3].Nome = "Open_a";
  // Slot 0 is padding, since objectives count from 1. The values are set by hand: X1 = 2 and X3 =
  // 1 would give F1 = 5*2 + 1 = 11, so the expected 125 shows that the report prints the stored
  // values and does not recompute them.
  s.search.FActual = {0, 125, 2.5L};
  s.search.XActual.fill(0);
}

TEST(LinhasRelatorio, ReferencePointForm) {
  ProceduresTestPort port;
  Session s(port);
  Fixture(s);
  s.search.PR = {0, 130, 2};
  auto& x = s.search.XActual;
  x[1] = 2;
  x[3] = 1;     // X2 = 0 is not listed
  // With 3 variables and 2 objectives the layout is 1-3 variables, 4 min-max, 5-6 objective rows,
  // 7-8 constraint slacks.
  x[4] = 0.5L;  // min-max value
  x[5] = 7;     // surplus of objective row 1: never listed
  x[7] = 1;     // slack of constraint 1 (NumVars + 1 + NumFO + 1)
  x[8] = 0;     // binding constraint 2
  // The bounds section needs this switch as well as the flag of each bounded objective; F1 has no
  // flag and so gets no line.
  s.proc.HaLimites = true;
  s.proc.FOLimitada[2] = true;
  s.proc.LimiteFO[2] = 40;
  const Lines expected = {
      {"Efficient solution for the Ref.point (130, 2)", false},
      {"With the bounds on the criteria:", false},
      {"F2 <= 40", false},
      {"Objective functions:", true},
      {"(max) F1= 125", false},
      {"(min) F2= 2.5", false},
      {"Non-zero decision variables:", true},
      {"X1= 2", false},
      {"Open_a= 1", false},
      {"Min-Max value = 0.5", false},
      {"Non-zero slack/surplus variables:", true},
      {"S1= 1", false},
  };
  EXPECT_EQ(Plain(LinhasRelatorio(s, ModoPontoRef)), expected);
}

TEST(LinhasRelatorio, WeightsFormReadsSlacksAfterTheVariables) {
  ProceduresTestPort port;
  Session s(port);
  Fixture(s);
  s.proc.Pesos = {0, 0.5L, 0.5L};
  s.proc.FOLimitada[1] = true;  // a bound that is not in force is not printed
  // This form has no min-max or objective-row entries, so slacks start at index 4. Index 5,
  // ignored in the reference-point form, is printed here as S2.
  s.search.XActual[5] = 3;      // slack of constraint 2 (NumVars + 2)
  const Lines expected = {
      {"Efficient solution for the weights (0.5, 0.5)", false},
      {"Objective functions:", true},
      {"(max) F1= 125", false},
      {"(min) F2= 2.5", false},
      {"Non-zero decision variables:", true},  // every variable is 0
      {"Non-zero slack/surplus variables:", true},
      {"S2= 3", false},
  };
  EXPECT_EQ(Plain(LinhasRelatorio(s, ModoPesos)), expected);
}

TEST(MostraTempo, DecodesDurations) {
  // The third case ends in 0.6 ms and expects 1ms, so milliseconds are rounded, not cut off.
  const std::pair<double, const char*> cases[] = {
      {2.031, "time: 0h 0m 2s 31ms"},
      {62.5, "time: 0h 1m 2s 500ms"},
      {3 * 3600 + 4 * 60 + 5.0006, "time: 3h 4m 5s 1ms"},
      {0, "time: 0h 0m 0s 0ms"},
  };
  // Durations are passed as fractions of a day, hence the division by 86400.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TextoTempo(seconds / 86400.0), text);
}

TEST(RelatorioSolucao, StatusPanelsAndViews) {
  struct Case {
    int modo;
    int tentativas;
    std::string panel0, panel1;
  };
  // Zero trials drops the "Trials" part, and the weights form leaves both panels empty even with 3
  // trials counted.
  const Case cases[] = {
      {ModoPontoRef, 0, "Ref. Point: (130, 2)", "Tree leaves:0"},
      {ModoPontoRef, 3, "Ref. Point: (130, 2)", "Trials:3    Tree leaves:0"},
      {ModoPesos, 3, "", ""},
  };
  // Each case needs a new session, or solutions from earlier cases would add to the basket count
  // checked below.
  for (const auto& c : cases) {
    ProceduresTestPort port;
    Session s(port);
    Fixture(s);
    s.search.PR = {0, 130, 2};
    s.search.ContaTentativas = c.tentativas;
    s.search.TempoDecorrido = 62.5 / 86400.0;
    RelatorioSolucao(s, c.modo);
    EXPECT_EQ(port.status[0], c.panel0);
    EXPECT_EQ(port.status[1], c.panel1);
    EXPECT_EQ(port.status[2], "time: 0h 1m 2s 500ms");
    EXPECT_EQ(Plain(port.report), Plain(LinhasRelatorio(s, c.modo)));
    EXPECT_TRUE(port.Called("SolutionReported(" + std::to_string(c.modo) + ")"));
    // The solution joined the chart list.
    ASSERT_EQ(s.basket.NumUltimasSols(), 1);
    EXPECT_EQ(s.basket.UltimasSols.front().f[1], 125);
  }
}

}  // namespace
}  // namespace ternix
