// The results pane as rich text: every byte of a line must come back as that character.
#include <QtTest>
#include <string>
#include <vector>

#include "ui/RtfWriter.h"

using namespace ternix;

class RtfTest : public QObject {
  Q_OBJECT

 private slots:
  void linesAreEscapedAndBoldIsMarked_data();
  void linesAreEscapedAndBoldIsMarked();
  void documentHeaderNamesFontSizeAndBlack();
};

void RtfTest::linesAreEscapedAndBoldIsMarked_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<QByteArray>("paragraph");
  QTest::newRow("plain") << QByteArray("(max) F1= 125") << false
                         << QByteArray("(max) F1= 125\\par\r\n");
  QTest::newRow("heading") << QByteArray("Objective functions:") << true
                           << QByteArray("\\b Objective functions:\\b0\\par\r\n");
  QTest::newRow("control characters")
      << QByteArray("a\\b{c}") << false << QByteArray("a\\\\b\\{c\\}\\par\r\n");
  QTest::newRow("8-bit byte") << QByteArray("Can\xB4t") << false
                              << QByteArray("Can\\'b4t\\par\r\n");
  QTest::newRow("tab") << QByteArray("X1\t2") << false << QByteArray("X1\\tab 2\\par\r\n");
  QTest::newRow("empty") << QByteArray("") << false << QByteArray("\\par\r\n");
}

void RtfTest::linesAreEscapedAndBoldIsMarked() {
  QFETCH(QByteArray, text);
  QFETCH(bool, bold);
  QFETCH(QByteArray, paragraph);
  const std::string rtf = EscreveRtf({{"first", false}, {text.toStdString(), bold}}, "Calibri", 13);
  const QByteArray doc = QByteArray::fromStdString(rtf);
  QVERIFY2(doc.contains("first\\par\r\n" + paragraph + "}"), doc.constData());
}

void RtfTest::documentHeaderNamesFontSizeAndBlack() {
  const QByteArray doc = QByteArray::fromStdString(EscreveRtf({}, "Calibri", 13));
  QVERIFY(doc.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
  QVERIFY(doc.contains("Calibri;"));
  QVERIFY(doc.contains("\\red0\\green0\\blue0;"));
  QVERIFY(doc.contains("\\cf1"));
  QVERIFY(doc.contains("\\fs20"));  // 13 px at 96 dpi: 10 pt
  QVERIFY(doc.endsWith("}\r\n"));
  QCOMPARE(doc.count('{'), doc.count('}'));
}

QTEST_APPLESS_MAIN(RtfTest)
#include "rtf_test.moc"
