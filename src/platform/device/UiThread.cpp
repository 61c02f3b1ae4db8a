// UiThread over the runtime's queue.
#include "platform/device/UiThread.h"

#include "platform/engine/Runtime.h"

void UiThread::Post(std::function<void()> fn) {
  if (fn) Runtime::Post(std::move(fn));
}
