// Layout helpers.
#include "platform/ui/Layout.h"

namespace Layout {

// Builds screen objects in layers: Node and Fill create an object and its rectangle, Panel,
// Picture and Label add one widget to it, and MakeButton joins a Picture, a Button and an optional
// Label child. The new object or widget is returned so that the caller can adjust it further.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform.anchorMin = anchor;
  o->transform.anchorMax = anchor;
  // With the pivot at the anchor, kTopRight and pos {-20, -20} put the object's top right corner
  // 20 units inside the parent's.
  o->transform.pivot = anchor;
  o->transform.localPosition = {pos.x, pos.y, 0};
  o->transform.sizeDelta = size;
  return o;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform.Stretch();
  return o;
}

Image* Panel(GameObject* parent, const std::string& name, Color color) {
  Image* img = Fill(parent, name)->AddComponent<Image>();
  img->color = color;
  return img;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size,
               Vector2 anchor, Color color) {
  Image* img = Node(parent, name, pos, size, anchor)->AddComponent<Image>();
  if (!sprite.empty()) img->sprite = Sprite::Load(sprite);
  img->color = color;
  return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 pos,
            Vector2 size, Color color, Vector2 anchor) {
  Text* t = Node(parent, name, pos, size, anchor)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                   Vector2 pos, Vector2 size, Vector2 anchor, int fontSize) {
  Image* img = Picture(parent, name, sprite, pos, size, anchor);
  // The button sits on the picture's own object, so both share one rectangle.
  Button* b = img->gameObject()->AddComponent<Button>();
  b->targetGraphic = img;
  if (!caption.empty()) {
    Text* t = Label(img->gameObject(), "Label", caption, fontSize, {0, 0}, size);
    t->bold = true;
    t->outline = 2;
    t->outlineColor = Color(0, 0, 0, 0.35f);
    // The caption is as large as the button, so it must not take the taps meant for the picture
    // beneath.
    t->raycastTarget = false;
  }
  return b;
}

}  // namespace Layout
