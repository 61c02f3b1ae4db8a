// What the automation driver and the layouts can reach on a component by name: registered
// fields (Reflect) and operations (OpTable). Layouts wire buttons through the same operation
// table that `call TYPE.OPERATION` uses, so every button's action has a name.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class Component;
class GameObject;

// Visits fields by name. Implementations read (driver `get`), write (`set`) or list (`dump`).
class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  // A screen object: `get` prints whether it is active in the hierarchy.
  virtual void Object(const char* name, GameObject* v) = 0;
  // A component reference: `get` prints what the component describes (a label its text...).
  virtual void Ref(const char* name, Component* v) = 0;
  // A nested record, visited through its own fields.
  virtual void Record(const char* name, const std::function<void(Reflector&)>& visit) = 0;

  // Convenience overloads so reflect functions read as a list of names.
  void Field(const char* name, GameObject*& v) { Object(name, v); }
  template <class T>
    requires std::is_base_of_v<Component, T>
  void Field(const char* name, T*& v) {
    Ref(name, v);
  }
  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& v) {
    int tmp = static_cast<int>(v);
    Field(name, tmp);
    v = static_cast<E>(tmp);
  }
  template <class R>
    requires requires(R& r, Reflector& f) { r.Reflect(f); }
  void Field(const char* name, R& record) {
    Record(name, [&record](Reflector& r) { record.Reflect(r); });
  }
};

// Operations of one component type by name. The argument is the driver's text (may be empty).
class OpTable {
 public:
  using Fn = std::function<void(Component&, const std::string& arg)>;

  OpTable& Add(const std::string& name, Fn fn) {
    ops_[name] = std::move(fn);
    return *this;
  }
  // Registers a member function taking nothing, an int, a float, a bool or a string.
  template <class T>
  OpTable& Add(const std::string& name, void (T::*fn)()) {
    return Add(name, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class T>
  OpTable& Add(const std::string& name, void (T::*fn)(int)) {
    return Add(name, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(ParseInt(a)); });
  }
  template <class T>
  OpTable& Add(const std::string& name, void (T::*fn)(float)) {
    return Add(name, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(ParseFloat(a)); });
  }
  template <class T>
  OpTable& Add(const std::string& name, void (T::*fn)(bool)) {
    return Add(name, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a == "true" || a == "1"); });
  }
  template <class T>
  OpTable& Add(const std::string& name, void (T::*fn)(std::string)) {
    return Add(name, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); });
  }
  template <class T>
  OpTable& Add(const std::string& name, void (T::*fn)(const std::string&)) {
    return Add(name, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); });
  }

  const Fn* Find(const std::string& name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : ops_) out.push_back(k);
    return out;
  }

  // Whole-number argument; throws std::invalid_argument with a readable message when it is not one.
  static int ParseInt(const std::string& a);
  static float ParseFloat(const std::string& a);

 private:
  std::map<std::string, Fn> ops_;
};
