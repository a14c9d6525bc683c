#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// CRC-16/MODBUS bit by bit, computed apart from the program's tables.
quint16 modbusCrc(const QByteArray& data) {
  quint16 crc = 0xFFFF;
  for (const char byte : data) {
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

QByteArray firmwareStream(const QByteArray& image) {
  QByteArray wire(20, '\r');
  wire += "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0," + QByteArray::number(image.size()) + "\r\n\r\r";
  wire += image;
  const quint16 crc = modbusCrc(image);
  wire += static_cast<char>(crc & 0xFF);
  wire += static_cast<char>(crc >> 8);
  for (int value = 0; value < 0x80; ++value) wire += static_cast<char>(value);
  return wire;
}

QByteArray patternImage(int size) {
  QByteArray image(size, '\0');
  for (int i = 0; i < size; ++i) image[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return image;
}

}  // namespace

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
    const QByteArray image = patternImage(size);
    QFile imageFile(imagePath);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(image);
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
    QCOMPARE(capture.readAll(), firmwareStream(image));
  }
};

QTEST_GUILESS_MAIN(FirmwareCommandLineTest)
#include "FirmwareCommandLineTest.moc"
