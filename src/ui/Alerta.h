// The warning before the problem is edited again: earlier computations will be lost.
#pragma once

#include <QDialog>

class QPushButton;

namespace ternix {

class Alerta : public QDialog {
  Q_OBJECT

 public:
  explicit Alerta(QWidget* parent = nullptr);

  // Shows the question modally; true on "&Yes".
  bool Confirma();

  QPushButton* YesBtn() const { return yes_; }
  QPushButton* NoBtn() const { return no_; }

 private:
  QPushButton* yes_;
  QPushButton* no_;
};

}  // namespace ternix
