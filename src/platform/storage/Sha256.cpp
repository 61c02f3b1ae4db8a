// SHA-256 over OpenSSL EVP (one-shot digest).
#include "platform/storage/Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

#include "platform/engine/Debug.h"

void Sha256Prepare() { Sha256Hex({}); }

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    // Only a broken OpenSSL installation gets here; a wrong digest would be worse than stopping.
    Debug::LogError("SHA-256 failed in OpenSSL EVP_Digest");
    std::abort();
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.resize(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return out;
}
