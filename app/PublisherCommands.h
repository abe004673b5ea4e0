#pragma once
// Driver commands of the publisher bridge:
//
//   {"cmd":"analytics","since":K}   the SDK calls received from call number K on
//       -> {"ok":true,"calls":[{"call","name","level","data","time"},...],"next":N}
//          (see game/publisher/RecordingPublisherSdk.h for the calls; K defaults to 0)

namespace app {

class Driver;

void AddPublisherCommands(Driver& driver);

} // namespace app
