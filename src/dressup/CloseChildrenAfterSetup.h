// Hides its object's children in its first frame: every Start (the catalogue's gathering of the
// item buttons among them) runs before any Update, so the strips are gathered and then closed.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class CloseChildrenAfterSetup : public Component {
 public:
  std::string TypeName() const override { return "CloseChildrenAfterSetup"; }

 protected:
  void Update() override;

 private:
  bool done_ = false;
};
