// The two clocks. Game time advances by deltaTime = step * timeScale; real time by the
// unscaled step. In a window the step is the wall clock's; headless it is a fixed 1/fps.
#pragma once

class Time {
 public:
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline double time = 0;                  // game seconds since start
  static inline double realtimeSinceStartup = 0;  // real seconds since start
  static inline long frameCount = 0;
};
