#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "app/Unit1.h"
#include "download/Session.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/e2e/QtBytes.h"

namespace {

using vorn::test::Bytes;
using vorn::test::toQByteArray;

// What comes out of a pseudo-terminal's master, read on a thread of its own from the start, so
// that a download never waits on a full terminal buffer.
class PtyReader {
 public:
  explicit PtyReader(int master) : master_(master), thread_([this] { readUntilStopped(); }) {}
  ~PtyReader() { stop(); }
  PtyReader(const PtyReader&) = delete;
  PtyReader& operator=(const PtyReader&) = delete;

  // Everything read once `count` bytes came or nothing more came for `quietMs`.
  QByteArray waitFor(qsizetype count, int quietMs) {
    qsizetype lastSize = -1;
    QElapsedTimer quiet;
    quiet.start();
    for (;;) {
      const qsizetype size = received().size();
      if (size >= count) break;
      if (size != lastSize) {
        lastSize = size;
        quiet.restart();
      } else if (quiet.elapsed() > quietMs) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Anything past `count` would still be on its way; give it a moment to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop();
    return received();
  }

 private:
  QByteArray received() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

  void readUntilStopped() {
    while (!stopping_) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 10) <= 0) continue;
      char buffer[4096];
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) continue;
      const std::lock_guard<std::mutex> lock(mutex_);
      received_.append(buffer, got);
    }
  }

  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

  int master_;
  std::mutex mutex_;
  QByteArray received_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace

// The operator presses "Download DL Firmware", "Download Binary File" or "Download Font Code
// Table" on the real window and backend; the printer gets exactly the operation's stream, on
// LPT1 mapped to a capture file and on COM3 mapped to a pseudo-terminal.
class DownloadButtonsTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;
  QString capturePath;
  int master = -1;
  int slave = -1;

  QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return file.fileName();
  }

  QByteArray captured() {
    QFile capture(capturePath);
    return capture.open(QIODevice::ReadOnly) ? capture.readAll() : QByteArray("unreadable");
  }

 private slots:
  void init() {
    QVERIFY(folder.isValid());
    // The device must exist, as a printer would; downloads are appended to what it holds.
    capturePath = writeFile("lpt1.capture", "earlier|");
    QVERIFY(!capturePath.isEmpty());
    QCOMPARE(setenv("VORN_LPT1", capturePath.toLocal8Bit().constData(), 1), 0);
    char slaveName[256] = {};
    QCOMPARE(openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
    QCOMPARE(setenv("VORN_COM3", slaveName, 1), 0);
  }

  void cleanup() {
    unsetenv("VORN_LPT1");
    unsetenv("VORN_COM3");
    close(slave);
    close(master);
  }

  void printerReceivesTheStream_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("port");
    const Bytes firmware = vorn::test::randomImage(1000, 1);
    const Bytes binary = vorn::test::randomImage(3000, 2);
    const Bytes table = vorn::test::randomImage(2500, 3);
    for (const char* port : {"LPT1", "COM3 115200"}) {
      QTest::addRow("DL firmware, %s", port)
          << "Button2"
          << "dl.bin" << toQByteArray(firmware) << toQByteArray(vorn::test::dlModeStream(firmware))
          << QStringList{} << port;
      QTest::addRow("binary file, %s", port) << "Button9"
                                             << "data.bin" << toQByteArray(binary)
                                             << toQByteArray(binary) << QStringList{"ok"} << port;
      QTest::addRow("code table TB, %s", port)
          << "Button4"
          << "codes1.bin" << toQByteArray(table)
          << toQByteArray(vorn::test::slotStream("TTF_TABLE", 'B', "codes1", table))
          << QStringList{} << port;
    }
  }

  void printerReceivesTheStream() {
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, messages);
    QFETCH(QString, port);
    const std::string path = writeFile(fileName, file).toStdString();
    QVERIFY(!path.empty());

    vorn::posix::PosixPlatform platform;

    vorn::download::Session session;
    TForm1 form(platform, session, {});
    QStringList shown;
    form.messageSink = [&](std::string_view text) {
      shown << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    form.fileChooser = [&](std::string_view, std::string_view) {
      return std::optional<std::string>(path);
    };
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(port));
    form.cbDownloadTable->setCurrentIndex(form.cbDownloadTable->findText("TB"));

    const bool serial = port.startsWith("COM");
    PtyReader serialLine(master);
    form.findChild<QPushButton*>(button)->click();

    QCOMPARE(shown, messages);
    const QByteArray overTheLine =
        serial ? serialLine.waitFor(stream.size(), 2000) : serialLine.waitFor(1, 100);
    QCOMPARE(overTheLine, serial ? stream : QByteArray());
    QCOMPARE(captured(), "earlier|" + (serial ? QByteArray() : stream));
  }
};

QTEST_MAIN(DownloadButtonsTest)
#include "DownloadButtonsTest.moc"
