#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>

#include "tests/e2e/QtBytes.h"
#include "vorn/Version.h"

namespace {

// Waits (a bounded time, for slow sanitizer builds) until the program has started sending.
bool bytesArrive(int fd) {
  pollfd watch{fd, POLLIN, 0};
  return ::poll(&watch, 1, 20000) == 1;
}

// Starts the program offscreen as a user's script would, with one port mapped to `device`.
void startProgram(QProcess& program, const QString& portVariable, const QString& device,
                  const QStringList& arguments, const QString& folder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(portVariable, device);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_RUNTIME_DIR", folder);  // keeps Qt quiet about a missing one
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder);
  program.start(VORN_DOWNLOAD_EXE, arguments);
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
    const vorn::test::Bytes image = vorn::test::randomImage(static_cast<std::size_t>(size));
    QFile imageFile(imagePath);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(vorn::test::toQByteArray(image));
    imageFile.close();
    QFile capture(capturePath);
    QVERIFY(capture.open(QIODevice::WriteOnly));  // the device must exist, as a printer would
    capture.close();

    QProcess program;
    startProgram(program, "VORN_LPT1", capturePath, {imagePath, port}, folder.path());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QVERIFY(capture.open(QIODevice::ReadOnly));
    QCOMPARE(capture.readAll(), vorn::test::toQByteArray(vorn::test::firmwareStream(image)));
  }
};

// Unattended runs that cannot complete: each ends by itself, exits 1, and says on standard error
// in one line what failed and why.
class FirmwareCommandLineFailureTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;

  QString makeFile(const QString& name, int size) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(vorn::test::toQByteArray(vorn::test::randomImage(static_cast<std::size_t>(size))));
    return path;
  }

  // A tmpfs of two pages: a firmware stream of 8070 image bytes fills it inside the trailer.
  QString smallDisk() {
    const QString mountPoint = folder.filePath("small");
    QDir().mkpath(mountPoint);
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", "size=8k", "tmpfs", mountPoint});
    if (!mount.waitForFinished(5000) || mount.exitCode() != 0) return {};
    mounted = mountPoint;
    QFile capture(mountPoint + "/lpt1.capture");
    if (!capture.open(QIODevice::WriteOnly)) return {};
    return capture.fileName();
  }

  QString mounted;

  void startOn(QProcess& program, const QString& lpt1, const QString& image) {
    startProgram(program, "VORN_LPT1", lpt1, {image, "LPT1"}, folder.path());
    QVERIFY(program.waitForStarted());
  }

 private slots:
  void cleanup() {
    if (mounted.isEmpty()) return;
    QProcess::execute("umount", {mounted});
    mounted.clear();
  }

  void endsWithOneLineAndExitCode_data() {
    QTest::addColumn<QString>("row");
    QTest::newRow("device is full") << "full";
    QTest::newRow("device path missing") << "absent";
    QTest::newRow("FIFO without a reader") << "fifo";
    QTest::newRow("unknown port name") << "LPT2";
    QTest::newRow("port mapped to nothing") << "empty";
    QTest::newRow("missing input file") << "missing";
    QTest::newRow("folder as input") << "folder";
    QTest::newRow("disk fills during the trailer") << "tmpfs";
  }

  void endsWithOneLineAndExitCode() {
    QFETCH(QString, row);
    QVERIFY(folder.isValid());
    QString image = makeFile("image.bin", 1000);
    QString port = "LPT1";
    QString device = makeFile("lpt1.capture", 0);
    QString expected;
    if (row == "full") {
      device = "/dev/full";
      expected = "Download stopped (no space left on the device): 0 of 1000 bytes";
    } else if (row == "absent") {
      device = folder.filePath("nothing-here");
      expected = "Open port failed (device not found: LPT1 is " + device + ")";
    } else if (row == "fifo") {
      device = folder.filePath("printer.fifo");
      QCOMPARE(mkfifo(device.toLocal8Bit().constData(), 0600), 0);
      expected = "Open port failed (device not found: LPT1 is " + device + ")";
    } else if (row == "LPT2") {
      port = "LPT2";
      expected = "Open port failed (\"LPT2\" is not one of the connection ports)";
    } else if (row == "empty") {
      device = "";
      expected = "Open port failed (VORN_LPT1 is set but empty, so LPT1 maps to no device";
    } else if (row == "missing") {
      image = folder.filePath("no-such.bin");
      expected = "Cannot open file " + image + " (no such file)";
    } else if (row == "folder") {
      image = folder.path();
      expected = "Cannot open file " + image + " (it is a folder)";
    } else if (row == "tmpfs") {
      device = smallDisk();
      if (device.isEmpty()) QSKIP("mounting a small tmpfs needs root");
      image = makeFile("image.bin", 8070);
      expected =
          "Download stopped (no space left on the device): all 8070 bytes of the file were "
          "sent, but not the last 66 bytes of the trailer.";
    }

    QProcess program;
    startProgram(program, "VORN_LPT1", device, {image, port}, folder.path());
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.filter(QRegularExpression("^vorn-download: ")).size(), 1);
    QVERIFY2(lines.filter(QRegularExpression("^vorn-download: ")).first().contains(expected),
             qPrintable(lines.join('\n')));
  }

  // SIGTERM while a transfer waits on a serial line nobody reads: the write is cancelled, the count
  // told, the exit code is 143, and the line is left neither locked nor exclusive.
  void terminatedMidTransferFreesTheLine() {
    QVERIFY(folder.isValid());
    int master = -1;
    int slave = -1;
    char slaveName[256] = {};
    QCOMPARE(openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
    const QString image = makeFile("image.bin", 100000);
    QProcess program;
    startProgram(program, "VORN_COM3", slaveName, {image, "COM3 115200"}, folder.path());
    QVERIFY(program.waitForStarted());
    QVERIFY(bytesArrive(master));  // the transfer runs; nobody reads, so it stalls
    program.terminate();
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitCode(), 143);
    const QString told = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(told.contains(QRegularExpression("vorn-download: Download stopped \\(interrupted\\): "
                                              "[0-9]+ of 100000 bytes of the file were sent.")),
             qPrintable(told));

    const int again = ::open(slaveName, O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(again >= 0);
    int exclusive = 1;
    QCOMPARE(ioctl(again, TIOCGEXCL, &exclusive), 0);
    QCOMPARE(exclusive, 0);
    QCOMPARE(flock(again, LOCK_EX | LOCK_NB), 0);
    ::close(again);
    ::close(slave);
    ::close(master);
  }

  // A second program on a printer that one already holds is refused and sends nothing; the first
  // one's stream arrives whole.
  void secondInstanceIsRefused() {
    QVERIFY(folder.isValid());
    const QString fifo = folder.filePath("shared.fifo");
    QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const vorn::test::Bytes image = vorn::test::randomImage(100000);
    const QString imagePath = folder.filePath("image.bin");
    QFile imageFile(imagePath);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(vorn::test::toQByteArray(image));
    imageFile.close();

    QProcess first;
    startOn(first, fifo, imagePath);
    QVERIFY(bytesArrive(reader));  // the first program holds the FIFO and sends
    QProcess second;
    startOn(second, fifo, imagePath);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(QString::fromUtf8(second.readAllStandardError())
                .contains("Open port failed (device busy: LPT1 is " + fifo + ")"));

    QByteArray received;
    while (first.state() != QProcess::NotRunning || received.isEmpty()) {
      char buffer[65536];
      const ssize_t got = ::read(reader, buffer, sizeof buffer);
      if (got > 0) received.append(buffer, got);
      if (got <= 0 && first.waitForFinished(10)) break;
    }
    for (ssize_t got = 1; got > 0;) {
      char buffer[65536];
      got = ::read(reader, buffer, sizeof buffer);
      if (got > 0) received.append(buffer, got);
    }
    ::close(reader);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(received, vorn::test::toQByteArray(vorn::test::firmwareStream(image)));
  }

  void captureFileHeldElsewhereIsRefused() {
    QVERIFY(folder.isValid());
    const QString capture = makeFile("lpt1.capture", 0);
    const int holder = ::open(capture.toLocal8Bit().constData(), O_WRONLY);
    QCOMPARE(flock(holder, LOCK_EX | LOCK_NB), 0);
    QProcess program;
    startOn(program, capture, makeFile("image.bin", 500));
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(QString::fromUtf8(program.readAllStandardError()).contains("device busy"));
    QCOMPARE(QFileInfo(capture).size(), 0);
    ::close(holder);
  }

  // --help and --version answer on standard output and exit 0, without a display and without
  // touching a port, even with a file named like them beside the program.
  void helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    const QString version = QStringLiteral("vorn-download %1\n").arg(vorn::kVersion);
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("--version LPT1") << QStringList{"--version", "LPT1"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: vorn-download [FILE [PORT]]\n";
    QTest::newRow("-h") << QStringList{"-h", "LPT1"} << "Usage: vorn-download [FILE [PORT]]\n";
  }

  void helpAndVersionNeedNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    QVERIFY(folder.isValid());
    const QString capture = makeFile("lpt1.capture", 0);
    makeFile(arguments.first(), 300);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(display);
    environment.insert("VORN_LPT1", capture);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(VORN_DOWNLOAD_EXE, arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(answer));
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(QFileInfo(capture).size(), 0);
  }

  // A display that cannot be reached is one line and exit code 1, not an abort.
  void unreachableDisplayIsOneLine() {
    QVERIFY(folder.isValid());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DISPLAY", ":97");  // no server there
    environment.insert("XDG_RUNTIME_DIR", folder.path());
    program.setProcessEnvironment(environment);
    program.start(VORN_DOWNLOAD_EXE, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("vorn-download: cannot show the window: "),
             qPrintable(lines.first()));
  }

  // Qt takes none of the program's arguments: a file named like one of its options is a file;
  // after "--" so is one named like the program's own.
  void fileNamedLikeAnOptionIsSent_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("Qt's -platform") << "-platform" << QStringList{"-platform", "LPT1"};
    QTest::newRow("-- --help") << "--help" << QStringList{"--", "--help", "LPT1"};
  }

  void fileNamedLikeAnOptionIsSent() {
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QVERIFY(folder.isValid());
    const QString capture = makeFile("lpt1.capture", 0);
    makeFile(file, 300);
    QProcess program;
    startProgram(program, "VORN_LPT1", capture, arguments, folder.path());
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QFile received(capture);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.size(), 184 + 3 + 300);
  }

  // A FIFO reader takes all of the 200,190-byte stream but `fromEnd` bytes and closes: exit 1 and
  // the count of the image bytes among them, also when the last 64 KiB had already gone into the
  // pipe.
  void readerThatLeavesIsToldExactly_data() {
    QTest::addColumn<int>("fromEnd");  // stream bytes the reader leaves
    QTest::addColumn<QString>("told");
    QTest::newRow("before the last 64 KiB")
        << 150000 << "50130 of 200000 bytes of the file were sent.";
    QTest::newRow("inside the last 64 KiB")
        << 30000 << "170130 of 200000 bytes of the file were sent.";
    QTest::newRow("all but the last image byte")
        << 131 << "199999 of 200000 bytes of the file were sent.";
    QTest::newRow("all but 3 trailer bytes")
        << 3 << "all 200000 bytes of the file were sent, but not the last 3 bytes of the trailer.";
    QTest::newRow("everything") << 0 << "";
  }

  void readerThatLeavesIsToldExactly() {
    QFETCH(int, fromEnd);
    QFETCH(QString, told);
    QVERIFY(folder.isValid());
    const vorn::test::Bytes image = vorn::test::randomImage(200000);
    const vorn::test::Bytes stream = vorn::test::firmwareStream(image);
    const std::size_t taken = stream.size() - static_cast<std::size_t>(fromEnd);
    const QString imagePath = folder.filePath("image.bin");
    QFile imageFile(imagePath);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(vorn::test::toQByteArray(image));
    imageFile.close();
    const QString fifo = folder.filePath("printer.fifo");
    QFile::remove(fifo);
    QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);

    QProcess program;
    startOn(program, fifo, imagePath);
    QByteArray received;
    while (received.size() < static_cast<qsizetype>(taken)) {
      pollfd watch{reader, POLLIN, 0};
      if (::poll(&watch, 1, 20000) <= 0) break;
      char buffer[65536];
      const auto wanted =
          std::min(sizeof buffer, taken - static_cast<std::size_t>(received.size()));
      const ssize_t got = ::read(reader, buffer, wanted);
      if (got < 0 && errno == EAGAIN) continue;
      if (got <= 0) break;
      received.append(buffer, got);
    }
    ::close(reader);
    QVERIFY(program.waitForFinished(60000));

    QCOMPARE(received, vorn::test::toQByteArray(stream).left(static_cast<qsizetype>(taken)));
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    const QStringList toldLines = lines.filter(QRegularExpression("^vorn-download: "));
    if (told.isEmpty()) {
      QCOMPARE(program.exitCode(), 0);
      QCOMPARE(toldLines, QStringList{});
      return;
    }
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(toldLines.size(), 1);
    const QString expected = "vorn-download: Download stopped (device gone): " + told;
    QVERIFY2(toldLines.first().startsWith(expected), qPrintable(lines.join('\n')));
  }
};

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  FirmwareCommandLineTest sends;
  FirmwareCommandLineFailureTest fails;
  return QTest::qExec(&sends, argc, argv) | QTest::qExec(&fails, argc, argv);
}
#include "FirmwareCommandLineTest.moc"
