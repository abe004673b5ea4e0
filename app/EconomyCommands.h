#pragma once
// Driver commands of the buy zones and money houses:
//
//   {"cmd":"zones"}   every buy zone of the scene, switched off ones too, in scene order
//       -> {"ok":true,"zones":[{"id","path","level","bought","price":[{"ResourceType",
//           "AmountResource"},...],"affordable"},...]}
//          (see game/economy/ZonesQuery.h; refused without a started Bootstrap)
//   {"cmd":"money"}   every money generator and the stacks it has out
//       -> {"ok":true,"generators":[{"path","running","fill","stacks","lying"},...]}
//          (see game/economy/MoneyQuery.h)
//
//   {"cmd":"shop"}    every resource shop of the scene, in scene order
//       -> {"ok":true,"shops":[{"path","open","sellAll","rows":[{"path","ResourceType",
//           "price","units","money","interactable"},...]},...]}
//          (see game/economy/ShopQuery.h; refused without a started Bootstrap)

namespace app {

class Driver;

void AddEconomyCommands(Driver& driver);

} // namespace app
