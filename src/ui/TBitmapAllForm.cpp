#include "ui/TBitmapAllForm.h"

#include <QPainter>

#include "session/Session.h"

namespace ternix {

TBitmapAllForm::TBitmapAllForm(const Session& s, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), s_(s) {
  setWindowTitle("Nondominated criterion points");
  setFixedSize(370, 370);
}

void TBitmapAllForm::MinsMaxs_e_Eixos() {
  if (s_.model.NumFO < 2) return;
  chart_.MinsMaxs_e_Eixos(EntradaTodosPontos(s_));
  setFixedSize(chart_.ClientSize());
  update();
}

void TBitmapAllForm::desenhaPonto(const vectorObj& f, TColor cor) {
  chart_.desenhaPonto(f, cor, CabecaUltimasSols(s_));
  update();
}

void TBitmapAllForm::BitMapAllButtonClick() {
  if (isVisible()) {
    raise();
    activateWindow();
  } else {
    show();
  }
}

void TBitmapAllForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, chart_.image());
}

}  // namespace ternix
