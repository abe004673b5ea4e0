#pragma once
// Driver commands of the tutorial engine:
//
//   {"cmd":"tutorial"}   the scene's TutorialSystem (the first live one)
//       -> {"ok":true,"begun":B,"node":KEY,"stepIndex":I,"step":CLASS,
//           "completed":[KEY,...],"finished":F}
//          node: the current node's key (null before one is chosen); step: the
//          class of the step being polled (null when none is); completed: the
//          keys of completed nodes in completion order; refused without a system.

namespace app {

class Driver;

void AddTutorialCommands(Driver& driver);

} // namespace app
