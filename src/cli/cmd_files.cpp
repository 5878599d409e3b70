// File commands: convert a .mip or .mps problem to .mip, write a problem's text listing.
#include <algorithm>
#include <cctype>
#include <memory>

#include "cli/Commands.h"
#include "commands/AbrirProblema.h"
#include "model/Listagem.h"
#include "model/Problema.h"

namespace ternix::cli {

namespace {

// Returns the extension with its dot, in lower case: "data/Model.MPS" gives ".mps". A dot before
// the last slash belongs to a directory, so "a.b/model" gives an empty string, as does a path with
// no dot.
std::string LowerExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

struct FileOptions {
  std::string in, out;
};

// Turns a writer's result into the exit code and passes its error text to the port, so Convert and
// Listing report failures alike.
int Finish(CliContext& ctx, const WriteResult& w) {
  if (w.ok) return kExitOk;
  ctx.port.Error(w.error);
  return kExitBadInput;
}

int Convert(CliContext& ctx, const FileOptions& o) {
  if (!OpenByExtension(ctx, o.in)) return kExitBadInput;
  return Finish(ctx, GravaProblema(o.out, ctx.session().model));
}

int Listing(CliContext& ctx, const FileOptions& o) {
  if (!OpenByExtension(ctx, o.in)) return kExitBadInput;
  return Finish(ctx, ListaProblema(o.out, ctx.session().model));
}

// Registers one command that takes an input and an output file, with run as its action; returns
// null when the command isn't wanted. The callback holds ctx by reference, so ctx must outlive
// parsing.
CLI::App* FileCommand(CLI::App& app, CliContext& ctx, const char* name, const char* help,
                      const char* outHelp, int (*run)(CliContext&, const FileOptions&)) {
  if (!ctx.Wants(name)) return nullptr;
  auto opts = std::make_shared<FileOptions>();
  CLI::App* c = app.add_subcommand(name, help);
  c->add_option("IN", opts->in, "Problem file: .mip, or .mps for an MPS import")->required();
  c->add_option("-o,--output", opts->out, outHelp)->required();
  c->callback([&ctx, opts, run] { ctx.exitCode = run(ctx, *opts); });
  return c;
}

}  // namespace

// The extension alone picks the reader, in any letter case. Another extension, or none, is
// reported here; when a chosen reader fails, its false is passed on without a further message.
bool OpenByExtension(CliContext& ctx, const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == ".mps") return AbreMPS(ctx.session(), path);
  if (ext == ".mip") return AbreProblema(ctx.session(), path);
  ctx.port.Error("Unknown problem file type (expected .mip or .mps): " + path);
  return false;
}

void AddFileCommands(CLI::App& app, CliContext& ctx) {
  FileCommand(app, ctx, "convert", "Read a .mip or .mps problem and write it as a .mip file",
              "The .mip file to write (replaced only once completely written)", Convert);
  FileCommand(app, ctx, "listing", "Write the readable algebraic listing of a problem",
              "The text file to write", Listing);
}

const RegisterCommands kFiles(10, AddFileCommands);

}  // namespace ternix::cli
