// Solves of the LP workspace as the branch-and-bound makes them: the children of a root
// (one bound of a fractional basic column tightened) solved cold, and warm from the root's
// basis on the held model. Counters: simplex iterations and model builds per solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "lp/InterfaceLpSolve.h"
#include "lp/LpSolveAdapter.h"
#include "session/Session.h"

namespace ternix {
namespace {

class SilentPort : public UiPort {
 public:
  MsgButton Message(MsgType, const std::string&, MsgButtons) override { return mbOK; }
  bool InputBox(const std::string&, const std::string&, std::string&) override { return false; }
};

// A feasible, bounded random LP: m rows over n columns in [0, 10] or [0, inf), mostly "<="
// rows with nonnegative coefficients and some ">=" rows, maximising a positive objective.
void GeraLP(ProblemaLP& w, int n, int m, unsigned semente) {
  std::mt19937 g(semente);
  auto inteiro = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  w = ProblemaLP{};
  w.NumColunasLP = n;
  w.NumLinhasLP = m;
  w.SentidoLP = 1;
  for (int j = 1; j <= n; ++j) {
    w.FOLP[j] = inteiro(1, 20);
    w.LimitesLP[j] = {0, inteiro(0, 3) == 0 ? ValorInfinito : 10};
  }
  for (int k = 1; k <= m; ++k) {
    Extended soma = 0;
    for (int j = 1; j <= n; ++j) {
      w.LinhasLP[k][j] = inteiro(0, 9) < 3 ? 0 : inteiro(1, 30);
      soma += w.LinhasLP[k][j];
    }
    const bool maior = inteiro(0, 7) == 0;
    w.LinhasLP[k][ColSentido] = maior ? 2 : 0;
    w.LinhasLP[k][ColRHS] = maior ? soma / 4 : soma * 1.5L + inteiro(0, 50);
  }
}

struct Ramo {
  int coluna;
  Extended valor;
};

// Fractional basic columns of the root optimum: the branchings of a search.
std::vector<Ramo> Ramos(const ProblemaLP& w) {
  std::vector<Ramo> r;
  for (int i = 1; i <= w.NumLinhasLP; ++i) {
    const Extended v = w.ValBasicasLP[i];
    if (w.BasicasLP[i] <= w.NumColunasLP && std::fabs(v - std::round(v)) > 1e-6) {
      r.push_back({w.BasicasLP[i], v});
    }
  }
  return r;
}

struct Raiz {
  SilentPort port;
  std::unique_ptr<Session> s = std::make_unique<Session>(port);
  ProblemaLP raiz;
  std::vector<Ramo> ramos;

  Raiz(int n, int m) {
    GeraLP(s->lp, n, m, 1234);
    ResolveLP(*s);
    raiz = s->lp;
    ramos = Ramos(raiz);
  }
  // The i-th child: left (upper bound rounded down) or right (lower bound rounded up).
  void Filho(std::size_t i) {
    const Ramo& r = ramos[(i / 2) % ramos.size()];
    ProblemaLP& w = s->lp;
    w.LimitesLP = raiz.LimitesLP;
    w.BasicasLP = raiz.BasicasLP;
    w.NoLimSupLP = raiz.NoLimSupLP;
    if (i % 2 == 0) {
      w.LimitesLP[r.coluna].LS = std::floor(r.valor);
    } else {
      w.LimitesLP[r.coluna].LI = std::ceil(r.valor);
    }
  }
};

void Contadores(benchmark::State& state, const Session& s, long builds0, long solves0,
                long long iter0) {
  const double solves = std::max(1.0, static_cast<double>(s.lpsolve.solves - solves0));
  state.counters["iters/solve"] = (s.lpsolve.totalIteracoes - iter0) / solves;
  state.counters["builds/solve"] = (s.lpsolve.builds - builds0) / solves;
  // Requests answered by an identical earlier solve instead of lp_solve's simplex.
  state.counters["kept/request"] = static_cast<double>(s.lpsolve.reutilizados) /
                                   std::max<double>(1, static_cast<double>(state.iterations()));
}

void BM_FilhoFrio(benchmark::State& state) {
  Raiz r(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const long b0 = r.s->lpsolve.builds, s0 = r.s->lpsolve.solves;
  const long long i0 = r.s->lpsolve.totalIteracoes;
  std::size_t i = 0;
  for (auto _ : state) {
    r.Filho(i++);
    ResolveLP(*r.s);
    benchmark::DoNotOptimize(r.s->lp.EstadoLP);
  }
  Contadores(state, *r.s, b0, s0, i0);
}

void BM_FilhoQuente(benchmark::State& state) {
  Raiz r(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const long b0 = r.s->lpsolve.builds, s0 = r.s->lpsolve.solves;
  const long long i0 = r.s->lpsolve.totalIteracoes;
  std::size_t i = 0;
  for (auto _ : state) {
    r.Filho(i++);
    ReotimizaLP(*r.s);
    benchmark::DoNotOptimize(r.s->lp.EstadoLP);
  }
  Contadores(state, *r.s, b0, s0, i0);
}

// The share of our own tableau in a warm solve: the same solve without it.
void BM_FilhoQuenteSemTableau(benchmark::State& state) {
  Raiz r(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const long b0 = r.s->lpsolve.builds, s0 = r.s->lpsolve.solves;
  const long long i0 = r.s->lpsolve.totalIteracoes;
  std::size_t i = 0;
  for (auto _ : state) {
    r.Filho(i++);
    ReotimizaLpSolve(r.s->lpsolve, r.s->lp, false, false);
    benchmark::DoNotOptimize(r.s->lp.EstadoLP);
  }
  Contadores(state, *r.s, b0, s0, i0);
}

// A leaf solved again with its own basis (a node restored, or the incumbent at the end of a
// search): lp_solve ends in the same basis and the tableau is not computed again. Asked for
// again unchanged, it is answered from the kept solve (kept/request near 1), which is what
// such a restore costs now.
void BM_MesmaBase(benchmark::State& state) {
  Raiz r(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const long b0 = r.s->lpsolve.builds, s0 = r.s->lpsolve.solves;
  const long long i0 = r.s->lpsolve.totalIteracoes;
  for (auto _ : state) {
    r.s->lp.LimitesLP = r.raiz.LimitesLP;
    r.s->lp.BasicasLP = r.raiz.BasicasLP;
    r.s->lp.NoLimSupLP = r.raiz.NoLimSupLP;
    ReotimizaLP(*r.s);
    benchmark::DoNotOptimize(r.s->lp.EstadoLP);
  }
  Contadores(state, *r.s, b0, s0, i0);
}

// Our own tableau alone, for the root's basis.
void BM_Tableau(benchmark::State& state) {
  Raiz r(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  LpTrabalho& t = r.s->lpsolve.trabalho();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalculaTableau(r.s->lp, t.base.data(), t.tab, t.tableau.data()));
  }
}

#define TAMANHOS Args({80, 60})->Args({100, 112})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_FilhoFrio)->TAMANHOS;
BENCHMARK(BM_FilhoQuente)->TAMANHOS;
BENCHMARK(BM_FilhoQuenteSemTableau)->TAMANHOS;
BENCHMARK(BM_MesmaBase)->TAMANHOS;
BENCHMARK(BM_Tableau)->TAMANHOS;

}  // namespace
}  // namespace ternix
