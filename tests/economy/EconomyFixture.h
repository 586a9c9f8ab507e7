#pragma once
// A fresh game whose artifact manager is put back to neutral after every test, with screen
// objects to attach to element fields.
#include <deque>
#include <string>

#include "common/Artifacts.h"
#include "common/GameFixture.h"

class EconomyFixture : public GameFixture {
  protected:
    void TearDown() override {
        ArtifactManager::Instance() = ArtifactManager{};
        GameFixture::TearDown();
    }
    ArtifactManager& artifacts() { return ArtifactManager::Instance(); }
    // A new screen object with a text part, put into the element field `slot`.
    platform::ui::Object& attach(platform::ui::Object*& slot, const std::string& name = "element") {
        auto& object = objects.emplace_back(name);
        object.hasText = true;
        slot = &object;
        return object;
    }
    std::deque<platform::ui::Object> objects;
};
