// Buttons that open the store pages of three fixed promoted apps; the addresses are settings
// (PromoSettings). No analytics event is sent.
#pragma once
#include "platform/engine/Component.h"

class CPScript : public Component {
 public:
  void CPOne();
  void CPTwo();
  void CPThree();

  std::string TypeName() const override { return "CPScript"; }
  const OpTable* Ops() const override;
};
