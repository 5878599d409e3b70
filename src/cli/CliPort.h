// The headless UI port of ternix-cli: every message goes to a stream (stderr) converted to
// UTF-8 (TextoUtf8); questions are answered as a person who wants no extras.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "model/Textos.h"
#include "session/UiPort.h"

namespace ternix::cli {

class CliPort : public UiPort {
 public:
  explicit CliPort(std::ostream& out) : out_(out) {}

  // Yes/No questions are answered No unless an answer is set, for all of them or for one text.
  void AnswerAllQuestions(MsgButton answer) { allAnswer_ = answer; }
  void SetAnswer(const std::string& question, MsgButton answer) { answers_[question] = answer; }

  MsgButton Message(MsgType type, const std::string& text, MsgButtons buttons) override;
  // Input boxes are cancelled: nothing can be typed in a script.
  bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) override;
  // Nothing shows how far a search is.
  bool WantsSearchProgress() const override { return false; }

  // Number of error and warning boxes shown so far.
  int Problems() const { return problems_; }
  const std::string& LastMessage() const { return last_; }

 private:
  MsgButton Answer(const std::string& text, MsgButtons buttons) const;

  std::ostream& out_;
  std::optional<MsgButton> allAnswer_;
  std::map<std::string, MsgButton> answers_;
  int problems_ = 0;
  std::string last_;
};

}  // namespace ternix::cli
