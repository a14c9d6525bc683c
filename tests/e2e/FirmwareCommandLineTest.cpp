#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/e2e/QtBytes.h"

// `vorn-download image.bin LPT1` with LPT1 mapped to a capture file: the program sends the file
// while its window is created and ends by itself.
class FirmwareCommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void sendsTheFileAndEndsByItself_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("port");
    QTest::newRow("1300 bytes, LPT1") << 1300 << "LPT1";
    QTest::newRow("several packets, lpt1") << 5000 << "lpt1";
  }

  void sendsTheFileAndEndsByItself() {
    QFETCH(int, size);
    QFETCH(QString, port);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString imagePath = folder.filePath("image.bin");
    const QString capturePath = folder.filePath("lpt1.capture");
    const vorn::test::Bytes image = vorn::test::randomImage(static_cast<std::size_t>(size));
    QFile imageFile(imagePath);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(vorn::test::toQByteArray(image));
    imageFile.close();
    QFile capture(capturePath);
    QVERIFY(capture.open(QIODevice::WriteOnly));  // the device must exist, as a printer would
    capture.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VORN_LPT1", capturePath);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(VORN_DOWNLOAD_EXE, {imagePath, port});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QVERIFY(capture.open(QIODevice::ReadOnly));
    QCOMPARE(capture.readAll(), vorn::test::toQByteArray(vorn::test::firmwareStream(image)));
  }
};

QTEST_GUILESS_MAIN(FirmwareCommandLineTest)
#include "FirmwareCommandLineTest.moc"
