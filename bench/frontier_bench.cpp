// The whole nondominated set of the benchmark problems with a published set: time, subproblems
// per point and LPs, each run checked against the published set. The Cold cases run the same
// enumeration without the warm root, to show what it saves; the NoUnion cases without union
// subproblems, to show what they cost and save. (The incumbent taken from the points already
// found has no switch: on these binary problems it saves no LP, see Subproblema.)
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/Problema.h"
#include "search/Frontier.h"
#include "session/Session.h"
#include "session/UiPort.h"
#include "support/PublishedSet.h"

namespace ternix {
namespace {

class SilentPort : public UiPort {
 public:
  MsgButton Message(MsgType, const std::string&, MsgButtons) override { return mbOK; }
  bool InputBox(const std::string&, const std::string&, std::string&) override { return false; }
};

using Ponto = std::vector<long long>;

std::set<Ponto> Publicados(const std::string& path, int p) {
  std::set<Ponto> pts;
  for (const auto& v : ReadPublishedSet(path, p)) {
    Ponto pt;
    for (double x : v) pt.push_back(std::llround(x));
    pts.insert(pt);
  }
  return pts;
}

void Enumera(benchmark::State& state, const std::string& nome, bool quente, bool uniao = true) {
  const std::string base = std::string(TERNIX_BENCHMARKS) + "/" + nome;
  for (auto _ : state) {
    state.PauseTiming();
    SilentPort port;
    Session s{port};
    ValoresPorOmissao(s.model);
    if (!LeProblema(base + ".mip", s.model).ok()) {
      state.SkipWithError("cannot read the problem");
      return;
    }
    InstalaProblema(s);
    FrontierOptions o;
    o.warmRoot = quente;
    if (!uniao) o.unionBoxes = 0;
    o.timeLimitSeconds = 120;
    state.ResumeTiming();
    const FrontierResult r = ComputeFrontier(s, o);
    state.PauseTiming();
    std::set<Ponto> achados;
    for (const auto& pt : r.points) {
      Ponto v;
      for (int i = 1; i <= s.model.NumFO; ++i) v.push_back(std::llround(pt.f[i]));
      achados.insert(v);
    }
    const auto publicados = Publicados(base + ".yn", s.model.NumFO);
    if (r.end != FrontierEnd::Complete) {
      state.SkipWithError("not complete within 120 s");
      return;
    }
    if (achados != publicados || achados.size() != r.points.size()) {
      state.SkipWithError("the set found is not the published set");
      return;
    }
    const double n = static_cast<double>(r.points.size());
    state.counters["objectives"] = s.model.NumFO;
    state.counters["points"] = n;
    state.counters["subproblems"] = static_cast<double>(r.subproblems);
    state.counters["per_point"] = static_cast<double>(r.subproblems) / std::max(1.0, n);
    state.counters["lps"] = static_cast<double>(r.lps);
    state.counters["known_answers"] = static_cast<double>(r.answeredByKnown);
    state.counters["seconds"] = r.timeMs / 1000.0;
    state.ResumeTiming();
  }
}

const char* const kProblemas[] = {
    "tuyttens_ap_n05",    "vopt_spa_biodidactic", "vopt_2kp50_11",      "vopt_2kp50_50",
    "vopt_2kp50_92",      "kirlik_ap_p3_n5_1",    "kirlik_ap_p3_n5_2",  "kirlik_ap_p3_n5_3",
    "kirlik_kp_p3_n10_1", "kirlik_kp_p3_n10_2",   "kirlik_kp_p3_n20_1", "kirlik_kp_p3_n20_2",
    "kirlik_kp_p3_n30_1", "kirlik_kp_p3_n30_2",   "kirlik_kp_p3_n40_1", "kirlik_kp_p3_n40_2",
    "kirlik_kp_p3_n50_1", "kirlik_kp_p3_n50_2",   "kirlik_kp_p4_n10_1", "kirlik_kp_p4_n20_1",
    "kirlik_kp_p4_n30_1", "kirlik_kp_p5_n10_1",   "kirlik_kp_p5_n20_1",
};

// What the warm root saves, on a problem of each kind that runs in seconds.
const char* const kReuso[] = {"vopt_2kp50_11", "kirlik_kp_p3_n30_1", "kirlik_kp_p4_n20_1"};

// What the union subproblems change, with three and four objectives.
const char* const kSemUniao[] = {"kirlik_kp_p3_n30_1", "kirlik_kp_p3_n50_2", "kirlik_kp_p4_n20_1"};

struct Registo {
  Registo() {
    for (const char* p : kProblemas)
      benchmark::RegisterBenchmark((std::string("Frontier/") + p).c_str(),
                                   [p](benchmark::State& st) { Enumera(st, p, true); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    for (const char* p : kReuso)
      benchmark::RegisterBenchmark((std::string("FrontierCold/") + p).c_str(),
                                   [p](benchmark::State& st) { Enumera(st, p, false); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    for (const char* p : kSemUniao)
      benchmark::RegisterBenchmark((std::string("FrontierNoUnion/") + p).c_str(),
                                   [p](benchmark::State& st) { Enumera(st, p, true, false); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  }
} registo;

}  // namespace
}  // namespace ternix
