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
  return fileName.substr(0, fileName.find_last_of('.'));
}

// Value names already given, compared as the registry compares them.
class NamesTaken {
 public:
  bool take(const std::string& name) { return taken_.insert(platform::upperCased(name)).second; }

 private:
  std::set<std::string> taken_;
};

}  // namespace

std::vector<ListedFont> listFonts(const std::vector<FontFace>& faces) {
  std::vector<ListedFont> listed;
  std::set<std::string> filesSeen;
  NamesTaken names;
  for (const FontFace& face : faces) {
    auto kind = kindOf(face.format);
    if (!kind) continue;
    std::string fileName = std::string(platform::fileNameOf(face.path));
    if (!filesSeen.insert(fileName).second) continue;
    std::string name = displayName(face, fileName);
    std::string valueName = name + " (" + *kind + ")";
    if (!names.take(valueName)) {
      valueName = name + " [" + fileName + "] (" + *kind + ")";
      if (!names.take(valueName)) continue;
    }
    listed.push_back({valueName, fileName, face.path});
  }
  return listed;
}

std::vector<ListedFont> listInstalledFonts() {
  return listFonts(fontconfigFaces());
}

}  // namespace vorn::posix
