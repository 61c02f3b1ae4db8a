// Loading libcurl by its versioned name (the one the development package links against), once.
#include "platform/web/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {
// Opens libcurl at run time and fills a table of function pointers, so that callers reach it
// through CurlLibrary::Get alone. The first Get runs Load, which opens the library, resolves each
// name and then starts libcurl; the outcome, good or bad, is kept for later calls.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string why;
};

template <typename F>
bool Resolve(void* lib, const char* name, F*& into, std::string& why) {
  into = reinterpret_cast<F*>(dlsym(lib, name));
  // Keeps the first missing name only, so later misses do not overwrite it.
  if (!into && why.empty()) why = std::string(kLibrary) + " has no " + name;
  return into != nullptr;
}

Loaded Load() {
  Loaded l;
  // Never closed: transfers may run until the process ends.
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    // Reading dlerror clears it, so the text is taken once; it may be null, which must not reach
    // the string.
    const char* e = dlerror();
    l.why = std::string("cannot load the network library ") + kLibrary + (e ? std::string(": ") + e : std::string());
    return l;
  }
  CurlLibrary& a = l.api;
  bool ok = Resolve(lib, "curl_global_init", a.global_init, l.why);
  // Resolve stands left of && so that it runs even after an earlier miss.
  ok = Resolve(lib, "curl_easy_init", a.easy_init, l.why) && ok;
  ok = Resolve(lib, "curl_easy_setopt", a.easy_setopt, l.why) && ok;
  ok = Resolve(lib, "curl_easy_getinfo", a.easy_getinfo, l.why) && ok;
  ok = Resolve(lib, "curl_easy_strerror", a.easy_strerror, l.why) && ok;
  ok = Resolve(lib, "curl_easy_cleanup", a.easy_cleanup, l.why) && ok;
  ok = Resolve(lib, "curl_multi_init", a.multi_init, l.why) && ok;
  ok = Resolve(lib, "curl_multi_add_handle", a.multi_add_handle, l.why) && ok;
  ok = Resolve(lib, "curl_multi_remove_handle", a.multi_remove_handle, l.why) && ok;
  ok = Resolve(lib, "curl_multi_perform", a.multi_perform, l.why) && ok;
  ok = Resolve(lib, "curl_multi_info_read", a.multi_info_read, l.why) && ok;
  ok = Resolve(lib, "curl_multi_poll", a.multi_poll, l.why) && ok;
  ok = Resolve(lib, "curl_multi_wakeup", a.multi_wakeup, l.why) && ok;
  ok = Resolve(lib, "curl_multi_cleanup", a.multi_cleanup, l.why) && ok;
  if (!ok) return l;
  // Must succeed before a handle is made, and runs only once the whole table is filled, so
  // easy_strerror is there to explain a failure.
  if (CURLcode code = a.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    l.why = std::string("the network library cannot start: ") + a.easy_strerror(code);
    return l;
  }
  l.ok = true;
  return l;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
  static std::once_flag once;
  static Loaded* loaded = nullptr;
  // A failed load is remembered too: there is no second attempt in this process.
  std::call_once(once, [] { loaded = new Loaded(Load()); });  // kept for the process, like the library
  // On success why is left untouched, so callers should test the returned pointer, not the text.
  if (!loaded->ok && why) *why = loaded->why;
  return loaded->ok ? &loaded->api : nullptr;
}
