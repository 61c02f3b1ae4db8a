// Short-lived overlays of the phone stand-ins (toast, share sheet): a root object in the scene
// that survives loads, above the game by its Canvas order, ended after some seconds of real
// time. They never take clicks. Leans on the engine and the ui widgets.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class Text;

// Ends its object once the real clock reaches `endsAt`; tells `slot` when it goes.
class OverlayTimer : public Component {
 public:
  double endsAt = 0;
  GameObject** slot = nullptr;  // cleared when the overlay is freed
  ~OverlayTimer() override;
  std::string TypeName() const override { return "OverlayTimer"; }
  void Update() override;
  bool expired() const;
};

namespace Overlay {
// A pill-shaped box with white text near the bottom of the screen, like a phone's toast.
GameObject* MakeToast(const std::string& message, double seconds, int order, Text** label);
// A sheet rising from the bottom edge with a title and the file's name.
GameObject* MakeShareSheet(const std::string& fileName, double seconds, int order);
// The timer of an overlay made above.
OverlayTimer* TimerOf(GameObject* overlay);
}  // namespace Overlay
