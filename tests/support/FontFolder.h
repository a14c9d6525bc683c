#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::test {

// Where Debian keeps the DejaVu fonts (fonts-dejavu-core) that the tests copy.
inline const std::filesystem::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// A collection file made of whole TrueType files: its header, then each file as it is, with the
// offsets in the file's table directory moved by where the file lands, because a collection's
// offsets count from its own start.
inline std::vector<std::uint8_t> collectionOf(const std::vector<std::vector<std::uint8_t>>& fonts) {
  auto get = [](const std::vector<std::uint8_t>& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | data[at + i];
    return value;
  };
  auto put = [](std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value) {
    for (int i = 3; i >= 0; --i, value >>= 8) data[at + i] = static_cast<std::uint8_t>(value);
  };
  std::vector<std::uint8_t> out = {'t', 't', 'c', 'f', 0, 1, 0, 0};
  out.resize(12 + 4 * fonts.size());
  put(out, 8, static_cast<std::uint32_t>(fonts.size()));
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out.resize((out.size() + 3) / 4 * 4);
    const auto start = static_cast<std::uint32_t>(out.size());
    put(out, 12 + 4 * i, start);
    out.insert(out.end(), fonts[i].begin(), fonts[i].end());
    for (std::uint32_t table = 0; table < get(fonts[i], 4, 2); ++table) {
      const std::size_t offsetField = start + 12 + 16 * table + 8;
      put(out, offsetField, get(out, offsetField, 4) + start);
    }
  }
  return out;
}

// A font folder that fontconfig is pointed at alone (FONTCONFIG_FILE) while the object lives:
// only the fonts put here are installed.
class FontFolder {
 public:
  FontFolder() {
    std::filesystem::create_directories(fonts());
    std::ofstream(configFile_) << "<fontconfig><dir>" << fonts().string() << "</dir><cachedir>"
                               << (root_.path() / "cache").string() << "</cachedir></fontconfig>\n";
  }

  std::filesystem::path fonts() const { return root_.path() / "fonts"; }
  // Where `name` (a path relative to the folder) lies.
  std::string path(const std::string& name) const { return (fonts() / name).string(); }

  // A copy of DejaVu font `dejaVuFile` under `name`.
  void addDejaVu(const std::string& dejaVuFile, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::filesystem::copy_file(kDejaVuFolder / dejaVuFile, path(name));
  }
  void addCollection(const std::vector<std::string>& dejaVuFiles, const std::string& name) {
    std::vector<std::vector<std::uint8_t>> fonts;
    for (const auto& file : dejaVuFiles)
      fonts.push_back(fileBytes((kDejaVuFolder / file).string()));
    const auto bytes = collectionOf(fonts);
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void addText(const std::string& name, const std::string& text) { writeFile(path(name), text); }
  void remove(const std::string& name) { std::filesystem::remove(path(name)); }

 private:
  TempDir root_;
  std::string configFile_ = root_ / "fonts.conf";
  ScopedEnv config_{"FONTCONFIG_FILE", configFile_};
};

// A bitmap font in BDF, a format that fontconfig lists but the font key leaves out.
inline const std::string kBitmapFont =
    "STARTFONT 2.1\n"
    "FONT -misc-tiny-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
    "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\n"
    "STARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\n"
    "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\n"
    "BITMAP\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\nENDFONT\n";

}  // namespace vorn::test
