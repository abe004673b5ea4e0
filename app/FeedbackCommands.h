#pragma once
// Driver command of the game's sounds and rumbles:
//
//   {"cmd":"sounds"}
//       -> {"ok":true,"device":D,"playing":N,"played":{"chop":n,...},"total":{...},
//           "rumbles":{"chop":n,...},"rumblesTotal":{...}}
//
// `played` and `rumbles` count what was played and rumbled since the last
// `sounds` (since the start at the first ask), `total` and `rumblesTotal` since
// the start; each has every effect's name. `device`: whether a sound device is
// heard (a headless run plays silently and counts all the same); `playing`:
// voices sounding now. A run without the audio or haptics service counts 0.

namespace app {

class Driver;

void AddFeedbackCommands(Driver& driver);

} // namespace app
