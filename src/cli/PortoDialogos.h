// The port of the commands that run a menu command's flow headless: the dialogs are played
// from the command line's values (a value the dialog refuses cancels it), messages go on to the
// CLI port, and the report is kept for the command to print.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/UiPort.h"

namespace ternix::cli {

// The question asked when a problem is installed.
inline constexpr const char* kPerguntaGuardar =
    "Keep in memory, automatically, all the solutions computed?";

class DialogPort : public UiPort {
 public:
  explicit DialogPort(UiPort& inner) : inner_(inner) {}

  MsgButton Message(MsgType type, const std::string& text, MsgButtons buttons) override;
  bool InputBox(const std::string& c, const std::string& p, std::string& v) override;
  bool EditReferencePoint(
      const std::vector<std::string>& headers, std::vector<std::string>& values,
      const std::function<bool(const std::vector<std::string>&)>& accept) override;
  bool EditWeights(const std::vector<std::string>& headers,
                   std::vector<std::string>& values) override;
  // There is no reference-point space view without a window.
  bool AskRefPointSpace() override { return false; }
  void ShowReport(const std::vector<ReportLine>& lines) override { report = lines; }
  void SolutionReported(int) override { reported = true; }

  std::vector<std::string> ref, weights;  // what the dialogs are filled with
  std::vector<ReportLine> report;
  bool reported = false;
  std::string last;  // the last message box (not a question)

 private:
  UiPort& inner_;
};

// The report's lines on stdout, in UTF-8.
void MostraRelatorio(const std::vector<ReportLine>& lines);

}  // namespace ternix::cli
