// The scene builder of the four dress-up scenes, driven by the mode's description and its
// catalogue. The program registers it once per mode under the mode's scene name
// (app/SceneTable.cpp); it runs only from SceneManager while that scene is being built.
#pragma once

class DressUpVariant;

void BuildDressUpScene(const DressUpVariant& variant);
