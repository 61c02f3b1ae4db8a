// The driver's `dump`: one JSON document with the active scene's name, the clocks, sections that
// higher layers register (the run state, the progress record), and every active object with its
// path, component types, label text, button state, sprite and on-screen rectangle. Leans on the
// engine, the widgets and the renderer's screen rectangles.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace SceneDump {

using Section = std::function<nlohmann::ordered_json()>;

// Adds a top-level member after the clocks; a later section with the same name replaces it.
// Higher layers register theirs at start-up (platform code cannot see the game's records).
void AddSection(const std::string& name, Section section);
// The whole document. Key order is fixed, so two identical runs give identical text.
nlohmann::ordered_json Build();
// Build() as indented text with a final newline.
std::string Text();

}  // namespace SceneDump
