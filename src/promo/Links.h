// Buttons that open the maker's store page, this app's store page and the privacy policy; the
// addresses are settings (PromoSettings). No analytics event is sent.
#pragma once
#include "platform/engine/Component.h"

class Links : public Component {
 public:
  void MoreGames();
  void RateUs();
  void PrivacyPolicy();

  std::string TypeName() const override { return "Links"; }
  const OpTable* Ops() const override;
};
