// Fuzzes the raster cache's file reader: any bytes are either refused with a reason or read as
// exactly one entry that encodes back to the same bytes; and the reader of files on disk agrees
// with the reader of bytes, entry for entry. Leans on RasterCache and a scratch cache folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/render/RasterCache.h"
#include "platform/storage/Files.h"

namespace {
// The key every input is read as (the seeds carry its digest).
const RasterCache::Key& FuzzKey() {
  static const RasterCache::Key key = RasterCache::MakeKey("fuzz");
  return key;
}
std::string Folder() { return fuzz::ScratchRoot() + "/rasters"; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpStorage();
  fuzz::Check(RasterCache::Open(Folder()), "the scratch cache folder cannot be opened");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const RasterCache::Key& key = FuzzKey();
  RasterCache::Picture picture;
  RasterCache::Bounds bounds{true, -1, -1, -1, -1};
  std::string why;
  bool ok = RasterCache::Decode(input, key, &picture, &bounds, &why);
  bool isPicture = ok && picture.pixels != nullptr;
  bool isBounds = ok && !isPicture;
  fuzz::Check(ok || !why.empty(), "a refused file has no reason");
  if (isPicture) fuzz::Check(RasterCache::EncodePicture(key, picture) == input, "a picture does not encode back to its file");
  if (isBounds) fuzz::Check(RasterCache::EncodeBounds(key, bounds) == input, "bounds do not encode back to their file");

  // The same bytes as a file of the cache folder.
  fuzz::Check(Files::WriteAll(Folder() + "/" + key.FileName(), input), "cannot write the input file");
  auto loadedPicture = RasterCache::LoadPicture(key);
  auto loadedBounds = RasterCache::LoadBounds(key);
  fuzz::Check(loadedPicture.has_value() == isPicture, "the file reader and the byte reader disagree on a picture", why);
  fuzz::Check(loadedBounds.has_value() == isBounds, "the file reader and the byte reader disagree on bounds", why);
  if (loadedPicture) fuzz::Check(RasterCache::EncodePicture(key, *loadedPicture) == input, "the file reader read other pixels");
  if (loadedBounds) fuzz::Check(*loadedBounds == bounds, "the file reader read other bounds");
  RasterCache::ReportProblems();
  return 0;
}
