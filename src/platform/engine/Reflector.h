// What the automation driver can reach on a component by name: registered fields, visited by a
// Reflector that reads them (driver `get`), writes them (`set`) or lists them (`dump`).
#pragma once
#include <functional>
#include <string>
#include <type_traits>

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

  // A value the game works out from its state: `get` and `dump` show it like a field, and `set`
  // is refused, since a written copy would be thrown away and the script told it worked.
  template <class T>
  void Computed(const char* name, T value) {
    computed_ = true;
    Field(name, value);
    computed_ = false;
  }

 protected:
  // True while the field being visited came through Computed().
  bool computed() const { return computed_; }

 private:
  bool computed_ = false;
};
