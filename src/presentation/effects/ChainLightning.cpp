/*
 * Keeps a fixed chain of bolts and gives it a new random shape at each refresh. Awake hides the
 * templates and creates the bolts; Update then calls BuildChain for fresh points before Draw,
 * which reads them.
 */
#include "presentation/effects/ChainLightning.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(ChainLightning) {
  t.Field("strandTemplate", &ChainLightning::strandTemplate).Field("glowTemplate", &ChainLightning::glowTemplate);
  t.Field("chainLength", &ChainLightning::chainLength).Field("lightnings", &ChainLightning::lightnings);
  t.Field("nextRefresh", &ChainLightning::nextRefresh).Field("segmentLength", &ChainLightning::segmentLength);
  t.Field("spread", &ChainLightning::spread).Field("refreshInterval", &ChainLightning::refreshInterval);
  t.Op("BuildChain", &ChainLightning::BuildChain);
  t.Runtime({"nextRefresh"});
}

void ChainLightning::Awake() {
  LightningBolts.clear();
  // Without both templates no bolts are created, so later updates loop over empty lists and draw
  // nothing.
  if (!strandTemplate || !glowTemplate) {
    tk::Log::Error("effects", "ChainLightning " + gameObject()->Path() + ": strandTemplate and glowTemplate must be set");
    return;
  }
  strandTemplate->SetActive(false);
  glowTemplate->SetActive(false);
  for (int i = 0; i < chainLength; ++i) {
    LightningBolts.emplace_back(segmentLength, i);
    LightningBolts.back().Init(lightnings, *strandTemplate, *glowTemplate, *gameObject());
  }
  BuildChain();
}

void ChainLightning::BuildChain() {
  // The points are renewed, one per bolt (the chain keeps its length).
  Targets.clear();
  for (size_t i = 0; i < LightningBolts.size(); ++i)
    Targets.push_back({draws_.Range(-spread, spread), draws_.Range(-spread, spread)});
  for (auto& b : LightningBolts) b.Activate();
}

void ChainLightning::Draw() {
  // The points are offsets, so reading the position at each drawing lets the chain follow a moving
  // object.
  const tk::Vec2 origin = transform().position();
  for (size_t i = 0; i < LightningBolts.size() && i < Targets.size(); ++i) {
    const tk::Vec2 from = i == 0 ? origin : origin + Targets[i - 1];
    LightningBolts[i].DrawLightning(from, origin + Targets[i], draws_);
  }
}

void ChainLightning::Update() {
  if (!scene() || scene()->time().time < nextRefresh) return;
  BuildChain();
  Draw();
  // Counting from now rather than from the missed due time means a long frame causes one redraw,
  // not several. At 60 frames per second the default 0.01 s redraws on every frame.
  nextRefresh = float(scene()->time().time) + refreshInterval;
}
