// The progress window of a change of projection, with the Cancel button that stops it.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace ternix {

class ConvertingDlg : public QDialog {
  Q_OBJECT
 public:
  explicit ConvertingDlg(QWidget* parent = nullptr);

  // Shows the window with the bar at 0 of maximo; CancelaConversao starts false.
  void Comeca(int maximo);
  void Progresso(int posicao);
  void Termina();
  bool CancelaConversao() const { return cancela_; }

  QProgressBar* Barra() const { return barra_; }
  QPushButton* CancelBtn() const { return cancel_; }

 protected:
  void reject() override;  // Escape is the Cancel button

 private:
  QProgressBar* barra_;
  QPushButton* cancel_;
  bool cancela_ = false;
};

}  // namespace ternix
