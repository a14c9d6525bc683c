/*
 * Turns fontconfig faces into font-list entries in one pass: a face is kept only for a TrueType or
 * CFF format, only as the first face of its path, and only under a name no earlier entry took,
 * compared without regard to case. The seen paths and NamesTaken live for the whole pass, so an
 * earlier face wins both its file and its name.
 */
#include "platform/posix/ListedFonts.h"

#include <optional>
#include <set>
#include <string_view>

#include "platform/PathSeparators.h"
#include "platform/TextCase.h"

namespace vorn::posix {

namespace {

std::optional<std::string> kindOf(std::string_view format) {
  if (format == "TrueType") return "TrueType";
  if (format == "CFF") return "OpenType";
  return std::nullopt;
}

std::string displayName(const FontFace& face, const std::string& fileName) {
  if (!face.fullName.empty()) return face.fullName;
  if (!face.family.empty())
    return face.style.empty() ? face.family : face.family + " " + face.style;
  // With no dot, find_last_of gives npos and substr keeps the whole name: "Mono" stays "Mono",
  // "a.b.ttf" becomes "a.b".
  return fileName.substr(0, fileName.find_last_of('.'));
}

// Names already given, compared without regard to case.
class NamesTaken {
 public:
  bool take(const std::string& name) { return taken_.insert(platform::upperCased(name)).second; }

 private:
  std::set<std::string> taken_;
};

}  // namespace

std::vector<ListedFont> listFonts(const std::vector<FontFace>& faces) {
  std::vector<ListedFont> listed;
  std::set<std::string> filesSeen;  // full paths
  NamesTaken names;
  for (const FontFace& face : faces) {
    auto kind = kindOf(face.format);
    if (!kind) continue;
    // The path is marked seen before naming, so a file later dropped for its name is not offered
    // again by another face.
    if (!filesSeen.insert(face.path).second) continue;
    std::string fileName = std::string(platform::fileNameOf(face.path));
    std::string name = displayName(face, fileName);
    std::string listedName = name + " (" + *kind + ")";
    if (!names.take(listedName)) {
      listedName = name + " [" + fileName + "] (" + *kind + ")";
      if (!names.take(listedName)) continue;
    }
    listed.push_back({listedName, fileName, face.path});
  }
  return listed;
}

}  // namespace vorn::posix
