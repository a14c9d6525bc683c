/*
 * Produces the output of `vorn ports` and `vorn fonts`, each either as a text table or as one JSON
 * object per line. For ports, every port choice is first resolved to the device it opens, USB
 * meaning the maker's first attached printer; then that device's path and access are looked up. A
 * USB choice with no printer keeps an empty path and a default DeviceAccess. Fonts come from
 * installedFonts, and a failed listing ends with kFileProblem.
 */
#include "cli/Listings.h"

#include <iomanip>
#include <optional>
#include <ostream>

#include "cli/ExitCodes.h"
#include "cli/InstalledFonts.h"
#include "cli/JsonLine.h"
#include "download/FontList.h"
#include "port/PortChoice.h"

namespace vorn::cli {
namespace {

// The port a choice opens: USB stands for the maker's first printer attached, if any.
std::optional<platform::PortId> portOpenedFor(const platform::PortId& choice,
                                              platform::Platform& platform) {
  // Every choice other than USB opens as it stands.
  if (choice.kind() != platform::PortId::Kind::Usb) return choice;
  const auto printers = platform.usbPrinters().makers;
  // Nothing here means no printer is attached; the text table then shows "(no USB printer found)".
  if (printers.empty()) return std::nullopt;
  return platform::PortId::usbPrinter(printers.front().device);
}

// "present", "absent", or why this user cannot open it.
std::string accessText(const platform::DeviceAccess& access) {
  if (!access.present) return "absent";
  if (access.openable) return "present";
  // An empty groupToJoin means no group is known that would grant access.
  if (access.groupToJoin.empty()) return "present, no access for this user";
  return "present, no access: join the group '" + access.groupToJoin + "'";
}

nlohmann::json portObject(const platform::PortId& choice, const std::string& path,
                          const platform::DeviceAccess& access) {
  nlohmann::json port = {
      {"event", "port"},           {"choice", choice.choiceText()}, {"device", path},
      {"present", access.present}, {"openable", access.openable},   {"status", accessText(access)}};
  // The "group" key appears only when there is a group to join.
  if (!access.groupToJoin.empty()) port["group"] = access.groupToJoin;
  return port;
}

}  // namespace

int listPorts(platform::Platform& platform, std::ostream& out, ListingFormat format) {
  for (const platform::PortId& choice : port::portChoices()) {
    const auto opened = portOpenedFor(choice, platform);
    const std::string path = opened ? platform.devicePath(*opened) : "";
    // With nothing to open, the path stays empty and the access is a default-constructed
    // DeviceAccess.
    const auto access = opened ? platform.deviceAccess(*opened) : platform::DeviceAccess{};
    if (format == ListingFormat::Json) {
      out << jsonLine(portObject(choice, path, access));
      continue;
    }
    // A path longer than its column still keeps a space before the status.
    out << std::left << std::setw(13) << choice.choiceText() << std::setw(27)
        << (path.empty() ? "(no USB printer found)" : path) << ' ' << accessText(access) << '\n';
  }
  // Listing ports returns kAllSent even when devices are absent or cannot be opened.
  return kAllSent;
}

int listFonts(platform::Platform& platform, std::ostream& out, std::ostream& err,
              ListingFormat format) {
  const bool json = format == ListingFormat::Json;
  const FontList list = installedFonts(platform);
  if (!list.fonts) {
    if (json)
      out << jsonLine({{"event", "failed"}, {"cause", list.whyNot}, {"exit_code", kFileProblem}});
    else
      err << "vorn: " << list.whyNot << '\n';
    return kFileProblem;
  }
  for (const platform::InstalledFont& font : *list.fonts) {
    if (json)
      out << jsonLine(
          {{"event", "font"}, {"name", font.name}, {"file", font.file}, {"size", font.size}});
    else
      out << font.name << '\t' << font.file << '\t' << font.size << " Bytes\n";
  }
  return kAllSent;
}

}  // namespace vorn::cli
