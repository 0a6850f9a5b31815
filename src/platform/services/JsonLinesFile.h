// An append-only file of JSON lines (the desktop analytics log): one JSON object per line,
// written and flushed per call so that a crash loses at most the line being written.
// A plain value; every call opens the file anew, so it holds no descriptor between frames.
// Call from the game thread only.
#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace tk {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

  // Whether the file can be opened for appending: creates the folder and the file when missing.
  // An Error naming the file when the path is empty or the folder or file cannot be written.
  Status CheckWritable() const;
  // Appends `line` as one line of compact JSON. An Error naming the file when it fails.
  Status Append(const nlohmann::json& line) const;
  // Every line parsed back (tests and tools); lines that are not JSON are skipped and logged.
  Result<std::vector<nlohmann::json>> ReadAll() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace tk
