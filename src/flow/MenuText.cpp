/*
 * Looks up and assembles menu strings, keeping nothing between calls.
 */
#include "flow/MenuText.h"

#include "platform/text/Localization.h"

std::string MenuText::Localized(const std::string& key) {
  return tk::Localization::Instance() ? tk::Localization::Instance()->Get(key) : key;
}

std::string MenuText::Format(std::string format, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string tag = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted text, so an argument containing its own tag cannot
    // loop forever.
    for (size_t at = format.find(tag); at != std::string::npos; at = format.find(tag, at + args[i].size()))
      format.replace(at, tag.size(), args[i]);
  }
  return format;
}

// Negative numbers get no zero: -3 stays "-3".
std::string MenuText::Pad2(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }
