#pragma once
// Driver commands of the settings and items snippets:
//
//   {"cmd":"settings"}    the sound and haptics switches
//       -> {"ok":true,"sound":S,"haptic":H,"panels":[{"path","sound","haptic","started"},...]}
//          (see snippets/settings/SettingsQuery.h)
//   {"cmd":"inventory"}   every items demo of the scene and its stacks
//       -> {"ok":true,"demos":[{"path","ready","craftable","stacks":[{"id","count"},...]},...]}
//          (see snippets/items/InventoryQuery.h)

namespace app {

class Driver;

void AddSnippetCommands(Driver& driver);

} // namespace app
