#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace vorn::test {

// A table row's tag as the name GoogleTest gives its case, which takes letters, digits and
// underscores only: "COM3 without its rate" becomes COM3_without_its_rate.
inline std::string caseName(std::string_view tag) {
  std::string name;
  for (const char c : tag) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name.empty() ? "_" : name;
}

// For INSTANTIATE_TEST_SUITE_P over rows that carry their tag in `tag`.
struct TagName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return caseName(info.param.tag);
  }
};

}  // namespace vorn::test
