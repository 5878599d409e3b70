// The question before the first reference point of a bi- or tricriteria problem: show the
// picture of the reference-point space?
#pragma once

#include <QDialog>

class QPushButton;

namespace ternix {

class QuerTrianguloDlg : public QDialog {
  Q_OBJECT
 public:
  explicit QuerTrianguloDlg(QWidget* parent = nullptr);

  // Modal; true for "&Yes".
  bool Pergunta();

  QPushButton* YesBtn() const { return yes_; }
  QPushButton* NoBtn() const { return no_; }

 private:
  QPushButton* yes_;
  QPushButton* no_;
};

}  // namespace ternix
