#pragma once
// Driver commands that read gameplay state no component field shows:
//
//   {"cmd":"reach","path":P}   the reach list of the CharacterAttackListener on P
//       -> {"ok":true,"targets":[path or null, ...],"last":"Wood"}
//          (in entry order; null for an entry whose object is gone)
//   {"cmd":"health","path":P}  the ResourceDamageable on P
//       -> {"ok":true,"health":H,"max":M,"stages":S}   S: health stages not fired yet
//   {"cmd":"pools"}            instances made and idle in every gameplay pool
//       -> {"ok":true,"pieces":{"Wood":{"created":C,"idle":I},...},"fakePieces":{...},
//           "effects":{"woodenResourseHit":{...},...},"numbers":{...},"labels":{...}}
//          (a pool not made yet is left out)
//   {"cmd":"storedRecord","key":K}  the player record saved in the preference store
//       -> {"ok":true,"record":{...fields by name...}}   read as the game loads it;
//          refused when the key is missing or its text cannot be read
//   {"cmd":"containers"}       every resource container and its claim panel
//       -> {"ok":true,"containers":[...]}   (game/resources/ContainerQueries.h)
//   {"cmd":"fillContainer","path":P,"amount":N}   a delivery of N (0 or more) into
//       the ResourceContainer on P, as a helper makes it -> {"ok":true,"amount":A}
//   {"cmd":"pointers"}         the edge-of-screen icons and the map arrows
//       -> {"ok":true,"icons":[...],"arrows":[...]}   (game/pointers/PointerQueries.h)

namespace app {

class Driver;

void AddGameCommands(Driver& driver);

} // namespace app
