#include "ui/Dialogos.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace ternix {

namespace {

class DelegadoEscape : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      auto* editor = qobject_cast<QLineEdit*>(o);
      auto* d = editor ? qobject_cast<QDialog*>(editor->window()) : nullptr;
      // After the editor has closed, as the key would have reached the dialog then.
      if (d && !editor->isModified())
        QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
    }
    return QStyledItemDelegate::eventFilter(o, e);
  }
};

}  // namespace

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

void PreencheLinha(QTableWidget* g, const QStringList& headers,
                   const std::vector<std::string>& values) {
  const int n = static_cast<int>(headers.size());
  g->setColumnCount(n);
  for (int i = 0; i < n; ++i) {
    g->setHorizontalHeaderItem(i, new QTableWidgetItem(headers[i]));
    const std::string v = i < static_cast<int>(values.size()) ? values[i] : std::string();
    g->setItem(0, i, new QTableWidgetItem(QString::fromLatin1(v)));
  }
  g->setCurrentCell(0, 0);
}

void EscapeFechaDialogo(QTableWidget* g) { g->setItemDelegate(new DelegadoEscape(g)); }

std::vector<std::string> TextosLinha(const QTableWidget* g) {
  std::vector<std::string> c;
  for (int i = 0; i < g->columnCount(); ++i) {
    const QTableWidgetItem* it = g->item(0, i);
    c.push_back(it ? it->text().toLatin1().toStdString() : std::string());
  }
  return c;
}

}  // namespace ternix
