// The language dialog: English, Korean and Vietnamese, the saved one highlighted. On the very
// first start ("FirstLang" 0) it takes the device's language once: Korean stores "kr",
// Vietnamese "vi", English "en"; any other language stores nothing and reads as "en". Choosing
// a language stores "Language" and switches the localization service.
//
// Lifetime: a panel under the registry (assets/screens/LanguagePanel.json). PostInit makes the
// first-start choice, switches the texts to the saved language, becomes Instance and answers the
// run's language (GameSettings::language) until destroyed.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class LanguagePanel : public DialogPanel {
  TK_COMPONENT(LanguagePanel, DialogPanel)
 public:
  static inline LanguagePanel* Instance = nullptr;
  static constexpr const char* kCodes[3] = {"en", "kr", "vi"};

  std::vector<tk::Ref<tk::Text>> texts;                 // the names: English, Korean, Vietnamese
  std::map<std::string, tk::Ref<tk::Text>> dict;        // language code -> its name
  std::string currentLang = "en";
  bool first = false;                                   // opened by the first start, not by a button
  tk::Color defC{0.5294118f, 0.5294118f, 0.5294118f, 1};  // unselected names
  tk::Color pickC{1, 0.4745098f, 0.19607843f, 1};         // the selected name

  tk::Status PostInit() override;
  // Clears Instance (also for a panel that was never switched on, which gets no OnDestroy).
  ~LanguagePanel() override;

  // Opens the dialog; `first` skips the analytics event of a player's own opening.
  void SetUp(bool first);
  // Colours the names: the saved language's in pickC, the others in defC.
  void UpdateSelected();
  // A language button ("en", "kr", "vi"): stores and switches. An unknown code changes nothing.
  void Select(std::string key);

  // The first-start choice from a device language ("ko", "vi", "en", "fr"...): the code to store,
  // or "" when nothing is stored.
  static std::string FirstLanguageFor(const std::string& deviceLanguage);
};
