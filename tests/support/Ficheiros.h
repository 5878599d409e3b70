// Test helpers around files and programs: a whole file read back, a seed corpus replayed
// through a property, and ternix-cli run with its output and exit code captured.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ternix {

// The file's bytes as they are on disk ("" when it cannot be opened).
std::string ReadWholeFile(const std::filesystem::path& p);

// Every file of the seed corpus testData/fuzz/<corpus> must pass check (an empty
// answer is a pass; any other is what went wrong); with deterministic, check must also give
// the same answer twice. The corpus must hold at least one file.
void ReplayCorpus(const std::filesystem::path& testData, const std::string& corpus,
                  std::string (*check)(std::string_view), bool deterministic);

struct CliRun {
  int code;  // exit code, -1 when the program did not exit normally
  std::string out, err;
};

// Runs program with args (shell words, quoted by the caller) and captures both streams.
CliRun RunProgram(const std::string& program, const std::string& args);

#ifdef TERNIX_CLI
inline CliRun RunCli(const std::string& args) { return RunProgram(TERNIX_CLI, args); }
#endif

}  // namespace ternix
