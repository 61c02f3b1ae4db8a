// The page's system services: addresses open in a new tab; a shared picture goes to the
// browser's share sheet with the file where the browser can share files, else it downloads;
// a gallery picture downloads under its camera file name. The page's JavaScript does the
// browser's part (Module.page). Built only for the page.
#include <emscripten.h>

#include <cstdint>

#include "platform/device/SystemServices.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

EM_JS(int, dd_js_open_tab, (const char* url), { return Module.page.openTab(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, dd_js_offer_file, (int share, const char* name, const char* type, const uint8_t* data, int size), {
  Module.page.offerFile(share !== 0, UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(data, data + size));
});

namespace {

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TypeOf(const std::string& name) {
  auto ends = [&](const char* ext) { return name.size() >= std::strlen(ext) && name.compare(name.size() - std::strlen(ext), std::string::npos, ext) == 0; };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  return "application/octet-stream";
}

void Offer(bool share, const std::string& path) {
  std::string why;
  auto bytes = Files::ReadAll(path, &why);
  if (!bytes) {
    Debug::LogWarning("cannot hand " + path + " to the browser: " + why);
    return;
  }
  std::string name = BaseName(path);
  dd_js_offer_file(share ? 1 : 0, name.c_str(), TypeOf(name).c_str(), reinterpret_cast<const uint8_t*>(bytes->data()),
                   static_cast<int>(bytes->size()));
}

}  // namespace

namespace SystemServices {

bool OpenAddress(const std::string& url) {
  if (dd_js_open_tab(url.c_str())) return true;
  Debug::LogWarning("the browser did not open a tab for " + url + " (a blocked pop-up?)");
  return false;
}

void ShareFile(const std::string& path) { Offer(true, path); }

bool SharesItself() { return true; }

void PublishPicture(const std::string& path) { Offer(false, path); }

}  // namespace SystemServices
