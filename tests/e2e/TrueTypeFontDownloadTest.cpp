#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <functional>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "download/Session.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/e2e/QtBytes.h"

namespace {

// Debian's DejaVu fonts (fonts-dejavu-core), installed by the setup script.
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QByteArray fileContents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

QStringList rowOf(const QTableWidget& grid, int row) {
  QStringList cells;
  for (int column = 0; column < grid.columnCount(); ++column)
    cells << grid.item(row, column)->text();
  return cells;
}

}  // namespace

// The operator presses "Download True Type Font" on the real window and backend: the dialog lists
// the fonts fontconfig knows, and OK sends the chosen one to LPT1, mapped to a capture file.
class TrueTypeFontDownloadTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;
  QString capturePath;

  // fontconfig sees only the fonts in the test's folder: a copy of DejaVu Sans.
  void installFixtureFonts() {
    QVERIFY(QDir(folder.path()).mkpath("fonts"));
    QVERIFY(QFile::copy(kDejaVuSans, folder.filePath("fonts/DejaVuSans.ttf")));
    QFile config(folder.filePath("fonts.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<fontconfig><dir>" + folder.filePath("fonts").toUtf8() + "</dir><cachedir>" +
                 folder.filePath("cache").toUtf8() + "</cachedir></fontconfig>\n");
    config.close();
    QCOMPARE(setenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit().constData(), 1), 0);
  }

  // Runs `step` on the dialog while the download waits for the operator's choice.
  void whileTheDialogWaits(TForm2& dialog, const std::function<void()>& step) {
    QTimer::singleShot(0, this, [&dialog, step] {
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      step();
    });
  }

 private slots:
  void init() {
    QVERIFY(folder.isValid());
    QFile capture(folder.filePath("lpt1.capture"));
    QVERIFY(capture.open(QIODevice::WriteOnly));
    capture.write("earlier|");
    capturePath = capture.fileName();
    QCOMPARE(setenv("VORN_LPT1", capturePath.toLocal8Bit().constData(), 1), 0);
  }

  void cleanup() {
    unsetenv("VORN_LPT1");
    unsetenv("FONTCONFIG_FILE");
  }

  void chosenFontReachesThePrinter() {
    installFixtureFonts();
    vorn::posix::PosixPlatform platform;
    vorn::download::Session session;
    TForm1 form(platform, session, {});
    TForm2 dialog(platform, session);
    form.Form2 = &dialog;
    QStringList shown;
    form.messageSink = [&](std::string_view text) {
      shown << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    dialog.messageSink = form.messageSink;
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("LPT1"));
    form.cbDownloadTTFont->setCurrentIndex(form.cbDownloadTTFont->findText("TB"));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));  // as when the operator presses the button
    const QByteArray font = fileContents(kDejaVuSans);

    QList<QStringList> listed;
    whileTheDialogWaits(dialog, [&] {
      for (int row = 0; row < dialog.StringGrid1->rowCount(); ++row)
        listed << rowOf(*dialog.StringGrid1, row);
      dialog.StringGrid1->setCurrentCell(0, 0);
      dialog.Button1->click();
    });
    form.Button3->click();

    QCOMPARE(listed, (QList<QStringList>{{"DejaVu Sans (TrueType)", "DejaVuSans.ttf",
                                          QString::number(font.size()) + " Bytes"}}));
    QCOMPARE(shown, QStringList{});
    const vorn::test::Bytes body(font.begin(), font.end());
    QCOMPARE(fileContents(capturePath),
             "earlier|" + vorn::test::toQByteArray(
                              vorn::test::slotStream("TTF", 'B', "DejaVu Sans (TrueType)", body)));
  }

  // Without a fixture, the machine's own fonts are listed, DejaVu among them.
  void machineFontsAreListed() {
    vorn::posix::PosixPlatform platform;
    vorn::download::Session session;
    TForm2 dialog(platform, session);
    QStringList shown;
    dialog.messageSink = [&](std::string_view text) {
      shown << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    dialog.FillFontList();
    QCOMPARE(shown, QStringList{});
    const QList<QTableWidgetItem*> found =
        dialog.StringGrid1->findItems("DejaVu Sans (TrueType)", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QStringList row = rowOf(*dialog.StringGrid1, found.first()->row());
    QCOMPARE(row.at(1), QStringLiteral("DejaVuSans.ttf"));
    QVERIFY2(!row.at(2).startsWith('-'), qPrintable(row.at(2)));
  }
};

QTEST_MAIN(TrueTypeFontDownloadTest)
#include "TrueTypeFontDownloadTest.moc"
