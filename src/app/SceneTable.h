// The game's scenes by name. The program calls RegisterScenes once at its start, before it loads
// a scene; test and benchmark programs that build the real scenes call it in their set-up.
#pragma once

// Registers the layout of every scene of the game with SceneManager. Calling it again
// registers the same layouts again and changes nothing.
void RegisterScenes();
