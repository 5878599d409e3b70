// The search tree and its leaf records: creation, lookup, restore of a leaf's LP, freeing,
// and the tree surgery that removes branchings which no longer matter.
#pragma once

#include <string>

#include "search/SearchState.h"

namespace ternix {

struct Session;

// Floor of a branching variable's LP value (ValRamif); saturates instead of overflowing.
std::int64_t ValorRamificacao(Extended x);

// Tree nodes: slot is RaizArv or a child field of pai; k the branching row (0: none).
void NovoNodoArv(Session& s, NodoArv*& slot, NodoArv* pai, int k);
// node's branching decision from the workspace's basis row k (0: none).
void MarcaRamificacao(const Session& s, NodoArv* node, int k);
NodoInfo* NovoNodoInfo(Session& s, NodoArv* node, int k, Extended limite);
void GuardaNodoInfo(Session& s, NodoInfo* rec, int k, Extended limite);
NodoInfo* NovoNodoInfoMax(Session& s, NodoArv* node, int k, Extended limite);
// rec from the workspace's optimum as NovoNodoInfoMax records a new one.
void GuardaNodoInfoMax(Session& s, NodoInfo* rec, int k, Extended limite);
void NovoParNodos(Session& s, NodoArv*& slot, NodoArv* pai, std::int32_t id);
NodoInfo* ProcuraNodoInfo(const Session& s, std::int32_t id);
void ApagaNodoInfo(Session& s, NodoInfo*& rec);
void ApagaInfoDeFolha(Session& s, NodoArv* node);
void LibertaSubArvore(Session& s, NodoArv*& p);
void LibertaArvore(Session& s);
void ApagaFolha(Session& s, NodoArv*& node);
void PoeLimitesNodo(Session& s, const NodoArv* node);
void RepoeNodo(Session& s, const NodoInfo* rec);
// The root's boxes of the decision variables PoeLimitesNodo starts from (LimitesRaiz when
// LimitesRaizApertados, else the model's), for a search loop to take once: every node of it
// starts from the same ones.
void LimitesDaRaiz(const Session& s, Arr1<LimiteVar, MaxVars>& raiz);
// PoeLimitesNodo and RepoeNodo from boxes LimitesDaRaiz gave.
void PoeLimitesNodo(Session& s, const NodoArv* node, const Arr1<LimiteVar, MaxVars>& raiz);
void RepoeNodo(Session& s, const NodoInfo* rec, const Arr1<LimiteVar, MaxVars>& raiz);
// The basis part of RepoeNodo: rec's basic variables into BasicasLP.
void RepoeBase(Session& s, const NodoInfo* rec);
int ContaFolhas(const Session& s);

void CodificaBase(const ListaVars& list, TBase& b);
void DescodificaBase(const TBase& b, ListaVars& list);
// Position of v in list[1..dim-1]; 0 when absent (dim = DimLinhasTab or DimColunasTab).
int ProcuraBasica(int v, const ListaVars& list, int dim);
int ProcuraNaoBasica(int v, const Arr1<int, ColRHS>& list, int dim);

// Tree surgery.
void SubstituiPai(Session& s, NodoArv* node);
void SimplificaNodo(Session& s, NodoInfo* rec);
void RecriaCaminho(Session& s, NodoArv* topo, NodoArv* inicio);
// antNB, antVal, antFO: NaoBasicasLP, ValNaoBasicasLP and the tableau's objective row as they
// were before the right-hand sides changed; the workspace holds rec's new optimum.
void ReveCaminho(Session& s, const Arr1<int, ColRHS>& antNB, const Arr1<Extended, ColRHS>& antVal,
                 const Arr1<Extended, ColRHS>& antFO, bool& mudou, NodoInfo* rec);

// Checks the structural invariants of the tree and the leaf list; returns "" when they hold,
// else a description of the first violation. ordemIds also checks that node numbers fall
// along the list, which holds while no re-grown leaf (which keeps an old number) exists.
std::string VerificaArvore(const Session& s, bool ordemIds = true);
// What a completed search leaves (after VerificaArvore holds): an integral incumbent whose
// value is ValorIncumbente, the workspace on it, and no open leaf below it. "" when so.
std::string VerificaFimPesquisa(const Session& s);

}  // namespace ternix
