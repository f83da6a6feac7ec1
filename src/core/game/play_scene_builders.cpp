/*
 * Keeps one program-wide list of named build functions; running it goes front to back, and a name
 * added again keeps its old place in that order.
 */
#include "core/game/play_scene_builders.h"

#include <utility>

namespace cw {

namespace {
struct Builder {
    std::string name;
    std::function<void()> build;
};

// Created on the first call, so builders can be added even during static initialisation.
std::vector<Builder>& Builders() {
    static std::vector<Builder> builders;
    return builders;
}
}  // namespace

void AddPlaySceneBuilder(const std::string& name, std::function<void()> build) {
    for (auto& b : Builders())
        if (b.name == name) {
            b.build = std::move(build);
            return;
        }
    Builders().push_back({name, std::move(build)});
}

void RunPlaySceneBuilders() {
    // A builder may add another; run over a copy.
    auto builders = Builders();
    for (const auto& b : builders)
        if (b.build) b.build();
}

void ClearPlaySceneBuilders() {
    Builders().clear();
}

}  // namespace cw
