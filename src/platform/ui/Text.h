// Text label drawn with DejaVu Sans; the renderer caches the rendered text until it changes.
// Lines wrap within the object's rectangle; text too large for it is drawn smaller so it fits.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Text : public Component {
 public:
  enum class Align { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };
  std::string text;
  int fontSize = 32;
  Color color = Color::White();
  Align alignment = Align::Center;
  VAlign verticalAlignment = VAlign::Middle;
  bool bold = false;
  // Outline drawn around glyphs for legibility over pictures (0 = none).
  int outline = 0;
  Color outlineColor = Color::Black();
  bool raycastTarget = false;  // labels never block clicks
  // Set by the renderer's label cache, whose entries are found by the label's address: it tells
  // this label from an earlier one that lived at the same address.
  mutable std::shared_ptr<const void> renderToken;

  std::string TypeName() const override { return "Text"; }
  std::string Describe() const override { return text; }
  void Reflect(Reflector& r) override { r.Field("text", text); }
};
