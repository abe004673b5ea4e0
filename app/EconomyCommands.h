#pragma once
// Driver commands of the buy zones:
//
//   {"cmd":"zones"}   every buy zone of the scene, switched off ones too, in scene order
//       -> {"ok":true,"zones":[{"id","path","level","bought","price":[{"ResourceType",
//           "AmountResource"},...],"affordable"},...]}
//          (see game/economy/ZonesQuery.h; refused without a started Bootstrap)

namespace app {

class Driver;

void AddEconomyCommands(Driver& driver);

} // namespace app
