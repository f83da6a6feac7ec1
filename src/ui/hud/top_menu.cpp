/*
 * Builds the top bar and copies the session's soft and hard balances into its two counters on each
 * unpaused Update. Create makes the objects and stores handles to them, Start sets the opening
 * values, and Update takes over from there. MenusShown events reach Show and Hide, which switch
 * the bar object. Labels and bar are looked up through handles and checked before use, so a
 * missing one is skipped.
 */
#include "ui/hud/top_menu.h"

#include "core/game/game_events.h"
#include "core/money/counting_money_value_label.h"
#include "economy/game_session.h"
#include "engine/log.h"
#include "engine/ui/ui.h"

namespace cw {

void TopMenu::Awake() {
    instance = this;
    menusShown_ = Subscribe<MenusShown>([this](const MenusShown& e) {
        if (e.show)
            Show();
        else
            Hide();
    });
}

void TopMenu::OnDestroy() {
    // A newer menu may have taken over instance, and destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void TopMenu::Start() {
    GameSession* gc = GameSession::Current();
    if (CountingMoneyValueLabel* l = softMoneyLabel.get()) l->SetValue(MoneyValue(Currency::SOFT, 0));
    if (CountingMoneyValueLabel* l = hardMoneyLabel.get())
        l->SetValue(gc && gc->gameState ? gc->gameState->hardMoneyAmount : MoneyValue(Currency::HARD, 0));
}

void TopMenu::Update() {
    GameSession* gc = GameSession::Current();
    if (!gc || !gc->gameState) {
        Log::Once(LogLevel::Error, "GameController.Instance == null", "TopMenu.nocontroller");
        return;
    }
    // The labels keep their last value while paused. The first Update after the pause passes on
    // the current balance, so no change is lost.
    if (moneyLabelUpdatePaused) return;
    if (CountingMoneyValueLabel* l = softMoneyLabel.get()) l->SetValue(gc->gameState->softMoneyAmount);
    if (CountingMoneyValueLabel* l = hardMoneyLabel.get()) l->SetValue(gc->gameState->hardMoneyAmount);
}

void TopMenu::Show() {
    shown_ = true;
    if (GameObject* b = bar.get()) b->SetActive(true);
}

void TopMenu::Hide() {
    shown_ = false;
    // Only the child bar is deactivated. This component sits on the root, which stays active, so
    // the counters are still fed while hidden.
    if (GameObject* b = bar.get()) b->SetActive(false);
}

namespace {
CountingMoneyValueLabel* Counter(GameObject* parent, const char* name, float x) {
    GameObject* box = CreateObject(name, parent);
    auto* rt = EnsureRect(*box);
    // Both anchors are the parent's centre, so x is an offset from the middle. At -125 and 125
    // with a width of 230, the two boxes leave a gap of 20.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = {x, 0};
    rt->sizeDelta = {230, 54};
    auto* back = box->AddComponent<Image>();
    back->sprite = "panel_dark";
    back->type = Image::Type::Sliced;
    back->raycastTarget = false;
    GameObject* label = CreateObject("Amount", box);
    // The amount text carries its currency icon inline.
    EnsureRect(*label)->Stretch({16, 0}, {-14, 0});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 30;
    t->color = Color::White();
    t->alignment = TextAlignment::Left;
    t->wordWrap = false;
    auto* c = label->AddComponent<CountingMoneyValueLabel>();
    c->textComponent = t;
    return c;
}
}  // namespace

TopMenu* TopMenu::Create(GameObject* canvas) {
    GameObject* root = CreateObject("TopMenu", canvas);
    EnsureRect(*root)->Stretch();
    auto* menu = root->AddComponent<TopMenu>();
    GameObject* b = CreateObject("Bar", root);
    auto* rt = EnsureRect(*b);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -8};
    rt->sizeDelta = {0, 62};
    menu->bar = b;
    menu->softMoneyLabel = Counter(b, "SoftMoney", -125);
    menu->hardMoneyLabel = Counter(b, "HardMoney", 125);
    return menu;
}

}  // namespace cw
