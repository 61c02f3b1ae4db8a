// The raster cache's file format, its folder index and its writer thread.
//
// A file is a 92-byte header and a payload, all little-endian:
//   0  "DDRASTER"             8  format version        12  kind (1 picture, 2 bounds, 3 label)
//   16 key digest (32 bytes)  48  six 32-bit fields: a picture's fullW fullH offX offY w h,
//                                 a bounds entry's visible x y w h (floats as bits) 0, or a
//                                 label's font size in pixels 0 0 0 w h
//   72 payload bytes          76  payload checksum     84  checksum of bytes 0..83
// A checksum is the first 8 bytes of a SHA-256 digest. A picture's payload is its w x h pixels,
// row after row, four bytes each in R, G, B, A order (kSvgFormat); a label's the same in the
// renderer's order (kRenderFormat); a bounds entry has none.
#include "platform/render/RasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include "platform/engine/StdBit.h"
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/SdlHandles.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DD_NO_THREADS 1
#else
#include <condition_variable>
#include <thread>
#endif

static_assert(std::endian::native == std::endian::little, "the cache file format is written as the host stores it");

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'D', 'D', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr uint32_t kFormat = 1;
constexpr uint32_t kPictureKind = 1, kBoundsKind = 2, kLabelKind = 3;
// The largest font size a label is drawn at.
constexpr int kMaxLabelPx = 1000;
constexpr size_t kHeaderBytes = 92;
// Far beyond any picture the renderer makes (it refuses more than 4096 x 4096 pixels).
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = 4096LL * 4096LL;
// Bytes of writes that may wait in memory; a store beyond it waits for the writer to take one
// (dropping it instead would leave the picture off the disk, and a Flush would not mean that
// everything made so far is there). Unused where there is no writer thread.
[[maybe_unused]] constexpr size_t kMaxPendingBytes = 2u << 20;

struct Header {
  uint32_t kind = 0;
  int32_t f[6] = {};
  uint32_t payloadBytes = 0;
  uint64_t payloadSum = 0;
};

// The first 8 bytes of the SHA-256 digest, as a number.
uint64_t Checksum(const void* data, size_t n) {
  std::string hex = Sha256Hex(std::string_view(static_cast<const char*>(data), n));
  uint64_t v = 0;
  for (size_t i = 0; i < 16 && i < hex.size(); ++i) v = v << 4 | static_cast<uint64_t>(hex[i] <= '9' ? hex[i] - '0' : hex[i] - 'a' + 10);
  return v;
}

// Float bits as a 32-bit number and back (std::bit_cast is missing from some libc++ versions
// the page is built with).
int32_t BitsOf(float f) {
  int32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}
float FloatOf(int32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

template <class T>
void Put(std::string& out, size_t at, T v) {
  std::memcpy(out.data() + at, &v, sizeof v);
}
template <class T>
T Get(const uint8_t* in, size_t at) {
  T v;
  std::memcpy(&v, in + at, sizeof v);
  return v;
}

// A file's bytes: the header (checksums not yet set) and room for `payloadBytes` bytes after it.
std::string StartFile(const RasterCache::Key& key, const Header& h, size_t payloadBytes) {
  std::string out(kHeaderBytes + payloadBytes, '\0');
  std::memcpy(out.data(), kMagic, 8);
  Put(out, 8, kFormat);
  Put(out, 12, h.kind);
  std::memcpy(out.data() + 16, key.digest.data(), 32);
  for (int i = 0; i < 6; ++i) Put(out, 48 + 4 * i, h.f[i]);
  Put(out, 72, static_cast<uint32_t>(payloadBytes));
  return out;
}

// Sets both checksums of a file made by StartFile once its payload is in place.
void FinishFile(std::string& file) {
  Put(file, 76, Checksum(file.data() + kHeaderBytes, file.size() - kHeaderBytes));
  Put(file, 84, Checksum(file.data(), 84));
}

// A picture's file, checksums still to be set: one copy of its pixels. A label's (labelPx > 0)
// has its font size where a picture has its full size and offset.
std::string StartPictureFile(const RasterCache::Key& key, int fullW, int fullH, int offX, int offY, const SDL_Surface* s,
                             int labelPx = 0) {
  Header h;
  h.kind = labelPx > 0 ? kLabelKind : kPictureKind;
  h.f[0] = labelPx > 0 ? labelPx : fullW;
  h.f[1] = labelPx > 0 ? 0 : fullH;
  h.f[2] = labelPx > 0 ? 0 : offX;
  h.f[3] = labelPx > 0 ? 0 : offY;
  h.f[4] = s->w;
  h.f[5] = s->h;
  const size_t row = static_cast<size_t>(s->w) * 4;
  std::string file = StartFile(key, h, row * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(file.data() + kHeaderBytes + y * row, static_cast<const uint8_t*>(s->pixels) + y * s->pitch, row);
  return file;
}

// Checks a header against the file's size and the key it must hold; fills *h.
bool ParseHeader(const uint8_t* b, uint64_t fileBytes, const RasterCache::Key& key, Header* h, std::string* why) {
  auto fail = [&](const char* what) {
    if (why) *why = what;
    return false;
  };
  if (fileBytes < kHeaderBytes) return fail("shorter than its header");
  if (std::memcmp(b, kMagic, 8) != 0) return fail("not a raster cache file");
  if (Get<uint64_t>(b, 84) != Checksum(b, 84)) return fail("its header does not match its checksum");
  if (Get<uint32_t>(b, 8) != kFormat) return fail("written in another format version");
  if (std::memcmp(b + 16, key.digest.data(), 32) != 0) return fail("it holds another entry");
  h->kind = Get<uint32_t>(b, 12);
  for (int i = 0; i < 6; ++i) h->f[i] = Get<int32_t>(b, 48 + 4 * i);
  h->payloadBytes = Get<uint32_t>(b, 72);
  h->payloadSum = Get<uint64_t>(b, 76);
  if (fileBytes != kHeaderBytes + static_cast<uint64_t>(h->payloadBytes)) return fail("its size does not match its header");
  if (h->kind == kPictureKind || h->kind == kLabelKind) {
    const int32_t fullW = h->f[0], fullH = h->f[1], offX = h->f[2], offY = h->f[3], w = h->f[4], h2 = h->f[5];
    if (w < 1 || h2 < 1 || w > kMaxSide || h2 > kMaxSide || static_cast<int64_t>(w) * h2 > kMaxPixels)
      return fail("its picture size is out of range");
    if (h->kind == kLabelKind) {
      if (h->f[0] < 1 || h->f[0] > kMaxLabelPx || h->f[1] != 0 || h->f[2] != 0 || h->f[3] != 0)
        return fail("its label entry is malformed");
    } else if (fullW < 1 || fullH < 1 || fullW > kMaxSide || fullH > kMaxSide || offX < 0 || offY < 0 ||
               static_cast<int64_t>(offX) + w > fullW || static_cast<int64_t>(offY) + h2 > fullH)
      return fail("its picture does not fit the size it stands for");
    if (static_cast<uint64_t>(h->payloadBytes) != static_cast<uint64_t>(w) * h2 * 4)
      return fail("its pixel data has the wrong size");
    return true;
  }
  if (h->kind == kBoundsKind) {
    if (h->payloadBytes != 0 || h->f[5] != 0 || (h->f[0] != 0 && h->f[0] != 1)) return fail("its bounds entry is malformed");
    for (int i = 1; i < 5; ++i) {
      float v = FloatOf(h->f[i]);
      if (!std::isfinite(v) || v < 0 || v > kMaxSide) return fail("its bounds are out of range");
    }
    return true;
  }
  return fail("of an unknown kind");
}

// The pixel format of a picture or label entry's payload.
Uint32 FormatOf(const Header& h) { return h.kind == kLabelKind ? kRenderFormat : kSvgFormat; }

// The picture or label an entry's header describes, with its pixels.
RasterCache::Picture PictureOf(const Header& h, SurfacePtr pixels) {
  RasterCache::Picture p;
  const bool label = h.kind == kLabelKind;
  p.fullW = label ? h.f[4] : h.f[0];
  p.fullH = label ? h.f[5] : h.f[1];
  p.offX = label ? 0 : h.f[2];
  p.offY = label ? 0 : h.f[3];
  p.labelPx = label ? h.f[0] : 0;
  p.pixels.reset(pixels.release());
  return p;
}

RasterCache::Bounds BoundsOf(const Header& h) {
  RasterCache::Bounds b;
  b.visible = h.f[0] == 1;
  b.x = FloatOf(h.f[1]);
  b.y = FloatOf(h.f[2]);
  b.w = FloatOf(h.f[3]);
  b.h = FloatOf(h.f[4]);
  return b;
}

// ---- The folder ----

struct Job {
  enum Kind { Write, Touch, Remove } kind = Write;
  std::string path;
  std::string bytes;     // the file, its checksums set by the writer when `finish`
  bool finish = false;
  RasterCache::Key key;
  size_t weight = 0;     // bytes it holds in memory
};

Job MakeJob(Job::Kind kind, std::string path = {}) {
  Job j;
  j.kind = kind;
  j.path = std::move(path);
  return j;
}

struct IndexEntry {
  uint64_t bytes = 0;
  uint64_t lastUse = 0;
};

struct State {
  std::mutex mutex;
  bool open = false;
  std::string folder;
  size_t budget = RasterCache::kDefaultBudget;
  std::unordered_map<std::string, IndexEntry> index;
  uint64_t total = 0;
  uint64_t clock = 0;
  long evictions = 0;
  std::string seedFolder;              // pictures made ahead, read-only; empty: none
  std::set<std::string> reported;      // files already logged as unusable
  std::vector<std::string> problems;   // log lines waiting for the main thread
  bool writeFailureLogged = false;
  bool lowSpaceLogged = false;
  uint64_t freeReserve = RasterCache::kFreeReserve;
  // The writer.
  std::deque<Job> jobs;
  size_t pendingBytes = 0;
  bool busy = false;
  int holds = 0;     // WriteHold objects alive
  int flushes = 0;   // Flush calls waiting (they override holds)
  int roomWaits = 0; // stores waiting for room (they override holds too)
  long written = 0;  // write jobs finished, well or not (tests)
#ifndef DD_NO_THREADS
  std::condition_variable wake, idle, room, wrote;
  std::thread writer;
  bool stop = false;
#endif
};

State& St() {
  static auto* s = new State();  // lives for the process, like the pool that feeds it
  return *s;
}

void Problem(State& st, const std::string& file, const std::string& line) {
  if (!st.reported.insert(file).second) return;
  st.problems.push_back(line);
}

// Takes an entry whose write did not happen out of the index, unless a later store replaced it;
// the caller holds the lock.
void Unlist(State& st, const Job& job) {
  auto it = st.index.find(fs::path(job.path).filename().string());
  if (it == st.index.end() || it->second.bytes != job.bytes.size()) return;
  st.total -= it->second.bytes;
  st.index.erase(it);
}

void RunJob(State& st, Job& job) {
  if (job.kind == Job::Remove) {
    ::unlink(job.path.c_str());
    return;
  }
  if (job.kind == Job::Touch) {
    ::utimensat(AT_FDCWD, job.path.c_str(), nullptr, 0);
    return;
  }
  // The cache is only speed: it never takes the space that the save, the preferences and the
  // pictures the player keeps will need.
  uint64_t reserve;
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    reserve = st.freeReserve;
  }
  struct statvfs disk;
  const std::string folder = fs::path(job.path).parent_path().string();
  if (::statvfs(folder.c_str(), &disk) == 0 &&
      static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < job.bytes.size() + reserve) {
    std::lock_guard<std::mutex> lock(st.mutex);
    Unlist(st, job);
    if (!st.lowSpaceLogged)
      st.problems.push_back("raster cache: less than " + std::to_string(reserve >> 20) + " MB free on the disk of " +
                            folder + "; pictures are not cached while space is short");
    st.lowSpaceLogged = true;
    return;
  }
  if (job.finish) FinishFile(job.bytes);
  std::string error;
  // Not fsynced, on purpose: a power cut may lose or cut short an entry that was renamed into
  // place, and the next start finds that by the entry's checked header and checksum and
  // rasterises the picture again. Losing the cache costs only speed; flushing would cost two
  // fsyncs per picture on the first start.
  if (!Files::WriteAtomic(job.path, job.bytes, &error, /*durable=*/false)) {
    std::lock_guard<std::mutex> lock(st.mutex);
    Unlist(st, job);
    if (!st.writeFailureLogged)
      st.problems.push_back("raster cache: cannot write " + job.path + " (" + error +
                            "); pictures that are not cached are rasterised again next time");
    st.writeFailureLogged = true;
  }
}

#ifndef DD_NO_THREADS
// Whether the writer may take the next job; the caller holds the lock.
bool MayWrite(const State& st) {
  return !st.jobs.empty() && (st.holds == 0 || st.flushes > 0 || st.roomWaits > 0 || st.stop ||
                              st.pendingBytes >= RasterCache::kHeldBytes);
}

void WriterLoop() {
  State& st = St();
  std::unique_lock<std::mutex> lock(st.mutex);
  for (;;) {
    st.wake.wait(lock, [&] { return MayWrite(st) || (st.stop && st.jobs.empty()); });
    if (st.jobs.empty() && st.stop) return;
    Job job = std::move(st.jobs.front());
    st.jobs.pop_front();
    st.pendingBytes -= job.weight;
    st.busy = true;
    if (st.roomWaits > 0) st.room.notify_all();
    lock.unlock();
    RunJob(st, job);
    lock.lock();
    st.busy = false;
    if (job.kind == Job::Write) {
      ++st.written;
      st.wrote.notify_all();
    }
    if (st.jobs.empty()) st.idle.notify_all();
  }
}
#endif

// Queues a job; the caller holds the lock.
void Queue(State& st, Job job, std::unique_lock<std::mutex>& lock) {
#ifdef DD_NO_THREADS
  lock.unlock();
  RunJob(st, job);
  lock.lock();
  if (job.kind == Job::Write) ++st.written;
#else
  (void)lock;
  if (!st.writer.joinable()) {
    st.stop = false;
    st.writer = std::thread(WriterLoop);
  }
  st.pendingBytes += job.weight;
  st.jobs.push_back(std::move(job));
  if (MayWrite(st)) st.wake.notify_one();
#endif
}

// Drops the entries used longest ago until the folder is back under 90 % of its budget.
void Evict(State& st, std::unique_lock<std::mutex>& lock) {
  if (st.total <= st.budget) return;
  std::vector<std::pair<uint64_t, std::string>> byAge;
  for (auto& [name, e] : st.index) byAge.emplace_back(e.lastUse, name);
  std::sort(byAge.begin(), byAge.end());
  for (auto& [use, name] : byAge) {
    if (st.total <= st.budget / 10 * 9) break;
    st.total -= st.index[name].bytes;
    st.index.erase(name);
    ++st.evictions;
    Queue(st, MakeJob(Job::Remove, st.folder + "/" + name), lock);
  }
}

// Queues the write of an entry of `fileBytes` bytes.
void Store(Job job, uint64_t fileBytes) {
  State& st = St();
  std::unique_lock<std::mutex> lock(st.mutex);
  if (!st.open) return;
#ifndef DD_NO_THREADS
  // Too much waiting already: wait until the writer has taken enough (it writes under holds
  // while a store waits). One entry larger than the limit goes in alone.
  if (!st.jobs.empty() && st.pendingBytes + job.weight > kMaxPendingBytes) {
    ++st.roomWaits;
    st.wake.notify_one();
    st.room.wait(lock, [&] {
      return !st.open || st.stop || st.jobs.empty() || st.pendingBytes + job.weight <= kMaxPendingBytes;
    });
    --st.roomWaits;
    if (!st.open || st.stop) return;  // closing: nothing more is written
  }
#endif
  std::string name = job.key.FileName();
  IndexEntry& e = st.index[name];
  st.total -= e.bytes;
  e.bytes = fileBytes;
  e.lastUse = ++st.clock;
  st.total += e.bytes;
  job.path = st.folder + "/" + name;
  Queue(st, std::move(job), lock);
  Evict(st, lock);
}

// Opens the entry's file; -1 when there is none (a plain miss) or the cache is off.
int OpenEntry(const RasterCache::Key& key, std::string* path) {
  State& st = St();
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    if (!st.open) return -1;
    *path = st.folder + "/" + key.FileName();
  }
  return ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
}

// Opens the entry's file in the seed folder; -1 when there is none or no seed folder is set.
int OpenSeedEntry(const RasterCache::Key& key, std::string* path) {
  State& st = St();
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    if (st.seedFolder.empty()) return -1;
    *path = st.seedFolder + "/" + key.FileName();
  }
  return ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
}

// A read that found the file: records the use, or reports why the file cannot be used. A seed
// file is only ever read: its use orders nothing, and a rebuilt picture goes to the cache's own
// folder, which is looked at first from then on.
void AfterRead(const RasterCache::Key& key, const std::string& path, bool seed, bool ok, const std::string& why) {
  State& st = St();
  std::unique_lock<std::mutex> lock(st.mutex);
  std::string name = key.FileName();
  if (seed) {
    if (!ok)
      Problem(st, "seed/" + name,
              "raster cache: the picture made ahead " + path + " cannot be used (" + why + "); rasterising it afresh");
    return;
  }
  if (!st.open) return;
  if (!ok) {
    Problem(st, name, "raster cache: " + path + " cannot be used (" + why + "); rasterising it afresh");
    return;
  }
  auto it = st.index.find(name);
  if (it != st.index.end()) it->second.lastUse = ++st.clock;
  Queue(st, MakeJob(Job::Touch, path), lock);  // the file's time orders eviction across runs
}

bool ReadFully(int fd, void* buf, size_t n) {
  auto* p = static_cast<uint8_t*>(buf);
  while (n > 0) {
    ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// Reads and checks an entry's header; fills *h and *fileBytes. False with *why when unusable.
bool ReadHeader(int fd, const RasterCache::Key& key, Header* h, std::string* why) {
  struct stat sb;
  if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    *why = "not a regular file";
    return false;
  }
  uint8_t head[kHeaderBytes];
  if (sb.st_size < static_cast<off_t>(kHeaderBytes)) {
    *why = "shorter than its header";
    return false;
  }
  if (!ReadFully(fd, head, kHeaderBytes)) {
    *why = "cannot be read";
    return false;
  }
  return ParseHeader(head, static_cast<uint64_t>(sb.st_size), key, h, why);
}

// Reads the entry of `key` from the cache's own folder, or where it has no file from the pictures
// made ahead: `payload(fd, header, &why)` turns a header that matched into T or says why not.
template <class T, class Payload>
std::optional<T> ReadEntry(const RasterCache::Key& key, Payload payload) {
  for (bool seed : {false, true}) {
    std::string path;
    int fd = seed ? OpenSeedEntry(key, &path) : OpenEntry(key, &path);
    if (fd < 0) continue;
    std::string why;
    Header h;
    std::optional<T> out;
    if (ReadHeader(fd, key, &h, &why)) out = payload(fd, h, &why);
    ::close(fd);
    AfterRead(key, path, seed, out.has_value(), why);
    // An unusable file of the own folder is rebuilt, which overwrites it (served from the seed,
    // it would stay there and be reported at every start).
    return out;
  }
  return std::nullopt;
}

}  // namespace

void RasterCache::FreeSurface(SDL_Surface* s) { SDL_FreeSurface(s); }

std::string RasterCache::Key::FileName() const {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (uint8_t b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out + ".ddr";
}

bool RasterCache::KeyOfFileName(std::string_view name, Key* key) {
  if (name.size() != 64 + 4 || name.substr(64) != ".ddr") return false;
  auto nib = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (size_t i = 0; i < 32; ++i) {
    int hi = nib(name[2 * i]), lo = nib(name[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    key->digest[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

RasterCache::Key RasterCache::MakeKey(std::string_view material) {
  std::string hex = Sha256Hex(material);
  Key k;
  for (size_t i = 0; i < 32 && 2 * i + 1 < hex.size(); ++i) {
    auto nib = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    k.digest[i] = static_cast<uint8_t>(nib(hex[2 * i]) << 4 | nib(hex[2 * i + 1]));
  }
  return k;
}

// ---- Format ----

std::string RasterCache::EncodePicture(const Key& key, const Picture& p) {
  if (!p.pixels) return {};
  std::string file = StartPictureFile(key, p.fullW, p.fullH, p.offX, p.offY, p.pixels.get(), p.labelPx);
  FinishFile(file);
  return file;
}

std::string RasterCache::EncodeBounds(const Key& key, const Bounds& b) {
  Header h;
  h.kind = kBoundsKind;
  h.f[0] = b.visible ? 1 : 0;
  h.f[1] = BitsOf(b.x);
  h.f[2] = BitsOf(b.y);
  h.f[3] = BitsOf(b.w);
  h.f[4] = BitsOf(b.h);
  std::string file = StartFile(key, h, 0);
  FinishFile(file);
  return file;
}

bool RasterCache::Decode(std::string_view bytes, const Key& expected, Picture* picture, Bounds* bounds, std::string* why) {
  std::string reason;
  Header h;
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!ParseHeader(b, bytes.size(), expected, &h, &reason)) {
    if (why) *why = reason;
    return false;
  }
  const uint8_t* payload = b + kHeaderBytes;
  if (Checksum(payload, h.payloadBytes) != h.payloadSum) {
    if (why) *why = "its pixels do not match their checksum";
    return false;
  }
  if (h.kind == kBoundsKind) {
    if (!bounds) {
      if (why) *why = "it is a bounds entry";
      return false;
    }
    *bounds = BoundsOf(h);
    return true;
  }
  if (!picture) {
    if (why) *why = "it is a picture entry";
    return false;
  }
  SurfacePtr s = MakeSurface(h.f[4], h.f[5], FormatOf(h));
  if (!s || s->pitch != s->w * 4) {
    if (why) *why = "no memory for its pixels";
    return false;
  }
  std::memcpy(s->pixels, payload, h.payloadBytes);
  *picture = PictureOf(h, std::move(s));
  return true;
}

// ---- Folder ----

bool RasterCache::Open(const std::string& folder, size_t budgetBytes) {
  Close();
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string why;
  const std::string probe = folder + "/.write-test";
  // The probe only asks whether the folder takes a file and is removed at once: nothing to flush.
  if (!fs::is_directory(folder, ec) || !Files::WriteAtomic(probe, "ok", &why, /*durable=*/false)) {
    Debug::LogWarning("raster cache off: cannot write to " + folder + (why.empty() ? "" : " (" + why + ")") +
                      "; pictures are rasterised at every start");
    return false;
  }
  Files::Delete(probe);
  // What is there: entries by age (oldest first), leftovers of writes cut short removed.
  std::vector<std::pair<fs::file_time_type, std::pair<std::string, uint64_t>>> found;
  for (auto& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec)) continue;
    Key unused;
    if (name.find(".tmp-") != std::string::npos || !KeyOfFileName(name, &unused)) {
      fs::remove(e.path(), ec);
      continue;
    }
    found.push_back({e.last_write_time(ec), {name, static_cast<uint64_t>(e.file_size(ec))}});
  }
  std::sort(found.begin(), found.end());
  State& st = St();
  std::unique_lock<std::mutex> lock(st.mutex);
  st.open = true;
  st.folder = folder;
  st.budget = budgetBytes;
  st.index.clear();
  st.total = 0;
  st.clock = 0;
  st.reported.clear();
  st.writeFailureLogged = false;
  st.lowSpaceLogged = false;
  for (auto& [time, entry] : found) {
    st.index[entry.first] = {entry.second, ++st.clock};
    st.total += entry.second;
  }
  Evict(st, lock);
  return true;
}

void RasterCache::Flush() {
#ifndef DD_NO_THREADS
  State& st = St();
  std::unique_lock<std::mutex> lock(st.mutex);
  ++st.flushes;
  st.wake.notify_all();
  st.idle.wait(lock, [&] { return st.jobs.empty() && !st.busy; });
  --st.flushes;
#endif
}

RasterCache::WriteHold::WriteHold() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  ++st.holds;
}

RasterCache::WriteHold::~WriteHold() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
#ifndef DD_NO_THREADS
  if (--st.holds == 0 && !st.jobs.empty()) st.wake.notify_one();
#else
  --st.holds;
#endif
}

void RasterCache::Close() {
  State& st = St();
#ifndef DD_NO_THREADS
  {
    std::unique_lock<std::mutex> lock(st.mutex);
    st.stop = true;
    st.wake.notify_all();
    st.room.notify_all();
  }
  if (st.writer.joinable()) st.writer.join();
#endif
  ReportProblems();
  std::lock_guard<std::mutex> lock(st.mutex);
  st.open = false;
  st.seedFolder.clear();
  st.index.clear();
  st.total = 0;
}

bool RasterCache::enabled() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.open;
}

bool RasterCache::readable() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.open || !st.seedFolder.empty();
}

void RasterCache::ReportProblems() {
  State& st = St();
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    lines.swap(st.problems);
  }
  for (auto& l : lines) Debug::LogWarning(l);
}

std::optional<RasterCache::Picture> RasterCache::LoadPicture(const Key& key) {
  return ReadEntry<Picture>(key, [](int fd, const Header& h, std::string* why) -> std::optional<Picture> {
    if (h.kind != kPictureKind && h.kind != kLabelKind) {
      *why = "it is not a picture entry";
    } else if (SurfacePtr s = MakeSurface(h.f[4], h.f[5], FormatOf(h)); !s || s->pitch != s->w * 4) {
      *why = "no memory for its pixels";
    } else if (!ReadFully(fd, s->pixels, h.payloadBytes)) {
      *why = "its pixels cannot be read";
    } else if (Checksum(s->pixels, h.payloadBytes) != h.payloadSum) {
      *why = "its pixels do not match their checksum";
    } else {
      return PictureOf(h, std::move(s));
    }
    return std::nullopt;
  });
}

std::optional<RasterCache::Bounds> RasterCache::LoadBounds(const Key& key) {
  return ReadEntry<Bounds>(key, [](int, const Header& h, std::string* why) -> std::optional<Bounds> {
    if (h.kind != kBoundsKind) *why = "it is not a bounds entry";
    else if (h.payloadSum != Checksum("", 0)) *why = "its checksum is wrong";
    else return BoundsOf(h);
    return std::nullopt;
  });
}

void RasterCache::SetSeedFolder(const std::string& folder) {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  st.seedFolder = folder;
}

void RasterCache::StorePicture(const Key& key, int fullW, int fullH, int offX, int offY, const SDL_Surface* pixels) {
  if (!pixels || !enabled()) return;
  Job job = MakeJob(Job::Write);
  job.key = key;
  job.bytes = StartPictureFile(key, fullW, fullH, offX, offY, pixels);
  job.finish = true;  // the writer computes the checksums, off the frame
  job.weight = job.bytes.size();
  const uint64_t fileBytes = job.weight;
  Store(std::move(job), fileBytes);
}

void RasterCache::StoreLabel(const Key& key, int labelPx, const SDL_Surface* pixels) {
  if (!pixels || labelPx < 1 || labelPx > kMaxLabelPx || pixels->format->format != kRenderFormat || !enabled()) return;
  Job job = MakeJob(Job::Write);
  job.key = key;
  job.bytes = StartPictureFile(key, pixels->w, pixels->h, 0, 0, pixels, labelPx);
  job.finish = true;
  job.weight = job.bytes.size();
  const uint64_t fileBytes = job.weight;
  Store(std::move(job), fileBytes);
}

void RasterCache::StoreBounds(const Key& key, const Bounds& bounds) {
  if (!enabled()) return;
  Job job = MakeJob(Job::Write);
  job.key = key;
  job.bytes = EncodeBounds(key, bounds);
  job.weight = job.bytes.size();
  const uint64_t fileBytes = job.weight;
  Store(std::move(job), fileBytes);
}

size_t RasterCache::bytesOnDisk() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.total;
}

void RasterCache::SetFreeReserveForTesting(uint64_t bytes) {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  st.freeReserve = bytes;
}

bool RasterCache::WaitForWritesForTesting(long count, double seconds) {
  State& st = St();
  std::unique_lock<std::mutex> lock(st.mutex);
#ifndef DD_NO_THREADS
  st.wrote.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return st.written >= count; });
#else
  (void)seconds;
#endif
  return st.written >= count;
}

long RasterCache::writesFinished() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.written;
}

long RasterCache::evictions() {
  State& st = St();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.evictions;
}
