#pragma once
// The driver's commands about the game framework:
//   {"cmd":"record"}  -> {"ok":true,"record":{...every PlayerData field by name...}}
//   {"cmd":"state"}   -> {"ok":true,"current":"Game","last":"Menu"} (null when none)

namespace app {

class Driver;

void AddFrameworkCommands(Driver& driver);

} // namespace app
