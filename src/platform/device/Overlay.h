// Short-lived overlays of the phone stand-ins (toast, share sheet): a root object in the scene
// that survives loads, above the game by its Canvas order, ended after some seconds of real
// time. A toast never takes clicks (as on a phone); the share sheet takes every click while it is
// up. Leans on the engine and the ui widgets.
#pragma once
#include <functional>
#include <string>

#include "platform/ui/Sprite.h"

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
// A banner across the top of the screen in the game's colours, for what the player should know
// about their progress (a save that could not be read or written). Never takes clicks.
GameObject* MakeNotice(const std::string& message, double seconds, int order, Text** label);
// What the share sheet's controls do: a tap beside the sheet (or the back key) dismisses it, a
// target hands the file to that app.
struct ShareSheetActions {
  std::function<void()> dismiss;
  std::function<void(const std::string& app)> pick;
};
// A modal sheet rising from the bottom edge: a veil over the whole screen, a preview of the
// picture (when given), its file's name and four share targets.
GameObject* MakeShareSheet(const std::string& fileName, const SpritePtr& preview, double seconds, int order,
                           const ShareSheetActions& actions);
// The timer of an overlay made above.
OverlayTimer* TimerOf(GameObject* overlay);
}  // namespace Overlay
