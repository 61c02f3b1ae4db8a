// A Reflector that follows one path of names: at each level it matches the next name, enters
// records and component references, and reads or writes the last field it reaches.
#include "platform/automation/FieldPath.h"

#include <charconv>
#include <stdexcept>

#include "platform/automation/FloatText.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OpTable.h"
#include "platform/engine/Reflector.h"

namespace FieldPath {
namespace {

// Joins the names with ", " for error messages; an empty list gives a phrase, so the message never
// ends in a blank list.
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none registered" : out;
}

// Builds the dotted name used in messages, with `upto` inclusive: label "Hud", path {"stats",
// "hp"} and upto 0 give "Hud.stats", upto 1 gives "Hud.stats.hp". The bounds check stops at the
// end of a shorter path.
std::string Prefix(const std::string& label, const std::vector<std::string>& path, size_t upto) {
  std::string out = label;
  for (size_t i = 0; i <= upto && i < path.size(); ++i) out += "." + path[i];
  return out;
}

// Lists field names without touching them.
class NameLister : public Reflector {
 public:
  std::vector<std::string> names;
  void Field(const char* n, int&) override { names.push_back(n); }
  void Field(const char* n, bool&) override { names.push_back(n); }
  void Field(const char* n, float&) override { names.push_back(n); }
  void Field(const char* n, std::string&) override { names.push_back(n); }
  void Object(const char* n, GameObject*) override { names.push_back(n); }
  void Ref(const char* n, Component*) override { names.push_back(n); }
  // The visitor is not called, so a record adds its own name and none of its fields.
  void Record(const char* n, const std::function<void(Reflector&)>&) override { names.push_back(n); }
};

// `done` with `ok` false means a field was matched but refused; `done` false means no name
// matched, which the caller turns into a list of the fields that exist.
struct Outcome {
  bool done = false;
  bool ok = false;
  std::string value;
  std::string error;
};

// Handles one level of the path. Reflect offers every field in turn, and the overloads act only on
// the one named path_[depth_]; deeper levels get a Walker of their own that writes to the same
// Outcome.
class Walker : public Reflector {
 public:
  // A null `write` means read. The label, path, outcome and text are held by reference or pointer,
  // so they must outlive the walker.
  Walker(const std::string& label, const std::vector<std::string>& path, size_t depth, Outcome& out,
         const std::string* write)
      : label_(label), path_(path), depth_(depth), out_(out), write_(write) {}

  void Field(const char* n, int& v) override {
    if (!Leaf(n) || Refused()) return;
    if (!write_) return Done(std::to_string(v));
    try {
      // A parse that throws leaves before the assignment, so the field keeps its old value.
      v = OpTable::ParseInt(*write_);
      Done({});
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  void Field(const char* n, bool& v) override {
    if (!Leaf(n) || Refused()) return;
    if (!write_) return Done(v ? "true" : "false");
    if (*write_ == "true" || *write_ == "1") {
      v = true;
    } else if (*write_ == "false" || *write_ == "0") {
      v = false;
    } else {
      return Fail("expected true or false, got \"" + *write_ + "\"");
    }
    Done({});
  }
  void Field(const char* n, float& v) override {
    if (!Leaf(n) || Refused()) return;
    if (!write_) return Done(FormatFloat(v));
    try {
      v = OpTable::ParseFloat(*write_);
      Done({});
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  void Field(const char* n, std::string& v) override {
    if (!Leaf(n) || Refused()) return;
    if (write_) v = *write_;
    Done(write_ ? std::string() : v);
  }
  void Object(const char* n, GameObject* v) override {
    if (!Leaf(n)) return;
    if (write_) return Fail("is a screen object; only whole numbers, booleans, numbers and strings can be set");
    // A null object reads as "None", which keeps it distinct from an inactive one, "false".
    Done(!v ? "None" : (v->activeInHierarchy() ? "true" : "false"));
  }
  void Ref(const char* n, Component* v) override {
    if (!Match(n)) return;
    // With names left in the path the reference is followed into its component; as the last name
    // it is only described.
    if (depth_ + 1 < path_.size()) {
      if (!v) return Fail("is None, so it has no field " + path_[depth_ + 1]);
      return Enter([v](Reflector& r) { v->Reflect(r); });
    }
    if (write_) return Fail("is a reference to a component; set one of its fields instead");
    Done(v ? v->Describe() : "None");
  }
  void Record(const char* n, const std::function<void(Reflector&)>& visit) override {
    if (!Match(n)) return;
    if (depth_ + 1 < path_.size()) return Enter(visit);
    NameLister lister;
    visit(lister);
    Fail("is a record; name one of its fields: " + Join(lister.names));
  }

 private:
  // Once an outcome is set nothing matches any more, so the first of two fields with the same name
  // wins. The index stays in range because Walk rejects an empty path and Enter is called only
  // when another name follows.
  bool Match(const char* n) { return !out_.done && path_[depth_] == n; }
  // A plain field must be the path's last name.
  bool Leaf(const char* n) {
    if (!Match(n)) return false;
    if (depth_ + 1 < path_.size()) {
      Fail("is not a record, so it has no field " + path_[depth_ + 1]);
      return false;
    }
    return true;
  }
  // A written value the game works out again is refused rather than reported as set.
  bool Refused() {
    if (!write_ || !computed()) return false;
    Fail("is worked out by the game and cannot be set");
    return true;
  }
  // Visits the nested fields one level deeper. If none took the next name, a second visit collects
  // the names for the message, such as "Hud.stats has no field mp (fields: hp)".
  void Enter(const std::function<void(Reflector&)>& visit) {
    Walker inner(label_, path_, depth_ + 1, out_, write_);
    visit(inner);
    if (out_.done) return;
    NameLister lister;
    visit(lister);
    out_.done = true;
    out_.error = Prefix(label_, path_, depth_) + " has no field " + path_[depth_ + 1] + " (fields: " + Join(lister.names) + ")";
  }
  void Done(std::string value) {
    out_.done = true;
    out_.ok = true;
    out_.value = std::move(value);
  }
  // Leaves `ok` false, and setting `done` keeps later fields from replacing this error.
  void Fail(const std::string& why) {
    out_.done = true;
    out_.error = Prefix(label_, path_, depth_) + " " + why;
  }

  const std::string& label_;
  const std::vector<std::string>& path_;
  size_t depth_;
  Outcome& out_;
  const std::string* write_;
};

bool Walk(Component& c, const std::string& label, const std::vector<std::string>& path, const std::string* write,
          std::string& value, std::string& error) {
  if (path.empty()) {
    error = "name a field after the type";
    return false;
  }
  Outcome out;
  Walker w(label, path, 0, out, write);
  c.Reflect(w);
  // Only a miss on the first name ends up here; Enter reports misses further down.
  if (!out.done) {
    error = label + " has no field " + path[0] + " (fields: " + Join(Names(c)) + ")";
    return false;
  }
  if (!out.ok) {
    error = out.error;
    return false;
  }
  // Assigned on success only, so a failed call leaves the caller's `value` as it was.
  value = out.value;
  return true;
}

}  // namespace

bool Get(Component& component, const std::string& label, const std::vector<std::string>& path, std::string& value,
         std::string& error) {
  return Walk(component, label, path, nullptr, value, error);
}

bool Set(Component& component, const std::string& label, const std::vector<std::string>& path,
         const std::string& text, std::string& error) {
  std::string ignored;
  return Walk(component, label, path, &text, ignored, error);
}

std::vector<std::string> Names(Component& component) {
  NameLister lister;
  component.Reflect(lister);
  return lister.names;
}

std::string FormatFloat(float v) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  return ShortestFloatText(v);  // this libc++ has no floating-point to_chars
#else
  // The shortest form of a float fits easily in 32 characters (the longest are about 15), so the
  // result's error code is not checked. to_chars writes no terminating zero, hence the string is
  // built from the end pointer.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
#endif
}

}  // namespace FieldPath
