// What the system does with an address or a file once the game's own stand-in has done its part:
// the desktop hands addresses to xdg-open and leaves files where they are; the page opens a new
// tab, offers the browser's share sheet, and downloads gallery pictures. One sibling file each
// (SystemServicesDesktop.cpp, SystemServicesPage.cpp). Internal to platform/device.
#pragma once
#include <string>

namespace SystemServices {
// Opens an address that Device::OpenURL has checked (http or https); false, logged, if it cannot.
bool OpenAddress(const std::string& url);
// Hands a file that the share sheet shows to the system's own sharing.
void ShareFile(const std::string& path);
// Whether the system shows its own sharing for ShareFile (the browser's share sheet, or a
// download where it has none), so the game's stand-in sheet must not come up over it.
bool SharesItself();
// Makes a picture just saved to the camera folder reachable outside the game.
void PublishPicture(const std::string& path);
}  // namespace SystemServices
