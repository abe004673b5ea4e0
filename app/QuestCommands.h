#pragma once
// Driver commands of the quest flow and the guiding arrow:
//
//   {"cmd":"quest"}   the quest flow and its panel
//       -> {"ok":true,"quest":{"path","state","quest","waiting","shown","message",
//           "progress","fill"}}   (null without a quest flow; see game/quests/QuestQuery.h)
//   {"cmd":"arrow"}   the guiding arrow
//       -> {"ok":true,"arrow":{"path","shown","target","onTarget"}}
//          (null without an arrow; see game/guidance/ArrowQuery.h)

namespace app {

class Driver;

void AddQuestCommands(Driver& driver);

} // namespace app
