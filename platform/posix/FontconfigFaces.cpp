#include "platform/posix/FontconfigFaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

namespace vorn::posix {

namespace {

struct ConfigRelease {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigHandle = std::unique_ptr<FcConfig, ConfigRelease>;

bool isEnglish(std::string_view lang) {
  return lang == "en" || lang.starts_with("en-") || lang.starts_with("en_");
}

// A name object holds one value per language, listed in `langObject` in the same order; the
// English one is taken, else the first.
std::string englishName(FcPattern* pattern, const char* object, const char* langObject) {
  int chosen = 0;
  FcChar8* lang = nullptr;
  for (int i = 0; FcPatternGetString(pattern, langObject, i, &lang) == FcResultMatch; ++i) {
    if (isEnglish(reinterpret_cast<const char*>(lang))) {
      chosen = i;
      break;
    }
  }
  FcChar8* name = nullptr;
  if (FcPatternGetString(pattern, object, chosen, &name) != FcResultMatch &&
      FcPatternGetString(pattern, object, 0, &name) != FcResultMatch) {
    return {};
  }
  return reinterpret_cast<const char*>(name);
}

std::string firstString(FcPattern* pattern, const char* object) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(pattern, object, 0, &text) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(text);
}

FontFace faceOf(FcPattern* pattern) {
  return {firstString(pattern, FC_FILE), englishName(pattern, FC_FULLNAME, FC_FULLNAMELANG),
          englishName(pattern, FC_FAMILY, FC_FAMILYLANG),
          englishName(pattern, FC_STYLE, FC_STYLELANG), firstString(pattern, FC_FONTFORMAT)};
}

}  // namespace

// The font sets are read directly rather than through FcFontList: that one returns its matches
// in the order of an internal hash table, so that "the first of two files" would mean nothing.
std::vector<FontFace> fontconfigFaces() {
  ConfigHandle config(FcInitLoadConfigAndFonts());
  std::vector<FontFace> faces;
  if (!config) return faces;
  for (FcSetName set : {FcSetSystem, FcSetApplication}) {
    FcFontSet* fonts = FcConfigGetFonts(config.get(), set);
    if (fonts == nullptr) continue;
    for (int i = 0; i < fonts->nfont; ++i) {
      FontFace face = faceOf(fonts->fonts[i]);
      if (!face.path.empty()) faces.push_back(std::move(face));
    }
  }
  return faces;
}

}  // namespace vorn::posix
