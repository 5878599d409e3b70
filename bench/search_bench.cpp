// Reference-point branch-and-bound against lp_solve's own branch-and-bound on the same
// achievement program: time, LPs solved per second, and the optimal values (which must agree).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "lp/InterfaceLpSolve.h"
#include "model/Problema.h"
#include "search/BranchAndBound.h"
#include "search/LPAchievement.h"
#include "search/ServeBeB.h"
#include "session/Session.h"

namespace ternix {
namespace {

struct Caso {
  QuietPort port;
  Session s{port};
  vectorObj pr{};
  bool ok = false;
};

// Ideal and nadir of a published nondominated set; false when there is none.
bool IdealNadirYn(const std::string& path, const Model& m, vectorObj& ideal, vectorObj& nadir) {
  std::ifstream in(path);
  std::string line;
  bool any = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    vectorObj f{};
    double v;
    for (int i = 1; i <= m.NumFO && ss >> v; ++i) f[i] = v;
    for (int i = 1; i <= m.NumFO; ++i) {
      if (!any || m.TipoFO[i] * f[i] > m.TipoFO[i] * ideal[i]) ideal[i] = f[i];
      if (!any || m.TipoFO[i] * f[i] < m.TipoFO[i] * nadir[i]) nadir[i] = f[i];
    }
    any = true;
  }
  return any;
}

// Ideal point of the linear relaxation (each objective maximized in its own sense).
void IdealRelaxado(Session& s, vectorObj& ideal) {
  const Model& m = s.model;
  for (int i = 1; i <= m.NumFO; ++i) {
    for (auto& row : s.lp.LinhasLP) row.fill(0);
    int rows = 0;
    LinhasRestricoes(s, rows, false);
    s.lp.NumLinhasLP = rows;
    s.lp.NumColunasLP = m.NumVars;
    for (int j = 1; j <= m.NumVars; ++j)
      s.lp.LimitesLP[j] = LimiteVar{m.Variaveis[j].LB, m.Variaveis[j].UB};
    s.lp.FOLP.fill(0);
    for (int j = 1; j <= m.NumVars; ++j) s.lp.FOLP[j] = m.TipoFO[i] * m.CoefFO[i][j];
    s.lp.SentidoLP = +1;
    vectorX x{};
    Extended z = 0;
    ResolveLPSimples(s, x, z);
    ideal[i] = m.TipoFO[i] * z;
  }
}

// Loads a problem and picks its reference point: halfway between the published ideal and
// nadir when a .yn set exists, else 10 % behind the relaxation's ideal.
std::unique_ptr<Caso> Carrega(const std::string& mip) {
  auto c = std::make_unique<Caso>();
  ValoresPorOmissao(c->s.model);
  if (!LeProblema(mip, c->s.model).ok()) return c;
  InstalaProblema(c->s);
  const Model& m = c->s.model;
  vectorObj ideal{}, nadir{};
  IdealRelaxado(c->s, c->s.proc.SolIdeal);
  const std::string yn = mip.substr(0, mip.size() - 4) + ".yn";
  if (IdealNadirYn(yn, m, ideal, nadir)) {
    for (int i = 1; i <= m.NumFO; ++i) c->pr[i] = std::round((ideal[i] + nadir[i]) / 2);
  } else {
    for (int i = 1; i <= m.NumFO; ++i) {
      const Extended v = c->s.proc.SolIdeal[i];
      c->pr[i] = std::round(v - m.TipoFO[i] * 0.1L * std::fabs(v));
    }
  }
  c->s.search.PR = c->pr;
  ConvertePR(c->s);
  c->ok = true;
  return c;
}

Extended NossoValor(Caso& c) {
  bool falhou = true;
  BeBPontoRef(c.s, falhou, false);
  return falhou ? ValorInfinito : c.s.search.ValorIncumbente;
}

bool Concordam(Extended a, Extended b) {
  return std::fabs(a - b) <= 1e-6L * std::max<Extended>(1, std::fabs(a));
}

void BM_BeBPontoRef(benchmark::State& state, std::string mip) {
  auto c = Carrega(mip);
  if (!c->ok) return state.SkipWithError("cannot read the problem");
  const Extended ref = ValorLpSolve(c->s);
  long lps = 0, searches = 0;
  Extended v = 0;
  for (auto _ : state) {
    v = NossoValor(*c);
    lps += c->s.search.LPsResolvidos;
    ++searches;
  }
  if (!Concordam(v, ref)) state.SkipWithError("value differs from lp_solve's branch-and-bound");
  state.counters["value"] = static_cast<double>(v);
  state.counters["lps"] = static_cast<double>(lps) / static_cast<double>(searches);
  state.counters["leaves"] = ContaFolhas(c->s);
  state.counters["LPs/s"] =
      benchmark::Counter(static_cast<double>(lps), benchmark::Counter::kIsRate);
}

void BM_LpSolveBB(benchmark::State& state, std::string mip) {
  auto c = Carrega(mip);
  if (!c->ok) return state.SkipWithError("cannot read the problem");
  const Extended ours = NossoValor(*c);
  Extended v = 0;
  for (auto _ : state) v = ValorLpSolve(c->s);
  if (!Concordam(v, ours)) state.SkipWithError("value differs from the search's");
  state.counters["value"] = static_cast<double>(v);
}

std::vector<std::string> Problemas() {
  std::vector<std::string> list;
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(TERNIX_EXAMPLES, ec))
    if (e.path().extension() == ".mip") list.push_back(e.path().string());
  std::sort(list.begin(), list.end());
  for (const char* name :
       {"kirlik_ap_p3_n5_1", "tuyttens_ap_n05", "vopt_spa_biodidactic", "kirlik_kp_p3_n20_1",
        "kirlik_kp_p3_n40_1", "kirlik_kp_p3_n40_2", "kirlik_kp_p3_n50_1"})
    list.push_back(std::string(TERNIX_BENCHMARKS) + "/" + name + ".mip");
  return list;
}

const bool registered = [] {
  for (const auto& mip : Problemas()) {
    const std::string name = std::filesystem::path(mip).stem().string();
    benchmark::RegisterBenchmark(("BeBPontoRef/" + name).c_str(), BM_BeBPontoRef, mip)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LpSolveBB/" + name).c_str(), BM_LpSolveBB, mip)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace ternix
