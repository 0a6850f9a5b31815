// What every fuzz target shares: a quiet log (loaders report bad input as log lines and errors,
// which is their job, not a finding) and a scratch assets folder for loaders that read a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
  static const bool once = [] {
    tk::Log::SetSink([](tk::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)once;
}

// A folder of this process's own, made once and emptied of nothing: targets overwrite their file.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tollkeep-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Writes the input as the asset `resourcePath` of a scratch assets folder that becomes the root.
inline void PutAsset(std::string_view resourcePath, std::string_view bytes) {
  const auto root = ScratchDir() / "assets";
  const auto file = root / std::string(resourcePath);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  tk::Assets::SetRoot(root);
}

}  // namespace fuzz
