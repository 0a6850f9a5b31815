/*
 * Holds the hint records in memory, looked up by level and mode with a linear search. Load reads
 * the asset text and hands it to Parse, which empties the list, checks the document's outline and
 * converts the records one by one through HintData::FromJson. A fault in the outline ends the
 * parse with no records, while a bad record costs only itself.
 */
#include "mechanics/hints/HintList.h"
#include "platform/core/JsonText.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "hints";
}

std::vector<tk::Error> HintList::Load(std::string_view resourcePath) {
  // Cleared before the read, so a failed read leaves no records of an earlier asset behind.
  data.clear();
  auto text = tk::Assets::ReadText(resourcePath);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString());
    return {text.error()};
  }
  return Parse(*text, resourcePath);
}

std::vector<tk::Error> HintList::Parse(std::string_view text, std::string_view file) {
  data.clear();
  std::vector<tk::Error> errors;
  auto fail = [&](tk::Error e) {
    tk::Log::Error(kLog, e.ToString());
    errors.push_back(std::move(e));
  };
  auto parsed = tk::ParseJsonText(text, file);
  if (!parsed) {
    fail(parsed.error());
    return errors;
  }
  tk::Json doc = std::move(*parsed);
  if (!doc.is_object()) {
    fail({std::string(file), "", "not a JSON object"});
    return errors;
  }
  auto list = doc.find("data");
  if (list == doc.end() || !list->is_array()) {
    fail({std::string(file), "data", "must be a list of hint records"});
    return errors;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    auto record = HintData::FromJson((*list)[i], file, "data[" + std::to_string(i) + "]");
    if (record)
      data.push_back(std::move(*record));
    else
      fail(record.error());
  }
  return errors;
}

// Parse keeps duplicates, so of two records for one level and mode the earlier in the file is
// found.
const HintData* HintList::Get(int level, GameMode mode) const {
  for (const HintData& d : data)
    if (d.level == level && d.mode == mode) return &d;
  return nullptr;
}

void HintList::AddHint(HintData hintData) {
  for (HintData& d : data)
    if (d.level == hintData.level && d.mode == hintData.mode) {
      d = std::move(hintData);
      return;
    }
  data.push_back(std::move(hintData));
}

tk::Json HintList::ToJson() const {
  tk::Json list = tk::Json::array();
  for (const HintData& d : data) list.push_back(d.ToJson());
  return tk::Json{{"data", std::move(list)}};
}
