// Pieces the program's fixed-size dialogs build the same way.
#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QTableWidget;

namespace ternix {

// A title bar with the system menu and the close button only; the size cannot be changed.
void MolduraFixa(QDialog* d);

// OK (the default button) and Cancel with the style's icons, in a row of their own: centred,
// or pushed to the right.
struct BotoesOkCancel {
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* linha;
};
BotoesOkCancel CriaBotoesOkCancel(QDialog* d, bool centrados, const QString& ok = "OK",
                                  const QString& cancel = "Cancel");

// A cell being edited only reaches the model when the current cell changes; OK must see it.
void TerminaEdicao(QTableWidget* g);

}  // namespace ternix
