#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/posix/ListedFonts.h"

namespace vorn::posix {

// The font registry key (platform/FontRegistry.h) made from the fonts fontconfig finds at the
// moment the key is opened (ListedFonts.h): one text value per listed font, its name the
// display name, its data the bare file name. The fallback font key does not exist, as on any
// system that has the first; the path compares without regard to letter case. No other key
// exists.
class FontconfigRegistry : public platform::Registry {
 public:
  std::unique_ptr<platform::RegistryKey> openLocalMachine(std::string_view path) const override;

  // The file that the last opened key listed under `fileName`, if it did. Filling the font list
  // asks this for every font it lists: one scan of the installed fonts serves them all.
  std::optional<std::string> listedPath(std::string_view fileName) const;

 private:
  mutable std::vector<ListedFont> lastListing_;
};

}  // namespace vorn::posix
