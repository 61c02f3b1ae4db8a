// The one way JSON from outside the program is parsed: the save file, prefs.json, device.json,
// the mode catalogues and the downloaded cross-promotion catalogue. Nesting deeper than
// kMaxJsonDepth is refused before the parser sees it: copying, printing and comparing a value
// recurse once per level, and a crafted file thousands of levels deep would exhaust the stack.
// Leans on nlohmann/json; knows nothing of what the documents hold.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Far deeper than any document of the game (the save file nests three levels), far shallower
// than what a thread's stack can hold (also in a browser, where stacks are small).
inline constexpr int kMaxJsonDepth = 64;

// Empty if no array or object in `text` lies more than maxDepth levels deep; otherwise what is
// wrong ("nested deeper than 64 levels (at byte 70)"). Strings are skipped as the parser skips
// them, so brackets inside them do not count.
std::string JsonNestingProblem(std::string_view text, int maxDepth = kMaxJsonDepth);

// The parsed value, or nullopt with *error saying "not valid JSON (...)" or "nested deeper
// than 64 levels (...)", ready to follow "<what> is ".
template <class Json = nlohmann::json>
std::optional<Json> ParseJsonInput(std::string_view text, std::string* error) {
  if (std::string problem = JsonNestingProblem(text); !problem.empty()) {
    if (error) *error = std::move(problem);
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
}
