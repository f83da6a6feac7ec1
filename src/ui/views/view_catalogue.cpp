/*
 * Builds the map from view class name to template. Entries() creates it on first use from the
 * class list, with a bare full-screen frame for each name, then adds the error dialog; later
 * registrations overwrite entries in that same map. Reset() puts the map back into its first
 * state.
 */
#include "ui/views/view_catalogue.h"

#include "engine/ui/rect_transform.h"
#include "ui/views/error_dialog.h"

namespace cw {

const std::vector<std::pair<std::string, ViewTemplate::Kind>>& ViewCatalogue::ViewClasses() {
    using K = ViewTemplate::Kind;
    static const std::vector<std::pair<std::string, K>> classes = {
        {"PlayView", K::TopLevel},
        {"ShopDialog", K::Dialog},
        {"UpgradesDialog", K::Dialog},
        {"MenuDialog", K::Dialog},
        {"TasksDialog", K::Dialog},
        {"ExitGameDialog", K::Dialog},
        {"SelectEggDialog", K::Dialog},
        {"SettingsDialog", K::Dialog},
        {"DisabledDialog", K::Dialog},
        {"AdBoostStartDialog", K::Dialog},
        {"OfflineEarningsDialog", K::Dialog},
        {"SpinWheelDialog", K::Dialog},
        {"LoadDialog", K::Dialog},
        {"StartMissionDialog", K::Dialog},
        {"ErrorDialog", K::Dialog},
        {"PrestigeInfoDialog", K::Dialog},
        {"PrestigeStartDialog", K::Dialog},
        {"StatsDialog", K::Dialog},
        {"RateAppDialog", K::Dialog},
        {"ContactDialog", K::Dialog},
        {"CollectRewardDialog", K::Dialog},
        {"TimedGiftDialog", K::Dialog},
        {"DailyQuestDialog", K::Dialog},
        {"RoomManagerDialog", K::Dialog},
        {"CoinPackCollectDialog", K::Dialog},
    };
    return classes;
}

void ViewCatalogue::MakeFrame(GameObject& root) {
    EnsureRect(root)->Stretch();
}

static std::map<std::string, ViewTemplate> Defaults() {
    std::map<std::string, ViewTemplate> m;
    for (auto& [name, kind] : ViewCatalogue::ViewClasses()) {
        ViewTemplate e;
        e.className = name;
        e.kind = kind;
        e.prefab.name = name;
        // Leaves attach empty; OpenViewByName then adds a FrameView, because the bare frame
        // carries no view component.
        e.prefab.build = [](GameObject& root) { ViewCatalogue::MakeFrame(root); };
        m[name] = std::move(e);
    }
    return m;
}

std::map<std::string, ViewTemplate>& ViewCatalogue::Entries() {
    static std::map<std::string, ViewTemplate> entries = [] {
        auto m = Defaults();
        return m;
    }();
    static bool builtIns = false;
    // The flag is set before the call because Register() itself goes through Entries(); with the
    // flag still false, a registration made here would recurse. Inside the static initialiser
    // above, it would re-enter an unfinished initialisation.
    if (!builtIns) {
        builtIns = true;
        RegisterErrorDialog();
    }
    return entries;
}

const ViewTemplate* ViewCatalogue::Find(const std::string& className) {
    auto& e = Entries();
    // find() rather than operator[], so that asking for an unknown name adds no empty entry.
    auto it = e.find(className);
    return it == e.end() ? nullptr : &it->second;
}

void ViewCatalogue::Reset() {
    // Managers that have already copied the map keep their old templates.
    Entries() = Defaults();
    RegisterErrorDialog();
}

}  // namespace cw
