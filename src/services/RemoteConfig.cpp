/*
 * Reads a JSON file of values by key on a worker thread and filters such values down to the ones
 * the game accepts. Start runs Parse on the worker and publishes the outcome through the shared
 * Fetch; Validate is a separate step for whoever holds the finished values. The status is written
 * last, after the values or the error, so a reader that sees it leave Pending can read both
 * without a lock.
 */
#include "services/RemoteConfig.h"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Background.h"
#include "platform/core/Log.h"

namespace {

// Trims spaces, then demands that the digits fill the rest: " 12 " gives 12, while "", "12a",
// "+5", "-1" and a number too large for int are refused. v may have been changed even when the
// answer is false.
bool WholeNumber(std::string_view entry, int& v) {
  while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
  while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
  return !entry.empty() && ec == std::errc() && end == entry.data() + entry.size() && v >= 0;
}

// Keeps empty pieces, so "5,,7" gives three and an empty text gives one; callers then refuse the
// empty piece as a number. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

}  // namespace

bool RemoteConfig::ParseNumberList(std::string_view text, size_t least, std::vector<int>& out, std::string& error) {
  std::vector<int> values;
  for (std::string_view entry : Split(text, ',')) {
    int v = 0;
    if (!WholeNumber(entry, v)) {
      // Entries count from 1: in "10,20,x" two values are stored by now, so the message names
      // entry 3.
      error = "entry " + std::to_string(values.size() + 1) + " of \"" + std::string(text) + "\" is not a whole number";
      return false;
    }
    values.push_back(v);
  }
  if (values.size() < least) {
    error = "\"" + std::string(text) + "\" has " + std::to_string(values.size()) + " entries, needs at least " +
            std::to_string(least);
    return false;
  }
  // Replaced only once the whole list is good, so a refused text leaves the caller's list as it
  // was. Entries beyond `least` are kept.
  out = std::move(values);
  return true;
}

tk::Result<std::map<std::string, std::string>> RemoteConfig::Parse(std::string_view text, const std::string& source) {
  if (text.size() > kMaxBytes)
    return tk::Error{source, "", "over " + std::to_string(kMaxBytes / 1024) + " KiB; not read"};
  // The false turns exceptions off; a syntax error comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return tk::Error{source, "", "not JSON"};
  if (!doc.is_object()) return tk::Error{source, "", "not a JSON object of values by key"};
  std::map<std::string, std::string> out;
  for (auto& [key, v] : doc.items()) {
    // Strings are taken without their JSON quotes and 30 becomes "30", while 1.5, true or a list
    // becomes its JSON text.
    if (v.is_string()) out[key] = v.get<std::string>();
    else if (v.is_number_integer()) out[key] = std::to_string(v.get<long long>());
    else out[key] = v.dump();  // refused by Validate for the keys it knows
  }
  return out;
}

std::map<std::string, std::string> RemoteConfig::Validate(const std::map<std::string, std::string>& values,
                                                          const std::string& source, std::vector<std::string>& errors) {
  std::map<std::string, std::string> ok;
  auto refuse = [&](const std::string& key, const std::string& why) {
    errors.push_back(source + ": " + key + ": " + why + "; the stored value stays");
  };
  // Both bounds are allowed, and the number is stored in plain form: " 07 " becomes "7". Lists, by
  // contrast, are stored as written.
  auto integer = [&](const std::string& key, const std::string& v, int lo, int hi) {
    int n = 0;
    if (!WholeNumber(v, n) || n < lo || n > hi)
      refuse(key, "\"" + v + "\" is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    else ok[key] = std::to_string(n);
  };
  for (auto& [key, v] : values) {
    if (v.empty()) continue;  // an empty remote value keeps the stored one
    if (key == "AdSetting_time_reward2") integer(key, v, 0, 3600);
    else if (key == "AdSetting_time_normal2" || key == "AdSetting_play2" || key == "AdSetting_level2") {
      // Four entries are the least because the scheduler's tiers run from 0 to 3.
      std::vector<int> list;
      std::string why;
      if (RemoteConfig::ParseNumberList(v, 4, list, why)) ok[key] = v;
      else refuse(key, why);
    } else if (key == "NewGame") {
      bool id = v.size() <= 200;
      // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text
      // can be.
      for (char c : v) id = id && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_');
      if (id) ok[key] = v;
      else refuse(key, "\"" + v + "\" is not a store id (letters, digits, dots, underscores)");
    } else if (key == "Max_heart") integer(key, v, 1, 99);
    else if (key == "HeartRegenRate") {
      bool good = true;
      for (std::string_view pair : Split(v, ',')) {
        auto parts = Split(pair, '-');
        int a = 0, b = 0;
        // The size test must come before parts[1] is read. "50-1" passes; "50", "50-1-2" and the
        // empty pair after a trailing comma fail, and one bad pair refuses the whole value.
        good = good && parts.size() == 2 && WholeNumber(parts[0], a) && WholeNumber(parts[1], b);
      }
      if (good) ok[key] = v;
      else refuse(key, "\"" + v + "\" is not a list of cost-hearts pairs such as \"50-1,100-3\"");
    } else if (key == "LevelGroup") integer(key, v, 0, 2);
    else tk::Log::Info("remote", source + ": " + key + ": not a key of the game; ignored");
  }
  return ok;
}

std::shared_ptr<RemoteConfig::Fetch> RemoteConfig::Start(const std::filesystem::path& file) {
  auto fetch = std::make_shared<Fetch>();
  fetch->source = file.string();
  // Detached: the thread owns a share of the state and touches nothing else, so a quit never waits.
  tk::Background::Detach([fetch, file] {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
      fetch->error = "no remote configuration";
      fetch->status = Status::Failure;
      return;
    }
    // Read with the cap, not by the file's size, so a pipe or a slow disk is read the same way.
    std::ifstream in(file, std::ios::binary);
    // One byte more than the cap, so a file of exactly 65536 bytes passes and a longer one shows
    // itself without being read to its end.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A short file ends the read early, and gcount tells how much arrived. A file that cannot be
    // opened gives an empty text, which Parse reports as not JSON.
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxBytes) {
      fetch->error = "over " + std::to_string(kMaxBytes / 1024) + " KiB; not read";
      fetch->status = Status::Failure;
      return;
    }
    auto parsed = Parse(text, fetch->source);
    if (!parsed) {
      fetch->error = parsed.error().message;
      fetch->status = Status::Failure;
      return;
    }
    fetch->values = std::move(*parsed);
    fetch->status = Status::Success;
  });
  return fetch;
}
