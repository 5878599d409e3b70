#include "ui/Dialogos.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace ternix {

void MolduraFixa(QDialog* d) {
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                    Qt::MSWindowsFixedSizeDialogHint);
}

BotoesOkCancel CriaBotoesOkCancel(QDialog* d, bool centrados, const QString& ok,
                                  const QString& cancel) {
  BotoesOkCancel b;
  b.ok = new QPushButton(d->style()->standardIcon(QStyle::SP_DialogOkButton), ok, d);
  b.ok->setDefault(true);
  b.cancel = new QPushButton(d->style()->standardIcon(QStyle::SP_DialogCancelButton), cancel, d);
  b.linha = new QHBoxLayout;
  b.linha->addStretch();
  b.linha->addWidget(b.ok);
  b.linha->addWidget(b.cancel);
  if (centrados) b.linha->addStretch();
  return b;
}

void TerminaEdicao(QTableWidget* g) {
  const QModelIndex atual = g->currentIndex();
  g->setCurrentIndex(QModelIndex());
  g->setCurrentIndex(atual);
}

}  // namespace ternix
