// The port of the session of ternix-cli: the dialogs of a menu command's flow are played from
// the command line's values (a value the dialog refuses cancels it), messages go on to the CLI
// port, and the report is kept for the command to print. A command that opens no dialog sees
// only the CLI port's messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/UiPort.h"

namespace ternix::cli {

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
  // Progress reports stop here, as SearchProgress does nothing.
  bool WantsSearchProgress() const override { return false; }
  int AskObjectiveToImprove(int, int) override { return objective; }
  void ShowReport(const std::vector<ReportLine>& lines) override { report = lines; }
  bool WantsReport() const override { return !json; }
  void SolutionReported(int) override { reported = true; }

  std::vector<std::string> ref, weights;  // what the dialogs are filled with
  int objective = -1;                     // the objective to improve; -1: closed without OK
  std::vector<ReportLine> report;
  bool reported = false;
  bool json = false;  // the command prints JSON, not the report
  std::string last;   // the last message box (not a question)

 private:
  UiPort& inner_;
};

// The report's lines on stdout, in UTF-8.
void MostraRelatorio(const std::vector<ReportLine>& lines);

}  // namespace ternix::cli
