// Reuse of the stored search tree after the reference point moved along one objective k (its
// maximizing component PRMax[k] grew by delta): only the right-hand side of objective row k
// changes, so every leaf's basis stays dual feasible. Leaves inside their range follow their
// dual, the others are solved again; the incumbent's held tableau moves in place; branchings
// that stopped binding are removed; then the branch-and-bound resumes over the stored leaves.
#pragma once

#include "model/Declaracoes.h"
#include "search/SearchState.h"

namespace ternix {

struct Session;

// Step kinds: what ends a step first.
constexpr int passoFraccionario = 1;  // an integer variable of the incumbent turns fractional
constexpr int passoCruzamento = 2;    // another leaf overtakes the incumbent
constexpr int passoIlimitado = 4;     // no breakpoint ahead
constexpr int passoFolga = 30;        // the surplus of row k is used up
constexpr int passoBase = 31;         // the incumbent's basis range is used up

// The held tableau and solution after row k's right-hand side grew by delta (same basis).
void AjustaTableauPR(Session& s, int k, Extended delta);
// Every stored leaf but excl (and the unsolved re-grown ones) after the move by delta; Z is the
// incumbent bound for the states of the leaves solved again.
void ActualizaValoresNodos(Session& s, NodoInfo* excl, int k, Extended delta, Extended Z);
// Leaves whose value grows one for one along k cannot overtake the incumbent: set aside.
void MarcaInactivos(Session& s, const NodoInfo* excl, int k);
// After a change of direction to k: set-aside leaves open again, unknown ranges solved again;
// the workspace then holds guarda's LP again.
void ReactivaNodos(Session& s, int k, NodoInfo* guarda);
// True when moving along k keeps the incumbent's integer variables integral: their entries in
// the surplus column are integral (inteiro: whole moves) or zero.
bool ColunaInteira(const Session& s, int k, bool inteiro);
// Solves r when a move left it out of date (r may be dropped); false when r was up to date.
// The workspace then holds r's LP: RepoeNodoActual brings NodoActual's back.
bool ResolveSeEmEspera(Session& s, NodoInfo*& r);
void RepoeNodoActual(Session& s);
// Solves the re-grown leaves; infeasible ones disappear.
void ResolveNodosNovos(Session& s, Extended Z);
// How far beyond a breakpoint t a full step goes (q: the component being moved).
Extended ExcessoPasso(const Session& s, Extended t, Extended q);

// A move by delta inside the incumbent's basis range; no branching.
void PassoParcial(Session& s, int k, Extended delta);
// A move to just beyond the breakpoint t of kind tipo, then the repair and the resumed search.
void PassoCompleto(Session& s, int tipo, int k, bool inteiro, Extended t);

}  // namespace ternix
