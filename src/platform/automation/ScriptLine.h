// Splits one driver line into words: whitespace separates, double quotes keep spaces together
// (with \" and \\ inside), and a word starting with '#' outside quotes begins a comment.
// Leans on nothing; knows no commands.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words of the line, or nullopt with the reason in *error (an unclosed quote).
std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string* error);
