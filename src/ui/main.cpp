#include <QApplication>
#include <clocale>

#include "session/Session.h"
#include "ui/QtPort.h"
#include "ui/TPrincipal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the C locale from the environment; numbers must keep their point whatever it
  // is (lp_solve prints and reads with the C library).
  std::setlocale(LC_NUMERIC, "C");
  // The application's title; not a display name, which Qt would append to every caption.
  QApplication::setApplicationName("TERNIX 2015");
  ternix::InstallHintDelay();
  ternix::QtPort port;
  ternix::Session session(port);
  ternix::TPrincipal window(session, port);
  window.show();
  // A file named on the command line opens as File > Open would open it.
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) window.AbreFicheiro(args.at(1));
  return app.exec();
}
