/*
 * Holds the merge records and finds them by level number. Load reads the text and hands it to
 * Parse, which gathers refusals and warnings in one list and logs them together at the end; a
 * failed read never gets that far, so Load logs it itself. Both empty `datas` first, so a failed
 * load leaves no old records behind.
 */
#include "mechanics/merge/LevelMergeScripableObject.h"

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "merge";
}

std::vector<tk::Error> LevelMergeScripableObject::Load(std::string_view resourcePath) {
  datas.clear();
  auto text = tk::Assets::ReadText(resourcePath);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString() + "; no merge levels");
    return {text.error()};
  }
  return Parse(*text, resourcePath);
}

std::vector<tk::Error> LevelMergeScripableObject::Parse(std::string_view text, std::string_view file) {
  datas.clear();
  std::vector<tk::Error> errors;
  auto parsed = tk::ParseJsonText(text, file);
  if (!parsed) {
    errors.push_back(parsed.error());
  } else if (auto list = parsed->find("datas"); !parsed->is_object() || list == parsed->end() || !list->is_array()) {
    errors.push_back({std::string(file), "datas", "must be a list of merge records"});
  } else {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string at = "datas[" + std::to_string(i) + "]";
      auto record = LevelMergeData::FromJson((*list)[i], file, at, &errors);
      if (!record) {
        errors.push_back(record.error());
        continue;
      }
      // Looked up before the record is added, or it would find itself. A duplicate is reported yet
      // still stored; GetData keeps returning the earlier one, since the search runs from the
      // front.
      if (GetData(record->level))
        errors.push_back({std::string(file), at + ".level", "a second record for level " + std::to_string(record->level)});
      datas.push_back(std::move(*record));
    }
  }
  for (const tk::Error& e : errors) tk::Log::Error(kLog, e.ToString());
  return errors;
}

const LevelMergeData* LevelMergeScripableObject::GetData(int level) const {
  const int i = GetDataIndex(level);
  return i < 0 ? nullptr : &datas[size_t(i)];
}

int LevelMergeScripableObject::GetDataIndex(int level) const {
  for (size_t i = 0; i < datas.size(); ++i)
    if (datas[i].level == level) return int(i);
  return -1;
}

bool LevelMergeScripableObject::Set(LevelMergeData newData) {
  const int i = GetDataIndex(newData.level);
  if (i < 0)
    datas.push_back(std::move(newData));
  else
    datas[size_t(i)] = std::move(newData);
  return true;
}
