// The player's saved sound and music switches as the audio layer reads them: the progress record
// once a screen of this run has loaded it; before that, what the save file holds, so that the
// very first music of a start already obeys them.
#pragma once
#include "platform/audio/AudioSource.h"

// SaveData's isSound / isMusic, or the save file's before the record is loaded (both on when
// the file is missing, unreadable or lacks them).
AudioSwitches SavedAudioSwitches();
// Points every audio source at SavedAudioSwitches (the program does this once at start).
void UseSavedAudioSwitches();
