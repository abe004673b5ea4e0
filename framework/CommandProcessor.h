#pragma once
// CommandProcessor: runs commands and undoes them first in, first out.

#include <deque>
#include <memory>

namespace Corvane {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

class CommandProcessor {
public:
    // `maxCount` is a capacity hint; no limit is enforced.
    explicit CommandProcessor(int maxCount = 0) { (void)maxCount; }

    // Queues the command, then runs it.
    void Process(std::shared_ptr<ICommand> command) {
        commands.push_back(command);
        command->Execute();
    }
    // Undoes the earliest processed command still queued; nothing when empty.
    void Undo() {
        if (commands.empty()) return;
        auto command = std::move(commands.front());
        commands.pop_front();
        command->Undo();
    }

    std::size_t count() const { return commands.size(); }

private:
    std::deque<std::shared_ptr<ICommand>> commands;
};

} // namespace Corvane
