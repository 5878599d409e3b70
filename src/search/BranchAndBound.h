// LP-based branch-and-bound over the stored tree: the reference-point search (minimizing the
// achievement LP), its resumption after a move of the reference point, and the maximizing
// single-objective variant of the pay-off tables.
#pragma once

#include <string>

#include "model/Declaracoes.h"
#include "search/SearchState.h"

namespace ternix {

struct Session;

// Shown when the achievement LP would not fit the workspace.
extern const char* const MsgProblemaGrandePR;
// Shown when the LP handed to the maximizing search would not fit the workspace's tableau.
extern const char* const MsgProblemaGrandeMax;

// False (after showing MsgProblemaGrandePR) when the achievement LP of the current problem
// needs more than 100 columns or 112 rows.
bool CabeNoAchievement(Session& s);

// A complete reference-point search from scratch for the current PR / PRMax.
void BeBPontoRef(Session& s, bool& falhou, bool relatorio);
// Resumes the search over the stored tree from inicio (or the best open leaf when null)
// with the incumbent bound limite.
void PesquisaBeB(Session& s, NodoInfo* inicio, Extended limite);
// The basis of a root LP, kept so that the next search of a sequence of programs that differ
// only in right-hand sides can start its root from it.
struct BaseRaiz {
  Arr1<int, MaxRestr> basicas{};
  Arr1<bool, MaxVars> noLimSup{};
  bool valida = false;
};
// A search from scratch of the achievement LP already built in the workspace that keeps only
// solutions whose value is below limite (an exact bound: the value of a solution known to the
// caller). With raiz valid the root starts from that basis on the model held; raiz then gets
// this root's basis. True when a solution below limite was found (in XActual / FActual); false
// also when a stop or time limit (below) ended it, with SearchState::Stopped set.
bool BeBAbaixoDe(Session& s, Extended limite, BaseRaiz* raiz);
// The bound used while no incumbent exists: z moved up by fraccao of its magnitude.
Extended MargemSemIncumbente(Extended z, Extended fraccao);
// Maximizing branch-and-bound of the LP the caller built in the workspace (no min-max column).
void BeBMaxFO(Session& s, vectorX& xRelax, vectorX& x, vectorObj& fRelax, vectorObj& f,
              bool& falhou);

// The solves of a search: ResolveLP / ReotimizaLP on the workspace, counted in LPsResolvidos
// and followed by the progress report. Every solve of the tree's leaves goes through these.
void ResolveBeB(Session& s);
void ReotimizaBeB(Session& s);
// RepoeNodo(rec), rec's NoLimSup into the workspace, then ReotimizaBeB.
void ResolveNodoDeNovo(Session& s, const NodoInfo* rec);

// Basis row of the integer variable whose fractional part is nearest one half; 0 when the
// LP optimum is integral.
int EscolheVarRamif(const Session& s, const Arr1<Extended, MaxRestr>& vals,
                    const Arr1<int, MaxRestr>& basicas, int dim);
// The same on the workspace's last solve.
int EscolheVarRamif(const Session& s);

// The workspace's last optimum (decision columns) lies within the leaf's bounds and satisfies
// the problem's rows and bounds at the solution check's tolerances, and with integralidade its
// integer columns are integral too.
bool OtimoSolido(const Session& s, bool integralidade);

// The last net before a solution is reported, kept or saved: x checked against the problem as
// read (integrality too with integralidade). On a failure shows the error naming the broken
// cell, sets FalhouVerificacao and returns false.
bool SolucaoAceite(Session& s, const vectorX& x, bool integralidade);
std::string TextoSolucaoRecusada(const std::string& causa);
// The search ended without a solution after setting aside leaves whose answers broke the
// problem: that is no proof of infeasibility. Shows the error and sets FalhouVerificacao.
void FalhaSemSolucaoSolida(Session& s);
// True when no subproblem of the search failed (LPsFalhados), or when the values that bound the
// failed ones are no better than the incumbent's; otherwise shows the error, sets
// FalhouVerificacao and returns false.
bool SemFalhasDoLP(Session& s, bool maximiza);

void ActualizaIncumbente(Session& s, NodoInfo* rec, Extended& Z);
void PodaNodos(Session& s, Extended Z);
void SeleccionaNodo(Session& s, NodoInfo*& rec, bool& fim, Extended Z);
void ProcuraMelhorInteira(Session& s, Extended& Z);

// Ending a long search early, for the window's Stop, the command line's --time-limit and every
// other caller that runs searches. A time limit and a stop request hold for every search that
// starts or resumes until ClearSearchLimits. A search that meets one ends at its next node with
// SearchState::Stopped set: its best solution so far stays the incumbent (when it has one, the
// workspace holds it), StopBound holds the least value of the leaves left open, and its tree
// is never reused by a directional step. The message MsgParadaSemSolucao is shown when a
// reference-point search stops before any solution is found.
extern const char* const MsgParadaSemSolucao;
void SetTimeLimit(Session& s, double seconds);  // from now; <= 0: no limit
void RequestStop(Session& s);
// At most n LPs per search (n <= 0: no limit): a limit that ends a search at the same node on
// every machine.
void SetLpLimit(Session& s, long n);
void ClearSearchLimits(Session& s);
// True when the stop was requested or a limit has passed.
bool StopDue(const Session& s);
// How far a stopped search's incumbent is from its bound (0 when it has no incumbent).
Extended SearchGap(const Session& s);
// At the end of a search whose answer (or, without one, the bound limite it searched below)
// passed its checks: when a leaf set aside bounds a better value beyond TolMesmaSol, the answer
// is not proven optimal, and the search is marked as a stopped one is (Stopped, StopBound),
// with UnsoundLeaves saying why.
void MarkUnproven(Session& s, bool maximiza, Extended limite);

// Ceiling and floor with a tolerance of 1e-10 beyond an integer; saturate at the int range.
int ArredondaCima(Extended x);
int ArredondaBaixo(Extended x);
Extended ParteFraccionaria(Extended x);

// A time of day in days, for HoraInicio / HoraFim.
double HoraActual();

}  // namespace ternix
