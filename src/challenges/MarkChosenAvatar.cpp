// The ring that frames the chosen avatar.
#include "challenges/MarkChosenAvatar.h"

#include "platform/engine/GameObject.h"
#include "progress/SaveData.h"

void MarkChosenAvatar::Update() {
  if (!ring) return;
  int chosen = SaveData::Instance().SelectedAvatar;
  bool shown = chosen >= 0 && static_cast<size_t>(chosen) < avatars.size() && avatars[chosen];
  if (ring->activeSelf() != shown) ring->SetActive(shown);
  // Both hang by their tops: the ring's is 12 units above the avatar's, so it frames it evenly.
  if (shown) ring->transform.localPosition = avatars[chosen]->transform.localPosition + Vector3{0, 12, 0};
}
