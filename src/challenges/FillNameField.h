// The profile panel's name field, opened with the saved name as a phone's text field shows its
// current value, so that saving a new avatar does not wipe the name. Leans on SaveData.
#pragma once
#include <cstddef>
#include <string>

#include "platform/engine/Component.h"

class Text;

class FillNameField : public Component {
 public:
  // The longest name the field takes.
  static constexpr size_t kMaxNameLength = 12;
  Text* field = nullptr;
  std::string TypeName() const override { return "FillNameField"; }

 protected:
  void OnEnable() override;
};
