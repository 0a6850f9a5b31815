/*
 * Mirrors one wallet balance as text, with a short pop of the icon on changes.
 */
#include "meta/rewards/CoinPanel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "state/Wallet.h"

TK_REGISTER_COMPONENT(CoinPanel) {
  t.Field("coinText", &CoinPanel::coinText).Field("coinTransform", &CoinPanel::coinTransform);
  t.Field("isPersistant", &CoinPanel::isPersistant).Field("isGem", &CoinPanel::isGem);
  t.Op("Show", &CoinPanel::Show).Op("Hide", &CoinPanel::Hide);
}

void CoinPanel::Awake() {
  if (!coinText) coinText = gameObject()->GetComponentInChildren<tk::Text>(true);
  if (!coinTransform) coinTransform = gameObject();
  walletChanged_ = Wallet::onChanged.Connect([this](int coin, int gem) { OnUpdate(coin, gem); });
  if (coinText) coinText->SetText(std::to_string(isGem ? Wallet::Gems() : Wallet::Coins()));
}

void CoinPanel::OnUpdate(int coin, int gem) {
  if (coinText) coinText->SetText(std::to_string(isGem ? gem : coin));
  if (!gameObject()->activeInHierarchy()) return;
  // A pop still running is stopped first, or two sequences would set the scale in turn.
  if (pop_) StopSequence(pop_);
  pop_ = StartSequence(DoPop());
}

tk::Sequence CoinPanel::DoPop() {
  constexpr float kPi = 3.14159265f;
  // Runs five frames, from 45 to 117 degrees in steps of 18, so the scale goes from about 1.05 up
  // to 1.33 and back down before it is reset to 1.
  for (float theta = kPi / 4; theta < 3 * kPi / 4; theta += kPi / 10) {
    float s = std::sin(theta) + 0.34f;
    if (coinTransform) coinTransform->transform().SetLocalScale({s, s});
    co_await tk::NextFrame();
  }
  if (coinTransform) coinTransform->transform().SetLocalScale({1, 1});
  // Clears the id so that the next change doesn't try to stop a sequence that has ended.
  pop_ = 0;
}

void CoinPanel::Show() {
  if (!isPersistant) gameObject()->SetActive(true);
}

void CoinPanel::Hide() {
  if (!isPersistant) gameObject()->SetActive(false);
}
