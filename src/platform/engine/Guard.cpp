/*
 * Reports refused operations and finds references that are still null. Refuse logs the warning
 * and, through the thread-local pointer `listening`, adds the text without the subject's name to
 * the innermost live Listener. NullReferences passes a NullFinder through the component's Reflect,
 * and the finder notes only null objects and components.
 */
#include "platform/engine/Guard.h"

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Guard {
namespace {

thread_local Listener* listening = nullptr;

// Collects the null references of a component's registered fields, with their dotted names.
class NullFinder : public Reflector {
 public:
  explicit NullFinder(std::vector<std::string>& out, std::string prefix = {}) : out_(out), prefix_(std::move(prefix)) {}
  void Field(const char*, int&) override {}
  void Field(const char*, bool&) override {}
  void Field(const char*, float&) override {}
  void Field(const char*, std::string&) override {}
  void Object(const char* name, GameObject* v) override {
    if (!v) out_.push_back(prefix_ + name);
  }
  void Ref(const char* name, Component* v) override {
    if (!v) out_.push_back(prefix_ + name);
  }
  void Record(const char* name, const std::function<void(Reflector&)>& visit) override {
    // The inner finder appends to the same list, so order is kept at any depth; with prefix "a."
    // and record "b", its fields begin with "a.b.".
    NullFinder inner(out_, prefix_ + name + ".");
    visit(inner);
  }

 private:
  std::vector<std::string>& out_;
  std::string prefix_;
};

}  // namespace

std::string WhoComponent(const Component* component) {
  if (!component) return {};
  std::string who = component->TypeName();
  if (GameObject* o = component->gameObject()) who += " on " + o->Path();
  return who;
}

void Refuse(const std::string& who, const char* operation, const std::string& reason) {
  std::string refusal = std::string(operation) + " refused: " + reason;
  Debug::LogWarning(who.empty() ? refusal : who + ": " + refusal);
  if (listening) listening->refusals_.push_back(std::move(refusal));
}

// Listeners form a stack through `outer_`, so they must end in the reverse order of their
// creation, as scoped locals do.
Listener::Listener() : outer_(listening) { listening = this; }
Listener::~Listener() { listening = outer_; }

std::vector<std::string> NullReferences(Component& component) {
  std::vector<std::string> out;
  NullFinder finder(out);
  component.Reflect(finder);
  return out;
}

}  // namespace Guard
