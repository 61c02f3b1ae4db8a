// device.json in the storage root, the settings of the simulated phone: read and checked once per
// start into one object, from which each part of the program takes its own keys (the ad
// networks the "ads" object, the game its addresses and keys, each in its own folder). This file
// knows no key names. A file that cannot be used is warned about once, here, and then gives no
// keys; a key that is absent or of the wrong type or range leaves its reader's built-in value in
// force, and the reader says so. Leans on Storage, Files and JsonInput, so device.json gets the
// same size, nesting and file-kind limits as every file from outside.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

class DeviceSettings {
 public:
  // One key: `value` when it is present and valid; otherwise, when present, `problem` says what
  // is wrong with it ("is not a string"), ready to follow `device.json key "NAME" `.
  template <class T>
  struct Setting {
    std::optional<T> value;
    std::string problem;
  };

  // What kept the whole file from being used: "cannot read PATH (why)" or "device.json is not
  // valid JSON (...)" (or "... is not a JSON object", "... is nested deeper than 64 levels
  // (...)"). Empty when the file is absent or read; every key is then unset.
  std::string problem;

  // The keys, by name: a top-level key ("rateUsLink") or a key of an object key ("ads.mode").
  Setting<std::string> String(std::string_view key) const;
  Setting<bool> Bool(std::string_view key) const;
  // A number from min to max; otherwise the problem is `outOfRange` (or "is not a number").
  Setting<double> Number(std::string_view key, double min, double max, const char* outOfRange) const;
  // Whether an object key ("ads") is present but no object: "is not an object"; else empty.
  std::string ObjectProblem(std::string_view key) const;

  // The settings of this start: device.json is read and checked on the first call after a start
  // (or after Forget) and kept; a broken file is warned about then, once.
  static const DeviceSettings& Current();
  // Reads device.json again now (the program's start, after the storage root is set).
  static void Reload();
  // Drops what was read, so the next Current() reads the file again (tests that rewrite it).
  static void Forget();
  // How many times device.json was read since the program began (tests: once per start).
  static int ReadCount();

  // The settings of a device.json text, without logging.
  static DeviceSettings FromText(const std::string& text);
  // Reads device.json from the storage root now, without logging or keeping it. A missing file
  // gives no settings and no problem.
  static DeviceSettings Load();

 private:
  // The file's top-level object; null when the file was absent or unusable.
  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* Find(std::string_view key) const;
};
