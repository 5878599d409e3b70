// ternix-cli: the headless front end over the engine, for scripting, benchmarks and tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "cli/Commands.h"

namespace ternix::cli {

namespace {

std::vector<std::pair<int, AddCommandsFn>>& Registry() {
  static std::vector<std::pair<int, AddCommandsFn>> groups;
  return groups;
}

}  // namespace

RegisterCommands::RegisterCommands(int order, AddCommandsFn add) {
  Registry().emplace_back(order, add);
}

std::vector<AddCommandsFn> CommandGroups() {
  auto groups = Registry();
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<AddCommandsFn> out;
  for (const auto& g : groups) out.push_back(g.second);
  return out;
}

namespace {

// Every file a command writes is closed (and renamed into place) before the command returns;
// what is left at the end is freeing memory: the session's workspace and lp_solve's models, the
// command tree, the static objects. The process ends without it once its streams are flushed
// (about 0.07 ms of a 2 ms run). Sanitized builds end normally, so that the leak check runs.
#if defined(__SANITIZE_ADDRESS__)
#define TERNIX_ENDS_NORMALLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERNIX_ENDS_NORMALLY 1
#endif
#endif

int EndProcess(int code) {
#if defined(TERNIX_ENDS_NORMALLY)
  return code;
#else
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
#endif
}

}  // namespace

}  // namespace ternix::cli

namespace ternix::cli {
namespace {

// The application with the commands ctx.Wants, groups added up to the one that defines the
// command named first on the line (first empty: every group).
std::unique_ptr<CLI::App> BuildApp(CliPort& port, CliContext& ctx, const std::string& first) {
  auto app = std::make_unique<CLI::App>(
      "ternix-cli: multi-objective mixed-integer linear programs from the command line.\n"
      "Messages go to stderr.");
  app->footer(kExitCodeTable);
  app->set_version_flag("--version", std::string("ternix-cli ") + TERNIX_VERSION,
                        "Print the version and exit");
  app->require_subcommand(1);
  app->fallthrough();  // global options may follow the command
  app->add_flag_callback(
      "--yes", [&port] { port.AnswerAllQuestions(ternix::mbYes); },
      "Answer Yes to every Yes/No question (default: No)");
  const auto names = [&first](CLI::App* c) { return c->check_name(first); };
  for (const AddCommandsFn add : CommandGroups()) {
    add(*app, ctx);
    if (!first.empty() && !app->get_subcommands(names).empty()) break;
  }
  for (CLI::App* c : app->get_subcommands({})) c->footer(kExitCodeTable);
  return app;
}

}  // namespace
}  // namespace ternix::cli

int main(int argc, char** argv) {
  using namespace ternix::cli;
  CliPort port(std::cerr);
  CliContext ctx(port);
  // A line that starts with a command gets that command alone: it needs no other command's
  // options built (about 0.1 ms of a small run). A line that starts otherwise (--help,
  // --version, a mistake) gets every command, and so does one whose first word names none.
  const std::string first = argc > 1 && argv[1][0] != '-' ? argv[1] : "";
  ctx.wanted = first;
  std::unique_ptr<CLI::App> app = BuildApp(port, ctx, first);
  if (!first.empty() && app->get_subcommands({}).empty()) {
    ctx.wanted.clear();
    app = BuildApp(port, ctx, "");
  }

  try {
    app->parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return EndProcess(app->exit(e) == 0 ? kExitOk : kExitBadInput);
  }
  return EndProcess(ctx.exitCode);
}
