// Word splitting for the driver's lines.
#include "platform/automation/ScriptLine.h"

#include <cctype>

std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  auto space = [&](size_t k) { return std::isspace(static_cast<unsigned char>(line[k])) != 0; };
  while (i < line.size()) {
    while (i < line.size() && space(i)) ++i;
    // Tested only where a word begins, so `a#b` stays one word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      size_t start = i++;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash before any other character is kept as it is: "a\b" stays three characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        if (error) *error = "unclosed quote starting at column " + std::to_string(start + 1);
        return std::nullopt;
      }
      if (i < line.size() && !space(i)) {
        if (error) *error = "a quoted word must be followed by a space (column " + std::to_string(i + 1) + ")";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !space(i)) word += line[i++];
    }
    // A quoted "" arrives here as an empty word and still counts as an argument.
    words.push_back(std::move(word));
  }
  return words;
}
