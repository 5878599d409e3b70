// The About box: what the program is and its version.
#pragma once

#include <QDialog>

class QPushButton;

namespace ternix {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  void Executa() { exec(); }

  QPushButton* OKBtn() const { return ok_; }

 private:
  QPushButton* ok_;
};

}  // namespace ternix
