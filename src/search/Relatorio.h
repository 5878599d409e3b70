// The report of a computed solution: the results pane's lines, the status bar texts and the
// views that follow the new current solution.
#pragma once

#include <string>
#include <vector>

#include "session/UiPort.h"

namespace ternix {

struct Session;

constexpr int ModoPontoRef = 0;
constexpr int ModoPesos = 1;

// The line that marks the solution of a stopped search as not proven optimal, with its gap;
// "" when the last search ran to the end.
std::string TextoParada(const Session& s);
// Why an answer is not proven when leaves were set aside: "lp_solve could not solve N leaves
// soundly ...".
std::string TextoFolhasNaoResolvidas(const Session& s);
// "Not proven optimal, gap G" for the status bar, when the search stopped or set leaves aside;
// "" when the last search ran to the end and proved its answer.
std::string TextoGapBarra(const Session& s);
// "time: 0h 1m 2s 500ms" for a duration in days.
std::string TextoTempo(double dias);
// Panel 2 := the duration; panels 0 and 1 emptied.
void MostraTempo(Session& s, double dias);
// Status bar of a reference-point solution: duration, reference point, trials and leaves.
void CabecalhoBeB(Session& s);

// The lines of the report of FActual / XActual (modo 0 reference point, 1 weights).
std::vector<ReportLine> LinhasRelatorio(const Session& s, int modo);
// Status bar, colour and list of last solutions, results pane, then the charts and views.
void RelatorioSolucao(Session& s, int modo);

}  // namespace ternix
