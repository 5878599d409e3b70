// The LP workspace: one in-memory linear program handed to the solver, and the optimal
// basis and tableau that come back.
#pragma once

#include <cstdint>
#include <memory>

#include "model/Declaracoes.h"

struct _lprec;  // lp_solve's model; only the adapter sees its definition

namespace ternix {

struct LpTrabalho;  // the adapter's work arrays, allocated once per holder

enum EstadoLPCode : std::uint8_t {
  lpOtimo = 0,
  lpInadmissivel = 1,
  lpIlimitado = 2,
  lpErroNumerico = 3,
  lpErroInterno = 4,
};

struct LimiteVar {
  Extended LI = 0;
  Extended LS = ValorInfinito;
};

using LinhaLP = Arr1<Extended, ColRHS>;
using LinhaTableau = Arr1<Extended, ColRHS>;

struct ProblemaLP {
  // Inputs
  int NumColunasLP = 0;  // n
  int NumLinhasLP = 0;   // m
  ZeroedRows<LinhaLP, MaxRestr> LinhasLP;
  Arr1<Extended, MaxVars> FOLP{};
  Arr1<LimiteVar, MaxVarsFolgas> LimitesLP{};
  std::int8_t SentidoLP = -1;  // +1 maximise, -1 minimise
  // Tableau a solve computes: all of it while negative; otherwise the objective row and the
  // columns of the slacks of rows 1..FolgasTableauLP, which is what a search reads at each
  // node, the rest left for CompletaTableau.
  int FolgasTableauLP = -1;

  // Outputs (variable numbers: 1..n structural, n+k slack of row k)
  std::uint8_t EstadoLP = lpOtimo;
  int DimLinhasTab = 0;   // m+1
  int DimColunasTab = 0;  // n+1
  Arr1<int, MaxRestr> BasicasLP{};
  Arr1<int, ColRHS> NaoBasicasLP{};
  Arr1<Extended, MaxRestr> ValBasicasLP{};
  Arr1<Extended, ColRHS> ValNaoBasicasLP{};
  Arr1<bool, MaxVars> NoLimSupLP{};
  ZeroedRows<LinhaTableau, MaxRestr> LinhasTableau;
  bool TableauCompletoLP = true;  // false: only the part FolgasTableauLP asked for is there
};

// How row k of w stands at x, as the solution check measures rows: the activity minus the
// right-hand side, the row's scale (the largest of 1, |rhs| and the terms) and how far x lies
// outside the row (negative inside an inequality, |d| for an equality).
struct DesvioLinha {
  Extended d;
  Extended escala;
  Extended fora;
};
template <typename Valores>
DesvioLinha DesvioDaLinha(const ProblemaLP& w, int k, const Valores& x) {
  const auto& r = w.LinhasLP[k];
  Extended soma = 0, escala = std::max<Extended>(1, std::fabs(r[ColRHS]));
  for (int j = 1; j <= w.NumColunasLP; ++j) {
    const Extended t = r[j] * x[j];
    soma += t;
    escala = std::max(escala, std::fabs(t));
  }
  const Extended d = soma - r[ColRHS];
  const int sentido = static_cast<int>(r[ColSentido]);
  return {d, escala, sentido == 0 ? d : sentido == 2 ? -d : std::fabs(d)};
}

// True when a row of w cannot be met within the columns' bounds, by more than the solution
// check allows: its least (greatest) activity is above (below) its right-hand side. No point
// of such an LP would pass the check, so it is infeasible whatever lp_solve says (an
// infeasibility of 1e-6 can be too small for its tolerances and too large for ours).
bool LinhaImpossivel(const ProblemaLP& w);

// RAII owner of the one lp_solve model held between solves (ModeloLpSolve).
class LpSolveModel {
 public:
  LpSolveModel();
  ~LpSolveModel();
  LpSolveModel(const LpSolveModel&) = delete;
  LpSolveModel& operator=(const LpSolveModel&) = delete;

  _lprec* get() const { return lp_; }
  explicit operator bool() const { return lp_ != nullptr; }
  void reset(_lprec* lp = nullptr);  // deletes the held model first

  long builds = 0;                 // models built, for tests and benchmarks
  long solves = 0;                 // calls of lp_solve's solve
  long reutilizados = 0;           // warm solves answered by an identical earlier one instead
  long long ultimasIteracoes = 0;  // simplex iterations of the last solve
  long long totalIteracoes = 0;    // simplex iterations of all solves
  // False after a build that failed part-way: such a model is never reused by a warm solve.
  bool completo = false;

  // Buffers of the adapter, sized for the largest workspace, so that solves do not allocate.
  LpTrabalho& trabalho() { return *trabalho_; }

  // A copy of the held model in the other scaling mode, made by the check of an infeasible
  // answer and kept for the next check while the held model stays (reset drops it).
  _lprec* copia() const { return copia_; }
  void resetCopia(_lprec* lp = nullptr);
  // The copy, with the answer of its last solve, becomes the held model (the old one is
  // deleted): for an LP that lp_solve solves on the copy only.
  void promoveCopia();
  long copias = 0;  // copies made, for tests and benchmarks
  // builds when the held model was built for a sequence of objectives (ResolveOutroObjectivo).
  long modeloDeObjectivos = 0;
  long limpezas = 0;  // optima our own simplex solved again (CleanUpValues), for the same

 private:
  _lprec* lp_ = nullptr;
  _lprec* copia_ = nullptr;
  struct LibertaTrabalho {
    void operator()(LpTrabalho* t) const;
  };
  std::unique_ptr<LpTrabalho, LibertaTrabalho> trabalho_;
};

}  // namespace ternix
