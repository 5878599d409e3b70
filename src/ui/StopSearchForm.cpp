#include "ui/StopSearchForm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ternix {

StopSearchForm::StopSearchForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName("StopSearchForm");
  setWindowTitle("To stop search");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(200, 90);
  stop_ = new QPushButton("STOP", this);
  QFont negrito = stop_->font();
  negrito.setBold(true);
  negrito.setPointSize(negrito.pointSize() + 4);
  stop_->setFont(negrito);
  stop_->setMinimumHeight(40);
  connect(stop_, &QPushButton::clicked, this, &StopSearchForm::StopClick);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->addWidget(stop_);
}

void StopSearchForm::Mostra(bool* pararPesquisa) {
  parar_ = pararPesquisa;
  if (QWidget* dono = parentWidget()) {
    const QPoint centro = dono->mapToGlobal(dono->rect().center());
    move(centro - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

void StopSearchForm::Esconde() {
  hide();
  parar_ = nullptr;
}

void StopSearchForm::StopClick() {
  if (parar_) *parar_ = true;
  emit Parar();
}

}  // namespace ternix
