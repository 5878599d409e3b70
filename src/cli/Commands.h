// The command registry of ternix-cli. Each command group lives in its own cmd_<group>.cpp
// and registers itself with one line at namespace scope:
//
//   void AddBasketCommands(CLI::App& app, CliContext& ctx) {
//     if (!ctx.Wants("basket")) return;
//     auto* c = app.add_subcommand(...);
//   }
//   const RegisterCommands kBasket(30, AddBasketCommands);
//
// A group builds only the commands ctx.Wants. A subcommand's callback runs the command and
// stores its exit code in ctx.exitCode.
// Messages of the engine reach the person through ctx.port (stderr); results go to stdout
// or to the files named by the options.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliPort.h"
#include "cli/PortoDialogos.h"
#include "session/Session.h"

namespace ternix::cli {

// Exit codes of every command: the one table, printed by --help (kExitCodeTable) and in the
// README. Every code but 0 comes with a message on stderr.
constexpr int kExitOk = 0;
constexpr int kExitNoSolution = 1;  // the problem has no (feasible / bounded) solution
constexpr int kExitBadInput = 2;    // bad arguments, refused or unreadable file, too big
// Stopped by a limit (--time-limit), or leaves lp_solve could not solve soundly bound a better
// value: not proven.
constexpr int kExitStopped = 3;

inline constexpr const char* kExitCodeTable =
    "Exit codes (every command):\n"
    "  0  done\n"
    "  1  no solution: the problem is infeasible or unbounded\n"
    "  2  refused: bad arguments, a file that cannot be read or written or does not fit,\n"
    "     a problem too big for the procedure, a solution that failed its check\n"
    "  3  stopped by a limit (--time-limit), or leaves lp_solve could not solve soundly\n"
    "     bound a better value: the best solution found is not proven optimal, a set or\n"
    "     table printed may be incomplete";

// The exit code of a search that gave no solution: stopped, refused (too big, or every answer
// broke the problem), or no solution.
inline int CodigoDeFalha(const Session& s) {
  if (s.search.Stopped) return kExitStopped;
  if (s.search.FalhouTamanho || s.search.FalhouVerificacao) return kExitBadInput;
  return kExitNoSolution;
}

struct CliContext {
  explicit CliContext(CliPort& p) : port(p), dialogs(p) {}

  CliPort& port;
  // The session's port: a command fills its dialogs' answers before running a flow.
  DialogPort dialogs;
  int exitCode = kExitOk;
  // The command named first on the line, the only one a group then builds (its options are a
  // good part of a small command's start-up); empty: every command.
  std::string wanted;
  bool Wants(const char* name) const { return wanted.empty() || wanted == name; }
  // The one session of the process, made at first use: --help and a refused command need none,
  // and a session's workspace is large enough to be a good part of a small command's start-up.
  Session& session() {
    if (!session_) session_ = std::make_unique<Session>(dialogs);
    return *session_;
  }

 private:
  std::unique_ptr<Session> session_;
};

using AddCommandsFn = void (*)(CLI::App&, CliContext&);

// Registers a group; groups are added to the application in ascending order.
struct RegisterCommands {
  RegisterCommands(int order, AddCommandsFn add);
};

// The registered groups' functions, in order.
std::vector<AddCommandsFn> CommandGroups();

// Groups (each defined in its own file).
void AddFileCommands(CLI::App& app, CliContext& ctx);  // convert, listing

// Options several commands take, each with one name and one help text wherever it appears.
CLI::Option* AddProblemFile(CLI::App* c, std::string& path);     // FILE (.mip), required
CLI::Option* AddRefOption(CLI::App* c, std::string& ref);        // --ref v1,...,vp, required
CLI::Option* AddBoundsOption(CLI::App* c, std::string& bounds);  // --bounds k=value,...
// The --bounds text imposed as the bounds dialog's Insert would (nothing when empty); false,
// after the message, on a text that is not k=value,... for objectives k.
bool ImposeBounds(Session& s, const std::string& text);
// The list an option gives a dialog (--ref, --weights): out holds its items, one per objective;
// false, after the message, on another count.
bool OptionValues(Session& s, const std::string& option, const std::string& text,
                  std::vector<std::string>& out);
// --time-limit of a command whose running search then ends with its best solution, not proven
// optimal; the help is what followed by how the JSON and the exit code say so.
CLI::Option* AddSearchTimeLimit(CLI::App* c, double& seconds, const std::string& what);

// Reads a problem into ctx.session(): .mps (any case) with the MPS import, .mip as a problem file,
// any other extension refused with a message. Does not install it.
bool OpenByExtension(CliContext& ctx, const std::string& path);

}  // namespace ternix::cli
