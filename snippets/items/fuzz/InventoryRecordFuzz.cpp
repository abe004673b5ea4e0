// libFuzzer target: any bytes as the stored text of the items demo's inventory.
// A text that reads must initialise with the demo's configs, survive the
// demo's operations, and write a text that reads back to the same stacks.

#include "snippets/items/InventoryRecord.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
using namespace Snippets::Items;

struct Demo {
    Demo() {
        stone.SetAssetName("Stone");
        wood.SetAssetName("Wood");
        pick.SetAssetName("Pickaxe");
        pick.hasMaxValue = true;
        pick.maxValue = 1.f;
        log.SetQuiet(true);
    }
    ItemConfig stone, wood, pick;
    platform::Log log;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Demo demo;
    platform::LogCapture capture(demo.log); // the expected error lines, not printed
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto inventory = ReadInventory(text, why);
    if (!inventory) return 0;
    if (inventory->itemsToSave.size() > kMaxStacks) std::abort();

    inventory->log = &demo.log;
    ItemConfig* configs[] = {&demo.stone, &demo.wood, &demo.pick};
    inventory->Init(configs);
    const std::vector<Item> recipe = {Item(&demo.stone, 2.f), Item(&demo.wood, 3.f)};
    inventory->Add(Item(&demo.stone, 1.f));
    if (inventory->IsEnough(recipe)) inventory->Subtract(recipe);
    inventory->Add(Item(&demo.pick, 1.f));

    // Init's new stacks can take a stored inventory of the most stacks allowed
    // past the bound; such a record is refused for that reason alone.
    const std::string saved = Corvane::SaveExtension::ToText(*inventory);
    if (inventory->itemsToSave.size() > kMaxStacks) {
        if (ReadInventory(saved, why) || why.find("more than the") == std::string::npos)
            std::abort();
        return 0;
    }
    auto again = ReadInventory(saved, why);
    if (!again || again->itemsToSave.size() != inventory->itemsToSave.size()) std::abort();
    for (std::size_t i = 0; i < again->itemsToSave.size(); ++i)
        if (again->itemsToSave[i].id != inventory->itemsToSave[i].Id() ||
            again->itemsToSave[i].count != inventory->itemsToSave[i].count)
            std::abort();
    return 0;
}
