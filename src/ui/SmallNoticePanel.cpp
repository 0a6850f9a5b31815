/*
 * Fills in the notice, plays its sound and fireworks, then shows it through overrides of Active
 * and Hide that keep it apart from the back-key stack. SetUp can be called again with new content.
 */
#include "ui/SmallNoticePanel.h"

#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"

TK_REGISTER_COMPONENT(SmallNoticePanel) {
  t.Field("text", &SmallNoticePanel::text).Field("iconImg", &SmallNoticePanel::iconImg);
  t.Field("clip", &SmallNoticePanel::clip);
  t.Op("SetUp", &SmallNoticePanel::SetUp);
}

tk::Status SmallNoticePanel::PostInit() {
  Instance = this;
  tk::Status status = Bind("Box/Text", text);
  if (auto s = Bind("Box/Icon", iconImg); !s && status) status = s;
  return status;
}

SmallNoticePanel::~SmallNoticePanel() {
  if (Instance == this) Instance = nullptr;
}

void SmallNoticePanel::SetUp(std::string message, std::string icon) {
  if (iconImg && !icon.empty()) iconImg->SetSprite(std::move(icon));
  if (text) {
    text->key.clear();
    text->SetText(std::move(message));
  }
  if (SoundManager::Instance && !clip.empty()) SoundManager::Instance->PlayClip(clip, 1, 0);
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork();
  Show();
}

void SmallNoticePanel::Active() {
  // Not DialogPanel::Active: the notice never joins the back-key stack.
  MarkShown();
  // MarkShown comes first, so the panel already counts as shown when the object is switched on.
  gameObject()->SetActive(true);
  overrideBack = false;
}

void SmallNoticePanel::Hide() {
  // A refused BeginClose ends the call, so the close sound and trigger are not repeated.
  if (!BeginClose()) return;
  PlaySound(PanelSound::Close, 0.5f);
  // Without an animator no animation can end the closing, so Deactive is called directly.
  if (ani) ani->SetTrigger("Close");
  else Deactive();
}
