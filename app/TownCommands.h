#pragma once
// Driver commands of the townspeople:
//
//   {"cmd":"npcs"}   every townsperson of the scene, switched off ones too, in scene order
//       -> {"ok":true,"npcs":[{"path","state","home","target","shown","asleep",
//           "position"},...]}
//          (see game/town/NpcsQuery.h)

namespace app {

class Driver;

void AddTownCommands(Driver& driver);

} // namespace app
