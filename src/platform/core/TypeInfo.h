// One description of each component type: its name, base, factory, fields and callable
// operations. The scene loader, instantiation, automation and the inspector all read it.
// Types register at start-up (TK_REGISTER_COMPONENT in TypeBuilder.h); the registry lives for
// the whole run.
#pragma once
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace tk {

using Json = nlohmann::json;
class Component;
class GameObject;
class Object;
class Scene;

// Maps objects of a copied tree to their copies (instantiation).
struct RefRemap {
  std::function<Object*(Object*)> map;  // returns the copy, or the same object when outside
  Object* operator()(Object* o) const { return map ? map(o) : o; }
};

// A reference waiting for its file to be fully built.
struct PendingRef {
  GameObject* holder = nullptr;   // object whose component holds the field
  GameObject* fileRoot = nullptr; // root of the file the path was written in
  std::string path;
  std::string field;              // for errors
  std::function<Status(GameObject* target)> assign;
};

struct LoadContext {
  std::string file;           // for errors
  GameObject* holder = nullptr;
  GameObject* fileRoot = nullptr;
  std::vector<PendingRef>* pending = nullptr;
};

struct SaveContext {
  const GameObject* base = nullptr;  // paths are written relative to this object ("" absolute)
};

// Operations are called with JSON arguments (automation turns its words into JSON first).
struct CallContext {
  Scene* scene = nullptr;
};

struct FieldInfo {
  std::string name;
  // "int", "float", "bool", "string", "Vec2", "Color", an enum or "ref:Type" (computed on demand:
  // a type may refer to itself).
  std::function<std::string()> typeName;
  std::function<Json(const Component&, const SaveContext&)> get;
  std::function<Status(Component&, const Json&, LoadContext&)> set;
  std::function<void(const Component& from, Component& to, const RefRemap&)> copy;
  // Numbers (and each element of a Vec2 or list) a file may give, when the field narrows the
  // loader's general bounds; shown in errors.
  std::optional<std::pair<double, double>> range;
  // Runtime state: the component sets it while the game runs. Shown as such by the inspector and
  // automation; a scene file that sets it is refused, naming the file and the field.
  bool runtime = false;
};

struct OpInfo {
  std::string name;
  std::function<std::vector<std::string>()> params;  // type names, for help and errors
  bool isStatic = false;
  std::function<Result<Json>(Component* self, const std::vector<Json>& args, CallContext&)> invoke;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view n) const;
  // By name; with an argument count, an overload taking that many is preferred.
  const OpInfo* FindOp(std::string_view n, int argc = -1) const;
  std::vector<const FieldInfo*> AllFields() const;  // base fields first
  // The names of the runtime fields, base fields first.
  std::vector<std::string> RuntimeFields() const;
};

// Static operations of a class that is not a component ("PrefInfo GetLevelStats 1 Block").
struct StaticClassInfo {
  std::string name;
  std::vector<OpInfo> ops;
  const OpInfo* FindOp(std::string_view n, int argc = -1) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int v) const {
    for (auto& [n, x] : values)
      if (x == v) return &n;
    return nullptr;
  }
  std::optional<int> ValueOf(std::string_view n) const {
    for (auto& [s, x] : values)
      if (s == n) return x;
    return std::nullopt;
  }
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Register(const TypeInfo* type);
  const TypeInfo* Find(std::string_view name) const;
  StaticClassInfo& StaticClass(const std::string& name);
  const StaticClassInfo* FindStaticClass(std::string_view name) const;
  void RegisterEnum(const EnumInfo* e);
  const EnumInfo* FindEnum(std::string_view name) const;
  std::vector<const TypeInfo*> Types() const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
  std::map<std::string, StaticClassInfo, std::less<>> statics_;
  std::map<std::string, const EnumInfo*, std::less<>> enums_;
};

}  // namespace tk
