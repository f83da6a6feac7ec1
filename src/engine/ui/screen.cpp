/*
 * Keeps one process-wide world-to-screen mapping that Set replaces and Get reads, falling back to
 * a static orthographic view when none is installed.
 */
#include "engine/ui/screen.h"

namespace cw {
namespace {
std::shared_ptr<WorldView>& Installed() {
    static std::shared_ptr<WorldView> view;
    return view;
}
}  // namespace

const WorldView& WorldView::Get() {
    static OrthographicWorldView fallback;
    auto& v = Installed();
    return v ? *v : fallback;
}

void WorldView::Set(std::shared_ptr<WorldView> view) {
    Installed() = std::move(view);
}

}  // namespace cw
