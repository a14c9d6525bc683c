#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn::platform {

// One installed font as the font selection dialog lists it.
struct InstalledFont {
  std::string name;        // as listed: "Sample Sans (TrueType)"
  std::string file;        // the bare file name, which the font download and its messages use
  std::string path;        // the file itself, the one the download reads
  std::int64_t size = -1;  // the file's length in bytes, -1 when it cannot be opened

  bool operator==(const InstalledFont&) const = default;
};

// The installed fonts, or why they could not be listed.
struct FontListing {
  std::vector<InstalledFont> fonts;
  // Set when there is no list: the system's words for why, or empty when the system has no font
  // list at all.
  std::optional<std::string> failure;

  static FontListing none() { return {{}, std::string()}; }
  static FontListing unreadable(std::string cause) { return {{}, std::move(cause)}; }
  bool operator==(const FontListing&) const = default;
};

}  // namespace vorn::platform
