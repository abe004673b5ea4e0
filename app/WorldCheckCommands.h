#pragma once
// Driver commands of the world checker (game/checks/WorldChecker.h):
//
//   {"cmd":"worldChecks","on":true}   switches the checker on (from the next
//       frame's end; a run started with --check-world has it from the start)
//   {"cmd":"worldChecks"}             reads it
//       -> {"ok":true,"on":B,"violations":N,"lines":["world check: ...",...],
//           "watched":N,"footprints":N}
//   The checker stays on for the rest of the run once it is on.

namespace app {

class Driver;

void AddWorldCheckCommands(Driver& driver);

} // namespace app
