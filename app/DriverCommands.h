#pragma once
// Every command set of the driver that needs no window: what a scripted run
// answers, and what the driver's fuzz target feeds with arbitrary lines.

namespace app {

class Driver;

void AddGameplayCommands(Driver& driver);

} // namespace app
