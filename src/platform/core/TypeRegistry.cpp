/*
 * Lookups over type descriptions, and the registry that finds those descriptions by name. Searches
 * for a field or an operation start at the type itself and climb the base pointers, so a derived
 * entry hides a base field of the same name, while field listings run from the root type down. The
 * registry stores bare pointers to types and enums, which must outlive it; static classes live by
 * value in its own map.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Log.h"

namespace tk {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

namespace {
// Returns an exact match, or null after noting the first same-named operation in `first`, which
// carries over from one type to the next as FindOp climbs.
template <class Ops>
const OpInfo* Pick(const Ops& ops, std::string_view n, int argc, const OpInfo*& first) {
  for (auto& o : ops) {
    if (o.name != n) continue;
    if (!first) first = &o;
    if (argc < 0 || int(o.params().size()) == argc) return &o;
  }
  return nullptr;
}
}  // namespace

// If a derived SetX takes one argument and the base SetX takes two, argc 2 picks the base one.
// With argc 3 neither fits and the derived one is returned, so a non-null result does not prove
// that the count matches.
const OpInfo* TypeInfo::FindOp(std::string_view n, int argc) const {
  const OpInfo* first = nullptr;
  for (const TypeInfo* t = this; t; t = t->base)
    if (const OpInfo* o = Pick(t->ops, n, argc, first)) return o;
  return first;
}

std::vector<std::string> TypeInfo::RuntimeFields() const {
  std::vector<std::string> out;
  for (const FieldInfo* f : AllFields())
    if (f->runtime) out.push_back(f->name);
  return out;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front reverses the climb, which puts base fields first.
  for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t : chain)
    for (auto& f : t->fields) out.push_back(&f);
  return out;
}

const OpInfo* StaticClassInfo::FindOp(std::string_view n, int argc) const {
  const OpInfo* first = nullptr;
  if (const OpInfo* o = Pick(ops, n, argc, first)) return o;
  return first;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so registrations during static initialisation work in whatever order the
  // files are initialised.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Register(const TypeInfo* type) {
  // emplace keeps the first type under a name; a different one is logged and ignored, and the same
  // pointer again is harmless.
  auto [it, inserted] = types_.emplace(type->name, type);
  if (!inserted && it->second != type) Log::Error("types", "two component types named " + type->name);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

StaticClassInfo& TypeRegistry::StaticClass(const std::string& name) {
  // Creates the entry on first request. Map nodes do not move, so the returned reference survives
  // later insertions.
  auto& info = statics_[name];
  info.name = name;
  return info;
}

const StaticClassInfo* TypeRegistry::FindStaticClass(std::string_view name) const {
  auto it = statics_.find(name);
  return it == statics_.end() ? nullptr : &it->second;
}

// Unlike Register, a later enum of the same name replaces the earlier one.
void TypeRegistry::RegisterEnum(const EnumInfo* e) { enums_[e->name] = e; }

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  auto it = enums_.find(name);
  return it == enums_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : types_) out.push_back(t);
  return out;
}

}  // namespace tk
