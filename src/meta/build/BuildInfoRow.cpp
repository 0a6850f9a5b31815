/*
 * Draws one land of the build list from its saved level and passes its button presses to
 * BuildModeController::Build. Level -1 is a land not yet opened, and kMaxLevel is a finished one.
 * After a successful build the row redraws itself and tells BuildModePanel.
 */
#include "meta/build/BuildInfoRow.h"

#include "meta/build/BuildModeController.h"
#include "meta/build/BuildModePanel.h"
#include "platform/core/GameObject.h"
#include "platform/save/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(BuildInfoRow) {
  t.Field("id", &BuildInfoRow::id);
  t.Op("Buy", &BuildInfoRow::Buy).Op("Upgrade", &BuildInfoRow::Upgrade);
}

namespace {
// These helpers skip an element that the row lacks, so a partial layout still draws the rest.
void SetText(tk::GameObject* root, const char* path, const std::string& text) {
  if (tk::GameObject* o = root->Find(path))
    if (auto* t = o->GetComponent<tk::Text>()) t->SetText(text);
}
void SetSprite(tk::GameObject* root, const char* path, const std::string& sprite) {
  if (tk::GameObject* o = root->Find(path))
    if (auto* i = o->GetComponent<tk::Image>()) i->SetSprite(sprite);
}
void Shown(tk::GameObject* root, const char* path, bool on) {
  if (tk::GameObject* o = root->Find(path)) o->SetActive(on);
}
}  // namespace

void BuildInfoRow::SetUp(int landId) {
  id = landId;
  BuildModeController* c = BuildModeController::Instance;
  const LandData* data = c ? c->landData.Get(id) : nullptr;
  // Without a controller or an entry for this land, the row keeps its previous look, although id
  // has already changed.
  if (!data) return;
  tk::GameObject* o = gameObject();
  const int l = BuildModeController::Level(id);
  // This is the price of the next level. It is 0 for a finished land, whose two buttons are hidden
  // below.
  const std::string price = std::to_string(c->Price(id)) + " <sprite=3>";
  SetText(o, "Buy/Price", price);
  SetText(o, "Upgrade/Price", price);
  if (!data->name.empty()) SetText(o, "Name", BuildModeController::Localized(data->name));
  Shown(o, "Final", l == BuildModeController::kMaxLevel);
  Shown(o, "From", l < BuildModeController::kMaxLevel);
  Shown(o, "To", l < BuildModeController::kMaxLevel);
  Shown(o, "Buy", l < 0);
  Shown(o, "Upgrade", l >= 0 && l < BuildModeController::kMaxLevel);
  // A land with too few sprites yields an empty name instead of an index past the end.
  auto sprite = [&](int i) { return i < int(data->sprites.size()) ? data->sprites[size_t(i)] : std::string(); };
  if (l == BuildModeController::kMaxLevel) SetSprite(o, "Final", sprite(3));
  else {
    // An unopened land shows sprites 0 and 1, the same pair as level 0; the faded first house
    // below tells them apart. Level 1 shows sprites 1 and 2.
    SetSprite(o, "From", sprite(l < 0 ? 0 : l));
    SetSprite(o, "To", sprite(l < 0 ? 1 : l + 1));
    // Alpha is also set back to 1, because the same row is redrawn after its land is opened.
    if (tk::GameObject* from = o->Find("From"))
      if (auto* i = from->GetComponent<tk::Image>()) i->color.a = l < 0 ? 0.35f : 1.f;
  }
  // Star s is lit when the level is at least s: level -1 lights none, level 1 lights Star0 and
  // Star1.
  for (int s = 0; s < LandData::kLevels; ++s)
    if (tk::GameObject* star = o->Find("Stars/Star" + std::to_string(s)))
      if (auto* i = star->GetComponent<tk::Image>()) i->color = l >= s ? tk::Color::FromRGBA8(255, 200, 61) : tk::Color::FromRGBA8(61, 72, 120);
}

void BuildInfoRow::Buy() {
  if (BuildModeController::Level(id) >= 0) return;
  // Build returns false when the gems are short, and then the row and the saved flag stay as they
  // were.
  if (BuildModeController::Instance && BuildModeController::Instance->Build(id)) {
    if (tk::PreferenceStore* store = tk::PreferenceStore::Current()) store->SetInt(PrefInfo::kFirstNoticeBuy2, 1);
    SetUp(id);
    if (BuildModePanel::Instance) BuildModePanel::Instance->AfterBuild();
  }
}

void BuildInfoRow::Upgrade() {
  const int l = BuildModeController::Level(id);
  // An unopened land has to go through Buy, which also stores the first-purchase flag.
  if (l < 0 || l >= BuildModeController::kMaxLevel) return;
  if (BuildModeController::Instance && BuildModeController::Instance->Build(id)) {
    // Can redraw at once, because Build saves the new level before its animation starts.
    SetUp(id);
    if (BuildModePanel::Instance) BuildModePanel::Instance->AfterBuild();
  }
}
