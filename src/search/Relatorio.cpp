/*
 * Turns the current solution held in s.search into report lines and status bar texts, and hands
 * them to the interface through s.port. RelatorioSolucao drives the publishing: status panels
 * first, then the list of last solutions and the colour, then the report, and last the signal that
 * the solution was reported. The functions that build text take the session as const, so they can
 * be called without disturbing a search result. The mode decides the heading and where the slacks
 * lie in XActual, and a stopped search adds its gap to both the report and the status bar.
 */
#include "search/Relatorio.h"

#include <cmath>

#include "basket/Cores.h"
#include "model/Numeros.h"
#include "search/BranchAndBound.h"
#include "search/ServeBeB.h"
#include "session/Session.h"

namespace ternix {

namespace {

// Entries are read from 1 to n, as the session's vectors are 1-based; n = 0 gives an empty string.
std::string Lista(const vectorObj& v, int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) t += ", ";
    t += FormataNumero(v[i]);
  }
  return t;
}

void Cabecalho(const Session& s, int modo, std::vector<ReportLine>& out) {
  const int n = s.model.NumFO;
  if (modo == ModoPontoRef)
    out.push_back({"Efficient solution for the Ref.point (" + Lista(s.search.PR, n) + ")"});
  else
    out.push_back({"Efficient solution for the weights (" + Lista(s.proc.Pesos, n) + ")"});
}

void Limites(const Session& s, std::vector<ReportLine>& out) {
  if (!s.proc.HaLimites) return;
  out.push_back({"With the bounds on the criteria:"});
  for (int i = 1; i <= s.model.NumFO; ++i) {
    if (!s.proc.FOLimitada[i]) continue;
    // A maximised objective is bounded from below and a minimised one from above, so the sign
    // follows TipoFO.
    const char* op = s.model.TipoFO[i] == 1 ? " >= " : " <= ";
    out.push_back({"F" + std::to_string(i) + op + FormataNumero(s.proc.LimiteFO[i])});
  }
}

void Objectivos(const Session& s, std::vector<ReportLine>& out) {
  out.push_back({"Objective functions:", true});
  for (int i = 1; i <= s.model.NumFO; ++i) {
    const char* sentido = s.model.TipoFO[i] == 1 ? "(max) F" : "(min) F";
    out.push_back({sentido + std::to_string(i) + "= " + FormataNumero(s.search.FActual[i])});
  }
}

void Variaveis(const Session& s, std::vector<ReportLine>& out) {
  out.push_back({"Non-zero decision variables:", true});
  for (int j = 1; j <= s.model.NumVars; ++j) {
    const Extended v = s.search.XActual[j];
    // The comparison with zero is exact: a tiny residue left in XActual would be listed.
    if (v != 0) out.push_back({s.model.Variaveis[j].Nome + "= " + FormataNumero(v)});
  }
}

void Folgas(const Session& s, int modo, std::vector<ReportLine>& out) {
  const Model& m = s.model;
  out.push_back({"Non-zero slack/surplus variables:", true});
  // Constraint slacks follow the min-max column and the objective rows in the achievement LP,
  // and the decision variables directly in the weighted program.
  const int base = modo == ModoPontoRef ? m.NumVars + 1 + m.NumFO : m.NumVars;
  // With 4 variables and 3 objectives, the reference-point layout puts the min-max value at
  // XActual[5], the objective rows at 6 to 8 and the first slack at 9 (base 8). The weighted
  // layout has base 4, so its first slack is at 5.
  for (int r = 1; r <= m.NumRestr; ++r) {
    const Extended v = s.search.XActual[base + r];
    if (v != 0) out.push_back({"S" + std::to_string(r) + "= " + FormataNumero(v)});
  }
}

}  // namespace

std::string TextoParada(const Session& s) {
  const auto& st = s.search;
  if (!st.Stopped) return "";
  // The sign of SentidoLP tells which kind of LP ran last, and so what the incumbent's value
  // measures.
  const std::string valores = (s.lp.SentidoLP > 0 ? " (weighted value " : " (achievement value ") +
                              FormataNumero(st.ValorIncumbente) + ", best bound " +
                              FormataNumero(st.StopBound) + ")";
  if (st.UnsoundLeaves)
    return "Not proven optimal, gap " + FormataNumero(SearchGap(s)) + valores + ": " +
           TextoFolhasNaoResolvidas(s);
  return "Search stopped: not proven optimal, gap " + FormataNumero(SearchGap(s)) + valores;
}

std::string TextoFolhasNaoResolvidas(const Session& s) {
  const long n = s.search.FolhasPostasDeParte;
  return "lp_solve could not solve " + std::to_string(n) + (n == 1 ? " leaf" : " leaves") +
         " soundly (their points broke the problem), and their bound is better";
}

std::string TextoTempo(double dias) {
  // Rounding to whole milliseconds comes before the split, so a carry reaches every unit: 59.9996
  // s becomes 60000 ms and prints as 1m 0s 0ms. A negative duration is shown as zero.
  long long ms = std::llround(dias * 86400000.0);
  if (ms < 0) ms = 0;
  // Hours are not reduced modulo 24, so a run of 25 hours prints as 25h.
  const long long h = ms / 3600000, min = ms / 60000 % 60, seg = ms / 1000 % 60;
  return "time: " + std::to_string(h) + "h " + std::to_string(min) + "m " + std::to_string(seg) +
         "s " + std::to_string(ms % 1000) + "ms";
}

// Short enough for its panel, where a longer text would lose the gap to the ellipsis; the
// report's line says why the solution is not proven.
std::string TextoGapBarra(const Session& s) {
  if (!s.search.Stopped) return "";
  return "Not proven optimal, gap " + FormataNumero(SearchGap(s));
}

void MostraTempo(Session& s, double dias) {
  // This also empties panels 0 and 1, so callers write their own texts there after calling it,
  // never before.
  s.port.SetStatusPanel(2, TextoTempo(dias));
  s.port.SetStatusPanel(0, "");
  s.port.SetStatusPanel(1, "");
}

void CabecalhoBeB(Session& s) {
  MostraTempo(s, s.search.TempoDecorrido);
  s.port.SetStatusPanel(0, "Ref. Point: (" + Lista(s.search.PR, s.model.NumFO) + ")");
  // The mark of a solution not proven optimal comes first: the panel cuts what does not fit.
  std::string t;
  if (s.search.Stopped) t = TextoGapBarra(s) + "    ";
  if (s.search.ContaTentativas != 0)
    t += "Trials:" + FormataNumero(s.search.ContaTentativas) + "    ";
  t += "Tree leaves:" + FormataNumero(ContaFolhas(s));
  s.port.SetStatusPanel(1, t);
}

std::vector<ReportLine> LinhasRelatorio(const Session& s, int modo) {
  std::vector<ReportLine> out;
  Cabecalho(s, modo, out);
  // Only leaves set aside leave a weighted sum unproven: its search has no limit.
  if (s.search.Stopped) out.push_back({TextoParada(s), true});
  Limites(s, out);
  Objectivos(s, out);
  Variaveis(s, out);
  if (modo == ModoPontoRef)
    out.push_back({"Min-Max value = " + FormataNumero(s.search.XActual[s.model.NumVars + 1])});
  Folgas(s, modo, out);
  return out;
}

void RelatorioSolucao(Session& s, int modo) {
  if (modo == ModoPontoRef) {
    CabecalhoBeB(s);
  } else {
    MostraTempo(s, s.search.TempoDecorrido);
    // The gap goes in after MostraTempo, which has just emptied panel 1.
    if (s.search.Stopped) s.port.SetStatusPanel(1, TextoGapBarra(s));
  }
  JuntaUltimaSol(s, s.search.FActual);
  AtribuiCor(s);
  // The lines are built only when the port wants a report.
  if (s.port.WantsReport()) s.port.ShowReport(LinhasRelatorio(s, modo));
  s.port.SolutionReported(modo);
}

}  // namespace ternix
