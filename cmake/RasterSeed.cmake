# Makes the raster seed, the first screen's pictures ahead of any start: the game runs headless
# on a scratch data folder through the first frame of "Consent" that shows the consent panel,
# and what its raster cache wrote becomes the seed folder beside the program. The old seed goes
# first, so that the run rasterises every picture instead of reading it from there.
# Usage: cmake -DGAME=... -DOUT=... -DWORK=... -P RasterSeed.cmake
foreach(var GAME OUT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RasterSeed.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}" "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The panel is shown in the consent screen's first update; the screenshot paints that frame.
file(WRITE "${WORK}/seed.script" "frames 1\nscreenshot ${WORK}/consent.png\nquit\n")
# A sanitizer build's game reports the libraries' leaks at exit; the seed is not a test.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${GAME}" --headless --seed 1 --data-dir "${WORK}/data" --script "${WORK}/seed.script"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "making the raster seed failed (${rc}):\n${out}")
endif()
file(GLOB entries "${WORK}/data/Android/data/com.dressduel.game/cache/rasters/*.ddr")
if(NOT entries)
  message(FATAL_ERROR "making the raster seed rasterised nothing:\n${out}")
endif()
file(MAKE_DIRECTORY "${OUT}")
file(COPY ${entries} DESTINATION "${OUT}")
file(REMOVE_RECURSE "${WORK}")
