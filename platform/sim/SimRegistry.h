#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace vorn::sim {

// An in-memory HKEY_LOCAL_MACHINE. Key paths compare without regard to case, as on Windows;
// subkeys enumerate in the order they were added.
class SimRegistry : public platform::Registry {
 public:
  void addKey(const std::string& path);  // with its parents
  void removeKey(const std::string& path);
  void setValue(const std::string& keyPath, const std::string& name,
                std::vector<std::uint8_t> data);
  void setString(const std::string& keyPath, const std::string& name, const std::string& text);
  void setDword(const std::string& keyPath, const std::string& name, std::uint32_t number);

  int openKeys() const { return *openKeys_; }      // keys open right now
  int keysOpened() const { return *keysOpened_; }  // opens so far

  std::unique_ptr<platform::RegistryKey> openLocalMachine(std::string_view path) const override;

  struct Value {
    std::string name;
    bool text = false;
    std::vector<std::uint8_t> data;
  };

 private:
  void store(const std::string& keyPath, Value value);

  struct Node {
    std::vector<std::string> subkeyOrder;
    std::vector<Value> values;  // in the order they were first set
  };
  std::map<std::string, Node> nodes_;  // by upper-cased full path
  std::shared_ptr<int> openKeys_ = std::make_shared<int>(0);
  std::shared_ptr<int> keysOpened_ = std::make_shared<int>(0);
};

}  // namespace vorn::sim
