// The challenge level list's title: it names the list on show, the levels or the special events.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class Text;

class ListTitle : public Component {
 public:
  Text* title = nullptr;
  GameObject* events = nullptr;  // the special events' list; its being shown picks the title
  std::string TypeName() const override { return "ListTitle"; }

 protected:
  void Update() override;
};
