/*
 * Registers the first HandTut to awake as Instance; its Hide only writes a debug line.
 */
#include "services/HandTut.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(HandTut) {
  t.Op("Hide", &HandTut::Hide);
}

void HandTut::Awake() {
  if (!Instance) Instance = this;
}

void HandTut::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HandTut::Hide() {
  tk::Log::Debug("services", "HandTut.Hide (bare)");
}
