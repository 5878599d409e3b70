// The engine's only way to reach the person: message boxes, the input box, the status bar,
// the progress bar, the wait cursor, pending events and the view hooks the procedures call.
// The GUI implements it with Qt; the CLI and the tests headlessly.
#pragma once

#include <string>

#include "model/Declaracoes.h"

namespace ternix {

enum class MsgType { Error, Warning, Information, Confirmation };

// Buttons of a message box, combinable; the answer is one of them.
enum MsgButton : unsigned {
  mbOK = 1,
  mbYes = 2,
  mbNo = 4,
  mbCancel = 8,
};
using MsgButtons = unsigned;

class UiPort {
 public:
  virtual ~UiPort() = default;

  // A modal message box with exactly this text; returns the button pressed.
  virtual MsgButton Message(MsgType type, const std::string& text, MsgButtons buttons) = 0;
  // The input box; false when cancelled. value holds the proposal on entry.
  virtual bool InputBox(const std::string& caption, const std::string& prompt,
                        std::string& value) = 0;

  void Error(const std::string& text) { Message(MsgType::Error, text, mbOK); }
  void Warning(const std::string& text) { Message(MsgType::Warning, text, mbOK); }
  void Information(const std::string& text) { Message(MsgType::Information, text, mbOK); }
  bool AskYesNo(const std::string& text) {
    return Message(MsgType::Confirmation, text, mbYes | mbNo) == mbYes;
  }

  // Status bar panels 0..2.
  virtual void SetStatusPanel(int /*panel*/, const std::string& /*text*/) {}
  // Progress bar of the pay-off computation; hidden when visible is false.
  virtual void SetProgress(int /*position*/, int /*maximum*/, bool /*visible*/) {}
  virtual void SetWaitCursor(bool /*on*/) {}
  // Let pending window events run (repaint, STOP button of a scan).
  virtual void ProcessEvents() {}
  // Called by a search at most every 100 ms.
  virtual void SearchProgress(long /*lpsSolved*/, Extended /*incumbent*/, bool /*hasIncumbent*/) {}

  // --- View hooks called by the procedures (each unit adds its own below, with a no-op body).
};

}  // namespace ternix
