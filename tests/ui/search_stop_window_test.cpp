// A long search in the main window: after a second the status bar shows its progress (the dive
// from the root gives it a first solution early) and a Stop button; Escape (or Stop) ends it; a
// stopped result is marked as not proven optimal and enters the basket only when the user keeps
// it; no other input reaches the window meanwhile. (A search stopped before any solution is in
// search_stop_test: no hard problem here leaves the dive without one.)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "UiTestSupport.h"
#include "search/BranchAndBound.h"
#include "session/Session.h"
#include "ui/QtPort.h"
#include "ui/TPrincipal.h"

using namespace ternix;

namespace {

struct Fixture : MainWindowFixture {
  QTemporaryDir dir;
  Fixture() { w->show(); }
  void Open(const QString& source, MsgButton keepAll) {
    const QString path = dir.filePath(QFileInfo(source).fileName());
    QVERIFY(QFile::copy(source, path));
    port.files = {path};
    port.answers = {keepAll};
    w->Open1Click();
  }
  void ReferencePoint(const QStringList& values) {
    if (!s.proc.ProcedimentoPRPreparado) port.answers.push_back(mbNo);
    AcceptNextRefPoint(values);
    w->BandBItemClick();
  }
  QStringList ReportTexts() const {
    QStringList out;
    for (const ReportLine& l : w->ResultsLines()) out << QString::fromLatin1(l.text.c_str());
    return out;
  }
};

}  // namespace

class SearchStopWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void escapeEndsALongSearchWithItsBestSolutionSoFar();
  void stoppedSolutionIsMarkedAndKeptOnlyOnRequest();
};

void SearchStopWindowTest::escapeEndsALongSearchWithItsBestSolutionSoFar() {
  Fixture f;
  f.Open(TERNIX_BENCHMARKS "/hard/mkpi_p3_n60_m5_u5_s1.mip", mbYes);
  QStringList seen;
  QPushButton other("Other");
  other.show();
  bool otherClicked = false;
  QObject::connect(&other, &QPushButton::clicked, [&] { otherClicked = true; });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!f.w->StopButton()->isVisible() || !seen.isEmpty()) return;
    for (int i = 0; i < 3; ++i) seen << f.w->StatusText(i);
    // Other input does not reach the window while the search runs.
    QTest::mouseClick(&other, Qt::LeftButton);
    QTest::keyClick(f.w.get(), Qt::Key_Escape);
  });
  poll.start(50);
  const auto t0 = std::chrono::steady_clock::now();
  f.ReferencePoint({"8802", "9045", "8964"});
  poll.stop();
  // The search alone takes several seconds; Escape ended it soon after the Stop button showed.
  QVERIFY(std::chrono::steady_clock::now() - t0 < std::chrono::seconds(4));
  QCOMPARE(seen.size(), 3);
  QVERIFY2(seen[0].startsWith("LPs solved: ") && seen[0].contains("Open leaves: "),
           qPrintable(seen[0]));
  QVERIFY2(seen[1].startsWith("Best: ") && seen[1].contains("   Bound: "), qPrintable(seen[1]));
  QVERIFY(!otherClicked);
  QTest::mouseClick(&other, Qt::LeftButton);
  QVERIFY(otherClicked);
  QVERIFY(f.s.search.Stopped);
  QVERIFY(!f.s.search.StopRequested);
  QVERIFY(!f.w->StopButton()->isVisible());
  QVERIFY(f.s.search.NodoIncumbente != nullptr);
  const QStringList report = f.ReportTexts();
  QVERIFY2(report.size() > 1 && report[1].startsWith("Search stopped: not proven optimal, gap "),
           qPrintable(report.join('\n')));
  // Keep-all is on, yet the basket waits for the user.
  QCOMPARE(f.s.basket.NumSolBasket, 0);
}

// An LP limit ends the search of a small problem at each LP in turn until one stops with a
// solution: a limit ends it exactly as Stop does.
void SearchStopWindowTest::stoppedSolutionIsMarkedAndKeptOnlyOnRequest() {
  Fixture f;
  f.Open(TERNIX_EXAMPLES "/knapsack3.mip", mbYes);
  bool found = false;
  for (long k = 2; k < 400 && !found; ++k) {
    SetLpLimit(f.s, k);
    f.ReferencePoint({"700", "700", "700"});
    found = f.s.search.Stopped && f.s.search.NodoIncumbente != nullptr;
  }
  ClearSearchLimits(f.s);
  QVERIFY(found);
  const QStringList report = f.ReportTexts();
  QVERIFY2(report.size() > 1 && report[1].startsWith("Search stopped: not proven optimal, gap "),
           qPrintable(report.join('\n')));
  QVERIFY2(f.w->StatusText(1).startsWith("Not proven optimal, gap "),
           qPrintable(f.w->StatusText(1)));
  // The panel shows the mark and its gap whole, not cut off by the ellipsis of a long text.
  const QString mark = f.w->StatusText(1).section("    ", 0, 0);
  bool shown = false;
  for (const QLabel* l : f.w->findChildren<QLabel*>()) shown |= l->text().startsWith(mark);
  QVERIFY2(shown, qPrintable(f.w->StatusText(1)));
  // Keep-all is on, yet the basket waits for the user.
  QVERIFY(f.s.basket.GuardaAutomatico);
  QCOMPARE(f.s.basket.NumSolBasket, 0);
  f.w->KeepSolClick();
  QCOMPARE(f.s.basket.NumSolBasket, 1);
}

QTEST_MAIN(SearchStopWindowTest)
#include "search_stop_window_test.moc"
