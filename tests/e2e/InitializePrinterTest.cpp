#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>

#include "app/Unit1.h"
#include "download/Session.h"
#include "platform/posix/PosixPlatform.h"

namespace {

// Reads what arrives on `fd` until `count` bytes came or nothing more comes for `quietMs`.
QByteArray readUpTo(int fd, qsizetype count, int quietMs) {
  QByteArray received;
  while (received.size() < count) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, quietMs) <= 0) break;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    received.append(buffer, got);
  }
  return received;
}

}  // namespace

// The operator picks "COM3 115200" and presses "Initialize the Printer"; the command comes out of
// the serial line that COM3 stands for.
class InitializePrinterTest : public QObject {
  Q_OBJECT

  int master = -1;
  int slave = -1;

 private slots:
  void init() {
    char slaveName[256] = {};
    QCOMPARE(openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
    QCOMPARE(setenv("VORN_COM3", slaveName, 1), 0);
  }

  void cleanup() {
    unsetenv("VORN_COM3");
    close(slave);
    close(master);
  }

  void buttonSendsTheCommandOverTheSerialLine() {
    vorn::posix::PosixPlatform platform;
    vorn::download::Session session;
    TForm1 form(platform, session, {});
    QStringList messages;
    form.messageSink = [&](std::string_view text) { messages << QString::fromLatin1(text); };
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("COM3 115200"));
    QCOMPARE(form.GetPortCode(), 3);

    form.Button14->click();

    QCOMPARE(messages, QStringList());
    QCOMPARE(readUpTo(master, 4, 2000), QByteArray("^Z\r\n"));
    QCOMPARE(readUpTo(master, 1, 200), QByteArray());
  }
};

QTEST_MAIN(InitializePrinterTest)
#include "InitializePrinterTest.moc"
