/*
 * Translates the platform's serial settings to and from termios flags and modem-line ioctls.
 * Writing first checks that every setting has a termios equivalent, builds the wanted line from
 * the current one, applies it, reads back what the driver kept and names each mismatch; every
 * failure leaves a readable text in notTaken. Reading maps the flags back, an unlisted speed as 0
 * and an unknown size as 8. Modem status and DTR fall back quietly on descriptors that have no
 * modem lines.
 */
#include "platform/posix/SerialLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorn::posix {

namespace {

using platform::SerialSettings;

// SerialSettings codes beside those the platform header names (kNoParity, kOneStopBit,
// kRtsControlHandshake, kDtrControlEnable).
constexpr std::uint8_t kOddParity = 1;
constexpr std::uint8_t kEvenParity = 2;
constexpr std::uint8_t kMarkParity = 3;
constexpr std::uint8_t kSpaceParity = 4;
constexpr std::uint8_t kTwoStopBits = 2;
constexpr std::uint8_t kRtsControlEnable = 1;
constexpr std::uint8_t kDtrControlDisable = 0;

// Each baud rate appears once and maps to one speed constant; a rate missing here, such as 14400,
// cannot be set and reads back as 0.
constexpr std::array<std::pair<std::uint32_t, speed_t>, 30> kSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

// Linear search; nullopt makes unsupported() report "baud rate".
std::optional<speed_t> speedFor(std::uint32_t baudRate) {
  for (auto [baud, speed] : kSpeeds) {
    if (baud == baudRate) return speed;
  }
  return std::nullopt;
}

// 0 for a speed not in the table, so reading never invents a rate.
std::uint32_t baudFor(speed_t speed) {
  for (auto [baud, known] : kSpeeds) {
    if (known == speed) return baud;
  }
  return 0;
}

std::optional<tcflag_t> sizeFlagFor(std::uint8_t byteSize) {
  switch (byteSize) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    case 8:
      return CS8;
    default:
      return std::nullopt;
  }
}

// Anything that is not CS5, CS6 or CS7 reads back as 8.
std::uint8_t byteSizeFor(tcflag_t controlFlags) {
  switch (controlFlags & CSIZE) {
    case CS5:
      return 5;
    case CS6:
      return 6;
    case CS7:
      return 7;
    default:
      return 8;
  }
}

// On Linux CMSPAR makes parity sticky, and PARODD then picks mark over space.
std::optional<tcflag_t> parityFlagsFor(std::uint8_t parity) {
  switch (parity) {
    case platform::kNoParity:
      return 0;
    case kOddParity:
      return PARENB | PARODD;
    case kEvenParity:
      return PARENB;
    case kMarkParity:
      return PARENB | PARODD | CMSPAR;
    case kSpaceParity:
      return PARENB | CMSPAR;
    default:
      return std::nullopt;
  }
}

// Inverse of parityFlagsFor: PARENB | CMSPAR without PARODD reads as space, PARENB alone as even.
std::uint8_t parityFor(tcflag_t controlFlags) {
  if ((controlFlags & PARENB) == 0) return platform::kNoParity;
  bool odd = (controlFlags & PARODD) != 0;
  if (controlFlags & CMSPAR) return odd ? kMarkParity : kSpaceParity;
  return odd ? kOddParity : kEvenParity;
}

// termios knows one or two stop bits; CSTOPB selects two.
std::optional<tcflag_t> stopFlagFor(std::uint8_t stopBits) {
  if (stopBits == platform::kOneStopBit) return 0;
  if (stopBits == kTwoStopBits) return CSTOPB;
  return std::nullopt;  // one and a half
}

// termios has one CRTSCTS flag for both directions, so either request turns it on.
bool wantsHardwareHandshake(const SerialSettings& settings) {
  return settings.outxCtsFlow || settings.rtsControl == platform::kRtsControlHandshake;
}

// Names are joined with spaces, e.g. "/dev/ttyS0: serial settings not taken: baud rate parity".
std::string notTakenText(const std::string& path, const std::vector<const char*>& names) {
  std::string text = path + ": serial settings not taken:";
  for (const char* name : names) text.append(" ").append(name);
  return text;
}

// Settings that have no terminal equivalent; the line is left unchanged then.
std::vector<const char*> unsupported(const SerialSettings& settings) {
  // Every unsupported setting is collected, so one message names them all.
  std::vector<const char*> names;
  if (!speedFor(settings.baudRate)) names.push_back("baud rate");
  if (!sizeFlagFor(settings.byteSize)) names.push_back("byte size");
  if (!parityFlagsFor(settings.parity)) names.push_back("parity");
  if (!stopFlagFor(settings.stopBits)) names.push_back("stop bits");
  return names;
}

// Precondition: unsupported(settings) is empty, since every optional below is dereferenced
// unchecked. Fields not touched here keep the terminal's current values.
termios desiredLine(termios line, const SerialSettings& settings) {
  makeRaw(line);
  // Cleared first so old size, parity or stop bits cannot combine with the new ones, e.g. CS7 left
  // over under CS8.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  line.c_cflag |= *sizeFlagFor(settings.byteSize) | *parityFlagsFor(settings.parity) |
                  *stopFlagFor(settings.stopBits);
  if (wantsHardwareHandshake(settings)) line.c_cflag |= CRTSCTS;
  // IXANY is always cleared; only IXON and IXOFF follow the settings.
  line.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (settings.outX) line.c_iflag |= IXON;
  if (settings.inX) line.c_iflag |= IXOFF;
  // Input and output get the same speed.
  cfsetispeed(&line, *speedFor(settings.baudRate));
  cfsetospeed(&line, *speedFor(settings.baudRate));
  return line;
}

// Compares what the driver kept with what was asked for, by the settings that matter here.
std::vector<const char*> differences(const termios& wanted, const termios& taken) {
  std::vector<const char*> names;
  // XOR under the mask is non-zero exactly when a masked bit differs between the two lines.
  auto differs = [&](tcflag_t termios::*field, tcflag_t mask) {
    return ((wanted.*field ^ taken.*field) & mask) != 0;
  };
  // Both directions are compared, since a driver may keep one speed and not the other.
  if (cfgetospeed(&wanted) != cfgetospeed(&taken) || cfgetispeed(&wanted) != cfgetispeed(&taken)) {
    names.push_back("baud rate");
  }
  if (differs(&termios::c_cflag, CSIZE)) names.push_back("byte size");
  if (differs(&termios::c_cflag, PARENB | PARODD | CMSPAR)) names.push_back("parity");
  if (differs(&termios::c_cflag, CSTOPB)) names.push_back("stop bits");
  if (differs(&termios::c_cflag, CRTSCTS)) names.push_back("CRTSCTS");
  // CLOCAL and CREAD come from makeRaw, so they are wanted on every line.
  if (differs(&termios::c_cflag, CLOCAL | CREAD)) names.push_back("CLOCAL/CREAD");
  if (differs(&termios::c_iflag, IXON | IXOFF | IXANY)) names.push_back("XON/XOFF");
  if (differs(&termios::c_oflag, OPOST)) names.push_back("raw output");
  if (differs(&termios::c_iflag, ICRNL | INLCR | IGNCR | ISTRIP)) names.push_back("raw input");
  if (differs(&termios::c_lflag, ICANON | ECHO | ISIG | IEXTEN)) names.push_back("raw line");
  return names;
}

// These errors mean the descriptor has no modem lines to report, not that the call failed
// otherwise.
bool cannotReportModemLines(int error) {
  return error == ENOTTY || error == EINVAL;
}

// Any code but kDtrControlDisable raises DTR; the ioctl result is ignored.
void setDtr(int fd, std::uint8_t dtrControl) {
  int dtr = TIOCM_DTR;
  // A pseudo-terminal has no DTR line; nothing to do there.
  (void)ioctl(fd, dtrControl == kDtrControlDisable ? TIOCMBIC : TIOCMBIS, &dtr);
}

}  // namespace

// cfmakeraw turns off line editing, echo, signals and output processing; CLOCAL ignores carrier
// and CREAD enables the receiver; VMIN and VTIME of 0 make a read return at once with whatever is
// there.
void makeRaw(termios& settings) {
  cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
}

// rtsControl is derived from CRTSCTS alone, as handshake or enable.
bool readSerialSettings(int fd, SerialSettings& settings) {
  termios line{};
  if (tcgetattr(fd, &line) != 0) return false;
  settings.baudRate = baudFor(cfgetospeed(&line));
  settings.byteSize = byteSizeFor(line.c_cflag);
  settings.parity = parityFor(line.c_cflag);
  settings.stopBits = (line.c_cflag & CSTOPB) ? kTwoStopBits : platform::kOneStopBit;
  settings.outX = (line.c_iflag & IXON) != 0;
  settings.inX = (line.c_iflag & IXOFF) != 0;
  settings.outxCtsFlow = (line.c_cflag & CRTSCTS) != 0;
  settings.rtsControl = settings.outxCtsFlow ? platform::kRtsControlHandshake : kRtsControlEnable;
  int lines = 0;
  // When the lines cannot be read, DTR is reported as on.
  bool dtrOn = ioctl(fd, TIOCMGET, &lines) != 0 || (lines & TIOCM_DTR) != 0;
  settings.dtrControl = dtrOn ? platform::kDtrControlEnable : kDtrControlDisable;
  return true;
}

bool writeSerialSettings(int fd, const std::string& path, const SerialSettings& settings,
                         std::string& notTaken) {
  notTaken.clear();
  if (auto names = unsupported(settings); !names.empty()) {
    notTaken = notTakenText(path, names);
    return false;
  }
  termios current{};
  if (tcgetattr(fd, &current) != 0) return false;
  termios wanted = desiredLine(current, settings);
  termios taken{};
  // tcsetattr succeeds when any part of the change was applied, so the line is read back and
  // compared below.
  if (tcsetattr(fd, TCSANOW, &wanted) != 0 || tcgetattr(fd, &taken) != 0) {
    notTaken = notTakenText(path, {"all (the device refused them)"});
    return false;
  }
  // DTR is set once the line is applied, even when differences then make the call return false.
  setDtr(fd, settings.dtrControl);
  if (auto names = differences(wanted, taken); !names.empty()) {
    notTaken = notTakenText(path, names);
    return false;
  }
  return true;
}

bool readModemStatus(int fd, std::uint32_t& status) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) != 0) {
    if (!cannotReportModemLines(errno)) return false;
    // A descriptor without modem lines reports CTS on and nothing else.
    status = platform::kModemCtsOn;
    return true;
  }
  status = 0;
  if (lines & TIOCM_CTS) status |= platform::kModemCtsOn;
  if (lines & TIOCM_DSR) status |= platform::kModemDsrOn;
  if (lines & TIOCM_RNG) status |= platform::kModemRingOn;
  // Carrier detect is reported as the RLSD bit.
  if (lines & TIOCM_CAR) status |= platform::kModemRlsdOn;
  return true;
}

}  // namespace vorn::posix
