#pragma once
// Installer: a component that Bootstrap runs once during its start-up, in
// ascending Order (equal orders keep scene order). Process answers false when the
// scene is set up wrongly; it has logged why, and the start-up stops there.

#include "platform/core/Component.h"

namespace Corvane {

class Bootstrap;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual int Order() const = 0;
    virtual bool Process(Bootstrap& bootstrap) = 0;
};

class Installer : public platform::Component, public IInstaller {
public:
    int Order() const override = 0;
    bool Process(Bootstrap& bootstrap) override = 0;
};

} // namespace Corvane
