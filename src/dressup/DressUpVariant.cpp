// Resolving a mode description's names to category values, with the checks that keep the four
// tables honest, and the look-up of a description by mode or scene name.
#include "dressup/DressUpVariant.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// Matches the whole name, case included. Finish relies on the -1 to record layer categories that a
// mode lacks.
int DressUpVariant::Index(std::string_view category) const {
  auto it = std::find(categories.begin(), categories.end(), category);
  return it == categories.end() ? -1 : static_cast<int>(it - categories.begin());
}

// Each row puts its name at three places, one per list. An empty string marks a free place, so
// with n rows for n places, refusing places out of range and places already taken also rules out
// gaps. With three rows, two of them at record place 1, the second of the two throws.
void DressUpVariant::SetCategories(std::span<const ModeCategoryRow> rows) {
  const size_t n = rows.size();
  categories.assign(n, {});
  recordOrder.assign(n, {});
  controllerOrder.assign(n, {});
  for (const ModeCategoryRow& row : rows) {
    for (auto [list, place] : {std::pair{&categories, row.value}, std::pair{&recordOrder, row.record},
                               std::pair{&controllerOrder, row.controller}}) {
      if (place < 0 || static_cast<size_t>(place) >= n)
        throw std::logic_error(name + ": category " + std::string(row.name) + " has no place " + std::to_string(place));
      if (!(*list)[place].empty())
        throw std::logic_error(name + ": categories " + (*list)[place] + " and " + std::string(row.name) +
                               " share place " + std::to_string(place));
      (*list)[place] = row.name;
    }
  }
}

namespace {

// Keeps the order and any duplicates of the list; only an unknown name throws. The table's name
// serves the message alone.
std::vector<int> Resolve(const DressUpVariant& v, const std::vector<std::string>& list, const char* table) {
  std::vector<int> out;
  for (auto& n : list) {
    int i = v.Index(n);
    if (i < 0) throw std::logic_error(v.name + ": the " + table + " names \"" + n + "\", which is not a category of the mode");
    out.push_back(i);
  }
  return out;
}

// An order must hold every category exactly once.
std::vector<int> ResolveOrder(const DressUpVariant& v, const std::vector<std::string>& list, const char* table) {
  std::vector<int> out = Resolve(v, list, table);
  // A copy is sorted because the caller needs the values in the order listed.
  std::vector<int> sorted = out;
  std::sort(sorted.begin(), sorted.end());
  bool complete = static_cast<int>(sorted.size()) == v.Count();
  // Sorted values must read 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} stops at i = 1,
  // where it finds 0. The size test before it keeps the index in range.
  for (int i = 0; complete && i < v.Count(); ++i) complete = sorted[i] == i;
  if (!complete) throw std::logic_error(v.name + ": the " + table + " must list each of the mode's categories once");
  return out;
}

}  // namespace

// Run this once the table is filled and before the derived getters are used. Every derived list is
// rebuilt from scratch, but a throw leaves the later ones as they were.
void DressUpVariant::Finish() {
  if (categories.empty()) throw std::logic_error(name + ": a mode needs categories");
  // DressUpVisit::Locks calls this pointer without testing it.
  if (!lockList) throw std::logic_error(name + ": a mode needs its lock record");
  names_.clear();
  for (auto& c : categories)
    names_.push_back({c + "Sprites", c + "List", c + "Scroller", c + "Image", "oppo" + c + "Image", c + "Rank",
                      c + "TotalRank", "oppo" + c + "Rank"});
  recordIdx_ = ResolveOrder(*this, recordOrder, "record order");
  controllerIdx_ = ResolveOrder(*this, controllerOrder, "controller order");
  playerRevealIdx_ = ResolveOrder(*this, playerReveal, "player reveal order");
  opponentRevealIdx_ = ResolveOrder(*this, opponentReveal, "opponent reveal order");
  groupIdx_.clear();
  // A group may leave categories out, so it goes through Resolve and not ResolveOrder.
  for (auto& g : dressingGroups) groupIdx_.push_back(Resolve(*this, g.categories, "dressing groups"));
  setsDress_.assign(categories.size(), false);
  for (int i : Resolve(*this, dressCategories, "dress categories")) setsDress_[i] = true;
  framingIdx_.assign(categories.size(), Vector3{});
  // Kept apart from the positions, since a default position could not be told from a real target.
  std::vector<bool> framed(categories.size(), false);
  for (auto& f : framing)
    for (int i : Resolve(*this, f.categories, "framing table")) {
      // A category named by two entries takes the position of the later one.
      framingIdx_[i] = f.position;
      framed[i] = true;
    }
  for (int i = 0; i < Count(); ++i)
    if (!framed[i]) throw std::logic_error(name + ": category " + categories[i] + " has no framing target");
  dress = Index("Dress");
  hair = Index("Hair");
  shoes = Index("Shoes");
  top = Index("Top");
  bottom = Index("Bottom");
  if (twoPieceLayers && (top < 0 || bottom < 0 || dress < 0))
    throw std::logic_error(name + ": two-piece layer rules need Dress, Top and Bottom");
}

std::vector<const DressUpVariant*> AllDressUpVariants() {
  return {&TrendyDressUpVariant(), &StyleFashionVariant(), &SummerFashionVariant(), &PakistanOutfitsVariant()};
}

// The first match in list order wins.
const DressUpVariant* FindDressUpVariant(std::string_view name) {
  for (const DressUpVariant* v : AllDressUpVariants())
    if (v->name == name || v->sceneName == name) return v;
  return nullptr;
}
