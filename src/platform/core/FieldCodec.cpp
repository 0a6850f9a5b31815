/*
 * Holds the codec parts that need no template: turning path arguments into live objects, writing
 * paths back out, and reading and writing colours. The resolvers return null both for an intended
 * none and for a failure, so callers must test the error string, not the pointer.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/Scene.h"

namespace tk {

EnumInfo MakeSequentialEnum(std::string name, std::initializer_list<const char*> names) {
  EnumInfo info;
  info.name = std::move(name);
  int v = 0;
  // Numbers follow list order, so the names must stand in the order of the enumerators: the third
  // name gets 2.
  for (const char* n : names) info.values.emplace_back(n, v++);
  return info;
}

GameObject* ResolveObjectArg(const Json& j, CallContext& ctx, std::string& error) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) {
    error = "expected an object path, got " + j.dump();
    return nullptr;
  }
  const std::string path = j.get<std::string>();
  if (path.empty() || path == "null") return nullptr;
  if (!ctx.scene) {
    error = "no scene to find " + path + " in";
    return nullptr;
  }
  if (path[0] == '@') {
    Component* c = ctx.scene->FindFirst(path.substr(1));
    if (!c) error = "no live " + path.substr(1);
    return c ? c->gameObject() : nullptr;
  }
  GameObject* o = ctx.scene->Find(path);
  if (!o) error = "no object at " + path;
  return o;
}

Component* ResolveComponentArg(const Json& j, const TypeInfo* type, CallContext& ctx, std::string& error) {
  GameObject* o = ResolveObjectArg(j, ctx, error);
  if (!o) return nullptr;
  Component* c = o->GetComponent(*type);
  if (!c) error = "object " + o->Path() + " has no " + type->name;
  return c;
}

std::string PathBetween(const GameObject* base, const GameObject* target) {
  if (!target) return "";
  // With nothing to be relative to, the full path is given.
  if (!base) return target->Path();
  if (base == target) return ".";
  // Climb from base until an ancestor of target (or target itself) is reached.
  std::string up;
  // From /A/B to /A/C/D the climb leaves B, adds "../", stops at A and gives "../C/D".
  for (const GameObject* a = base; a; a = a->parent()) {
    if (a == target || target->IsChildOf(a)) {
      std::string down;
      for (const GameObject* t = target; t != a; t = t->parent()) down = t->name + (down.empty() ? "" : "/" + down);
      if (up.empty()) return down.empty() ? "." : down;
      // A target that is itself an ancestor leaves a trailing slash to cut: two steps up give
      // "../..".
      return down.empty() ? up.substr(0, up.size() - 1) : up + down;
    }
    up += "../";
  }
  // No ancestor is shared, so only a full path can name the target.
  return target->Path();
}

Json Codec<Color>::ToJson(const Color& c, const SaveContext&) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
  return std::string(buf);
}

Status Codec<Color>::Parse(Color& c, const Json& j) {
  if (j.is_string()) {
    if (auto v = Color::FromHex(j.get<std::string>())) {
      c = *v;
      return {};
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a list of three numbers is opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return Error{"", "", "expected numbers 0..1 in a colour"};
      v[i] = j[i].get<float>();
    }
    c = {v[0], v[1], v[2], v[3]};
    return {};
  }
  return Error{"", "", "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + j.dump()};
}

}  // namespace tk
