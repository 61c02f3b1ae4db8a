// Reads and writes a component's registered fields by a dotted path of names, through the
// component's Reflect: `get` text of ints, booleans, numbers, strings, screen objects (whether
// active in the hierarchy) and component references (what they describe); nested records and
// referenced components are entered by the next name. Leans on Reflector; knows no types.
#pragma once
#include <string>
#include <vector>

class Component;

namespace FieldPath {

// The text `get` prints for the field at `path` (names below the component), or false with
// a message naming the fields that do exist. `label` names the component in messages.
bool Get(Component& component, const std::string& label, const std::vector<std::string>& path, std::string& value,
         std::string& error);
// Writes a whole-number, boolean, number or string field from text; false with a message when
// the field is missing, is not one of those kinds, or the text does not fit it.
bool Set(Component& component, const std::string& label, const std::vector<std::string>& path,
         const std::string& text, std::string& error);
// The registered field names of a component, top level only (messages and dumps).
std::vector<std::string> Names(Component& component);
// How `get` writes a number: the shortest text that reads back as the same float.
std::string FormatFloat(float v);

}  // namespace FieldPath
