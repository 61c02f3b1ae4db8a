// The splash screen's settings record, filled by the splash layout.
#pragma once

#include "kit/Scenes.h"
#include "platform/engine/Reflector.h"

class Image;
class AudioSource;

struct SplashProperties {
  enum class BlinkType : int { onlyOnce = 0, inLoop = 1 };

  Image* splashImage = nullptr;  // the logo
  Image* fillBar = nullptr;      // filled progress bar, 0..1
  bool canBlink = false;
  BlinkType blinkType = BlinkType::onlyOnce;
  float blinkSpeed = 0;
  float blinkDuration = 0;  // carried, not used
  float waitTime = 4;       // nominal fill time of the bar, seconds
  Scenes nextScene = Scenes::MyMainMenu;  // loaded on every start after the first
  bool playBgMusic = false;
  AudioSource* bgMusic = nullptr;
  bool sameBGMInNextScene = false;  // the music keeps playing across scene changes

  void Reflect(Reflector& r);
};
