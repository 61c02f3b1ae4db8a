// file: addresses read straight from the file system, on the desktop (no network library is
// loaded for them: the offline cross-promotion folder is all most runs fetch) and in the page
// (its packed files). The body limit holds before anything is read.
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/engine/Strings.h"
#include "platform/storage/Files.h"
#include "platform/web/WebTransport.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

}  // namespace

std::string LocalFilePath(const std::string& url) {
  if (!StartsWithNoCase(url, "file://")) return {};
  std::string rest = url.substr(7);  // after "file://"
  // "file://localhost/a" names the same file as "file:///a"; any other host is not this machine.
  if (StartsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
  if (rest.empty() || rest[0] != '/') return {};
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '?' || c == '#') break;
    if (c == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
      const char decoded = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      if (decoded == '\0') return {};  // a NUL would cut the path short
      out += decoded;
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

TransferOutcome ReadLocalTransfer(const std::string& url, size_t maxBody) {
  TransferOutcome out;
  const std::string path = LocalFilePath(url);
  std::string why;
  std::error_code ec;
  if (path.empty()) {
    out.error = "cannot read " + url + ": not a local path";
  } else if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBody) {
    out.error = "response body is larger than the limit of " + std::to_string(maxBody) + " bytes";
  } else if (auto body = Files::ReadAll(path, &why, maxBody)) {
    out.result = WebResult::Success;
    out.body = std::move(*body);
  } else {
    out.error = "Couldn't read a file:// file: " + why;
  }
  return out;
}
