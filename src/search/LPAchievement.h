// The achievement LP of the reference-point search, laid out in the LP workspace, and the
// builders shared with the pay-off tables and the weighted sums.
//
// Layout: columns 1..NumVars are the decision variables, column NumVars+1 the min-max
// variable y (0 <= y). Rows: one ">=" row per objective (TipoFO*f_i + y >= PRMax_i), then the
// constraints, then one "<=" row per bounded objective. Solution numbering: the surplus of
// objective row i is NumVars+1+i, the slack of constraint r is NumVars+1+NumFO+r.
#pragma once

#include "lp/ProblemaLP.h"
#include "model/Declaracoes.h"

namespace ternix {

struct Session;

constexpr Extended RhoAchievement = 1e-4L;

// PRMax and DesvioPR from PR and the ideal point.
void ConvertePR(Session& s);
// PR from PRMax after a directional move; writes PRMax into the objective rows.
void RecuperaPR(Session& s);
// FOLP := y - rho * sum_i TipoFO_i f_i.
void FOAchievement(Session& s, Extended rho);
// FOLP := the weighted objective of the pay-off table of objective k (maximized).
void FOPonderada(Session& s, int k);
// Appends the objective rows after row m.
void LinhasFO(Session& s, int& m);
// Appends the constraint rows and, with comLimites and bounds in force, the bound rows.
void LinhasRestricoes(Session& s, int& m, bool comLimites);
// Builds the whole achievement LP except FOLP.
void MontaLPAchievement(Session& s, int& n, int& m, bool comLimites);
// LP bounds of decision variable j. Integer and binary columns get their bounds rounded inward:
// a column nonbasic at a fractional bound would otherwise pass as integral.
LimiteVar LimitesDaVariavel(const Model& model, int j);
// LimitesLP[1..NumVars] := the bounds of the decision variables.
void PoeLimitesVariaveis(Session& s);
// Rows the achievement LP needs: objectives, constraints and (when in force) bound rows.
int LinhasAchievement(const Session& s, bool comLimites);

void CalculaF(const Model& model, const vectorX& x, vectorObj& f);
void CalculaF(const Session& s, const vectorX& x, vectorObj& f);
// Reads the last optimal solve into x and f; n is the LP's column count.
void ExtraiSolucao(Session& s, vectorX& x, vectorObj& f, int n);
void GuardaHistoricoX(Session& s, const vectorX& x);
// Dual value and right-hand-side range of each objective row at the last optimal tableau.
void SensibilidadePR(Session& s, vectorObj& duais, vectorObj& gama);

}  // namespace ternix
