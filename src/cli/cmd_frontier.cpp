// ternix-cli frontier: the whole nondominated set of a pure-integer problem, one line per point
// as soon as it is found, then a line that says how the enumeration ended.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "basket/Solucoes.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "commands/AbrirProblema.h"
#include "model/Numeros.h"
#include "search/Frontier.h"

namespace ternix::cli {

namespace {

using nlohmann::json;

struct FrontierCliOptions {
  std::string problem, bounds, basket;
  double timeLimit = 0;
  bool json = false;
};

// Refused leaves the switch for the final return, which also gives a value outside the enumeration
// a text. With no default case, a compiler can warn about an enumerator that was added but not
// handled.
const char* TextoFim(FrontierEnd e) {
  switch (e) {
    case FrontierEnd::Complete:
      return "complete";
    case FrontierEnd::Stopped:
      return "stopped";
    case FrontierEnd::TimeLimit:
      return "time_limit";
    case FrontierEnd::Unproven:
      return "unproven";
    case FrontierEnd::Refused:
      break;
  }
  return "refused";
}

// Prints one point while the enumeration is still running. The text form gives only the index and
// the objectives; JSON adds the variables, the LP count and the time.
void MostraPonto(const Session& s, const FrontierPoint& p, int indice, bool emJson) {
  const Model& m = s.model;
  if (emJson) {
    const json j = {{"index", indice},
                    {"f", Vector(p.f, m.NumFO)},
                    {"x", VectorX(p.x, m.NumVars)},
                    {"lps", p.lps},
                    {"time_ms", p.timeMs}};
    // std::endl flushes, so a program reading through a pipe gets each point at once instead of
    // when the buffer fills.
    std::cout << j.dump() << std::endl;
    return;
  }
  std::cout << '[' << indice << ']';
  for (int i = 1; i <= m.NumFO; ++i) std::cout << '\t' << FormataNumero(p.f[i]);
  std::cout << std::endl;
}

// Closes the output with one line in either form. In text, an end other than Complete is named in
// brackets, as in "incomplete (time_limit)", and 1500 ms is shown as 1.5 seconds.
void MostraFim(const FrontierResult& r, bool emJson) {
  const bool completo = r.end == FrontierEnd::Complete;
  if (emJson) {
    json j = {{"end", TextoFim(r.end)},
              {"points", r.points.size()},
              {"complete", completo},
              {"subproblems", r.subproblems},
              {"time_ms", r.timeMs}};
    if (r.end == FrontierEnd::Refused) j["message"] = TextoUtf8(r.refusal);
    std::cout << j.dump() << std::endl;
    return;
  }
  std::cout << r.points.size() << " nondominated points, "
            << (completo ? "complete" : "incomplete (" + std::string(TextoFim(r.end)) + ")") << ", "
            << r.subproblems << " subproblems, " << FormataNumero(r.timeMs / 1000.0) << " s\n";
}

// Exit codes: ok only for a complete enumeration, stopped when it ended early or unproven, bad
// input for a refusal or a file that can't be read or written.
int RunFrontier(CliContext& ctx, const FrontierCliOptions& o) {
  Session& s = ctx.session();
  if (!AbreProblema(s, o.problem)) return kExitBadInput;
  InstalaProblema(s);
  if (o.timeLimit < 0) {
    ctx.port.Error("--time-limit must not be negative");
    return kExitBadInput;
  }
  if (!ImposeBounds(s, o.bounds)) return kExitBadInput;
  FrontierOptions opcoes;
  opcoes.timeLimitSeconds = o.timeLimit;
  // Called from inside ComputeFrontier for each point; it refers to s and o, which both outlive
  // that call.
  opcoes.onPoint = [&](const FrontierPoint& p, int indice) { MostraPonto(s, p, indice, o.json); };
  const FrontierResult r = ComputeFrontier(s, opcoes);
  // A refusal goes to the port and also gets the end line, so a JSON reader still receives its
  // last object. The return comes before the basket is written.
  if (r.end == FrontierEnd::Refused) {
    ctx.port.Error(r.refusal);
    MostraFim(r, o.json);
    return kExitBadInput;
  }
  MostraFim(r, o.json);
  // An incomplete enumeration still saves the points it found. If that write fails, bad input
  // replaces the stopped code.
  if (!o.basket.empty()) {
    for (const FrontierPoint& p : r.points) KeepFrontierPoint(s, p);
    if (!GravaSolucoes(s, o.basket)) return kExitBadInput;
  }
  return r.end == FrontierEnd::Complete ? kExitOk : kExitStopped;
}

}  // namespace

void AddFrontierCommands(CLI::App& app, CliContext& ctx) {
  if (!ctx.Wants("frontier")) return;
  // Shared with the callback, which reads the options after this function has returned.
  auto o = std::make_shared<FrontierCliOptions>();
  CLI::App* c =
      app.add_subcommand("frontier",
                         "The whole nondominated set of a problem with integer variables and whole "
                         "objective coefficients (exit 3: stopped by the time limit)");
  AddProblemFile(c, o->problem);
  AddBoundsOption(c, o->bounds);
  c->add_option("--time-limit", o->timeLimit, "Seconds, checked between subproblems");
  c->add_option("--basket", o->basket, "Write every point found as a basket (.out)");
  c->add_flag("--json", o->json, "One JSON line per point, then one for the end");
  c->callback([o, &ctx] { ctx.exitCode = RunFrontier(ctx, *o); });
}

const RegisterCommands kFrontier(25, AddFrontierCommands);

}  // namespace ternix::cli
