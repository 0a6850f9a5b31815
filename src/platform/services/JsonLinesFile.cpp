/*
 * Appends JSON values to a text file, one per line, and reads them back. Both writing methods
 * share OpenForAppend, which creates the folder and the file, and the stream closes when the
 * method returns.
 */
#include "platform/services/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace tk {

namespace {

Status OpenForAppend(const std::filesystem::path& file, std::ofstream& out) {
  if (file.empty()) return Error{"", "", "no file for the log (no data folder)"};
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Error{file.string(), "", "cannot create its folder: " + ec.message()};
  }
  out.open(file, std::ios::app | std::ios::binary);
  if (!out) return Error{file.string(), "", "cannot be opened for appending"};
  return {};
}

}  // namespace

Status JsonLinesFile::CheckWritable() const {
  std::ofstream out;
  return OpenForAppend(file_, out);
}

Status JsonLinesFile::Append(const nlohmann::json& line) const {
  std::ofstream out;
  if (Status s = OpenForAppend(file_, out); !s) return s;
  // No indentation keeps the value on one line, since line breaks inside strings are escaped.
  // Bytes that are not valid UTF-8 are replaced, where the default handling would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  // Tested after the flush, because a full disk may show only when the buffer is written out.
  if (!out) return Error{file_.string(), "", "write failed"};
  return {};
}

Result<std::vector<nlohmann::json>> JsonLinesFile::ReadAll() const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return Error{file_.string(), "", "cannot be read"};
  std::vector<nlohmann::json> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Blank lines count too, so the logged number matches an editor's.
    ++number;
    if (text.empty()) continue;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      Log::Warn("services", file_.string() + ": line " + std::to_string(number) + " is not JSON; skipped");
      continue;
    }
    lines.push_back(std::move(j));
  }
  return lines;
}

}  // namespace tk
