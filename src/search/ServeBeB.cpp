/*
 * Keeps the binary tree of branchings and the linked list of leaf records in step, and carries LP
 * results between those records and the workspace s.lp. A solved leaf has its value, state and
 * basis copied out of the workspace, and RepoeNodo later puts its bounds and basis back so that
 * the leaf can be solved or branched again. Nodes and records live in the pools of s.search and
 * share a number, by which a leaf's record is found. ReveCaminho shortens a leaf's path when
 * branchings stop binding and regrows the siblings as unsolved leaves. The Verifica functions test
 * these links and return a text for the first break, or an empty string.
 */
#include "search/ServeBeB.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "search/LPAchievement.h"
#include "session/Session.h"

namespace ternix {

namespace {

// Variable 65 sets bit 5 of word 2, since 65 = 2 * 30 + 5. Bits are added rather than or-ed, so a
// variable may appear only once in the list: a second addition would carry into the next bit. A 0
// entry ends the list early.
void CodificaLista(const int* list, int count, TBase& b) {
  b.fill(0);
  for (int k = 0; k < count && list[k] != 0; ++k)
    b[list[k] / 30] += std::uint32_t{1} << (list[k] % 30);
}

// ListOrder grows with each link and so falls from head to tail. Both directions of the list must
// be set, because ApagaNodoInfo unlinks through Ant without a walk.
void LinkaNaCabeca(SearchState& st, NodoInfo* r) {
  r->Ant = nullptr;
  r->ListOrder = st.NextListOrder++;
  r->Prox = st.ListaNodos;
  if (st.ListaNodos != nullptr) st.ListaNodos->Ant = r;
  st.ListaNodos = r;
}

// The node must have its Id already, since the record copies it and ProcuraNodoInfo searches by
// it.
NodoInfo* NovoRegisto(Session& s, NodoArv* node) {
  NodoInfo* r = s.search.infos.Novo();
  LinkaNaCabeca(s.search, r);
  r->Nodo = node;
  r->Id = node->Id;
  return r;
}

// The child slot of p that holds c.
NodoArv*& SlotDe(NodoArv* p, const NodoArv* c) { return p->Esq == c ? p->Esq : p->Dir; }

// The min-max column follows the decision variables. If basic, its value is in the basic list; if
// nonbasic, it is in the nonbasic one; a column found in neither counts as 0.
Extended ValorMinMaxDoLP(const Session& s) {
  const ProblemaLP& w = s.lp;
  const int y = s.model.NumVars + 1;
  const int kb = ProcuraBasica(y, w.BasicasLP, w.DimLinhasTab);
  if (kb != 0) return w.ValBasicasLP[kb];
  const int kn = ProcuraNaoBasica(y, w.NaoBasicasLP, w.DimColunasTab);
  return kn != 0 ? w.ValNaoBasicasLP[kn] : 0;
}

}  // namespace

// The floor goes towards minus infinity, so -2.3 gives -3. Values beyond half the 64-bit range are
// clamped before the cast, which would otherwise be undefined, and the half leaves room for the +
// 1 of the right branch.
std::int64_t ValorRamificacao(Extended x) {
  const Extended f = std::floor(x);
  constexpr auto lim = std::numeric_limits<std::int64_t>::max() / 2;
  if (f > lim) return lim;
  if (f < -lim) return -lim;
  return static_cast<std::int64_t>(f);
}

// The slot is taken by reference (a child pointer or RaizArv), so the new node is attached where
// the caller names it. Its number comes from ContaNodos, and k is passed on to MarcaRamificacao.
void NovoNodoArv(Session& s, NodoArv*& slot, NodoArv* pai, int k) {
  auto& st = s.search;
  NodoArv* node = st.nos.Novo();
  node->Id = ++st.ContaNodos;
  node->Pai = pai;
  node->Esq = node->Dir = nullptr;
  MarcaRamificacao(s, node, k);
  slot = node;
}

// k is the row of the basic variable to branch on, and 0 means that there is none, as at an
// integral leaf. A value of 3.7 stores floor 3 and fraction 0.7: the left child then gets x <= 3
// and the right child x >= 4.
void MarcaRamificacao(const Session& s, NodoArv* node, int k) {
  if (k == 0) {
    node->VarRamif = 0;
    node->ValRamif = 0;
    node->FraccaoRamif = 0;
    return;
  }
  const Extended x = s.lp.ValBasicasLP[k];
  node->VarRamif = static_cast<std::uint16_t>(s.lp.BasicasLP[k]);
  node->ValRamif = ValorRamificacao(x);
  node->FraccaoRamif = static_cast<float>(std::clamp<Extended>(x - std::floor(x), 0, 1));
}

// Reads the workspace, so it must run while s.lp still holds this leaf's optimum. k = 0 marks the
// leaf integral; otherwise it stays open only if its value is strictly below limite. With limite
// 10, a value of 9.5 is active and a value of 10 is pruned.
void GuardaNodoInfo(Session& s, NodoInfo* rec, int k, Extended limite) {
  const ProblemaLP& w = s.lp;
  rec->Valor = w.ValBasicasLP[w.DimLinhasTab];
  if (k == 0)
    rec->EstadoNodo = nodoInteiro;
  else
    rec->EstadoNodo = limite > rec->Valor ? nodoActivo : nodoPodado;
  // The last tableau row is the objective, so only the DimLinhasTab - 1 rows before it hold basic
  // variables.
  CodificaLista(&w.BasicasLP[1], w.DimLinhasTab - 1, rec->Base);
  SensibilidadePR(s, rec->DuaisPR, rec->GamaPR);
  rec->NoLimSup = w.NoLimSupLP;
  rec->ValorMinMax = ValorMinMaxDoLP(s);
  // Pushed last, when the record's value, state and list order are all in place.
  s.search.OpenLeaves.Push(rec);
}

NodoInfo* NovoNodoInfo(Session& s, NodoArv* node, int k, Extended limite) {
  NodoInfo* r = NovoRegisto(s, node);
  GuardaNodoInfo(s, r, k, limite);
  return r;
}

NodoInfo* NovoNodoInfoMax(Session& s, NodoArv* node, int k, Extended limite) {
  NodoInfo* r = NovoRegisto(s, node);
  GuardaNodoInfoMax(s, r, k, limite);
  return r;
}

// The maximising counterpart of GuardaNodoInfo: a leaf is open only when its value is strictly
// above limite, so a tie is pruned here too. The reference-point sensitivities and ValorMinMax are
// not written and keep what the record had.
void GuardaNodoInfoMax(Session& s, NodoInfo* r, int k, Extended limite) {
  const ProblemaLP& w = s.lp;
  r->Valor = w.ValBasicasLP[w.DimLinhasTab];
  if (k == 0)
    r->EstadoNodo = nodoInteiro;
  else
    r->EstadoNodo = limite >= r->Valor ? nodoPodado : nodoActivo;
  CodificaLista(&w.BasicasLP[1], w.DimLinhasTab - 1, r->Base);
  r->NoLimSup = w.NoLimSupLP;
  s.search.OpenLeaves.Push(r);
}

// Makes a leaf that has no LP result yet: the record is linked into the list as nodoNovo but not
// pushed to OpenLeaves. The number is the caller's choice, so ContaNodos is left alone and a
// replaced node's number can be reused.
void NovoParNodos(Session& s, NodoArv*& slot, NodoArv* pai, std::int32_t id) {
  NodoArv* node = s.search.nos.Novo();
  node->Id = id;
  node->Pai = pai;
  node->Esq = node->Dir = nullptr;
  node->VarRamif = 0;
  node->ValRamif = 0;
  slot = node;
  NodoInfo* r = NovoRegisto(s, node);
  r->EstadoNodo = nodoNovo;
}

// A linear walk from the newest record; null when no record has the number.
NodoInfo* ProcuraNodoInfo(const Session& s, std::int32_t id) {
  for (NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox)
    if (r->Id == id) return r;
  return nullptr;
}

// Unlinks the record before Liberta resets it, because the reset clears Prox and Ant. The caller's
// pointer is set to null as well.
void ApagaNodoInfo(Session& s, NodoInfo*& rec) {
  auto& st = s.search;
  if (rec == st.ListaNodos) {
    st.ListaNodos = rec->Prox;
    if (st.ListaNodos != nullptr) st.ListaNodos->Ant = nullptr;
  } else {
    rec->Ant->Prox = rec->Prox;
    if (rec->Prox != nullptr) rec->Prox->Ant = rec->Ant;
  }
  // The slot is recycled: a reference left behind would silently name another leaf.
  if (st.NodoActual == rec) st.NodoActual = nullptr;
  if (st.NodoIncumbente == rec) st.NodoIncumbente = nullptr;
  st.infos.Liberta(rec);
  rec = nullptr;
}

// Call it while the node is still allocated, since its Id is the search key. A leaf without a
// record is accepted and nothing happens.
void ApagaInfoDeFolha(Session& s, NodoArv* node) {
  NodoInfo* r = ProcuraNodoInfo(s, node->Id);
  if (r == nullptr) return;
  ApagaNodoInfo(s, r);
}

// Children go before their parent, and a leaf's record before its node. The pointer passed in is
// the parent's own slot, so the tree above is left with null there; a null slot is a no-op.
void LibertaSubArvore(Session& s, NodoArv*& p) {
  if (p == nullptr) return;
  if (p->Esq != nullptr || p->Dir != nullptr) {
    LibertaSubArvore(s, p->Esq);
    LibertaSubArvore(s, p->Dir);
  } else {
    ApagaInfoDeFolha(s, p);
  }
  s.search.nos.Liberta(p);
  p = nullptr;
}

// The pools take back every slot at once, so every pointer into them has to be cleared here too.
// Numbering restarts at 1, and the root bounds fall back to the model's until they are tightened
// again.
void LibertaArvore(Session& s) {
  auto& st = s.search;
  st.ContaNodos = 0;
  st.nos.LibertaTudo();
  st.infos.LibertaTudo();
  st.RaizArv = nullptr;
  st.ListaNodos = nullptr;
  st.NodoActual = nullptr;
  st.NodoIncumbente = nullptr;
  st.OpenLeaves.Clear();
  st.LimitesRaizApertados = false;
}

// Frees the node only; its record, if there is one, is the caller's to remove. A node with
// children is left untouched.
void ApagaFolha(Session& s, NodoArv*& node) {
  if (node->Esq != nullptr || node->Dir != nullptr) return;
  auto& st = s.search;
  if (node == st.RaizArv) {
    st.RaizArv = nullptr;
  } else {
    // The parent's slot is cleared first, because Liberta wipes the Pai that leads to it.
    SlotDe(node->Pai, node) = nullptr;
  }
  st.nos.Liberta(node);
  node = nullptr;
}

void LimitesDaRaiz(const Session& s, Arr1<LimiteVar, MaxVars>& raiz) {
  const Model& m = s.model;
  const auto& st = s.search;
  for (int j = 1; j <= m.NumVars; ++j)
    raiz[j] = st.LimitesRaizApertados ? st.LimitesRaiz[j] : LimitesDaVariavel(m, j);
}

void PoeLimitesNodo(Session& s, const NodoArv* node) {
  Arr1<LimiteVar, MaxVars> raiz;
  LimitesDaRaiz(s, raiz);
  PoeLimitesNodo(s, node, raiz);
}

// Starts from the root's boxes and walks from the leaf to the root, keeping the tightest bound met
// for each variable, so the order of the walk does not matter. With x <= 5 near the root and x <=
// 3 lower down, the upper bound ends at 3. Bounds left in the workspace by another leaf are
// overwritten.
void PoeLimitesNodo(Session& s, const NodoArv* node, const Arr1<LimiteVar, MaxVars>& raiz) {
  const Model& m = s.model;
  auto& lim = s.lp.LimitesLP;
  std::copy(raiz.begin() + 1, raiz.begin() + 1 + m.NumVars, lim.begin() + 1);
  // The min-max column is never branched on and keeps the range from 0 to infinity.
  lim[m.NumVars + 1] = LimiteVar{0, ValorInfinito};
  for (const NodoArv* c = node; c->Pai != nullptr; c = c->Pai) {
    const NodoArv* p = c->Pai;
    auto& l = lim[p->VarRamif];
    if (c == p->Esq) {
      const Extended b = static_cast<Extended>(p->ValRamif);
      if (b < l.LS) l.LS = b;
    } else {
      const Extended b = static_cast<Extended>(p->ValRamif) + 1;
      if (b > l.LI) l.LI = b;
    }
  }
}

void RepoeNodo(Session& s, const NodoInfo* rec) {
  PoeLimitesNodo(s, rec->Nodo);
  RepoeBase(s, rec);
}

// Takes root bounds the caller already has, which spares computing them again for each leaf.
void RepoeNodo(Session& s, const NodoInfo* rec, const Arr1<LimiteVar, MaxVars>& raiz) {
  PoeLimitesNodo(s, rec->Nodo, raiz);
  RepoeBase(s, rec);
}

// The basis comes back in ascending variable order, not in the row order it was stored from: the
// bit set keeps which variables are basic, not their rows.
void RepoeBase(Session& s, const NodoInfo* rec) {
  ListaVars list;
  DescodificaBase(rec->Base, list);
  for (int k = 1; k <= s.lp.NumLinhasLP; ++k) s.lp.BasicasLP[k] = list[k];
}

int ContaFolhas(const Session& s) {
  // Every record of the list comes from the pool when it is linked and goes back to it when it
  // is unlinked (NovoRegisto, ApagaNodoInfo, LibertaArvore): no walk over a tree of 100k
  // records for the count.
  return static_cast<int>(s.search.infos.EmUso());
}

// Entry 0 of the 1-based list is skipped, and the list's closing 0 ends the coding.
void CodificaBase(const ListaVars& list, TBase& b) { CodificaLista(&list[1], MaxRestr, b); }

// The inverse of CodificaLista: the mask keeps the 30 bits in use per word, and bits &= bits - 1
// clears the lowest one after it is read. Bit 5 of word 2 gives variable 65. Unused entries stay
// 0, which keeps the list terminated.
void DescodificaBase(const TBase& b, ListaVars& list) {
  list.fill(0);
  int k = 0;
  // Only the set bits are visited: a basis has at most 113 of the 240.
  for (int w = 0; w < 8; ++w)
    for (std::uint32_t bits = b[w] & ((std::uint32_t{1} << 30) - 1); bits != 0; bits &= bits - 1)
      if (k < MaxRestr) list[++k] = 30 * w + std::countr_zero(bits);
}

// dim is exclusive, as entry dim belongs to the objective row; 0 means not found, which is
// unambiguous because positions start at 1.
int ProcuraBasica(int v, const ListaVars& list, int dim) {
  for (int k = 1; k < dim; ++k)
    if (list[k] == v) return k;
  return 0;
}

int ProcuraNaoBasica(int v, const Arr1<int, ColRHS>& list, int dim) {
  for (int k = 1; k < dim; ++k)
    if (list[k] == v) return k;
  return 0;
}

// ---- Tree surgery.

void SubstituiPai(Session& s, NodoArv* node) {
  // Removes the branching above node: the sibling's subtree is freed, then node takes its parent's
  // place under the grandparent, or becomes the root. The node must have a parent.
  NodoArv* p = node->Pai;
  if (node == p->Esq)
    LibertaSubArvore(s, p->Dir);
  else
    LibertaSubArvore(s, p->Esq);
  NodoArv* g = p->Pai;
  node->Pai = g;
  if (g == nullptr)
    s.search.RaizArv = node;
  else
    SlotDe(g, p) = node;
  // Freed only after its links were read and the grandparent's slot was found by comparing with p.
  s.search.nos.Liberta(p);
}

// If the parent's branching variable is basic in this leaf's stored basis, the branching is not
// what holds the variable in place, so it is dropped. Only the immediate parent is looked at, and
// a root leaf has nothing to drop.
void SimplificaNodo(Session& s, NodoInfo* rec) {
  NodoArv* node = rec->Nodo;
  if (node->Pai == nullptr) return;
  const int v = node->Pai->VarRamif;
  ListaVars list;
  DescodificaBase(rec->Base, list);
  if (ProcuraBasica(v, list, s.lp.DimLinhasTab) != 0) SubstituiPai(s, node);
}

// Climbs from inicio to topo and replaces every sibling on the way by one unsolved leaf, since
// results stored there were found under the branching just removed. An absent sibling gets a new
// number, while an existing one has its whole subtree freed and passes its number on. topo must be
// inicio or one of its ancestors, and nothing happens when they are the same.
void RecriaCaminho(Session& s, NodoArv* topo, NodoArv* inicio) {
  auto& st = s.search;
  for (NodoArv* c = inicio; c != topo;) {
    NodoArv* p = c->Pai;
    NodoArv*& irmao = p->Esq == c ? p->Dir : p->Esq;
    if (irmao == nullptr) {
      ++st.ContaNodos;
      NovoParNodos(s, irmao, p, st.ContaNodos);
    } else {
      // Read before the subtree is freed, which resets the node and sets irmao to null.
      const std::int32_t id = irmao->Id;
      LibertaSubArvore(s, irmao);
      NovoParNodos(s, irmao, p, id);
    }
    c = p;
  }
}

namespace {

// One nonbasic solution: positions, values and objective-row entries.
struct SolucaoNB {
  // These are references into the caller's arrays, so the solution is valid only while those stay
  // unchanged.
  const Arr1<int, ColRHS>& nb;
  const Arr1<Extended, ColRHS>& val;
  const Extended* fo;  // indexed 1..dim-1
  int dim;

  int Posicao(int v) const { return ProcuraNaoBasica(v, nb, dim); }
};

// The bound that the branching at p puts on the side of its child c.
Extended LimiteRamo(const NodoArv* p, const NodoArv* c) {
  // For a floor of 3, the left child is held at 3 and the right child at 4.
  const Extended b = static_cast<Extended>(p->ValRamif);
  return c == p->Esq ? b : b + 1;
}

// A branching binds when its variable is nonbasic, sits exactly at the branch's bound, and has an
// objective-row entry of the matching sign: below -Zero for the left child's upper bound,
// otherwise for the right child's lower bound. An entry near zero therefore counts as binding on
// the right side only.
bool Amarra(const SolucaoNB& sol, const NodoArv* p, const NodoArv* c) {
  const int q = sol.Posicao(p->VarRamif);
  if (q == 0 || sol.val[q] != LimiteRamo(p, c)) return false;
  const bool abaixo = sol.fo[q] < -Zero;
  return c == p->Esq ? abaixo : !abaixo;
}

// Removes the first branching on rec's path that bound before and binds no longer.
bool RemoveUmaNaoAmarrada(Session& s, const SolucaoNB& antes, const SolucaoNB& agora,
                          NodoInfo* rec) {
  for (NodoArv* c = rec->Nodo; c->Pai != nullptr; c = c->Pai) {
    NodoArv* p = c->Pai;
    if (Amarra(antes, p, c) && !Amarra(agora, p, c)) {
      // c moves up into p's place, so only the siblings between c and the leaf are regrown. The
      // function then returns, and the caller starts a new walk on the changed path.
      SubstituiPai(s, c);
      RecriaCaminho(s, c, rec->Nodo);
      return true;
    }
  }
  return false;
}

// Of two consecutive branchings on one variable, removes the one that does not bind.
bool RemoveUmaRepetida(Session& s, const SolucaoNB& agora, NodoInfo* rec) {
  for (NodoArv* c = rec->Nodo; c->Pai != nullptr && c->Pai->Pai != nullptr; c = c->Pai) {
    NodoArv* p = c->Pai;
    NodoArv* g = p->Pai;
    if (p->VarRamif != g->VarRamif) continue;
    const Extended b1 = LimiteRamo(p, c);
    const Extended b2 = LimiteRamo(g, p);
    const bool esquerda1 = c == p->Esq;
    const int q = agora.Posicao(p->VarRamif);
    bool dropP;
    // A basic variable is held by neither bound, so the lower branching goes.
    if (q == 0) {
      dropP = true;
    } else if (b1 != b2) {
      // With different bounds, the one at the variable's value stays: for x <= 5 above x <= 3 and
      // a value of 3, the upper branching is removed.
      dropP = agora.val[q] != b1;
    } else if (agora.val[q] != b1) {
      dropP = true;
    } else {
      // Both branchings give the same bound from opposite sides, such as x >= 4 above x <= 4. The
      // sign of the objective-row entry picks the side that binds: a negative one keeps the left
      // branch.
      const Extended e = agora.fo[q];
      dropP = e < 0 ? !esquerda1 : esquerda1;
    }
    if (dropP) {
      SubstituiPai(s, c);
      RecriaCaminho(s, c, rec->Nodo);
    } else {
      // Removing g lifts p into its place, so the regrowth goes up to p and includes c's sibling.
      SubstituiPai(s, p);
      RecriaCaminho(s, p, rec->Nodo);
    }
    return true;
  }
  return false;
}

}  // namespace

// Compares the nonbasic solution before a move, passed in as arrays, with the one now in the
// workspace, which must belong to rec. Each removal shortens the path by one branching, so both
// loops end.
void ReveCaminho(Session& s, const Arr1<int, ColRHS>& antNB, const Arr1<Extended, ColRHS>& antVal,
                 const Arr1<Extended, ColRHS>& antFO, bool& mudou, NodoInfo* rec) {
  const ProblemaLP& w = s.lp;
  const SolucaoNB antes{antNB, antVal, antFO.data(), w.DimColunasTab};
  const SolucaoNB agora{w.NaoBasicasLP, w.ValNaoBasicasLP, w.LinhasTableau[w.DimLinhasTab].data(),
                        w.DimColunasTab};
  mudou = false;
  while (RemoveUmaNaoAmarrada(s, antes, agora, rec)) mudou = true;
  // Repeated branchings are looked for only once something was removed, so mudou already covers
  // the second loop.
  if (!mudou) return;
  while (RemoveUmaRepetida(s, agora, rec)) {
  }
}

// ---- Invariant check.

namespace {

std::string Falha(const std::string& what, std::int32_t id) {
  return what + " (node " + std::to_string(id) + ")";
}

// Walks the tree with an explicit stack, so depth costs no recursion. The nodes reached are left
// in nos for VerificaLista to test records against.
std::string VerificaNos(const Session& s, std::unordered_set<const NodoArv*>& nos) {
  const auto& st = s.search;
  std::unordered_set<std::int32_t> ids;
  std::vector<const NodoArv*> pilha;
  if (st.RaizArv != nullptr) {
    if (st.RaizArv->Pai != nullptr) return "root has a parent";
    pilha.push_back(st.RaizArv);
  }
  while (!pilha.empty()) {
    const NodoArv* n = pilha.back();
    pilha.pop_back();
    if (n->Id <= 0 || n->Id > st.ContaNodos) return Falha("node number out of range", n->Id);
    if (!ids.insert(n->Id).second) return Falha("node number repeated", n->Id);
    if (!nos.insert(n).second) return Falha("node reached twice", n->Id);
    const bool ramificado = n->Esq != nullptr || n->Dir != nullptr;
    if (ramificado && (n->VarRamif < 1 || n->VarRamif > s.model.NumVars))
      return Falha("branched node without a decision variable", n->Id);
    for (const NodoArv* c : {n->Esq, n->Dir}) {
      if (c == nullptr) continue;
      if (c->Pai != n) return Falha("child does not point to its parent", c->Id);
      pilha.push_back(c);
    }
  }
  // Every node was counted once, so a difference from the pool's count means slots in use that the
  // tree does not reach, or freed slots that it does.
  if (nos.size() != st.nos.EmUso()) return "tree nodes leaked or freed while in the tree";
  return "";
}

std::string VerificaLista(const Session& s, const std::unordered_set<const NodoArv*>& nos,
                          bool ordemIds) {
  const auto& st = s.search;
  std::unordered_set<const NodoArv*> comRegisto;
  std::size_t conta = 0;
  const NodoInfo* anterior = nullptr;
  for (const NodoInfo* r = st.ListaNodos; r != nullptr; anterior = r, r = r->Prox) {
    // A sound list cannot outnumber the slots in use, so this count also ends the walk on a cycle.
    if (++conta > st.infos.EmUso()) return "leaf list is longer than its store (a cycle?)";
    if (r->Ant != anterior) return Falha("list back link broken", r->Id);
    if (nos.count(r->Nodo) == 0) return Falha("record of a node outside the tree", r->Id);
    if (r->Nodo->Esq != nullptr || r->Nodo->Dir != nullptr)
      return Falha("record of a node with children", r->Id);
    if (r->Id != r->Nodo->Id) return Falha("record number differs from its node's", r->Id);
    if (!comRegisto.insert(r->Nodo).second) return Falha("two records for one node", r->Id);
    if (r->EstadoNodo > nodoNovo) return Falha("unknown leaf state", r->Id);
    // Optional because RecriaCaminho gives old numbers to new records at the head, after which the
    // numbers no longer fall along the list.
    if (ordemIds && anterior != nullptr && anterior->Id <= r->Id)
      return Falha("list not newest first", r->Id);
  }
  if (conta != st.infos.EmUso()) return "leaf records leaked outside the list";
  return "";
}

// Compares addresses and never reads through x, so even a stale pointer can be tested.
bool NaLista(const Session& s, const NodoInfo* x) {
  for (const NodoInfo* r = s.search.ListaNodos; r != nullptr; r = r->Prox)
    if (r == x) return true;
  return false;
}

}  // namespace

// The tree is checked first, because the list check relies on the complete set of nodes. The
// incumbent's state is read only after its record was found in the list.
std::string VerificaArvore(const Session& s, bool ordemIds) {
  std::unordered_set<const NodoArv*> nos;
  std::string erro = VerificaNos(s, nos);
  if (erro.empty()) erro = VerificaLista(s, nos, ordemIds);
  if (!erro.empty()) return erro;
  const auto& st = s.search;
  if (st.NodoActual != nullptr && !NaLista(s, st.NodoActual)) return "NodoActual not a leaf";
  if (st.NodoIncumbente != nullptr) {
    if (!NaLista(s, st.NodoIncumbente)) return "NodoIncumbente not a leaf";
    if (st.NodoIncumbente->EstadoNodo != nodoInteiro) return "incumbent leaf is not integral";
  }
  return "";
}

// Holds for a minimising search that ran to its end: the workspace rests on the incumbent and no
// open leaf has a lower value. An open leaf equal to the incumbent is accepted, and nodoNovo
// leaves are not counted as open.
std::string VerificaFimPesquisa(const Session& s) {
  const auto& st = s.search;
  if (st.NodoIncumbente == nullptr) return "no incumbent";
  if (st.NodoIncumbente->EstadoNodo != nodoInteiro) return "incumbent leaf is not integral";
  if (st.ValorIncumbente != st.NodoIncumbente->Valor) return "ValorIncumbente is not its value";
  if (st.NodoActual != st.NodoIncumbente) return "the workspace is not on the incumbent";
  for (const NodoInfo* r = st.ListaNodos; r != nullptr; r = r->Prox) {
    const bool aberto = r->EstadoNodo == nodoActivo || r->EstadoNodo == nodoReactivado;
    if (aberto && r->Valor < st.ValorIncumbente)
      return Falha("open leaf below the incumbent", r->Id);
  }
  return "";
}

}  // namespace ternix
