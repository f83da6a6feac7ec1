#include "ui/hud/save_failure_banner.h"

#include "core/save/save_status.h"
#include "engine/engine.h"
#include "ui/dialog_kit.h"

namespace cw {

std::string SaveFailureBanner::MessageFor(const std::string& reason) {
    return "Your progress can't be saved: " + reason;
}

SaveFailureBanner* SaveFailureBanner::Create(GameObject* canvas) {
    GameObject* root = CreateObject("SaveFailureBanner", canvas);
    ui::Span(*root, {0, 0}, {1, 1});
    auto* banner = root->AddComponent<SaveFailureBanner>();

    // A dark card under the top bar, wide enough for a reason on two lines.
    GameObject* card = CreateObject("Card", root);
    ui::Place(*card, {0.5f, 1}, {0, -128}, {500, 150}, {0.5f, 1});
    ui::AddImage(*card, "panel_dark", Image::Type::Sliced);
    GameObject* textArea = CreateObject("TextArea", card);
    EnsureRect(*textArea)->Stretch({22, 58}, {-22, -14});
    Text* text = ui::Label(*textArea, "Message", "", 22, Color::White());
    Button* ok = ui::SpriteButton(*card, "OK", "button_green", "OK", 22);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 30}, {120, 44});
    Handle<SaveFailureBanner> h(banner);
    ok->onClick.AddListener([h] {
        if (h) h->Dismiss();
    });

    banner->panel = Handle<GameObject>(card);
    banner->message = Handle<Text>(text);
    card->SetActive(false);
    return banner;
}

bool SaveFailureBanner::showing() const {
    return panel && panel->activeSelf();
}

void SaveFailureBanner::Dismiss() {
    if (panel) panel->SetActive(false);
}

void SaveFailureBanner::Awake() {
    instance = this;
}

void SaveFailureBanner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SaveFailureBanner::Update() {
    auto failure = SaveStatus::CurrentFailure();
    if (!failure) {
        if (showing()) Dismiss();  // saving works again
        return;
    }
    if (failure->episode == shownEpisode_) {
        // The same failure: keep the text up to date while it is shown, never show it again.
        if (showing() && message && message->text != MessageFor(failure->reason))
            message->SetText(MessageFor(failure->reason));
        return;
    }
    shownEpisode_ = failure->episode;
    if (message) message->SetText(MessageFor(failure->reason));
    if (panel) panel->SetActive(true);
    gameObject().SetAsLastSibling();  // above the views and dialogs opened since
}

}  // namespace cw
