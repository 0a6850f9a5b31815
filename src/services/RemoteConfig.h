// The remote configuration on the desktop: a JSON object of string (or number) values by key,
// read once per start from a file the player or an operator controls: `remoteConfig` in
// services.json (a path; relative paths are inside the data folder), else
// <data folder>/remote-config.json. Read off the main thread; the fetch succeeds or fails like a
// network fetch. A file over kMaxBytes, not JSON, or not an object fails the fetch.
//
// Validate checks every known key before anything is copied: a value that is not what its key
// needs is refused with a log line naming the source and the key, and the stored value stays.
#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

struct RemoteConfig {
  static constexpr std::string_view kFileName = "remote-config.json";
  static constexpr size_t kMaxBytes = 64 * 1024;

  enum class Status { Pending, Success, Failure };

  // A fetch under way on its own thread; the main thread polls `status`.
  struct Fetch {
    std::atomic<Status> status{Status::Pending};
    std::string source;                        // the file, for logs
    std::map<std::string, std::string> values;  // written before status leaves Pending
    std::string error;
  };

  // Starts reading `file` on a worker thread (a missing file: Failure, "no remote configuration").
  static std::shared_ptr<Fetch> Start(const std::filesystem::path& file);
  // Parses the text of a remote file into string values (numbers become their text).
  static tk::Result<std::map<std::string, std::string>> Parse(std::string_view text, const std::string& source);
  // The accepted values among `values`: empty values and values of unknown keys are dropped
  // (unknown keys are logged), bad ones are refused and named in `errors` ("<source>: <key>: ...").
  static std::map<std::string, std::string> Validate(const std::map<std::string, std::string>& values,
                                                     const std::string& source, std::vector<std::string>& errors);
  // The comma list of at least `least` whole numbers that ad pacing reads; false and `error` otherwise.
  static bool ParseNumberList(std::string_view text, size_t least, std::vector<int>& out, std::string& error);
};
