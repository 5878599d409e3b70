// The window of a scan with its STOP button, clickable between the steps.
#pragma once

#include <QWidget>

class QPushButton;

namespace ternix {

class StopSearchForm : public QWidget {
  Q_OBJECT

 public:
  explicit StopSearchForm(QWidget* parent = nullptr);

  // Shows the window (not modal) over its owner; STOP sets *pararPesquisa.
  void Mostra(bool* pararPesquisa);
  void Esconde();

  QPushButton* StopBtn() const { return stop_; }

 signals:
  void Parar();

 private:
  void StopClick();

  QPushButton* stop_;
  bool* parar_ = nullptr;
};

}  // namespace ternix
