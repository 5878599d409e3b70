// State of the branch-and-bound search: reference point, tree, node list, current solution.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "lp/ProblemaLP.h"
#include "model/Declaracoes.h"
#include "search/OpenLeafQueue.h"

namespace ternix {

// States of a leaf record.
enum EstadoNodoCode : std::uint8_t {
  nodoInteiro = 0,     // integral optimum; never branched
  nodoActivo = 1,      // open, better than the incumbent bound
  nodoPodado = 2,      // not better than the bound; kept for reuse
  nodoInactivo = 3,    // set aside for the current direction
  nodoReactivado = 4,  // open again, or value shifted without a solve
  nodoNovo = 5,        // re-grown leaf whose LP has not been solved yet
};

// One node of the binary tree of branching decisions. Children live in the node pool of the
// search state; the pointers here never own.
struct NodoArv {
  std::int32_t Id = 0;  // 0 marks a freed pool slot
  NodoArv* Pai = nullptr;
  NodoArv* Esq = nullptr;  // VarRamif <= ValRamif
  NodoArv* Dir = nullptr;  // VarRamif >= ValRamif + 1
  std::uint16_t VarRamif = 0;
  // Fractional part of the branching variable's LP value when the node was solved: what the
  // branching history divides its children's change of value by. It fills padding.
  float FraccaoRamif = 0;
  // Floor of the branching variable's LP value. Wider than the 32 bits a leaf needs so that a
  // huge LP value of an unbounded integer variable cannot overflow it.
  std::int64_t ValRamif = 0;
};

// Basic variables of an optimal basis: variable v is bit (v mod 30) of word (v div 30).
using TBase = std::array<std::uint32_t, 8>;
using ListaVars = Arr1<int, MaxRestr>;  // a basis list as in BasicasLP, 0-terminated

// The workspace's at-upper flags (NoLimSupLP) of a leaf, one bit each: a stored leaf keeps 16
// bytes instead of 101. Converts both ways, entry for entry.
class LimSupBits {
 public:
  LimSupBits() = default;
  LimSupBits(const Arr1<bool, MaxVars>& flags) { *this = flags; }  // NOLINT: as the array was
  LimSupBits& operator=(const Arr1<bool, MaxVars>& flags) {
    bits_.fill(0);
    for (std::size_t j = 0; j < flags.size(); ++j)
      if (flags[j]) bits_[j / 64] |= std::uint64_t{1} << (j % 64);
    return *this;
  }
  operator Arr1<bool, MaxVars>() const {  // NOLINT: read where the array was
    Arr1<bool, MaxVars> flags{};
    for (std::size_t j = 0; j < flags.size(); ++j) flags[j] = (bits_[j / 64] >> (j % 64)) & 1;
    return flags;
  }

 private:
  static_assert(MaxVars + 1 <= 128);
  std::array<std::uint64_t, 2> bits_{};
};

// The LP result of one leaf, kept so that the search can be resumed after the reference point
// moves. The state sits in the padding after Id.
struct NodoInfo {
  std::int32_t Id = 0;
  std::uint8_t EstadoNodo = nodoNovo;
  NodoArv* Nodo = nullptr;
  Extended Valor = 0;
  Extended ValorMinMax = 0;
  TBase Base{};
  vectorObj GamaPR{};
  vectorObj DuaisPR{};
  LimSupBits NoLimSup{};
  NodoInfo* Prox = nullptr;  // towards older records
  NodoInfo* Ant = nullptr;   // towards newer records
  // Place in the list: records enter at the head, so a greater number is nearer the head.
  std::uint64_t ListOrder = 0;
};

// Recycling store of one kind of tree object: the per-node path of the search allocates only
// while a search grows beyond every earlier one. Freed slots are reset to T{} (Id 0).
template <typename T>
class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  Pool(Pool&&) = default;
  Pool& operator=(Pool&&) = default;

  T* Novo() {
    if (livres_.empty()) return &store_.emplace_back();
    T* p = livres_.back();
    livres_.pop_back();
    return p;
  }
  void Liberta(T* p) {
    *p = T{};
    livres_.push_back(p);
  }
  void LibertaTudo() {
    livres_.clear();
    for (auto& e : store_) {
      e = T{};
      livres_.push_back(&e);
    }
  }
  std::size_t EmUso() const { return store_.size() - livres_.size(); }
  // Slots ever allocated: the peak of EmUso, since the store never shrinks.
  std::size_t Reservados() const { return store_.size(); }

 private:
  std::deque<T> store_;
  std::vector<T*> livres_;
};

// What the directional steps did, for the command line's output and for tests.
struct ContagemPassos {
  std::array<long, 32> tentativas{};  // trials by step kind (1, 2, 4, 30, 31)
  long cortados = 0;                  // trials cut short by the track bar
  long caminhosRevistos = 0;          // steps that removed branchings from the incumbent's path
  long nodosNovos = 0;                // re-grown leaves solved
  long reactivados = 0;               // leaves solved again after a change of direction
  long recomecos = 0;                 // steps that fell back to a search from scratch
  long resolvidos = 0;                // leaves solved again because a move left their range
  long emEspera = 0;                  // such leaves left out of date instead (bound too high)
};

// What branching on each integer column did to the children's LP values so far, per unit of
// the fractional part moved (pseudo-costs): the branching choice prefers columns whose both
// children moved the bound most. Kept for one search and its resumptions.
struct HistoricoRamif {
  Arr1<double, MaxVars> baixo{}, cima{};  // sums of the change per unit, down and up child
  Arr1<std::int32_t, MaxVars> nBaixo{}, nCima{};
  double somaBaixo = 0, somaCima = 0;
  long contaBaixo = 0, contaCima = 0;
  void Limpa() { *this = HistoricoRamif{}; }
};

// Reset to these defaults when a problem is installed.
// The step track bar's positions: 1..5 cap a step at a fraction of the objective's range,
// PosicaoSemLimite ("M") leaves it uncapped.
constexpr int PosicaoSemLimite = 6;

struct SearchState {
  // Position of the step track bar (1..PosicaoSemLimite); it outlives a problem.
  int PosicaoPasso = 2;

  // Reference point.
  vectorObj PR{};
  vectorObj PRMax{};
  Extended DesvioPR = 0;
  vectorObj PRAnterior = VectorMarca();  // ValorMarca in entry 1: no previous point
  vectorX XUltimo{};
  vectorX XPenultimo{};

  // The current solution.
  vectorObj FActual{};
  vectorX XActual{};
  TColor CorActual = clWhite;

  // Tree and leaf list. RaizArv and every NodoArv live in nos; records in infos.
  Pool<NodoArv> nos;
  Pool<NodoInfo> infos;
  NodoArv* RaizArv = nullptr;
  NodoInfo* ListaNodos = nullptr;  // head: the newest record
  std::int32_t ContaNodos = 0;
  NodoInfo* NodoActual = nullptr;  // the record whose LP the workspace holds
  NodoInfo* NodoIncumbente = nullptr;
  Extended ValorIncumbente = 0;
  std::uint64_t NextListOrder = 1;
  // The open leaves for the selection of a running search; rebuilt when a search starts or
  // resumes, since the directional steps change values and states without it.
  OpenLeafQueue OpenLeaves;
  // The root's bounds of the integer columns, tightened by the rows, when LimitesRaizApertados:
  // every node's bounds start from them instead of the model's.
  Arr1<LimiteVar, MaxVars> LimitesRaiz{};
  bool LimitesRaizApertados = false;
  // The integer columns' bounds that the constraints alone imply, for the reference-point
  // search: they depend on no reference point, bound on the criteria or incumbent, so they are
  // computed at the problem's first search and every later search and directional step of it
  // starts from the same boxes (a stored tree stays valid). Kept until a problem is installed.
  bool ImpliedBoundsComputed = false;
  bool ImpliedBoundsTighter = false;  // some box is narrower than the model's
  Arr1<LimiteVar, MaxVars> ImpliedBounds{};
  // The equality row no integer point satisfies (0: none), by the same token computed once per
  // problem: -1 until the first search asks.
  int RowWithoutIntegerPoint = -1;

  // Search loop and directional steps.
  int ContaTentativas = 0;
  double HoraInicio = 0;  // days, from HoraActual() (a steady clock)
  double HoraFim = 0;
  double TempoDecorrido = 0;  // days
  int FOMelhorar = 0;
  int FOMelhorarAnterior = 0;
  vectorObj FAnterior = VectorMarca();
  bool PassoPendente = false;
  int TipoPassoPendente = 0;
  Extended PassoRestante = 0;
  bool DireccaoEsgotada = false;  // a step found nothing further in the direction
  bool PararPesquisa = false;     // STOP of a scan, read before its next step
  int TipoPasso = 0;              // kind of the last trial of the last directional step
  ContagemPassos Passos;
  HistoricoRamif Ramif;
  // The best integral point the dives of a search from scratch found (MergulhoValido), and its
  // achievement value: a bound for that search and, when it is stopped before a leaf of its
  // own is integral, the point it branches towards.
  bool MergulhoValido = false;
  // A search from scratch dives once it has solved this many LPs without an integral leaf, and
  // again each time the count doubles: a small search never pays for a dive.
  long MergulhoAposLPs = 5000;
  // Fractional general-integer columns without a branching history whose children a new open
  // leaf solves on trial to choose its branching column (0: none; the history alone chooses).
  int SondagensPorNodo = 8;
  Extended ValorMergulho = 0;
  vectorX XMergulho{};

  // Ending a search early (SetTimeLimit, RequestStop in search/BranchAndBound.h).
  std::int64_t StopDeadline = 0;  // steady-clock ticks; 0: no time limit
  bool StopRequested = false;     // the window's Stop; read at every node
  long LpLimit = 0;               // LPs a search may solve (a deterministic limit); 0: none
  // The last search ended early: its incumbent is not proven optimal and its tree is not
  // complete, so no directional step may reuse it.
  bool Stopped = false;
  Extended StopBound = 0;  // the least value of an open leaf when it stopped (a lower bound)
  // Stopped is set, with StopBound, because leaves set aside (lp_solve could not solve them
  // soundly) bound a better value than the answer, not by a limit: the answer is not proven.
  bool UnsoundLeaves = false;

  // LPs solved by the last search (root, children and re-solves).
  long LPsResolvidos = 0;
  std::int64_t UltimoProgresso = 0;           // steady-clock ticks of the last progress report
  std::uint32_t SolvesDesdeRelogio = 0;       // solves counted by the progress report's check
  std::int64_t IntervaloProgressoMinimo = 0;  // ticks; grows with the cost of a report
  std::int64_t SearchStart = 0;               // steady-clock ticks when the running search began
  // True when the last reference-point search stopped because the problem is too big for the
  // achievement LP; the message was shown already and no "infeasible" box should follow.
  bool FalhouTamanho = false;
  // Integral leaves whose LP answer broke the problem: solved again from scratch, and those
  // set aside because that did not give a sound answer either.
  long FolhasResolvidasDeRaiz = 0;
  long FolhasPostasDeParte = 0;
  // The least and greatest LP value of the leaves set aside: bounds on what their subtrees
  // could give, which the answer must match to be proven optimal.
  Extended SetAsideLeast = ValorInfinito;
  Extended SetAsideGreatest = -ValorInfinito;
  // The right-hand sides of the objective rows SetAsideLeast holds for: a move of the reference
  // point by d (largest change of a row) lowers an achievement value by d at most.
  vectorObj SetAsidePRMax{};
  // Tests only: an integral leaf whose point this accepts fails the soundness check, as a vertex
  // lp_solve left outside a row would.
  std::function<bool(const vectorX&)> RejectLeafForTest;
  // Integral leaves whose vertex broke a row by a hair and whose point was polished (PoleFolha),
  // counted over every search since the problem was opened: a command reports how many it made.
  long FolhasPolidas = 0;
  // LPs of the last search solved again by our own simplex (CleanUpBasis) because lp_solve's
  // basis broke a row, and the pivots that took.
  long CleanUps = 0;
  long CleanUpPivots = 0;
  // Subproblems lp_solve failed on (numerical or internal error) twice, warm and from scratch:
  // the subtree under such a leaf is lost, and a search that met one does not report.
  long LPsFalhados = 0;
  // The least and greatest value of such subproblems as a scaled solve found them (-inf / +inf
  // when even that failed): bounds on what their subtrees could give.
  Extended MenorFalhado = ValorInfinito;
  Extended MaiorFalhado = -ValorInfinito;
  // True when the last search or step found only solutions that break the problem (its message
  // was shown): no solution, and the command line's exit code 2.
  bool FalhouVerificacao = false;

  // The failure of the last search was explained already (no "infeasible" message follows).
  bool FalhaExplicada() const { return FalhouTamanho || FalhouVerificacao || Stopped; }
};

}  // namespace ternix
