// MenuText: the text helpers of the menus (home screen and level selection): a localized text
// by key (the key itself without a localization service), "{0}"-style formatting and the
// two-digit numbers of the mode buttons. Stateless; callable at any time.
#pragma once
#include <string>
#include <vector>

class MenuText {
 public:
  MenuText() = delete;
  static std::string Localized(const std::string& key);
  // Replaces "{0}", "{1}", ... with the arguments; unknown indices are left as written.
  static std::string Format(std::string format, const std::vector<std::string>& args);
  // "07" below 10, else the plain number.
  static std::string Pad2(int n);
};
