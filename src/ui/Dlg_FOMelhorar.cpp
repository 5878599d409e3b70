#include "ui/Dlg_FOMelhorar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Dialogos.h"

namespace ternix {

Dlg_FOMelhorar::Dlg_FOMelhorar(QWidget* parent) : QDialog(parent) {
  setObjectName("Dlg_FOMelhorar");
  setWindowTitle("Directional Search");
  MolduraFixa(this);
  setFixedSize(260, 120);

  label_ = new QLabel("Objective function to be improved:", this);
  combo_ = new QComboBox(this);
  combo_->setObjectName("ComboBox");
  QFont negrito = combo_->font();
  negrito.setBold(true);
  combo_->setFont(negrito);
  combo_->setFixedWidth(90);
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* linhaCombo = new QHBoxLayout;
  linhaCombo->addWidget(combo_);
  linhaCombo->addStretch();
  auto* linhaOk = new QHBoxLayout;
  linhaOk->addStretch();
  linhaOk->addWidget(ok_);
  linhaOk->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addLayout(linhaCombo);
  layout->addStretch();
  layout->addLayout(linhaOk);
}

void Dlg_FOMelhorar::Preenche(int numFO, int atual) {
  combo_->clear();
  for (int i = 1; i <= numFO; ++i) combo_->addItem(QString("F%1").arg(i));
  combo_->setCurrentIndex(atual >= 1 && atual <= numFO ? atual - 1 : -1);
}

int Dlg_FOMelhorar::Selecao() const { return combo_->currentIndex() + 1; }

int Dlg_FOMelhorar::Pede(int numFO, int atual) {
  Preenche(numFO, atual);
  if (exec() != QDialog::Accepted) return -1;
  return Selecao();
}

}  // namespace ternix
