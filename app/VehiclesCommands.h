#pragma once
// Driver commands of the harvester cars:
//
//   {"cmd":"cars"}   every car of the scene, switched off ones too, in scene order
//       -> {"ok":true,"cars":[{"path","live","driven","state","kind","position","yaw",
//           "start":{"position","yaw"},"trigger","fill","pointer"},...]}
//          (see game/vehicles/CarsQuery.h)

namespace app {

class Driver;

void AddVehiclesCommands(Driver& driver);

} // namespace app
