/*
 * Derives world positions, rotations and scales by walking up the parent chain. Nothing is cached,
 * so a change to a parent shows in the next call. The world setters convert into the parent's
 * space and store only local values.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace tk {

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A matrix that flattens space, such as one with a zero scale, has no inverse; identity stands
  // in for it.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float cs = 1, sn = 0;
  if (degrees != 0) {
    cs = std::cos(degrees * kDeg2Rad);
    sn = std::sin(degrees * kDeg2Rad);
  }
  // Scale applies first, then rotation, then translation: at 90 degrees with scale (2, 1), the
  // point (1, 0) lands at t + (0, 2).
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Affine2 Transform::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

Vec2 Transform::position() const {
  Transform* p = parent();
  return p ? p->WorldMatrix().Apply(localPosition_) : localPosition_;
}

float Transform::rotation() const {
  float r = localRotation_;
  // Angles add up without wrapping: 350 under a parent at 20 gives 370.
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
  return r;
}

Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

void Transform::SetPosition(Vec2 world) {
  Transform* p = parent();
  // With an unrotated parent at (10, 0) scaled by 2, world (14, 0) is stored as (2, 0).
  localPosition_ = p ? p->WorldMatrix().Inverse().Apply(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = parent();
  localRotation_ = worldDegrees - (p ? p->rotation() : 0.0f);
}

}  // namespace tk
