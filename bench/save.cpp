// Save store benchmarks: SaveProgress without and with fsync, LoadProgress, and
// HashGenerator over a 4 KB text. The record has all four modes' lock lists filled (10 entries
// per list), four mode cards and three player characters. Files go to a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/storage/Storage.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace {

template <class T>
void FillLocks(T& record, int entries) {
  for (auto name : T::Names()) {
    auto* list = record.List(name);
    list->clear();
    for (int i = 0; i < entries; ++i) list->push_back(i >= 2);
  }
}

// One storage root for the whole program, removed at exit.
struct BenchStorage {
  std::string root;
  BenchStorage() {
    Debug::SetQuiet(true);
    std::string tmpl = (std::filesystem::temp_directory_path() / "dd-bench-save-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    root = tmpl;
    Storage::SetRoot(root);
    Kite_SaveLoad::ForgetFilePath();
    SaveData& s = SaveData::Instance();
    s.Coins = 48250;
    s.LevelIndex = 37;
    s.ProfileName = "Player";
    s.Players = {PlayerProps{"Ava", 100, 10, 3, false}, PlayerProps{"Mia", 120, 14, 4, true},
                 PlayerProps{"Zoe", 90, 18, 6, true}};
    s.ModeProps = {ModeProps{false}, ModeProps{false}, ModeProps{true}, ModeProps{true}};
    FillLocks(s.SummerFashionModeElements, 10);
    FillLocks(s.TrendyDressUpModeElements, 10);
    FillLocks(s.StyleFashionModeElements, 10);
    FillLocks(s.PakistanOutfitsModeElements, 10);
  }
  ~BenchStorage() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

BenchStorage& Env() {
  static BenchStorage env;
  return env;
}

void BM_SaveProgress_NoFsync(benchmark::State& state) {
  Env();
  Kite_SaveLoad::SetDurableWrites(false);
  for (auto _ : state) {
    SaveData::Instance().Coins++;
    Kite_SaveLoad::SaveProgress();
  }
  Kite_SaveLoad::SetDurableWrites(true);
}
BENCHMARK(BM_SaveProgress_NoFsync)->Unit(benchmark::kMicrosecond);

void BM_SaveProgress_Fsync(benchmark::State& state) {
  Env();
  Kite_SaveLoad::SetDurableWrites(true);
  for (auto _ : state) {
    SaveData::Instance().Coins++;
    Kite_SaveLoad::SaveProgress();
  }
}
BENCHMARK(BM_SaveProgress_Fsync)->Unit(benchmark::kMicrosecond);

void BM_LoadProgress(benchmark::State& state) {
  Env();
  Kite_SaveLoad::SetDurableWrites(false);
  Kite_SaveLoad::SaveProgress();
  Kite_SaveLoad::SetDurableWrites(true);
  for (auto _ : state) Kite_SaveLoad::LoadProgress();
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

// Both texts through the JSON objects and the serialiser (how saves were written), for comparison.
void BM_SerialiseRecord(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    auto json = ToDigestJson(SaveData::Instance());
    benchmark::DoNotOptimize(JsonText(json));
    benchmark::DoNotOptimize(JsonText(ToJson(SaveData::Instance())));
  }
}
BENCHMARK(BM_SerialiseRecord)->Unit(benchmark::kMicrosecond);

// What a save writes now: both texts straight from the record's members.
void BM_RecordTexts(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    benchmark::DoNotOptimize(RecordText(SaveData::Instance(), true));
    benchmark::DoNotOptimize(RecordText(SaveData::Instance(), false));
  }
}
BENCHMARK(BM_RecordTexts)->Unit(benchmark::kMicrosecond);

void BM_HashGenerator_4KB(benchmark::State& state) {
  std::string text;
  while (text.size() < 4096) text += "{\n    \"Dress\": [\n        true,\n        false\n    ],\n";
  text.resize(4096);
  for (auto _ : state) benchmark::DoNotOptimize(Kite_SaveLoad::HashGenerator(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_HashGenerator_4KB)->Unit(benchmark::kMicrosecond);

}  // namespace
