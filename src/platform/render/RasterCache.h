// The on-disk raster cache: rasterised art (and labels' first pictures) kept in the app's cache
// folder, so that a later start reads its pictures instead of rasterising them again. An entry's
// key is a digest of what made it (the SVG's content digest, the kind and size of the picture,
// the renderer's version; a label's text, look, fonts and libraries); its
// file repeats the key in a checked header with the picture's geometry and a checksum of the
// pixels, so a damaged, cut-short or foreign file is never used: it is logged once and rebuilt.
// Writes are atomic (a temporary file renamed into place) and happen off the frame, and not
// while a frame is being painted (WriteHold) unless many are waiting; a store that finds too
// many bytes waiting waits for the writer instead of dropping the picture, so after Flush
// every picture made so far is on disk. The folder
// is kept under a byte budget by dropping the entries used longest ago, and nothing is written
// when its disk is short of space (kFreeReserve). Deleting the folder
// changes only speed. Without a usable folder (never opened, unwritable, no persistent disk)
// nothing is written, and every read is a miss unless a seed folder has the entry.
// A seed folder holds pictures made ahead (at build time, of the first screen), in the same
// format under the same keys; a read that finds no file in the cache's own folder looks there.
// It is only read: an unusable seed file is logged once and its picture rebuilt into the own
// folder, which is looked at first from then on. A seed made from older art or by another
// renderer version is never found, since its entries' names are digests of what made them.
// Leans on Files (atomic writes) and SHA-256; knows nothing about SVG.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

class RasterCache {
 public:
  // Owned pixels (this header stays free of SDL, so the program can open and close the cache).
  static void FreeSurface(SDL_Surface* s);
  using Pixels = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

  // Bytes the folder may hold: the art of every screen at 720x1280 with room to spare.
  static constexpr size_t kDefaultBudget = 96u << 20;
  // Space the cache leaves free on its disk: below it, nothing more is written (one log line).
  static constexpr uint64_t kFreeReserve = 16u << 20;
  // Bumped whenever rasterising changes the pixels it makes, so old entries stop matching.
  static constexpr uint32_t kRendererVersion = 1;

  struct Key {
    std::array<uint8_t, 32> digest{};
    std::string FileName() const;  // hexadecimal digest + ".ddr"
  };
  // The key of an entry described by `material` (everything its pixels depend on).
  static Key MakeKey(std::string_view material);
  // The key a file name stands for; false when it is not an entry's name.
  static bool KeyOfFileName(std::string_view name, Key* key);

  // A cached picture: the kept part of a full picture (as Raster holds it); or a label's
  // picture (labelPx > 0: the font size it was drawn at), whole and in the renderer's format.
  struct Picture {
    int fullW = 0, fullH = 0, offX = 0, offY = 0;
    // RGBA bytes (kSvgFormat; a label's: kRenderFormat), pitch = width * 4
    Pixels pixels{nullptr, &RasterCache::FreeSurface};
    int labelPx = 0;
  };
  // A cached visible part: a rectangle in canvas units, or none when nothing is visible.
  struct Bounds {
    bool visible = false;
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Bounds&) const = default;
  };

  // Uses `folder` for the cache (created if missing); false, with one log line, when it cannot
  // be written to: the cache then stays off.
  static bool Open(const std::string& folder, size_t budgetBytes = kDefaultBudget);
  // Finishes queued writes and turns the cache off (the seed folder too).
  static void Close();
  // Reads look in `folder` for entries the own folder lacks (empty: no seed folder). A folder
  // that is missing is simply never a hit. Set it after Open (which clears it), before pictures
  // are made.
  static void SetSeedFolder(const std::string& folder);
  static bool enabled();
  // Whether a read may find anything: the cache is open or a seed folder is set. Thread-safe.
  static bool readable();
  // Waits until every queued write is on disk (tests, shutdown), held or not.
  static void Flush();
  // While one of these lives, queued writes wait (checksums and file writes would take cores
  // from the rasterising of a frame that does not need them), unless the bytes waiting reach
  // kHeldBytes, where the writer goes on as usual rather than dropping pictures. Thread-safe.
  class WriteHold {
   public:
    WriteHold();
    ~WriteHold();
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;
  };
  static constexpr size_t kHeldBytes = 1u << 20;
  // Writes the log lines that other threads queued (damaged files, failed writes); main thread.
  static void ReportProblems();

  // Thread-safe reads: the entry for `key`, or nothing. A file that is there but unusable is
  // reported (once per file, through ReportProblems) and left to be overwritten by the rebuild.
  // LoadPicture reads pictures and labels alike (their keys never meet).
  static std::optional<Picture> LoadPicture(const Key& key);
  static std::optional<Bounds> LoadBounds(const Key& key);
  // Queues a copy of the picture to be written; thread-safe.
  static void StorePicture(const Key& key, int fullW, int fullH, int offX, int offY, const SDL_Surface* pixels);
  static void StoreBounds(const Key& key, const Bounds& bounds);
  // Queues a copy of a label's picture (kRenderFormat), drawn at font size labelPx; thread-safe.
  static void StoreLabel(const Key& key, int labelPx, const SDL_Surface* pixels);

  // The file format, exposed for its fuzz target and tests. Encode gives a file's bytes;
  // Decode checks every field against the expected key and fills exactly one of the outputs
  // (by the entry's kind), or returns false with the reason.
  static std::string EncodePicture(const Key& key, const Picture& picture);
  static std::string EncodeBounds(const Key& key, const Bounds& bounds);
  static bool Decode(std::string_view bytes, const Key& expected, Picture* picture, Bounds* bounds,
                     std::string* why);

  // Bytes in the folder as the cache counts them, and entries evicted so far (tests).
  static size_t bytesOnDisk();
  static long evictions();
  static void SetFreeReserveForTesting(uint64_t bytes);
  // Write jobs the writer has finished since the process started, and a wait until at least
  // `count` have (false if `seconds` pass first).
  static long writesFinished();
  static bool WaitForWritesForTesting(long count, double seconds);
};
