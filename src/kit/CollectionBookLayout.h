// The collection book's panel, laid out once for every screen that opens the book (the main menu
// and the dressing screen), and the sheet it is drawn on. Leans on ScreenKit and CollectionBook.
#pragma once
#include <string>

#include "platform/engine/Math.h"

class CollectionBook;
class Component;
class GameObject;

namespace ScreenKit {
// A hidden full-screen panel with a large card, its ribbon title and a close button (which the
// back key presses) wired to `closeOp` of `target`.
GameObject* MakeSheet(GameObject* canvas, const std::string& name, const std::string& title, Vector2 size,
                      Component* target, const std::string& closeOp);
// The book's panel "BookPanel": a page per mode with its title and arrows, a row per set.
void BuildCollectionBookPanel(GameObject* canvas, CollectionBook* book);
}  // namespace ScreenKit
