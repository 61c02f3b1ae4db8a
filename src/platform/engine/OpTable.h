// Operations of a component type by name. Layouts wire buttons through the same table that
// `call TYPE.OPERATION` uses, so every button's action has a name.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class Component;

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
