#pragma once
// Driver commands of the worker helpers:
//
//   {"cmd":"helpers"}   every worker helper of the scene, switched off ones too, in scene order
//       -> {"ok":true,"helpers":[{"path","active","state","stack","target",
//           "container":{"path","amount","max","full"},"position"},...]}
//          (see game/helpers/HelpersQuery.h)

namespace app {

class Driver;

void AddHelpersCommands(Driver& driver);

} // namespace app
